/*
 * Collects movement lines per item as small records of numbers and text ids, then sorts and
 * regroups one item's lines on demand. Rows go through add(), which gives repeated texts their ids
 * and appends voucher texts to one buffer, where a line refers to them by offset. finish() must
 * come after the last add() and before walk(), since the walk sorts by the date ranks it makes.
 * walk() takes an item's lines out and otherwise only reads the shared tables.
 */
#include "reports/stock/stock_stored_lines.h"

#include "reports/stock/stock_row_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>

namespace zuvo {

namespace {

QString textOfBytes(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// Writes a four-byte length, then the bytes: "AB12" takes 8 bytes. Appending may move the buffer,
// so callers keep offsets, not views.
void putStoredText(std::string &arena, std::string_view bytes)
{
    const auto size = quint32(bytes.size());
    arena.append(reinterpret_cast<const char *>(&size), sizeof size);
    arena.append(bytes);
}

std::string_view storedTextAt(const std::string &arena, size_t &at)
{
    quint32 size = 0;
    // Copied out because a length may start at any byte, not just an aligned one.
    std::memcpy(&size, arena.data() + at, sizeof size);
    const std::string_view bytes(arena.data() + at + sizeof size, size);
    // Leaves the offset at the next text, which is how a voucher's number is reached from its
    // GUID.
    at += sizeof size + size;
    return bytes;
}

// isNull tells a null cell from an empty text, as both give an empty view.
std::string_view storedCellBytes(const StockReplyRows::Row &row, const char *column, bool nullable,
                                 bool &isNull)
{
    const StockReplyRows::Cell *c = stock_rows::textCell(row, column, nullable);
    isNull = !c;
    return c ? row.bytes(*c) : std::string_view();
}

} // namespace

int StockStoredLines::Texts::id(std::string_view bytes)
{
    // Neighbouring rows often repeat a text, so the last one is tried before the hash lookup.
    if (m_last >= 0 && m_bytes[size_t(m_last)] == bytes)
        return m_last;
    const auto it = m_ids.find(bytes);
    if (it != m_ids.end())
        return m_last = it->second;
    // The new id is the next index of m_texts and m_bytes, which must grow together: "a", "a", "b"
    // get 0, 0, 1.
    m_last = int(m_texts.size());
    m_ids.emplace(std::string(bytes), m_last);
    m_texts.push_back(textOfBytes(bytes));
    m_bytes.emplace_back(bytes);
    return m_last;
}

StockStoredLines::StockStoredLines(const QHash<QString, qsizetype> &itemPlaces, Quantity quantity)
    : m_quantity(std::move(quantity)), m_nullQuantity(m_quantity(QStringLiteral("0")))
{
    qsizetype places = 0;
    for (auto it = itemPlaces.constBegin(); it != itemPlaces.constEnd(); ++it) {
        m_placeOfItem.emplace(it.key().toStdString(), it.value());
        // Sized by the largest place, not the count: places 0 and 2 need three lists.
        places = std::max(places, it.value() + 1);
    }
    m_items.resize(size_t(places));
}

size_t StockStoredLines::voucherOf(std::string_view guid, std::string_view number)
{
    // Only the last voucher is compared, so one whose lines come in two runs is stored twice, at
    // two offsets. Equal offsets mean the same voucher, but different ones need not mean different
    // vouchers.
    if (m_anyVoucher) {
        size_t at = m_lastVoucher;
        const std::string_view lastGuid = storedTextAt(m_vouchers, at);
        if (lastGuid == guid && storedTextAt(m_vouchers, at) == number)
            return m_lastVoucher;
    }
    m_lastVoucher = m_vouchers.size();
    m_anyVoucher = true;
    putStoredText(m_vouchers, guid);
    putStoredText(m_vouchers, number);
    return m_lastVoucher;
}

void StockStoredLines::add(const StockReplyRows::Row &row, std::string_view item)
{
    using namespace stock_rows;
    bool isNull = false;
    const std::string_view guid = storedCellBytes(row, "voucher_guid", false, isNull);
    Line l{};
    l.voucherKey = integer(row, "voucher_id").value_or(0);
    l.date = m_dates.id(storedCellBytes(row, "voucher_date", false, isNull));
    const std::string_view voucherNumber = storedCellBytes(row, "voucher_number", false, isNull);
    const std::string_view godown = storedCellBytes(row, "godown_name", true, isNull);
    l.godown = isNull ? -1 : m_godowns.id(godown);
    l.type = m_types.id(storedCellBytes(row, "voucher_type", false, isNull));
    const std::string_view stock = storedCellBytes(row, "stock", true, isNull);
    if (isNull) {
        l.quantity = m_nullQuantity;
    } else {
        const int id = m_stock.id(stock);
        // The id equals the count only when the text is new, so each distinct stock text is
        // converted once.
        if (size_t(id) == m_quantities.size())
            m_quantities.push_back(m_quantity(m_stock.text(id)));
        l.quantity = m_quantities[size_t(id)];
    }
    l.amount = number(row, "amount").value_or(0);
    l.inward = integer(row, "is_inward").value_or(0) == 1;
    // A null batch gives an empty view and so shares the id of an empty text; unlike a godown, a
    // batch has no -1.
    l.batch = m_batches.id(storedCellBytes(row, "batch_name", true, isNull));
    // The sync stores a line that tracks nothing as empty text, Tally writes an empty number too, and
    // the statement sends "Not Applicable" as null: all three read as "Not Applicable".
    const std::string_view tracking = storedCellBytes(row, "tracking_number", true, isNull);
    l.tracking = m_tracking.id(tracking);
    // As the server orders a voucher with none: after every other.
    l.voucherOrder = integer(row, "voucher_order").value_or(std::numeric_limits<qint64>::max());
    l.line = integer(row, "line_order").value_or(std::numeric_limits<qint64>::max());
    if (item != m_lastItem) {
        const auto it = m_placeOfItem.find(item);
        m_lastPlace = it == m_placeOfItem.end() ? -1 : it->second;
        m_lastItem.assign(item);
    }
    // Tested after all columns are read, so a wrong type throws even for an item not valued, and
    // before voucherOf, so that item's vouchers take no room.
    if (m_lastPlace < 0)
        return;
    l.voucher = voucherOf(guid, voucherNumber);
    m_items[size_t(m_lastPlace)].push_back(l);
}

void StockStoredLines::finish()
{
    // Sorts the ids by their text, then inverts the list: if id 0 is "20240403" and id 1 is
    // "20240401", ids becomes 1, 0 and the ranks are 1 and 0. The walks then compare integers
    // instead of texts.
    std::vector<int> ids(m_dates.size());
    std::iota(ids.begin(), ids.end(), 0);
    std::sort(ids.begin(), ids.end(), [this](int a, int b) { return m_dates.bytes(a) < m_dates.bytes(b); });
    m_dateRanks.assign(ids.size(), 0);
    for (size_t rank = 0; rank < ids.size(); ++rank)
        m_dateRanks[size_t(ids[rank])] = int(rank);
    const QString notApplicable = QStringLiteral("Not Applicable");
    m_trackingOf.assign(m_tracking.size(), QString());
    for (size_t id = 0; id < m_trackingOf.size(); ++id) {
        m_trackingOf[id] = m_tracking.text(int(id)).trimmed();
        if (m_trackingOf[id].isEmpty())
            m_trackingOf[id] = notApplicable;
    }
}

std::string_view StockStoredLines::voucherGuid(size_t voucher) const
{
    return storedTextAt(m_vouchers, voucher);
}

std::string_view StockStoredLines::voucherNumber(size_t voucher) const
{
    // Read only to move the offset past the GUID; the parameter is a copy, so the caller's offset
    // stays.
    storedTextAt(m_vouchers, voucher);
    return storedTextAt(m_vouchers, voucher);
}

StockStoredLines::Walk StockStoredLines::walk(qsizetype place)
{
    if (place < 0 || size_t(place) >= m_items.size())
        return {};
    // Moves the list out, so a second walk of this place is empty and holds() turns false.
    std::vector<Line> lines = std::exchange(m_items[size_t(place)], {});
    const std::vector<int> &rank = m_dateRanks;
    std::sort(lines.begin(), lines.end(), [&rank](const Line &a, const Line &b) {
        if (a.date != b.date)
            return rank[size_t(a.date)] < rank[size_t(b.date)];
        if (a.voucherOrder != b.voucherOrder)
            return a.voucherOrder < b.voucherOrder;
        return a.line < b.line;
    });
    // The directory files a line by its godown's text, so a line without one is filed with any whose
    // godown reads "Primary"; its godowns, and each godown's batches, come in the order first met.
    const int primaryKey = m_godowns.find("Primary");
    // Slot 0 is for lines without a godown when no "Primary" text was read; otherwise they share
    // its slot: with "Primary" at id 2, both use slot 3. It is looked up with find(), as id()
    // could change a table other threads are reading.
    std::vector<int> godownRank(m_godowns.size() + 1, -1);
    std::unordered_map<qint64, int> batchRank; // by godown key and batch
    struct Placed
    {
        qint64 voucherKey;
        int godown, batch;
        size_t at;
    };
    std::vector<Placed> placed(lines.size());
    int godownsMet = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line &l = lines[i];
        const int key = l.godown < 0 ? primaryKey : l.godown;
        int &g = godownRank[size_t(key + 1)];
        if (g < 0)
            g = godownsMet++;
        // The key packs the godown slot above the batch id: slot 3 and batch 5 give 3 * 2^32 + 5.
        // A pair already met keeps its number.
        const auto [b, fresh] =
            batchRank.emplace((qint64(key + 1) << 32) | quint32(l.batch), int(batchRank.size()));
        placed[i] = {l.voucherKey, g, b->second, i};
    }
    // The place in the date order comes last and is unique, so no two entries tie and the result
    // doesn't depend on the sort being stable.
    std::sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) {
        if (a.voucherKey != b.voucherKey)
            return a.voucherKey < b.voucherKey;
        if (a.godown != b.godown)
            return a.godown < b.godown;
        if (a.batch != b.batch)
            return a.batch < b.batch;
        return a.at < b.at;
    });
    // The lines of one key are gathered by voucher GUID, each voucher where its first line is.
    Walk out;
    out.lines.reserve(lines.size());
    // The godown id is passed on as it was, so a line filed with "Primary" still shows -1.
    const auto put = [&out](const Line &l) {
        out.lines.push_back(
            {l.voucher, l.date, l.godown, l.type, l.tracking, l.quantity, l.amount, l.inward});
    };
    for (size_t from = 0; from < placed.size();) {
        size_t to = from + 1;
        bool oneVoucher = true;
        // Compared by GUID, not by offset, since a voucher may be stored at more than one. A key
        // can cover several vouchers, for instance those whose null voucher_id was read as 0.
        const std::string_view first = voucherGuid(lines[placed[from].at].voucher);
        for (; to < placed.size() && placed[to].voucherKey == placed[from].voucherKey; ++to)
            oneVoucher = oneVoucher && voucherGuid(lines[placed[to].at].voucher) == first;
        if (oneVoucher) {
            // Noted before the lines are put; a voucher ends where the next starts, or at the end
            // of lines. Vouchers of 2 and 3 lines give starts 0 and 2.
            out.vouchers.push_back(out.lines.size());
            for (size_t i = from; i < to; ++i)
                put(lines[placed[i].at]);
        } else {
            // Keyed by views into m_vouchers, which nothing appends to during a walk. Lines with
            // GUIDs A, B, A form the groups {0, 2} and {1}, so A's lines come together ahead of
            // B's.
            std::unordered_map<std::string_view, size_t> group;
            std::vector<std::vector<size_t>> members;
            for (size_t i = from; i < to; ++i) {
                const auto [it, fresh] =
                    group.emplace(voucherGuid(lines[placed[i].at].voucher), members.size());
                if (fresh)
                    members.emplace_back();
                members[it->second].push_back(placed[i].at);
            }
            for (const std::vector<size_t> &voucher : members) {
                out.vouchers.push_back(out.lines.size());
                for (size_t at : voucher)
                    put(lines[at]);
            }
        }
        from = to;
    }
    return out;
}

} // namespace zuvo
