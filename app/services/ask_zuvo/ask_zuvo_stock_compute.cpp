#include "services/ask_zuvo/ask_zuvo_stock_compute.h"

#include "reports/stock/stock_valuation_service.h"
#include "services/api/ask_zuvo_api.h"
#include "services/api/stock_api.h"
#include "utils/date_utils.h"
#include "utils/tally_dates.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zuvo::free_form {

namespace {

using Results = AskZuvoStockCompute::Results;

struct Figures
{
    double value = 0;
    double quantity = 0;
};

// Item name to its summed figures, in the order the names were met.
struct ByName
{
    QStringList names;
    QHash<QString, Figures> figures;

    void add(const QString &name, double value, double quantity)
    {
        if (!figures.contains(name))
            names.push_back(name);
        Figures &f = figures[name];
        f.value += value;
        f.quantity += quantity;
    }
    Figures of(const QString &name) const { return figures.value(name); }
};

double _total(const Results &results)
{
    double sum = 0;
    for (const AverageCostResult &r : results)
        sum += r.closingValue();
    return sum;
}

ByName _byItem(const Results &results)
{
    ByName out;
    for (const AverageCostResult &r : results)
        out.add(r.itemName, r.closingValue(), r.closingQty());
    return out;
}

ByName _byGodown(const Results &results)
{
    ByName out;
    for (const AverageCostResult &r : results)
        for (const auto &[godown, g] : r.godowns)
            out.add(godown, g.closingValue, g.closingQty);
    return out;
}

// A number as it is, else its text read as a decimal, else 0.
double amountOf(const Json &object, const char *key)
{
    return object.is_object() && object.contains(key) ? json::numberOf(object[key]) : 0;
}

// The first present key's value as text (empty when none is present).
QString firstText(const Json &object, const char *first, const char *second)
{
    for (const char *key : {first, second})
        if (object.contains(key) && !object[key].is_null())
            return textOfValue(object[key]);
    return QString();
}

AskZuvoUiSpec _ui(const AskZuvoStockSpec &request, const QString &format,
                  std::optional<QString> title = std::nullopt, QStringList valueColumns = {},
                  std::optional<QString> x = std::nullopt, QStringList y = {})
{
    AskZuvoUiSpec ui;
    ui.format = format;
    ui.title = title.value_or(request.title);
    ui.x = std::move(x);
    ui.y = std::move(y);
    ui.valueColumns = std::move(valueColumns);
    return ui;
}

QString orDefault(const QString &title, const char *fallback)
{
    return title.isEmpty() ? QString::fromUtf8(fallback) : title;
}

QStringList keysBut(const Json &rows, const char *skip)
{
    QStringList keys;
    if (rows.empty())
        return keys;
    for (const auto &[key, value] : rows[0].items())
        if (key != skip)
            keys.push_back(QString::fromStdString(key));
    return keys;
}

AskZuvoResult failed(const AskZuvoUiSpec &ui, const QString &error)
{
    AskZuvoResult r;
    r.ui = ui;
    r.error = error;
    return r;
}

// One request's valued lists and what the builders need of them.
struct Valued
{
    AskZuvoStockSpec request;
    Results closing;
    Results opening;
    bool withOpening = false; // opening values were computed (or asked for: a 0 column)
    QStringList assumptions;
};

bool showsOpening(const QString &mode)
{
    return mode == QLatin1String("opening") || mode == QLatin1String("both");
}

AskZuvoResult _totalResult(const Valued &v)
{
    Json row = Json::object();
    if (showsOpening(v.request.mode))
        row["Opening Stock"] = _total(v.opening);
    if (v.request.mode != QLatin1String("opening"))
        row["Closing Stock"] = _total(v.closing);
    AskZuvoResult r;
    r.rows = Json::array({row});
    r.ui =
        _ui(v.request, QStringLiteral("kpi"), orDefault(v.request.title, "Stock Value"), keysBut(r.rows, ""));
    r.assumptions = v.assumptions;
    return r;
}

AskZuvoResult _itemResult(const Valued &v)
{
    const AskZuvoStockSpec &q = v.request;
    const bool openingSide = q.mode == QLatin1String("opening");
    const ByName closing = _byItem(v.closing);
    const ByName opening = _byItem(v.opening);
    const auto measure = [&](const QString &name) {
        return openingSide ? opening.of(name).value : closing.of(name).value;
    };
    const auto qtyOf = [&](const QString &name) {
        return openingSide ? opening.of(name).quantity : closing.of(name).quantity;
    };
    QStringList names = closing.names;
    for (const QString &name : opening.names)
        if (!closing.figures.contains(name))
            names.push_back(name);
    if (q.nonZeroQuantityOnly)
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [&](const QString &n) { return std::abs(qtyOf(n)) <= 1e-9; }),
                    names.end());
    const bool ascending = q.rankOrder == QLatin1String("asc");
    std::stable_sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        return ascending ? measure(a) < measure(b) : measure(a) > measure(b);
    });
    if (q.ranking) {
        const int top = q.topN.value_or(10);
        if (top < 0)
            throw std::invalid_argument("top_n cannot be negative: " + std::to_string(top));
        if (names.size() > top)
            names = names.mid(0, top);
    }
    Json rows = Json::array();
    for (const QString &name : names) {
        Json row = Json::object();
        row["Item"] = name.toStdString();
        if (showsOpening(q.mode))
            row["Opening"] = opening.of(name).value;
        if (!openingSide)
            row["Closing"] = closing.of(name).value;
        if (q.withQuantity)
            row["Quantity"] = qtyOf(name);
        if (q.withRate) {
            const double quantity = qtyOf(name);
            row["Rate"] = quantity == 0 ? Json("") : Json(measure(name) / quantity);
        }
        rows.push_back(std::move(row));
    }
    if (!q.ranking && !rows.empty()) {
        Json total = Json::object();
        total["Item"] = "TOTAL";
        if (showsOpening(q.mode))
            total["Opening"] = _total(v.opening);
        if (!openingSide)
            total["Closing"] = _total(v.closing);
        if (q.withQuantity) {
            double sum = 0;
            for (const Figures &f : (openingSide ? opening : closing).figures)
                sum += f.quantity;
            total["Quantity"] = sum;
        }
        if (q.withRate)
            total["Rate"] = "";
        rows.push_back(std::move(total));
    }
    const QStringList valueColumns = keysBut(rows, "Item");
    AskZuvoResult r;
    r.rows = std::move(rows);
    if (q.ranking && valueColumns.size() == 1) {
        const QString column = valueColumns.front();
        r.ui = _ui(q, QStringLiteral("bar"),
                   q.title.isEmpty()
                       ? QStringLiteral("Top items by ") + column.toLower() + QStringLiteral(" stock value")
                       : q.title,
                   valueColumns, QStringLiteral("Item"), valueColumns);
    } else {
        r.ui = _ui(q, QStringLiteral("table"), orDefault(q.title, "Stock value by item"), valueColumns);
    }
    r.assumptions = v.assumptions;
    return r;
}

