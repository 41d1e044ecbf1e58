#include "reports/stock/stock_reply_rows.h"

#include "reports/stock/stock_data_exception.h"
#include "reports/stock/stock_read_query.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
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

    bool null()
    {
        return value(Kind::null, [](Cell &) {});
    }
    bool boolean(bool v)
    {
        if (m_place == Place::top && m_skip == 0 && m_key == "ok") {
            m_ok = v;
            return true;
        }
        return value(Kind::boolean, [v](Cell &c) { c.flag = v; });
    }
    bool number_integer(qint64 v)
    {
        return value(Kind::integer, [v](Cell &c) { c.integer = v; });
    }
    bool number_unsigned(std::uint64_t v)
    {
        if (v <= std::uint64_t(std::numeric_limits<qint64>::max()))
            return value(Kind::integer, [v](Cell &c) { c.integer = qint64(v); });
        return value(Kind::natural, [v](Cell &c) { c.natural = v; });
    }
    bool number_float(double v)
    {
        return value(Kind::number, [v](Cell &c) { c.number = v; });
    }
    bool string(std::string_view v)
    {
        return value(Kind::text, [this, &v](Cell &c) {
            c.span = {std::uint32_t(m_page.m_texts.size()), std::uint32_t(v.size())};
            m_page.m_texts.append(v);
        });
    }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(std::string_view k)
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

    // One row of the list already read as JSON, taken as the events of its text would be.
    bool row(const Json &row)
    {
        m_place = Place::rows;
        return feed(row) && m_place == Place::rows;
    }

private:
    bool feed(const Json &v)
    {
        switch (v.type()) {
        case Json::value_t::object:
        case Json::value_t::array: {
            if (!open(v.is_object()))
                return false;
            for (auto it = v.begin(); it != v.end(); ++it)
                if ((v.is_object() && !key(it.key())) || !feed(*it))
                    return false;
            return close();
        }
        case Json::value_t::string:
            return string(v.get_ref<const std::string &>());
        case Json::value_t::boolean:
            return boolean(v.get<bool>());
        case Json::value_t::number_integer:
            return number_integer(v.get<qint64>());
        case Json::value_t::number_unsigned:
            return number_unsigned(v.get<std::uint64_t>());
        case Json::value_t::number_float: // a reply writes a number that is not finite as null
            return std::isfinite(v.get<double>()) ? number_float(v.get<double>()) : null();
        default:
            return null();
        }
    }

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

    std::uint32_t columnFor(std::string_view name)
    {
        std::vector<std::string> &columns = m_page.m_columns;
        // Rows of one statement name their columns in one order: the next column is the likely one.
        const size_t expected = m_page.m_cells.size() - m_page.m_rowStarts.back();
        if (expected < columns.size() && columns[expected] == name)
            return std::uint32_t(expected);
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == name)
                return std::uint32_t(i);
        columns.emplace_back(name);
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

