/*
 * Stores a page of rows as one flat run of cells, row after row, with the bytes of its texts
 * joined in a single buffer. fromJson first gathers the column names, then appends one cell per
 * column for each row through add, which picks the cell's kind. Rows have no marks of their own,
 * so a missing or extra cell would shift all that follow.
 */
#include "database/books_page.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace zuvo {

BooksPage::BooksPage(std::vector<std::string> columns) : m_columns(std::move(columns)) {}

int BooksPage::column(std::string_view name) const
{
    const auto it = std::find(m_columns.begin(), m_columns.end(), name);
    return it == m_columns.end() ? -1 : int(it - m_columns.begin());
}

std::int64_t BooksPage::integerAt(size_t row, int column) const
{
    // Accepts the -1 that column() gives for an unknown name, so the two can be chained without a
    // check.
    if (column < 0 || row >= rowCount())
        return 0;
    const Cell &c = cell(row, size_t(column));
    switch (c.kind) {
    case Kind::integer:
        return c.integer;
    case Kind::real:
        return std::int64_t(c.real);
    case Kind::text: {
        const std::string_view t = text(c);
        std::int64_t value = 0;
        // The whole text has to be a number: "42" gives 42, while "42a", " 42" and "" give 0.
        const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
        return error == std::errc() && end == t.data() + t.size() ? value : 0;
    }
    case Kind::null:
        break;
    }
    return 0;
}

void BooksPage::reserve(size_t rows, size_t textBytes)
{
    m_cells.reserve(rows * m_columns.size());
    m_text.reserve(textBytes);
}

void BooksPage::addInteger(std::int64_t value)
{
    Cell &c = m_cells.emplace_back();
    c.kind = Kind::integer;
    c.integer = value;
}

void BooksPage::addReal(double value)
{
    Cell &c = m_cells.emplace_back();
    c.kind = Kind::real;
    c.real = value;
}

void BooksPage::addText(std::string_view value)
{
    Cell &c = m_cells.emplace_back();
    c.kind = Kind::text;
    c.length = std::uint32_t(value.size());
    // An offset, not a pointer, because the append may move the buffer. For the same reason a view
    // from text() does not survive a later addText.
    c.offset = m_text.size();
    m_text.append(value);
}

void BooksPage::add(const Json &value)
{
    // The integer test must precede is_number, which is true for integers too and would turn ids
    // into doubles.
    if (value.is_null())
        addNull();
    else if (value.is_string())
        addText(value.get_ref<const std::string &>());
    else if (value.is_boolean())
        addInteger(value.get<bool>() ? 1 : 0);
    else if (value.is_number_integer())
        addInteger(value.get<std::int64_t>());
    else if (value.is_number())
        addReal(value.get<double>());
    else
        addText(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

BooksPage BooksPage::fromJson(const Json &rows)
{
    std::vector<std::string> names;
    std::unordered_map<std::string, size_t> known;
    // emplace succeeds only for a new key, so a name is listed once, at its first appearance.
    for (const Json &row : rows)
        if (row.is_object())
            for (const auto &[key, value] : row.items())
                if (known.emplace(key, names.size()).second)
                    names.push_back(key);
    BooksPage page(std::move(names));
    const size_t columns = page.m_columns.size();
    // Rows without a single member leave no columns and so count as no rows.
    if (columns == 0)
        return page;
    page.m_cells.reserve(rows.size() * columns);
    static const Json none;
    for (const Json &row : rows) {
        const Json::object_t *fields = row.is_object() ? &row.get_ref<const Json::object_t &>() : nullptr;
        // Most rows name the columns in the page's order: no search for them.
        const bool inOrder =
            fields && fields->size() == columns &&
            std::equal(fields->begin(), fields->end(), page.m_columns.begin(),
                       [](const auto &field, const std::string &name) { return field.first == name; });
        for (size_t c = 0; c < columns; ++c) {
            if (inOrder) {
                page.add((fields->begin() + std::ptrdiff_t(c))->second);
                continue;
            }
            const auto it = fields ? row.find(page.m_columns[c]) : row.end();
            page.add(fields && it != row.end() ? *it : none);
        }
    }
    return page;
}

} // namespace zuvo