AskZuvoResult _godownResult(const Valued &v)
{
    const AskZuvoStockSpec &q = v.request;
    const ByName closing = _byGodown(v.closing);
    const ByName opening = _byGodown(v.opening);
    QStringList names = closing.names;
    for (const QString &name : opening.names)
        if (!closing.figures.contains(name))
            names.push_back(name);
    std::stable_sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        return closing.of(a).value > closing.of(b).value;
    });
    Json rows = Json::array();
    for (const QString &name : names) {
        Json row = Json::object();
        row["Godown"] = name.toStdString();
        if (showsOpening(q.mode))
            row["Opening"] = opening.of(name).value;
        if (q.mode != QLatin1String("opening"))
            row["Closing"] = closing.of(name).value;
        rows.push_back(std::move(row));
    }
    AskZuvoResult r;
    const QStringList valueColumns = keysBut(rows, "Godown");
    r.rows = std::move(rows);
    r.ui = _ui(q, QStringLiteral("table"), orDefault(q.title, "Stock value by godown"), valueColumns);
    r.assumptions = v.assumptions;
    return r;
}

Json blankOrNumber(double value)
{
    return value == 0 ? Json("") : Json(value);
}

Json ledgerRow()
{
    Json row = Json::object();
    for (const char *c : {"Date", "Voucher No", "Particulars", "In Qty", "Out Qty", "In Value", "Out Value",
                          "Bal Qty", "Value (₹)"})
        row[c] = "";
    return row;
}

