#pragma once
// The one stock valuer: values a stock item as Tally's stock summary does for its costing method, fed
// the item's counted movement lines in voucher order. The item is one pool over all its godowns and
// batches (average cost per item, FIFO and LIFO layers per item); each financial year starts from the
// previous year's closing quantity and value. The godown-wise view splits the item's value over its
// godowns by quantity at the item's rate, so the godowns add up to the item. Every stock figure of
// the system (the report engine's valuation, the cloud copy's, the stock calculation screen's, the
// backend's closings) comes from here; callers only choose which lines count.

#include "models/stock/average_cost_result.h"

#include <QString>
#include <vector>

namespace zuvo {

class StockItemValuer
{
public:
    // How an item is valued: by unit first (no unit: by amounts alone), then by costing method.
    enum class Method
    {
        withoutUnit,
        zero,
        fifo,
        lifo,
        average
    };
    static Method methodOf(const QString &unit, const QString &costingMethod);

    // What a voucher's lines mean for the item's cost.
    enum class VoucherKind
    {
        ordinary,   // receipts and issues; an inward and an outward line of one voucher is a transfer
        creditNote, // its inward lines are sales returns: they come back at cost
        debitNote,  // its outward lines are purchase returns: they go out at their own value
    };

    explicit StockItemValuer(Method method);

    // An opening balance at the books' beginning.
    void addOpening(const QString &godown, double quantity, double value);
    // One counted line (quantity and amount as positive numbers); a voucher's lines come together.
    void addLine(const QString &voucherGuid, const QString &date, VoucherKind kind, const QString &godown,
                 double quantity, double amount, bool inward);

    struct Closing
    {
        double quantity = 0, value = 0;
        double rate = 0; // the item's rate: value over quantity, or the running rate when none is held
        struct Godown
        {
            QString name;
            double quantity = 0, value = 0;
        };
        std::vector<Godown> godowns; // in the order the item first met them
    };
    Closing close();
    // The closing as the godown-wise result the screens and the assistant read.
    AverageCostResult result(const QString &itemGuid, const QString &itemName);

    Method method() const { return m_method; }

private:
    struct Layer
    {
        double quantity = 0, value = 0;
    };
    struct Pending
    {
        QString voucher;
        VoucherKind kind = VoucherKind::ordinary;
        double inQty = 0, inValue = 0, outQty = 0, outValue = 0;
        bool open = false;
    };

    void flush();
    void rollOver();
    void receipt(double quantity, double value);
    double quantity() const;
    double poolRate() const;
    double layersValue(double quantity) const;
    double valueOf(double quantity) const;
    size_t godownIndex(const QString &name);

    Method m_method;
    int m_year = 0; // the financial year being walked; 0 before the first line
    Pending m_pending;
    double m_lastRate = 0; // the latest rate the item was held at, for a quantity none of this year covers
    // Average cost: the year's opening, its receipts net of purchase returns, its issues net of sales
    // returns.
    double m_openQty = 0, m_openValue = 0, m_inQty = 0, m_inValue = 0, m_outQty = 0;
    // FIFO and LIFO: the year's layers, oldest first, and the quantity sold before any was received.
    std::vector<Layer> m_layers;
    double m_short = 0;
    // Without a unit: the value alone.
    double m_value = 0;
    std::vector<Closing::Godown> m_godowns;
};

} // namespace zuvo
