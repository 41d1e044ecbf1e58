#include "reports/stock/stock_reply_rows.h"

#include "reports/stock/stock_data_exception.h"
#include "reports/stock/stock_read_query.h"

#include <cstring>
#include <limits>

namespace zuvo {

// Fills a page from JSON events: the reply's envelope is walked for data.rows, each row's cells are
// appended as they come, and anything else is skipped by depth.
class StockReplyRows::Builder
{
public:
    explicit Builder(StockReplyRows &page) : m_page(page) {}

    // The reply's envelope: "ok" true and one "data" map holding one "rows" list.
    bool complete() const { return m_ok && m_sawRows && m_place == Place::done; }

    bool null() { return value(Kind::null, [](Cell &) {}); }
    bool boolean(bool v)
    {
        if (m_place == Place::top && m_skip == 0 && m_key == "ok") {
            m_ok = v;
            return true;
        }
        return value(Kind::boolean, [v](Cell &c) { c.flag = v; });
    }
    bool number_integer(Json::number_integer_t v)
    {
        return value(Kind::integer, [v](Cell &c) { c.integer = qint64(v); });
    }
    bool number_unsigned(Json::number_unsigned_t v)
    {
        if (v <= Json::number_unsigned_t(std::numeric_limits<qint64>::max()))
            return value(Kind::integer, [v](Cell &c) { c.integer = qint64(v); });
        return value(Kind::natural, [v](Cell &c) { c.natural = v; });
    }
    bool number_float(Json::number_float_t v, const std::string &)
    {
        return value(Kind::number, [v](Cell &c) { c.number = v; });
    }
    bool string(std::string &v)
    {
        return value(Kind::text, [this, &v](Cell &c) {
            c.span = {std::uint32_t(m_page.m_texts.size()), std::uint32_t(v.size())};
            m_page.m_texts += v;
        });
    }
    bool binary(Json::binary_t &) { return false; }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string &k)
    {
        if (m_skip > 0)
            return true;
        if (m_place == Place::row) {
            m_column = columnFor(k);
            return true;
        }
        m_key = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }

private:
    enum class Place
    {
        start,
        top,  // the reply's map
        data, // its "data" map
        rows, // the "rows" list
        row,  // one row's map
        done
    };

    template <typename Fill> bool value(Kind kind, Fill fill)
    {
        if (m_skip > 0)
            return true;
        switch (m_place) {
        case Place::row: {
            Cell c;
            c.kind = kind;
            c.column = m_column;
            fill(c);
            if (m_page.m_texts.size() > std::numeric_limits<std::uint32_t>::max())
                return false;
            pushCell(c);
            return true;
        }
        case Place::top:
            return m_key != "data"; // any other member is not read
        case Place::data:
            return m_key != "rows";
        default: // a reply that is no map, or a row that is no map
            return false;
        }
    }

    bool open(bool isObject)
    {
        if (m_skip > 0) {
            ++m_skip;
            return true;
        }
        switch (m_place) {
        case Place::start:
            if (!isObject)
                return false;
            m_place = Place::top;
            return true;
        case Place::top:
            if (m_key == "data") {
                if (!isObject || m_sawData)
                    return false;
                m_sawData = true;
                m_place = Place::data;
            } else {
                m_skip = 1;
            }
            return true;
        case Place::data:
            if (m_key == "rows") {
                if (isObject || m_sawRows)
                    return false;
                m_sawRows = true;
                m_place = Place::rows;
            } else {
                m_skip = 1;
            }
            return true;
        case Place::rows:
            if (!isObject)
                return false;
            m_page.m_rowStarts.push_back(m_page.m_cells.size());
            m_place = Place::row;
            return true;
        case Place::row: { // a nested value reads as an empty one of its kind
            Cell c;
            c.kind = isObject ? Kind::object : Kind::array;
            c.column = m_column;
            pushCell(c);
            m_skip = 1;
            return true;
        }
        case Place::done:
            return false;
        }
        return false;
    }

    bool close()
    {
        if (m_skip > 0) {
            --m_skip;
            return true;
        }
        switch (m_place) {
        case Place::row:
            m_place = Place::rows;
            return true;
        case Place::rows:
            m_place = Place::data;
            return true;
        case Place::data:
            m_key.clear();
            m_place = Place::top;
            return true;
        case Place::top:
            m_place = Place::done;
            return true;
        default:
            return false;
        }
    }

    void pushCell(const Cell &c)
    {
        const size_t position = m_page.m_cells.size() - m_page.m_rowStarts.back();
        if (c.column != position)
            m_page.m_uniform = false;
        m_page.m_cells.push_back(c);
    }