AskZuvoResult _detailResult(const AskZuvoStockSpec &q, const Json &ledger, const QString &item,
                            const QString &closingDate, QStringList assumptions)
{
    if (!ledger.is_object() || ledger.value("found", false) != true)
        return failed(_ui(q, QStringLiteral("table"), QStringLiteral("Stock ledger")),
                      QStringLiteral("No stock item matched \"") + item + QStringLiteral("\"."));
    const QString method = ledger.contains("method") && !ledger["method"].is_null()
                               ? textOfValue(ledger["method"])
                               : QStringLiteral("average");
    const double openingQty = amountOf(ledger, "openingQty");
    const double openingValue = amountOf(ledger, "openingValue");
    Json rows = Json::array();
    Json first = ledgerRow();
    first["Particulars"] = "OPENING BALANCE";
    first["In Qty"] = blankOrNumber(openingQty);
    first["In Value"] = blankOrNumber(openingValue);
    first["Bal Qty"] = openingQty;
    first["Value (₹)"] = method == QLatin1String("zero") ? Json("") : Json(openingValue);
    rows.push_back(std::move(first));
    double balance = openingQty;
    const Json txns = ledger.contains("txns") && ledger["txns"].is_array() ? ledger["txns"] : Json::array();
    for (const Json &t : txns) {
        Json row = ledgerRow();
        row["Date"] = AskZuvoStockCompute::_pretty(textOf(t, "date")).toStdString();
        row["Voucher No"] = textOf(t, "vno").toStdString();
        const QString godown = textOf(t, "godown");
        row["Particulars"] =
            (textOf(t, "type") + (godown.isEmpty() ? QString() : QStringLiteral(" · ") + godown))
                .toStdString();
        const double in = amountOf(t, "inQty"), out = amountOf(t, "outQty");
        row["In Qty"] = blankOrNumber(in);
        row["Out Qty"] = blankOrNumber(out);
        row["In Value"] = blankOrNumber(amountOf(t, "inValue"));
        row["Out Value"] = blankOrNumber(amountOf(t, "outValue"));
        balance += in - out;
        row["Bal Qty"] = balance;
        row["Value (₹)"] = blankOrNumber(amountOf(t, "runValue"));
        rows.push_back(std::move(row));
    }
    const double closingValue = amountOf(ledger, "closingValue");
    Json last = ledgerRow();
    last["Particulars"] = "CLOSING BALANCE";
    last["Bal Qty"] = amountOf(ledger, "closingQty");
    last["Value (₹)"] = closingValue;
    rows.push_back(std::move(last));
    const QString value = QString::number(closingValue, 'f', 2);
    assumptions.push_back(QStringLiteral("Closing stock value of ") + item + QStringLiteral(" as at ") +
                          AskZuvoStockCompute::_pretty(closingDate) + QStringLiteral(" = ") + value +
                          QStringLiteral(" (valued on ") + method + QStringLiteral(")."));
    assumptions.push_back(QStringLiteral("Value (₹) is the running stock value recalculated after every "
                                         "transaction on ") +
                          method + QStringLiteral(" costing; the last row equals the closing value."));
    assumptions.push_back(QStringLiteral(
        "In Value = inward (purchase) value; Out Value = the billed value. A value-only debit/credit note "
        "adjusts the newest stock lot (its effect appears on the next row, matching Tally); a note in a "
        "different financial year from the bill it references is shown but not applied to stock value."));
    AskZuvoResult r;
    r.rows = std::move(rows);
    r.ui = _ui(q, QStringLiteral("table"),
               q.title.isEmpty() ? QStringLiteral("Stock ledger — ") + item +
                                       QStringLiteral("  (closing value ") + value + QStringLiteral(")")
                                 : q.title,
               {QStringLiteral("In Qty"), QStringLiteral("Out Qty"), QStringLiteral("In Value"),
                QStringLiteral("Out Value"), QStringLiteral("Bal Qty"), QStringLiteral("Value (₹)")});
    r.assumptions = std::move(assumptions);
    return r;
}

