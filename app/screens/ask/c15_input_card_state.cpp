/*
 * Builds a question about one ledger from the chosen view and as-on date. start() takes the date
 * from the context, chooseLedger() and pickAsOn() replace the ledger and the date, and run() emits
 * what decoded() returns. The views offered and their labels come from kC15Views, the same table
 * the related questions are built from.
 */
#include "screens/ask/c15_input_card_state.h"

#include "reports/sql_fmt.h"
#include "screens/ask/c15_sibling_views.h"
#include "screens/ask/picker_rows.h"
#include "screens/ask/rav_oze_card_kit.h"

namespace zuvo {

C15InputCardState::C15InputCardState(QObject *parent) : QObject(parent) {}

void C15InputCardState::setContext(const QVariantMap &context)
{
    setCtx(RavOzeCtx::fromVariant(context));
}

void C15InputCardState::setCtx(const RavOzeCtx &ctx)
{
    if (cardAssign(m_ctx, ctx))
        emit contextChanged();
}

QString C15InputCardState::ledgerDetail() const
{
    // Empty until a ledger is chosen, since group and balance both come from the picked row.
    return m_ledger ? m_ledger->group + QStringLiteral(" · ") + _balanceDrCr(m_ledger->amount) : QString();
}

void C15InputCardState::setViewKey(const QString &key)
{
    if (cardAssign(m_viewKey, key))
        emit changed();
}

QString C15InputCardState::asOnText() const
{
    return SqlFmt::date(m_asOn);
}

QVariantList C15InputCardState::views() const
{
    QVariantList out;
    for (const _C15View &v : kC15Views)
        out.append(QVariantMap{{QStringLiteral("key"), QString::fromLatin1(v.reportKey)},
                               {QStringLiteral("label"), QString::fromUtf8(v.label)}});
    return out;
}

void C15InputCardState::start()
{
    m_asOn = m_ctx.referenceYmd;
    emit changed();
}

void C15InputCardState::chooseLedger(const QVariantMap &row)
{
    m_ledger = pickerItemOf(row);
    emit changed();
}

QDate C15InputCardState::pickerDate() const
{
    return ravOzePickerDate(m_asOn);
}

void C15InputCardState::pickAsOn(const QDate &day)
{
    // An invalid date would format to empty text and wipe the as-on date, so it is ignored.
    if (!day.isValid())
        return;
    m_asOn = day.toString(QStringLiteral("yyyyMMdd"));
    emit changed();
}

AskZuvoDecoded C15InputCardState::decoded() const
{
    // The raw key is the fallback label: "ledger_statement" becomes "Statement", while a key
    // outside the table appears in the title as it is.
    QString label = m_viewKey;
    for (const _C15View &v : kC15Views)
        if (m_viewKey == QLatin1String(v.reportKey))
            label = QString::fromUtf8(v.label);
    // Without a ledger the name is nullopt, which leaves out the name bind and titles the question
    // "busiest ledger".
    return _c15Decoded(m_ledger ? OptionalText(m_ledger->party) : std::nullopt, m_asOn, m_viewKey, label);
}

void C15InputCardState::run()
{
    emit runRequested(QVariant::fromValue(decoded()));
}

} // namespace zuvo