    std::uint32_t columnFor(const std::string &name)
    {
        std::vector<std::string> &columns = m_page.m_columns;
        // Rows of one statement name their columns in one order: the next column is the likely one.
        const size_t expected = m_page.m_cells.size() - m_page.m_rowStarts.back();
        if (expected < columns.size() && columns[expected] == name)
            return std::uint32_t(expected);
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == name)
                return std::uint32_t(i);
        columns.push_back(name);
        return std::uint32_t(columns.size() - 1);
    }

    StockReplyRows &m_page;
    Place m_place = Place::start;
    int m_skip = 0; // depth inside a value that is not read
    std::string m_key;
    std::uint32_t m_column = 0;
    bool m_ok = false, m_sawData = false, m_sawRows = false;
};

namespace {

// A page whose rows do not all hold every column in order is read by search instead.
void settleUniform(std::vector<size_t> &starts, size_t cells, size_t columns, bool &uniform)
{
    if (!uniform)
        return;
    for (size_t i = 0; i < starts.size() && uniform; ++i) {
        const size_t end = i + 1 < starts.size() ? starts[i + 1] : cells;
        uniform = end - starts[i] == columns;
    }
}

QCoro::Task<StockReplyRows> pageOfRows(StockReadQuery::Rows rows, QString companyGuid, QString sql, Json args)
{
    QCoro::Task<Json> reading = rows(std::move(companyGuid), std::move(sql), std::move(args));
    const Json read = co_await reading;
    co_return StockReplyRows::fromJson(read);
}

} // namespace

QCoro::Task<StockReplyRows> StockReadQuery::page(QString companyGuid, QString sql, Json args) const
{
    if (m_page)
        return m_page(std::move(companyGuid), std::move(sql), std::move(args));
    return pageOfRows(m_rows, std::move(companyGuid), std::move(sql), std::move(args));
}

std::optional<StockReplyRows> StockReplyRows::parse(std::string_view reply)
{
    StockReplyRows page;
    Builder builder(page);
    const bool read = Json::sax_parse(reply.begin(), reply.end(), &builder);
    if (!read || !builder.complete())
        return std::nullopt;
    settleUniform(page.m_rowStarts, page.m_cells.size(), page.m_columns.size(), page.m_uniform);
    return page;
}

StockReplyRows StockReplyRows::fromJson(const Json &rows)
{
    Json reply = Json::object();
    reply["ok"] = true;
    reply["data"] = Json::object();
    reply["data"]["rows"] = rows.is_array() ? rows : Json::array();
    const std::string text = reply.dump(-1, ' ', false, Json::error_handler_t::replace);
    std::optional<StockReplyRows> page = parse(text);
    if (!page)
        throw StockDataException("A stock row is not a map of columns");
    return std::move(*page);
}

StockReplyRows::Row StockReplyRows::row(size_t i) const
{
    const size_t end = i + 1 < m_rowStarts.size() ? m_rowStarts[i + 1] : m_cells.size();
    return Row(*this, m_rowStarts[i], end);
}

std::optional<std::uint32_t> StockReplyRows::columnOf(const char *column) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (std::strcmp(m_columns[i].c_str(), column) == 0)
            return std::uint32_t(i);
    return std::nullopt;
}

const char *StockReplyRows::typeName(Kind kind)
{
    switch (kind) {
    case Kind::null:
        return "null";
    case Kind::text:
        return "string";
    case Kind::integer:
    case Kind::natural:
    case Kind::number:
        return "number";
    case Kind::boolean:
        return "boolean";
    case Kind::object:
        return "object";
    case Kind::array:
        return "array";
    }
    return "null";
}

const StockReplyRows::Cell *StockReplyRows::Row::cell(const char *column) const
{
    const std::optional<std::uint32_t> id = m_page.columnOf(column);
    if (!id)
        return nullptr;
    if (m_page.m_uniform)
        return &m_page.m_cells[m_first + *id];
    // The last of a column named twice, as a parsed map keeps it.
    for (size_t i = m_end; i > m_first; --i)
        if (m_page.m_cells[i - 1].column == *id)
            return &m_page.m_cells[i - 1];
    return nullptr;
}

QString StockReplyRows::Row::text(const Cell &cell) const
{
    return QString::fromUtf8(m_page.m_texts.data() + cell.span.offset, qsizetype(cell.span.size));
}

std::string_view StockReplyRows::Row::bytes(const Cell &cell) const
{
    return std::string_view(m_page.m_texts).substr(cell.span.offset, cell.span.size);
}

Json StockReplyRows::Row::json(const char *column) const
{
    const Cell *c = cell(column);
    if (!c)
        return Json();
    switch (c->kind) {
    case Kind::null:
        return Json();
    case Kind::text:
        return Json(std::string(m_page.m_texts, c->span.offset, c->span.size));
    case Kind::integer:
        return Json(c->integer);
    case Kind::natural:
        return Json(c->natural);
    case Kind::number:
        return Json(c->number);
    case Kind::boolean:
        return Json(c->flag);
    case Kind::object:
        return Json::object();
    case Kind::array:
        return Json::array();
    }
    return Json();
}

} // namespace zuvo