QString today()
{
    return dateToString(QDate::currentDate());
}

} // namespace

AskZuvoStockPorts AskZuvoStockPorts::over(StockValuationService &valuation)
{
    AskZuvoStockPorts p;
    p.companyMeta = [](QString guid) { return AskZuvoApi::instance().getCompanyMeta(std::move(guid)); };
    p.stockClosing = [](QString guid, QString asOn) {
        return StockApi::instance().getStockClosing(std::move(guid), std::move(asOn));
    };
    p.ensureLoaded = [&valuation](QString guid) { return valuation.ensureLoaded(std::move(guid)); };
    p.averageCost = [&valuation](QString guid, QString asOn, std::optional<QStringList> names) {
        const QString openingDate = asOn;
        return valuation.calculateAllAverageCost(std::move(guid), openingDate, std::move(names),
                                                 std::move(asOn));
    };
    p.itemMovement = [&valuation](QString guid, QString asOn, QString item) {
        return valuation.itemMovementAsOn(std::move(guid), std::move(asOn), std::move(item));
    };
    p.stockInHand = [&valuation](QString guid, QString asOn) {
        return valuation.stockInHandLedgerValueAsOn(std::move(guid), std::move(asOn));
    };
    return p;
}

AskZuvoStockCompute::AskZuvoStockCompute()
    : m_valuation(std::make_unique<StockValuationService>()), m_ports(AskZuvoStockPorts::over(*m_valuation))
{
}

AskZuvoStockCompute::AskZuvoStockCompute(AskZuvoStockPorts ports) : m_ports(std::move(ports)) {}

AskZuvoStockCompute::~AskZuvoStockCompute() = default;

QStringList AskZuvoStockCompute::_resolveNames(const QStringList &bindNames, const Json &binds)
{
    QStringList names;
    for (const QString &bind : bindNames) {
        const std::string key = bind.toStdString();
        const QString value =
            binds.is_object() && binds.contains(key) ? textOfValue(binds[key]).trimmed() : QString();
        if (!value.isEmpty() && value != QLatin1String("PLACEHOLDER"))
            names.push_back(value);
    }
    return names;
}

QString AskZuvoStockCompute::_norm(const QString &name)
{
    QString out;
    for (const QChar c : name.toLower())
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            out.append(c);
    return out;
}

QString AskZuvoStockCompute::_pretty(const QString &date)
{
    if (date.size() != 8)
        return date;
    bool ok = false;
    const int month = date.mid(4, 2).toInt(&ok);
    const QString name =
        ok && month >= 1 && month <= 12 ? tally_dates::monthAbbreviation(month) : date.mid(4, 2);
    return date.mid(6, 2) + QLatin1Char('-') + name + QLatin1Char('-') + date.left(4);
}

AskZuvoStockCompute::_CompanyCtx AskZuvoStockCompute::companyOf(const Json &meta)
{
    const auto dateOf = [&](const char *key) {
        return meta.contains(key) && !meta[key].is_null()
                   ? textOfValue(meta[key]).remove(QLatin1Char('-')).trimmed()
                   : QString();
    };
    _CompanyCtx ctx;
    const QString start = dateOf("starting_from");
    if (!start.isEmpty())
        ctx.startingDate = start;
    const QString end = dateOf("ending_at");
    if (!end.isEmpty())
        ctx.endingDate = end;
    ctx.maintainInventory = meta.contains("maintain_inventory") && meta["maintain_inventory"] == Json(true);
    return ctx;
}

QCoro::Task<std::optional<AskZuvoStockCompute::_CompanyCtx>>
AskZuvoStockCompute::_loadCompany(QString companyGuid)
{
    auto reading = m_ports.companyMeta(companyGuid);
    const Json meta = co_await std::move(reading);
    if (!meta.is_object() || meta.empty())
        co_return std::nullopt;
    co_return companyOf(meta);
}

