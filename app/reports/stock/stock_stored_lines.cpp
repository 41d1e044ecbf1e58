#include "reports/stock/stock_stored_lines.h"

#include "reports/stock/stock_row_reader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>

namespace zuvo {

namespace {

QString textOfBytes(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

void putStoredText(std::string &arena, std::string_view bytes)
{
    const auto size = quint32(bytes.size());
    arena.append(reinterpret_cast<const char *>(&size), sizeof size);
    arena.append(bytes);
}

std::string_view storedTextAt(const std::string &arena, size_t &at)
{
    quint32 size = 0;
    std::memcpy(&size, arena.data() + at, sizeof size);
    const std::string_view bytes(arena.data() + at + sizeof size, size);
    at += sizeof size + size;
    return bytes;
}

std::string_view storedCellBytes(const StockReplyRows::Row &row, const char *column, bool nullable,
                                 bool &isNull)
{
    const StockReplyRows::Cell *c = stock_rows::textCell(row, column, nullable);
    isNull = !c;
    return c ? row.bytes(*c) : std::string_view();
}

} // namespace

const QString &StockStoredLines::OwnTexts::text(int id)
{
    std::optional<QString> &made = m_made[size_t(id)];
    if (!made)
        made = textOfBytes(m_texts.bytes(id));
    return *made;
}

int StockStoredLines::Texts::id(std::string_view bytes)
{
    if (m_last >= 0 && m_bytes[size_t(m_last)] == bytes)
        return m_last;
    const auto it = m_ids.find(bytes);
    if (it != m_ids.end())
        return m_last = it->second;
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
        places = std::max(places, it.value() + 1);
    }
    m_items.resize(size_t(places));
}

size_t StockStoredLines::voucherOf(std::string_view guid, std::string_view number)
{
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
        if (size_t(id) == m_quantities.size())
            m_quantities.push_back(m_quantity(m_stock.text(id)));
        l.quantity = m_quantities[size_t(id)];
    }
    l.amount = number(row, "amount").value_or(0);
    l.inward = integer(row, "is_inward").value_or(0) == 1;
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
    if (m_lastPlace < 0)
        return;
    l.voucher = voucherOf(guid, voucherNumber);
    m_items[size_t(m_lastPlace)].push_back(l);
}

void StockStoredLines::finish()
{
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

StockDirectoryEntry StockStoredLines::take(qsizetype place)
{
    if (place < 0 || size_t(place) >= m_items.size())
        return {};
    std::vector<Line> lines = std::exchange(m_items[size_t(place)], {});
    const std::vector<int> &rank = m_dateRanks;
    std::sort(lines.begin(), lines.end(), [&rank](const Line &a, const Line &b) {
        if (a.date != b.date)
            return rank[size_t(a.date)] < rank[size_t(b.date)];
        if (a.voucherOrder != b.voucherOrder)
            return a.voucherOrder < b.voucherOrder;
        return a.line < b.line;
    });
    const QString primary = QStringLiteral("Primary");
    // The item's texts are made for it alone: items are taken on several threads at once, and
    // copies of one shared text would count its references from all of them on one cache line.
    OwnTexts dates(m_dates), godowns(m_godowns), types(m_types), batches(m_batches);
    std::vector<QString> tracking(m_trackingOf.size());
    StockDirectoryEntry byGodown;
    size_t voucher = std::numeric_limits<size_t>::max();
    QString guid, number;
    for (const Line &l : lines) {
        if (l.voucher != voucher) {
            voucher = l.voucher;
            size_t at = voucher;
            guid = textOfBytes(storedTextAt(m_vouchers, at));
            number = textOfBytes(storedTextAt(m_vouchers, at));
        }
        QString &trackingText = tracking[size_t(l.tracking)];
        if (trackingText.isNull())
            trackingText = QString(m_trackingOf[size_t(l.tracking)].constData(),
                                   m_trackingOf[size_t(l.tracking)].size());
        StockTransaction t;
        t.voucherGuid = guid;
        t.voucherId = l.voucherKey;
        t.voucherDate = dates.text(l.date);
        t.voucherNumber = number;
        t.godownName = l.godown < 0 ? primary : godowns.text(l.godown);
        t.voucherType = types.text(l.type);
        t.quantity = l.quantity;
        t.amount = l.amount;
        t.isInward = l.inward;
        t.batchName = batches.text(l.batch);
        t.trackingNumber = trackingText;
        StockBatchLines &batch = byGodown[t.godownName][t.batchName];
        batch.push_back(std::move(t));
    }
    return byGodown;
}

} // namespace zuvo
