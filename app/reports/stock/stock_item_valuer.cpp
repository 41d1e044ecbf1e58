#include "reports/stock/stock_item_valuer.h"

#include "models/stock/stock_item_info.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

constexpr double kEps = 1e-9;

// The starting year of a yyyymmdd date's financial year (April to March); 0 when it cannot be read.
int yearOf(const QString &date)
{
    if (date.size() < 6)
        return 0;
    bool yearOk = false, monthOk = false;
    const int year = QStringView(date).left(4).toInt(&yearOk);
    const int month = QStringView(date).mid(4, 2).toInt(&monthOk);
    if (!yearOk)
        return 0;
    return monthOk && month < 4 ? year - 1 : year;
}

} // namespace

StockItemValuer::Method StockItemValuer::methodOf(const QString &unit, const QString &costingMethod)
{
    StockItemInfo probe;
    probe.costingMethod = costingMethod;
    probe.unit = unit;
    if (probe.hasNoUnit())
        return Method::withoutUnit;
    switch (probe.costing()) {
    case StockItemInfo::Costing::Zero:
        return Method::zero;
    case StockItemInfo::Costing::Fifo:
        return Method::fifo;
    case StockItemInfo::Costing::Lifo:
        return Method::lifo;
    case StockItemInfo::Costing::Average:
        break;
    }
    return Method::average;
}

StockItemValuer::StockItemValuer(Method method) : m_method(method) {}

size_t StockItemValuer::godownIndex(const QString &name)
{
    for (size_t i = 0; i < m_godowns.size(); ++i)
        if (m_godowns[i].name == name)
            return i;
    m_godowns.push_back({name, 0, 0});
    return m_godowns.size() - 1;
}

void StockItemValuer::addOpening(const QString &godown, double quantity, double value)
{
    Closing::Godown &g = m_godowns[godownIndex(godown)];
    g.quantity += quantity;
    g.value += value;
    switch (m_method) {
    case Method::withoutUnit:
        m_value += value;
        return;
    case Method::zero:
        return;
    case Method::average:
        m_openQty += quantity;
        m_openValue += value;
        break;
    case Method::fifo:
    case Method::lifo:
        if (quantity < 0)
            m_short -= quantity;
        else
            receipt(quantity, value);
        break;
    }
    if (quantity > kEps && value > 0)
        m_lastRate = value / quantity;
}

void StockItemValuer::addLine(const QString &voucherGuid, const QString &date, VoucherKind kind,
                              const QString &godown, double quantity, double amount, bool inward)
{
    if (!m_pending.open || m_pending.voucher != voucherGuid) {
        flush();
        const int year = yearOf(date);
        if (m_year != 0 && year > m_year)
            rollOver();
        if (year > m_year)
            m_year = year;
        m_pending = Pending{voucherGuid, kind, 0, 0, 0, 0, true};
    }
    Closing::Godown &g = m_godowns[godownIndex(godown)];
    g.quantity += inward ? quantity : -quantity;
    g.value += inward ? amount : -amount;
    if (inward) {
        m_pending.inQty += quantity;
        m_pending.inValue += amount;
    } else {
        m_pending.outQty += quantity;
        m_pending.outValue += amount;
    }
}

void StockItemValuer::receipt(double quantity, double value)
{
    if (m_method == Method::average) {
        m_inQty += quantity;
        m_inValue += value;
        return;
    }
    // Goods sold before any were received are made good by the first receipt.
    if (m_short > kEps && quantity > kEps) {
        const double fill = std::min(m_short, quantity);
        value -= value * fill / quantity;
        quantity -= fill;
        m_short -= fill;
    }
    if (quantity > kEps || std::fabs(value) > kEps)
        m_layers.push_back({quantity, value});
}

void StockItemValuer::flush()
{
    if (!m_pending.open)
        return;
    m_pending.open = false;
    Pending p = m_pending;
    if (m_method == Method::withoutUnit) {
        m_value += p.inValue - p.outValue;
        return;
    }
    if (m_method == Method::zero)
        return;
    switch (p.kind) {
    case VoucherKind::ordinary: {
        // What one voucher moves in and out of the same item is a transfer between godowns: the item's
        // value does not change.
        const double moved = std::min(p.inQty, p.outQty);
        if (moved > kEps) {
            p.inValue *= (p.inQty - moved) / p.inQty;
            p.inQty -= moved;
            p.outQty -= moved;
        }
        if (p.inQty > kEps || (p.inQty == 0 && p.inValue > kEps))
            receipt(p.inQty, p.inValue);
        m_outQty += p.outQty;
        break;
    }
    case VoucherKind::creditNote:
        // A sales return takes back an issue: the goods come back at cost, not at their sale price.
        m_outQty += p.outQty - p.inQty;
        break;
    case VoucherKind::debitNote:
        // A purchase return (or a debit note of value only) goes out at its own value.
        if (p.inQty > kEps || p.inValue > kEps)
            receipt(p.inQty, p.inValue);
        if (m_method == Method::average) {
            m_inQty -= p.outQty;
            m_inValue -= p.outValue;
        } else if (p.outQty > kEps || p.outValue > kEps) {
            m_layers.push_back({-p.outQty, -p.outValue});
        }
        break;
    }
}