Results AskZuvoStockCompute::_closingFromReply(const Json &reply, const QSet<QString> &godownKeys,
                                               const QStringList &itemNames)
{
    QSet<QString> itemKeys;
    for (const QString &name : itemNames)
        if (const QString key = _norm(name); !key.isEmpty())
            itemKeys.insert(key);
    const Json items = reply.is_object() && reply.contains("items") ? reply["items"] : Json::array();
    if (!items.is_array())
        throw std::runtime_error("getStockClosing gave items that are not a list");
    Results out;
    for (const Json &entry : items) {
        if (!entry.is_object())
            throw std::runtime_error("getStockClosing gave an item that is not a map");
        const QString name = firstText(entry, "name", "item_name");
        if (name.trimmed().isEmpty() || (!itemKeys.isEmpty() && !itemKeys.contains(_norm(name))))
            continue;
        AverageCostResult result;
        result.itemName = name;
        result.stockItemGuid = firstText(entry, "guid", "stock_item_guid");
        const Json godowns =
            entry.contains("godowns") && entry["godowns"].is_array() ? entry["godowns"] : Json::array();
        for (const Json &g : godowns) {
            if (!g.is_object())
                continue;
            const QString godown = firstText(g, "godown", "name");
            if (!godownKeys.isEmpty() && !godownKeys.contains(_norm(godown)))
                continue;
            result.godowns[godown] = GodownAverageCost{amountOf(g, "qty"), amountOf(g, "value")};
        }
        if (result.godowns.empty() && godownKeys.isEmpty())
            result.godowns[QString()] = GodownAverageCost{amountOf(entry, "qty"), amountOf(entry, "value")};
        if (!result.godowns.empty())
            out.push_back(std::move(result));
    }
    return out;
}

Results AskZuvoStockCompute::_filterGodowns(const Results &results, const QSet<QString> &godownKeys)
{
    if (godownKeys.isEmpty())
        return results;
    Results out;
    for (const AverageCostResult &r : results) {
        AverageCostResult kept;
        kept.itemName = r.itemName;
        kept.stockItemGuid = r.stockItemGuid;
        for (const auto &[godown, g] : r.godowns)
            if (godownKeys.contains(_norm(godown)))
                kept.godowns[godown] = g;
        if (!kept.godowns.empty())
            out.push_back(std::move(kept));
    }
    return out;
}

QCoro::Task<AskZuvoResult> AskZuvoStockCompute::run(AskZuvoDecoded decoded, QString companyGuid)
{
    if (decoded.kind != AskZuvoKind::stock || !decoded.stock) {
        AskZuvoResult none;
        none.error = QStringLiteral("No stock request to run.");
        co_return none;
    }
    const AskZuvoStockSpec request = *decoded.stock;
    QString error;
    try {
        auto computing = compute(std::move(decoded), std::move(companyGuid));
        AskZuvoResult result = co_await std::move(computing);
        co_return result;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("unknown error");
    }
    co_return failed(_ui(request, QStringLiteral("kpi")),
                     QStringLiteral("Stock calculation failed: ") + error);
}

