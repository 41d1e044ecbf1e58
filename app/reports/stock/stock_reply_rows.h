#pragma once
// The rows of a read-only query's reply as one flat page: each row's cells by column, every text in
// one buffer. A reply's text ({"ok":true,"data":{"rows":[...]}}) is parsed straight into it, with no
// JSON tree between, so a page of tens of thousands of movement lines costs a few allocations, not
// one per cell. A cell reads back as the JSON value it was (the stock row readers take either).

#include "utils/json.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuvo {

class StockReplyRows
{
public:
    enum class Kind : std::uint8_t
    {
        null,
        text,
        integer,
        natural, // an integer past qint64's range, kept as it came
        number,
        boolean,
        object,
        array
    };
    struct Cell
    {
        struct Span
        {
            std::uint32_t offset, size; // a text's bytes in the page's buffer
        };
        union {
            Span span;
            qint64 integer;
            std::uint64_t natural;
            double number;
            bool flag;
        };
        std::uint32_t column = 0;
        Kind kind = Kind::null;
        Cell() : integer(0) {}
    };

    class Row
    {
    public:
        // The cell of a column; nullptr when the row has none (it reads as null).
        const Cell *cell(const char *column) const;
        QString text(const Cell &cell) const;
        std::string_view bytes(const Cell &cell) const;
        // The cell as the JSON value it was (a nested list or map reads as an empty one).
        Json json(const char *column) const;

    private:
        friend class StockReplyRows;
        Row(const StockReplyRows &page, size_t first, size_t end) : m_page(page), m_first(first), m_end(end)
        {
        }
        const StockReplyRows &m_page;
        size_t m_first, m_end;
    };

    // The rows of a reply's text; nullopt when it is not a successful reply whose "data" holds a
    // "rows" list of maps (not JSON, refused, or another shape): the caller reads it the long way.
    static std::optional<StockReplyRows> parse(std::string_view reply);
    // Rows already read as JSON (a list of maps), as their reply's text would read.
    static StockReplyRows fromJson(const Json &rows);
    // The same for one row at a time, as a database steps through them, so that the rows are never
    // all held as JSON too. StockDataException when the row is not a map.
    void addJsonRow(const Json &row);

    // Rows made cell by cell by a reader of typed cells (the database's own), each row's cells in
    // the columns' order: no reply's text between.
    StockReplyRows() = default;
    explicit StockReplyRows(std::vector<std::string> columns) : m_columns(std::move(columns)) {}
    void startRow() { m_rowStarts.push_back(m_cells.size()); }
    void addNull() { push(Cell()); }
    void addText(std::string_view text);
    void addInteger(qint64 v);
    void addNumber(double v); // a real that is not finite reads as null, as a reply writes it
    void addBoolean(bool v);
    // The rows let go, the columns and the room kept for the next page.
    void clearRows();
    // A page of the same columns and no rows.
    StockReplyRows emptied() const { return StockReplyRows(m_columns); }
    // The bytes the rows hold.
    size_t bytes() const { return m_cells.size() * sizeof(Cell) + m_texts.size() + m_rowStarts.size() * 8; }

    size_t size() const { return m_rowStarts.size(); }
    bool empty() const { return m_rowStarts.empty(); }
    Row row(size_t i) const;
    Row back() const { return row(size() - 1); }
    static const char *typeName(Kind kind);

private:
    class Builder;
    std::optional<std::uint32_t> columnOf(const char *column) const;
    template <typename Fill> void push(Kind kind, Fill fill)
    {
        Cell c;
        c.kind = kind;
        fill(c);
        push(c);
    }
    void push(Cell c)
    {
        c.column = std::uint32_t(m_cells.size() - m_rowStarts.back());
        m_cells.push_back(c);
    }

    std::vector<std::string> m_columns;
    std::vector<Cell> m_cells;
    std::vector<size_t> m_rowStarts;
    std::string m_texts;
    bool m_uniform = true;           // every row holds each column once, in column order
    mutable size_t m_nextColumn = 0; // the column after the one last looked up
};

} // namespace zuvo
