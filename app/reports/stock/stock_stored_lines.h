#pragma once
// Every item's movement lines read in the order the server stores them (no ORDER BY, so the server
// scans the lines once and joins their vouchers by hash), held compactly, and handed back item by
// item in the order the valuation walks the paged read's lines (date, voucher order, line, then as
// filed by godown and batch), with no line made into a StockTransaction. A line keeps numbers and
// the ids of its few repeated texts (day, godown, voucher type, batch, tracking); a voucher's GUID
// and number are kept once for each run of its lines.

#include "reports/stock/stock_reply_rows.h"

#include <QHash>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zuvo {

class StockStoredLines
{
public:
    // The columns each row of the statement names, the item key first: they are read in this order,
    // each found at the first try.
    static constexpr const char *kSelect =
        "SELECT vba.stock_item_guid AS sig, v.voucher_guid, v.voucher_key AS voucher_id, v.date AS "
        "voucher_date, v.voucher_number, "
        "vba.godown_name, v.voucher_type, vba.actual_qty AS stock, vba.amount, vba.is_deemed_positive AS "
        "is_inward, NULLIF(vba.batch_name, '') AS batch_name, NULLIF(vba.tracking_number, 'Not Applicable') "
        "AS tracking_number, v.master_id AS voucher_order, vba.id AS line_order";

    // The quantity of a line's stock text ("12.5 Nos").
    using Quantity = std::function<double(const QString &stock)>;
    // itemPlaces: each item valued and its place; lines of other items are read and checked, not kept.
    StockStoredLines(const QHash<QString, qsizetype> &itemPlaces, Quantity quantity);

    // One row of the statement whose item key is set.
    void add(const StockReplyRows::Row &row, std::string_view item);
    // After the last line.
    void finish();
    // One line of an item's walk: where its voucher's GUID and number are kept, and the ids of its
    // texts (godown -1: none given, read as "Primary").
    struct WalkLine
    {
        size_t voucher;
        int date, godown, type, tracking;
        double quantity, amount;
        bool inward;
    };
    // An item's lines in the order StockValuationService::valueItem walks them when they are filed by
    // groupByGodown in date, voucher-order and line order: by voucher key, each voucher's lines
    // together, in the order of their godowns as first met, then of their batches, then by date.
    struct Walk
    {
        std::vector<WalkLine> lines;
        std::vector<size_t> vouchers; // where each voucher's lines start
    };
    // The walk of the item at this place, its lines let go. After finish(), items of different places
    // may be walked on different threads at once.
    Walk walk(qsizetype place);
    // Whether lines of the item at this place were kept.
    bool holds(qsizetype place) const
    {
        return place >= 0 && size_t(place) < m_items.size() && !m_items[size_t(place)].empty();
    }

    std::string_view voucherGuid(size_t voucher) const;
    std::string_view voucherNumber(size_t voucher) const;
    const std::string &date(int id) const { return m_dates.bytes(id); }
    const std::string &godown(int id) const { return m_godowns.bytes(id); }
    const QString &type(int id) const { return m_types.text(id); }
    // As the valuations read a tracking text: trimmed, and "Not Applicable" when empty.
    const QString &tracking(int id) const { return m_trackingOf[size_t(id)]; }
    size_t dates() const { return m_dates.size(); }
    size_t godowns() const { return m_godowns.size(); }
    size_t types() const { return m_types.size(); }
    size_t trackings() const { return m_trackingOf.size(); }

private:
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // A table of the texts of one column, each held once and known by its id.
    class Texts
    {
    public:
        int id(std::string_view bytes);
        // The id of a text already held; -1 when none.
        int find(std::string_view bytes) const
        {
            const auto it = m_ids.find(bytes);
            return it == m_ids.end() ? -1 : it->second;
        }
        const QString &text(int id) const { return m_texts[size_t(id)]; }
        const std::string &bytes(int id) const { return m_bytes[size_t(id)]; }
        size_t size() const { return m_texts.size(); }

    private:
        std::unordered_map<std::string, int, Hash, std::equal_to<>> m_ids;
        std::vector<QString> m_texts;
        std::vector<std::string> m_bytes;
        int m_last = -1;
    };
    struct Line
    {
        qint64 voucherOrder, line, voucherKey;
        double quantity, amount;
        size_t voucher;                          // where its voucher's GUID and number start in m_vouchers
        int date, godown, type, batch, tracking; // ids in their texts; godown -1: none given
        bool inward;
    };
    size_t voucherOf(std::string_view guid, std::string_view number);

    Quantity m_quantity;
    std::unordered_map<std::string, qsizetype, Hash, std::equal_to<>> m_placeOfItem;
    std::string m_lastItem;
    qsizetype m_lastPlace = -1;
    std::vector<std::vector<Line>> m_items;
    Texts m_dates, m_godowns, m_types, m_batches, m_tracking, m_stock;
    std::vector<double> m_quantities; // of each stock text by its id
    double m_nullQuantity = 0;
    std::string m_vouchers; // each voucher run's GUID and number, each its length first
    size_t m_lastVoucher = 0;
    bool m_anyVoucher = false;
    std::vector<int> m_dateRanks;      // each date's place among every date read, in text order
    std::vector<QString> m_trackingOf; // each tracking text as a line reads it
};

} // namespace zuvo
