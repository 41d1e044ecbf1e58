// What a cell of an answer table shows and what a tap on it opens.
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/renderer/rav_oze_renderer.h"
#include "reports/sql_fmt.h"

#include <cmath>

namespace zuvo {

namespace {

QString ctTrimmedText(const Json &row, const char *key)
{
    return cellText(row, QLatin1String(key)).trimmed();
}

// Expects a name already in lower case and compares it whole, so "voucher amount" does not match.
bool ctIsVoucherColumn(const QString &l)
{
    static const QStringList columns = {"voucher no.", "voucher no",     "voucher",     "bill no.",
                                        "bill",        "voucher number", "vch no",      "vch no.",
                                        "date",        "type",           "voucher type"};
    return columns.contains(l);
}

bool ctIsItemColumn(const QString &l)
{
    return l == QLatin1String("item") || l == QLatin1String("stock item");
}

} // namespace

// drillRequest sends these words out as `kind`, so they must stay in step with whatever reads the
// request.
QString textForm(RavOzeCellTap::Kind kind)
{
    switch (kind) {
    case RavOzeCellTap::Kind::party:
        return QStringLiteral("party");
    case RavOzeCellTap::Kind::group:
        return QStringLiteral("group");
    case RavOzeCellTap::Kind::item:
        return QStringLiteral("item");
    case RavOzeCellTap::Kind::month:
        return QStringLiteral("month");
    case RavOzeCellTap::Kind::ledger:
        return QStringLiteral("ledger");
    case RavOzeCellTap::Kind::stockItem:
        return QStringLiteral("stock_item");
    case RavOzeCellTap::Kind::voucher:
        return QStringLiteral("voucher");
    case RavOzeCellTap::Kind::none:
        break;
    }
    return QStringLiteral("none");
}

// The row's own `ledger_guid` comes first, then one named after the column with its case kept:
// "Party" looks for "Party_guid". An empty guid counts as missing, so the search goes on.
std::optional<QString> RavOzeRenderer::_ledgerGuidForRow(const Json &row, const QString &column)
{
    if (!_isLedgerNameColumn(column))
        return std::nullopt;
    if (const QString guid = cellText(row, QStringLiteral("ledger_guid")); !guid.isEmpty())
        return guid;
    const QString own = column + QStringLiteral("_guid");
    if (hasKey(row, own))
        if (const QString guid = cellText(row, own); !guid.isEmpty())
            return guid;
    return std::nullopt;
}

// Picks the drill-down for a cell whose table has no screen drill for it. Blank, dash and total
// labels open nothing, and neither does a label such as "Others (12)", which is not the name of a
// single ledger or item.
RavOzeCellTap RavOzeRenderer::_tapFor(const RavOzeCtx &, const Json &row, const QString &column,
                                      const QString &label)
{
    using Kind = RavOzeCellTap::Kind;
    const QString s = label.trimmed();
    if (s.isEmpty() || s == QStringLiteral("—") || _isTotalLabel(Json(s.toStdString())) ||
        s.startsWith(QLatin1String("Others (")))
        return {};
    const QString l = column.toLower();
    if (_isLedgerNameColumn(column)) {
        // A ledger row without a guid still gives a tap, carrying the name and an empty guid.
        const QString guid =
            _ledgerGuidForRow(row, column).value_or(cellText(row, QStringLiteral("ledger_guid")));
        return {Kind::ledger, s, guid.trimmed()};
    }
    if (ctIsItemColumn(l))
        return {Kind::stockItem, s, ctTrimmedText(row, "stock_item_guid")};
    // Needs both a voucher guid on the row and a voucher column, so an amount in the same row does
    // not open the voucher. The tap has no text, only the guid.
    if (const QString voucher = ctTrimmedText(row, "voucher_guid");
        !voucher.isEmpty() && ctIsVoucherColumn(l))
        return {Kind::voucher, QString(), voucher};
    return {};
}

// The drill covers the financial year's start up to the reference date, and the label shows the
// same two dates.
RavOzeDrillPeriod RavOzeRenderer::_drillPeriod(const RavOzeCtx &ctx)
{
    return {ctx.fyStartYmd, ctx.referenceYmd,
            SqlFmt::date(ctx.fyStartYmd) + QStringLiteral(" to ") + SqlFmt::date(ctx.referenceYmd)};
}

QVariantMap RavOzeRenderer::drillRequest(const RavOzeCtx &ctx, const RavOzeCellTap &tap)
{
    const RavOzeDrillPeriod period = _drillPeriod(ctx);
    QVariantMap request{{"kind", textForm(tap.kind)},
                        {"companyGuid", ctx.companyGuid},
                        {"companyLabel", ctx.companyName},
                        {"originText", kOrigin}};
    // A voucher is found by its guid alone, so its request ends here with no name or period, and
    // the guid goes under `voucherGuid` instead of `guid`.
    if (tap.kind == RavOzeCellTap::Kind::voucher) {
        request.insert("voucherGuid", tap.guid);
        return request;
    }
    request.insert("guid", tap.guid);
    request.insert("name", tap.text);
    request.insert("fromDate", period.fromDate);
    request.insert("toDate", period.toDate);
    request.insert("periodLabel", period.label);
    return request;
}

// Works in two steps: the tap is chosen first, then the text, which depends on the tap's kind.
// Several text branches clear the tap again, so `link` can only be set after them.
RavOzeCell RavOzeRenderer::_cellInner(const Json &row, const QString &column, const QStringList &columns,
                                      const AskZuvoUiSpec &spec, const RavOzeCtx &ctx,
                                      const QStringList &paiseCols, RavOzeDrillSet drills)
{
    using Kind = RavOzeCellTap::Kind;
    const Json &v = cell(row, column);
    const QString t = valueText(v);
    const QString s = t.trimmed();
    const bool total = _isTotalRow(row, columns);
    const QString l = column.toLower();
    const bool money = _isMoneyColumn(column, spec);

    RavOzeCell out;
    out.numeric = money;
    // Drills the caller switched on come before the general drill-down. With the party drill off,
    // a party column does not go to _tapFor, so the name opens no ledger; it opens the row's
    // voucher if there is one. Total cells get none of the four screen drills.
    if (drills.party && isPartyGrainColumn(column) && !_isTotalLabel(v) && !s.isEmpty())
        out.tap = {Kind::party, s, {}};
    else if (drills.group && (column == QLatin1String("Group") || column == QLatin1String("Line")) &&
             !total && isDrillableGroupLabel(t))
        out.tap = {Kind::group, s, {}};
    else if (drills.item && ctIsItemColumn(l) && !total && !s.isEmpty())
        out.tap = {Kind::item, s, {}};
    else if (drills.month && l == QLatin1String("month") && !total && !s.isEmpty())
        out.tap = {Kind::month, s, {}};
    else if (!isPartyGrainColumn(column))
        out.tap = _tapFor(ctx, row, column, t);
    else if (const QString voucher = ctTrimmedText(row, "voucher_guid"); !voucher.isEmpty() && !total)
        out.tap = {Kind::voucher, {}, voucher};

    // Strictly more than 90 days: 91 is overdue, 90 is not. It makes only the age and the money
    // cells bold, and total rows are bold throughout without it.
    const bool overdue =
        !total && hasKey(row, QStringLiteral("Age Days")) && _num(cell(row, QStringLiteral("Age Days"))) > 90;
    out.bold = total || (overdue && (column == QLatin1String("Age Days") || money));
    const QString formatted = _fmtCellIn(v, column, spec, paiseCols);

    const Kind kind = out.tap.kind;
    if (kind == Kind::party || kind == Kind::group || kind == Kind::item || kind == Kind::month) {
        out.text = formatted + QStringLiteral(" ›");
    } else if (column == QLatin1String("Age Days")) {
        // A total row keeps the text empty, since a sum of ages means nothing. Otherwise 45.6
        // shows as 46, and a negative age as a dash.
        if (!total) {
            const double days = std::round(_num(v));
            out.text = days < 0 ? QStringLiteral("—") : QString::number(qint64(days));
        }
        out.tap = {};
    } else if (column == QLatin1String("Returned") || column == QLatin1String("Flag")) {
        out.text = formatted;
        out.muted = true;
        out.bold = false;
        out.tap = {};
    } else if (column == QLatin1String("State")) {
        out.text = formatted;
        // The asterisk marks a state that isIndianState does not recognise; a missing one keeps
        // its bare dash.
        if (formatted != QStringLiteral("—") && !isIndianState(formatted))
            out.text += QStringLiteral(" *");
        out.tap = {};
    } else if (column.contains(QLatin1String("Outstanding")) || column.startsWith(QLatin1String("Overdue"))) {
        const double n = _num(v);
        // -500 is marked as an advance or credit note, while a remainder such as -0.003 is shown
        // like any other amount.
        out.text = n < -0.005 ? SqlFmt::money(n) + QStringLiteral(" (advance/CN)") : formatted;
        // A column named "Ledger Outstanding" also passes the ledger name test in _tapFor, so its
        // amount would open a ledger if the tap were kept.
        out.tap = {};
    } else {
        const QString side = sideColumnOf(column);
        // When the row has the matching side column, such as "Change Dir" for "Change", that
        // column tells the direction, and the amount is shown without "up" or "down".
        if (money && _looksNumeric(v) && !(side.size() && hasKey(row, side))) {
            const RavOzeMoneyText m = _moneyWithPill(v, column, spec);
            // A column that carries paise anywhere shows every plain amount with two decimals.
            out.text = m.semiBold || m.text == QStringLiteral("₹0.00") ? m.text : formatted;
            out.semiBold = m.semiBold;
        } else {
            out.text = formatted;
        }
        // Only drill-downs reach this point with a tap; the four screen drills were handled above
        // and carry the " ›" mark instead.
        if (out.tap.opens())
            out.tooltip = QStringLiteral("Open ") + formatted;
    }
    // Only a cell that responds to taps is drawn as a link.
    out.link = out.tap.opens();
    return out;
}

} // namespace zuvo