// A strict reader of JSON text (RFC 8259, as the JSON library reads it) that drives a builder's
// events, with a string copied once and a text with no escapes not copied at all. Any fault
// stops it: the caller then reads the reply the long way.
template <typename Events> class JsonEvents
{
public:
    JsonEvents(std::string_view text, Events &events)
        : m_p(text.data()), m_end(text.data() + text.size()), m_events(events)
    {
    }

    bool run()
    {
        if (!value())
            return false;
        skipSpace();
        return m_p == m_end;
    }

private:
    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }
    bool literal(std::string_view word)
    {
        if (size_t(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word)
            return false;
        m_p += word.size();
        return true;
    }

    // Values nest by an explicit stack, so no reply can run the reader out of its own stack.
    bool value()
    {
        std::vector<bool> open; // true: a map
        for (;;) {
            skipSpace();
            if (m_p == m_end)
                return false;
            const char c = *m_p;
            bool closed = false;
            if (c == '{' || c == '[') {
                ++m_p;
                const bool isMap = c == '{';
                if (!(isMap ? m_events.start_object(0) : m_events.start_array(0)))
                    return false;
                skipSpace();
                if (m_p < m_end && *m_p == (isMap ? '}' : ']')) {
                    ++m_p;
                    if (!(isMap ? m_events.end_object() : m_events.end_array()))
                        return false;
                    closed = true;
                } else {
                    open.push_back(isMap);
                    if (isMap && !key())
                        return false;
                    continue;
                }
            } else if (!scalar()) {
                return false;
            } else {
                closed = true;
            }
            // After a value: a comma and the next one, or the ends of the lists and maps it closes.
            while (closed) {
                if (open.empty())
                    return true;
                skipSpace();
                if (m_p == m_end)
                    return false;
                if (*m_p == ',') {
                    ++m_p;
                    if (open.back() && !key())
                        return false;
                    break;
                }
                if (*m_p != (open.back() ? '}' : ']'))
                    return false;
                ++m_p;
                if (!(open.back() ? m_events.end_object() : m_events.end_array()))
                    return false;
                open.pop_back();
            }
        }
    }

    bool key()
    {
        skipSpace();
        std::string_view k;
        if (m_p == m_end || *m_p != '"' || !text(k))
            return false;
        skipSpace();
        if (m_p == m_end || *m_p != ':')
            return false;
        ++m_p;
        return m_events.key(k);
    }

    bool scalar()
    {
        const char c = *m_p;
        if (c == '"') {
            std::string_view t;
            return text(t) && m_events.string(t);
        }
        if (c == 't')
            return literal("true") && m_events.boolean(true);
        if (c == 'f')
            return literal("false") && m_events.boolean(false);
        if (c == 'n')
            return literal("null") && m_events.null();
        return number();
    }

    bool number()
    {
        const char *start = m_p;
        const auto digits = [this] {
            const char *from = m_p;
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
            return m_p > from;
        };
        if (m_p < m_end && *m_p == '-')
            ++m_p;
        if (m_p == m_end)
            return false;
        if (*m_p == '0')
            ++m_p;
        else if (!digits())
            return false;
        bool whole = true;
        if (m_p < m_end && *m_p == '.') {
            ++m_p;
            whole = false;
            if (!digits())
                return false;
        }
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            whole = false;
            if (m_p < m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (!digits())
                return false;
        }
        // An integer past 64 bits reads as a real, as the JSON library reads it.
        if (whole) {
            if (*start == '-') {
                qint64 v = 0;
                const auto [end, ec] = std::from_chars(start, m_p, v);
                if (ec == std::errc() && end == m_p)
                    return m_events.number_integer(v);
            } else {
                std::uint64_t v = 0;
                const auto [end, ec] = std::from_chars(start, m_p, v);
                if (ec == std::errc() && end == m_p)
                    return m_events.number_unsigned(v);
            }
        }
        const std::string token(start, m_p);
        char *end = nullptr;
        const double v = std::strtod(token.c_str(), &end);
        // A real past a double's range is refused, as the JSON library refuses it.
        return end == token.c_str() + token.size() && std::isfinite(v) && m_events.number_float(v);
    }

    // A string's text: the bytes as they stand when it has no escape, else decoded into the buffer.
    bool text(std::string_view &out)
    {
        ++m_p; // the opening quote
        const char *start = m_p;
        bool escaped = false;
        m_buffer.clear();
        for (;;) {
            if (m_p == m_end)
                return false;
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                out = escaped ? std::string_view(m_buffer) : std::string_view(start, size_t(m_p - start));
                ++m_p;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (!escaped)
                    m_buffer.assign(start, m_p);
                escaped = true;
                if (!escape())
                    return false;
                continue;
            }
            const char *from = m_p;
            if (c < 0x80)
                ++m_p;
            else if (!utf8())
                return false;
            if (escaped)
                m_buffer.append(from, m_p);
        }
    }

    // One UTF-8 sequence, well formed (no overlong form, no surrogate, nothing past U+10FFFF).
    bool utf8()
    {
        const auto at = [this](ptrdiff_t i) { return static_cast<unsigned char>(m_p[i]); };
        const auto cont = [&](ptrdiff_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
            return m_p + i < m_end && at(i) >= lo && at(i) <= hi;
        };
        const unsigned c = at(0);
        size_t n = 0;
        if (c >= 0xC2 && c <= 0xDF)
            n = cont(1) ? 2 : 0;
        else if (c == 0xE0)
            n = cont(1, 0xA0) && cont(2) ? 3 : 0;
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
            n = cont(1) && cont(2) ? 3 : 0;
        else if (c == 0xED)
            n = cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
        else if (c == 0xF0)
            n = cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
        else if (c >= 0xF1 && c <= 0xF3)
            n = cont(1) && cont(2) && cont(3) ? 4 : 0;
        else if (c == 0xF4)
            n = cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
        m_p += n;
        return n > 0;
    }

    bool hex4(unsigned &v)
    {
        if (m_end - m_p < 4)
            return false;
        v = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = *m_p++;
            v <<= 4;
            if (h >= '0' && h <= '9')
                v |= unsigned(h - '0');
            else if (h >= 'a' && h <= 'f')
                v |= unsigned(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                v |= unsigned(h - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    bool escape()
    {
        ++m_p; // the backslash
        if (m_p == m_end)
            return false;
        const char e = *m_p++;
        switch (e) {
        case '"':
        case '\\':
        case '/':
            m_buffer += e;
            return true;
        case 'b':
            m_buffer += '\b';
            return true;
        case 'f':
            m_buffer += '\f';
            return true;
        case 'n':
            m_buffer += '\n';
            return true;
        case 'r':
            m_buffer += '\r';
            return true;
        case 't':
            m_buffer += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        unsigned code = 0;
        if (!hex4(code))
            return false;
        if (code >= 0xDC00 && code <= 0xDFFF)
            return false; // a low surrogate alone
        if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u')
                return false;
            m_p += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code < 0x80) {
            m_buffer += char(code);
        } else if (code < 0x800) {
            m_buffer += char(0xC0 | (code >> 6));
            m_buffer += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            m_buffer += char(0xE0 | (code >> 12));
            m_buffer += char(0x80 | ((code >> 6) & 0x3F));
            m_buffer += char(0x80 | (code & 0x3F));
        } else {
            m_buffer += char(0xF0 | (code >> 18));
            m_buffer += char(0x80 | ((code >> 12) & 0x3F));
            m_buffer += char(0x80 | ((code >> 6) & 0x3F));
            m_buffer += char(0x80 | (code & 0x3F));
        }
        return true;
    }

    const char *m_p;
    const char *m_end;
    Events &m_events;
    std::string m_buffer;
};

} // namespace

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
    // Room for the page at once, from the reply's size: a page of movement lines is tens of MB,
    // and a growing buffer copies itself into fresh memory each time. A cell's text takes at least
    // its key, quotes, colon and comma; room never touched costs no memory.
    page.m_texts.reserve(reply.size());
    page.m_cells.reserve(reply.size() / 16);
    Builder builder(page);
    const bool read = JsonEvents<Builder>(reply, builder).run();
    if (!read || !builder.complete())
        return std::nullopt;
    settleUniform(page.m_rowStarts, page.m_cells.size(), page.m_columns.size(), page.m_uniform);
    return page;
}