QCoro::Task<AskZuvoResult> AskZuvoStockCompute::compute(AskZuvoDecoded decoded, QString companyGuid)
{
    const AskZuvoStockSpec q = *decoded.stock;
    auto loading = _loadCompany(companyGuid);
    const std::optional<_CompanyCtx> company = co_await std::move(loading);
    if (!company)
        co_return failed(_ui(q, QStringLiteral("kpi")),
                         QStringLiteral("Could not load the selected company."));
    Valued v;
    v.request = q;
    v.assumptions = decoded.assumptions;
    const QStringList itemNames = _resolveNames(q.itemBinds, decoded.binds);
    QSet<QString> godownKeys;
    for (const QString &name : _resolveNames(q.godownBinds, decoded.binds))
        godownKeys.insert(_norm(name));
    const QString closingDate = q.toDate.value_or(company->endingDate.value_or(today()));
    std::optional<QString> openingDate;
    if (showsOpening(q.mode)) {
        if (!q.fromDate)
            v.assumptions.push_back(
                QStringLiteral("No period start was given, so opening stock could not be computed."));
        else
            openingDate = *q.fromDate > company->startingDate ? getPreviousDate(*q.fromDate) : *q.fromDate;
    }
    if (!company->maintainInventory) {
        v.assumptions.push_back(
            QStringLiteral("Computed from Stock-in-Hand ledger balances (this company does "
                           "not maintain item-wise inventory)."));
        if (q.groupBy != QLatin1String("total"))
            v.assumptions.push_back(QStringLiteral("Item / godown breakdown is not available for a "
                                                   "non-inventory company — showing the total."));
        auto closingValue = m_ports.stockInHand(companyGuid, closingDate);
        const double closing = co_await std::move(closingValue);
        v.assumptions.push_back(QStringLiteral("Closing valued as at ") + _pretty(closingDate) +
                                QStringLiteral("."));
        double opening = 0;
        if (showsOpening(q.mode) && openingDate) {
            auto openingValue = m_ports.stockInHand(companyGuid, *openingDate);
            opening = co_await std::move(openingValue);
            v.assumptions.push_back(QStringLiteral("Opening valued as at ") + _pretty(*openingDate) +
                                    QStringLiteral("."));
        }
        Json row = Json::object();
        if (showsOpening(q.mode))
            row["Opening Stock"] = opening;
        if (q.mode != QLatin1String("opening"))
            row["Closing Stock"] = closing;
        AskZuvoResult r;
        r.rows = Json::array();
        r.rows.push_back(std::move(row));
        r.ui = _ui(q, QStringLiteral("kpi"), orDefault(q.title, "Stock Value"), keysBut(r.rows, ""));
        r.assumptions = v.assumptions;
        co_return r;
    }
    if (q.detail) {
        auto loadingValuation = m_ports.ensureLoaded(companyGuid);
        co_await std::move(loadingValuation);
        if (!itemNames.isEmpty()) {
            auto moving = m_ports.itemMovement(companyGuid, closingDate, itemNames.front());
            const Json ledger = co_await std::move(moving);
            co_return _detailResult(q, ledger, itemNames.front(), closingDate, v.assumptions);
        }
        v.assumptions.push_back(
            QStringLiteral("A detailed stock ledger needs a specific item — showing the summary instead."));
    }
    const std::optional<QStringList> restrict =
        itemNames.isEmpty() ? std::nullopt : std::optional<QStringList>(itemNames);
    const bool openingMode = q.mode == QLatin1String("opening");
    if (!openingMode) {
        auto closing = m_ports.stockClosing(companyGuid, closingDate);
        const Json reply = co_await std::move(closing);
        v.closing = _closingFromReply(reply, godownKeys, itemNames);
    } else {
        auto valuing = m_ports.averageCost(companyGuid, closingDate, restrict);
        const Results valued = co_await std::move(valuing);
        v.closing = _filterGodowns(valued, godownKeys);
    }
    if (showsOpening(q.mode) && openingDate) {
        auto valuing = m_ports.averageCost(companyGuid, *openingDate, restrict);
        const Results valued = co_await std::move(valuing);
        v.opening = _filterGodowns(valued, godownKeys);
    }
    v.assumptions.push_back(
        openingMode
            ? QStringLiteral("Computed item-wise from inventory transactions (per-item average / FIFO / LIFO "
                             "costing).")
            : QStringLiteral(
                  "Computed via server getStockClosing API, the same calculation used by the Stock "
                  "Calculation screen."));
    v.assumptions.push_back(QStringLiteral("Closing valued as at ") + _pretty(closingDate) +
                            QStringLiteral("."));
    if (openingDate && showsOpening(q.mode))
        v.assumptions.push_back(QStringLiteral("Opening valued as at ") + _pretty(*openingDate) +
                                QStringLiteral("."));
    if (!q.withQuantity && !q.withRate)
        v.assumptions.push_back(QStringLiteral("Stock values only; quantities are not shown."));
    if (q.groupBy == QLatin1String("item"))
        co_return _itemResult(v);
    if (q.groupBy == QLatin1String("godown"))
        co_return _godownResult(v);
    co_return _totalResult(v);
}

} // namespace zuvo::free_form
