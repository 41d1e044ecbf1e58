#pragma once
// A page of a company's cloud rows as the books copy writes them: the columns' names once, then each
// cell a kind with its number or a span of one text buffer shared by the page. A page of JSON
// objects costs a few allocations a cell to build and as many to free, and the writer searched each
// row for its keys; a large fill spent more time on that than on SQLite's own writes.

#include "utils/json.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zuvo {

class BooksPage
{
public:
    enum class Kind : std::uint8_t
    {
        null,
        integer,
        real,
        text
    };
    struct Cell
    {
        Kind kind = Kind::null;
        std::uint32_t length = 0; // of a text
        union {
            std::int64_t integer = 0;
            double real;
            std::uint64_t offset; // of a text, in the page's buffer
        };
    };

    BooksPage() = default;
    explicit BooksPage(std::vector<std::string> columns);
    // Rows of JSON objects: the columns are every member named, in the order first met; a member a
    // row lacks is NULL. Booleans become 1 and 0, objects and arrays their JSON text.
    static BooksPage fromJson(const Json &rows);

    const std::vector<std::string> &columns() const { return m_columns; }
    // The column's place, or -1 when the page has no such column.
    int column(std::string_view name) const;
    size_t rowCount() const { return m_columns.empty() ? 0 : m_cells.size() / m_columns.size(); }
    bool empty() const { return m_cells.empty(); }
    const Cell &cell(size_t row, size_t column) const { return m_cells[row * m_columns.size() + column]; }
    std::string_view text(const Cell &cell) const { return {m_text.data() + cell.offset, cell.length}; }
    // A cell as a whole number, as the copy reads an id: 0 when NULL or not a number.
    std::int64_t integerAt(size_t row, int column) const;

    // Cells are added row after row, each row with one cell per column.
    void reserve(size_t rows, size_t textBytes);
    void addNull() { m_cells.emplace_back(); }
    void addInteger(std::int64_t value);
    void addReal(double value);
    void addText(std::string_view value);
    void add(const Json &value);

private:
    std::vector<std::string> m_columns;
    std::vector<Cell> m_cells;
    std::string m_text;
};

} // namespace zuvo