StockReplyRows StockReplyRows::fromJson(const Json &rows)
{
    StockReplyRows page;
    if (rows.is_array())
        for (const Json &row : rows)
            page.addJsonRow(row);
    return page;
}

void StockReplyRows::addJsonRow(const Json &row)
{
    const size_t known = m_columns.size();
    Builder builder(*this);
    if (!builder.row(row))
        throw StockDataException("A stock row is not a map of columns");
    // Short of a column, or naming one that the rows before it lack: the page is read by search.
    const size_t cells = m_cells.size() - m_rowStarts.back();
    if (cells != m_columns.size() || (m_columns.size() != known && m_rowStarts.size() > 1))
        m_uniform = false;
}

void StockReplyRows::addText(std::string_view text)
{
    if (m_texts.size() + text.size() > std::numeric_limits<std::uint32_t>::max())
        throw StockDataException("A page of stock rows is past 4 GB of text");
    push(Kind::text, [&](Cell &c) { c.span = {std::uint32_t(m_texts.size()), std::uint32_t(text.size())}; });
    m_texts.append(text);
}

void StockReplyRows::addInteger(qint64 v)
{
    push(Kind::integer, [v](Cell &c) { c.integer = v; });
}

void StockReplyRows::addNumber(double v)
{
    if (!std::isfinite(v))
        return addNull();
    push(Kind::number, [v](Cell &c) { c.number = v; });
}

void StockReplyRows::addBoolean(bool v)
{
    push(Kind::boolean, [v](Cell &c) { c.flag = v; });
}

void StockReplyRows::clearRows()
{
    m_cells.clear();
    m_rowStarts.clear();
    m_texts.clear();
    m_nextColumn = 0;
}

StockReplyRows::Row StockReplyRows::row(size_t i) const
{
    const size_t end = i + 1 < m_rowStarts.size() ? m_rowStarts[i + 1] : m_cells.size();
    return Row(*this, m_rowStarts[i], end);
}

std::optional<std::uint32_t> StockReplyRows::columnOf(const char *column) const
{
    // Readers name a row's columns in one order row after row: the column after the last one read
    // is tried first, one comparison instead of a search, and a reader that passes columns over
    // finds the one it wants a few further on. The names are each held once.
    const size_t n = m_columns.size();
    if (n > 0 && std::strcmp(m_columns[m_nextColumn % n].c_str(), column) == 0) {
        const size_t i = m_nextColumn % n; // the next column, as a reader of every column asks
        m_nextColumn = i + 1;
        return std::uint32_t(i);
    }
    if (m_nextColumn > 0 && m_nextColumn <= n &&
        std::strcmp(m_columns[m_nextColumn - 1].c_str(), column) == 0)
        return std::uint32_t(m_nextColumn - 1); // the same column read again
    for (size_t k = 1; k < n; ++k) {
        const size_t i = (m_nextColumn + k) % n;
        if (std::strcmp(m_columns[i].c_str(), column) == 0) {
            m_nextColumn = i + 1;
            return std::uint32_t(i);
        }
    }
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
