#include "screens/ask/rav_oze_answer_taps.h"

#include "rav_oze/composer/compose_helpers.h"
#include "reports/sql_fmt.h"
#include "utils/text_match.h"
#include "widgets/universal_drilldown/universal_drilldown.h"

#include <QPointer>

namespace zuvo {

namespace {

const QString kOrigin = QStringLiteral("Question Bank");

QString textOf(const Json &row, const char *key)
{
    return cellText(row, QLatin1String(key)).trimmed();
}

std::optional<QString> ledgerGuidForRow(const Json &row, const QString &column)
{
    if (const QString guid = textOf(row, "ledger_guid"); !guid.isEmpty())
        return guid;
    if (const QString guid = cellText(row, column + QStringLiteral("_guid")).trimmed(); !guid.isEmpty())
        return guid;
    return std::nullopt;
}

bool isVoucherColumn(const QString &l)
{
    static const QStringList columns = {"voucher no.", "voucher no",     "voucher",     "bill no.",
                                        "bill",        "voucher number", "vch no",      "vch no.",
                                        "date",        "type",           "voucher type"};
    return columns.contains(l);
}

UniversalDrilldownPeriodRef drillPeriod(const RavOzeCtx &ctx)
{
    return std::make_shared<const UniversalDrilldownPeriod>(UniversalDrilldownPeriod{
        ctx.fyStartYmd, ctx.referenceYmd,
        SqlFmt::date(ctx.fyStartYmd) + QStringLiteral(" to ") + SqlFmt::date(ctx.referenceYmd)});
}

std::optional<QString> optionalGuid(const QString &guid)
{
    return guid.isEmpty() ? std::nullopt : std::optional<QString>(guid);
}

} // namespace

bool isLedgerNameColumn(const QString &column)
{
    const QString l = column.toLower();
    return l == QLatin1String("name") || containsAny(l, {"ledger", "party", "customer", "vendor", "debtor",
                                                         "creditor", "supplier", "buyer", "seller"});
}

AnswerCellTap answerCellTap(const Json &row, const QString &column, const QString &label)
{
    const QString s = label.trimmed();
    if (s.isEmpty() || s == QStringLiteral("—") || _isTotalLabel(Json(s.toStdString())) ||
        s.startsWith(QLatin1String("Others (")))
        return {};
    const QString l = column.toLower();
    if (isLedgerNameColumn(column))
        return {AnswerCellTap::Kind::ledger, s, ledgerGuidForRow(row, column).value_or(QString())};
    if (l == QLatin1String("item") || l == QLatin1String("stock item"))
        return {AnswerCellTap::Kind::stockItem, s, textOf(row, "stock_item_guid")};
    if (const QString voucher = textOf(row, "voucher_guid"); !voucher.isEmpty() && isVoucherColumn(l))
        return {AnswerCellTap::Kind::voucher, QString(), voucher};
    return {};
}

void openAnswerCellTap(const AnswerCellTap &tap, const RavOzeCtx &ctx)
{
    switch (tap.kind) {
    case AnswerCellTap::Kind::ledger:
        showUniversalLedgerDrilldown(
            {ctx.companyGuid, ctx.companyName, optionalGuid(tap.guid), tap.name, drillPeriod(ctx), kOrigin});
        break;
    case AnswerCellTap::Kind::stockItem:
        showUniversalStockItemDrilldown(
            {ctx.companyGuid, ctx.companyName, optionalGuid(tap.guid), tap.name, drillPeriod(ctx), kOrigin});
        break;
    case AnswerCellTap::Kind::voucher:
        showUniversalVoucherDrilldown(QPointer<QObject>(UniversalDrilldown::instance()),
                                      {ctx.companyGuid, ctx.companyName, tap.guid, kOrigin});
        break;
    case AnswerCellTap::Kind::none:
        break;
    }
}

} // namespace zuvo