double StockItemValuer::quantity() const
{
    if (m_method == Method::average)
        return m_openQty + m_inQty - m_outQty;
    double held = -m_short - m_outQty;
    for (const Layer &l : m_layers)
        held += l.quantity;
    return held;
}

// The year's average cost: the opening (unless it was negative: goods owed are no cost) and the
// receipts net of purchase returns; the latest rate when the year holds none.
double StockItemValuer::poolRate() const
{
    double q = 0, v = 0;
    if (m_method == Method::average) {
        q = std::max(m_openQty, 0.0) + m_inQty;
        v = (m_openQty > 0 ? m_openValue : 0) + m_inValue;
    } else {
        for (const Layer &l : m_layers) {
            q += l.quantity;
            v += l.value;
        }
    }
    return q > kEps && v > 0 ? v / q : m_lastRate;
}

// FIFO keeps the newest layers, LIFO the oldest. A purchase return met on the way took its own goods
// out, so more is taken from the layers beyond it.
double StockItemValuer::layersValue(double quantity) const
{
    double remaining = quantity, total = 0;
    const auto take = [&](const Layer &l) {
        if (l.quantity <= kEps) {
            total += l.value;
            remaining -= l.quantity;
            return;
        }
        const double part = std::min(l.quantity, remaining);
        total += l.value * part / l.quantity;
        remaining -= part;
    };
    if (m_method == Method::fifo) {
        for (auto it = m_layers.rbegin(); it != m_layers.rend() && remaining > kEps; ++it)
            take(*it);
    } else {
        for (auto it = m_layers.begin(); it != m_layers.end() && remaining > kEps; ++it)
            take(*it);
    }
    if (remaining > kEps)
        total += remaining * poolRate();
    return total;
}

double StockItemValuer::valueOf(double quantity) const
{
    if (quantity > kEps && (m_method == Method::fifo || m_method == Method::lifo))
        return layersValue(quantity);
    if (std::fabs(quantity) > kEps)
        return quantity * poolRate();
    return 0;
}

void StockItemValuer::rollOver()
{
    if (m_method == Method::withoutUnit || m_method == Method::zero)
        return;
    const double held = quantity();
    const double value = valueOf(held);
    const double rate = held > kEps ? value / held : poolRate();
    if (rate > 0)
        m_lastRate = rate;
    if (m_method == Method::average) {
        m_openQty = held;
        m_openValue = value;
        m_inQty = m_inValue = m_outQty = 0;
        return;
    }
    m_layers.clear();
    m_outQty = 0;
    m_short = held < -kEps ? -held : 0;
    if (held > kEps)
        m_layers.push_back({held, value});
}

StockItemValuer::Closing StockItemValuer::close()
{
    flush();
    Closing c;
    c.godowns = m_godowns;
    if (m_method == Method::withoutUnit) {
        c.value = m_value;
        for (Closing::Godown &g : c.godowns)
            g.quantity = 0;
        return c;
    }
    for (Closing::Godown &g : c.godowns)
        g.value = 0;
    if (m_method == Method::zero) {
        for (const Closing::Godown &g : c.godowns)
            c.quantity += g.quantity;
        return c;
    }
    c.quantity = quantity();
    c.value = valueOf(c.quantity);
    c.rate = std::fabs(c.quantity) > kEps ? c.value / c.quantity : poolRate();
    // Each godown at the item's rate: a godown that ran negative is owed goods at that rate, never at 0.
    for (Closing::Godown &g : c.godowns)
        g.value = std::fabs(c.quantity) > kEps ? c.value * (g.quantity / c.quantity) : g.quantity * c.rate;
    return c;
}

AverageCostResult StockItemValuer::result(const QString &itemGuid, const QString &itemName)
{
    AverageCostResult r{itemGuid, itemName, {}};
    if (m_method == Method::zero)
        return r;
    for (const Closing::Godown &g : close().godowns) {
        GodownAverageCost &out = r.godowns[g.name];
        out.closingQty += g.quantity;
        out.closingValue += g.value;
    }
    return r;
}

} // namespace zuvo
