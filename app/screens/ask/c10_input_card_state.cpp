/*
 * Turns the choices made on the card into one pl_movement question. Setters store a choice and
 * emit changed(). The two dates are copied from the context by start(), recomputed by
 * _applyPeriod() or written by pickDate(), and are held as yyyyMMdd text. run() asks decoded() for
 * the question, which reapplies the period before it reads the dates, and passes the result on
 * through runRequested. The context has to be set before start(), because setting it later does
 * not move the dates by itself.
 */
#include "screens/ask/c10_input_card_state.h"

#include "models/ask/ask_zuvo_decoded.h"
#include "reports/sql_fmt.h"
#include "screens/ask/rav_oze_card_kit.h"

namespace zuvo {

C10InputCardState::C10InputCardState(QObject *parent) : QObject(parent) {}

void C10InputCardState::setContext(const QVariantMap &context)
{
    setCtx(RavOzeCtx::fromVariant(context));
}

void C10InputCardState::setCtx(const RavOzeCtx &ctx)
{
    if (cardAssign(m_ctx, ctx))
        emit contextChanged();
}

void C10InputCardState::setMeasure(const QString &measure)
{
    if (cardAssign(m_measure, measure))
        emit changed();
}

void C10InputCardState::setCut(const QString &cut)
{
    if (cardAssign(m_cut, cut))
        emit changed();
}

void C10InputCardState::setPeriod(const QString &period)
{
    // Stored without comparing to the old value, so choosing the same preset again still
    // recomputes its window, for example after the context has changed.
    m_period = period;
    _applyPeriod();
}

void C10InputCardState::setSort(const QString &sort)
{
    if (cardAssign(m_sort, sort))
        emit changed();
}

void C10InputCardState::setFilters(const QString &group, const QString &ledger, const QString &narration)
{
    // All three filters are stored before the one signal, so a listener never sees a mix of old
    // and new filters.
    m_groupFilter = group;
    m_ledgerSearch = ledger;
    m_narrationSearch = narration;
    emit changed();
}

QString C10InputCardState::fromText() const
{
    return SqlFmt::date(m_from);
}

QString C10InputCardState::toText() const
{
    return SqlFmt::date(m_to);
}

QVariantList C10InputCardState::measureOptions() const
{
    return cardOptions({{"expenses", "Expenses"}, {"incomes", "Incomes"}, {"all", "All"}});
}

QVariantList C10InputCardState::cutOptions() const
{
    return cardOptions({{"ledger", "Ledger"},
                        {"group", "Group"},
                        {"root", "P&L Category"},
                        {"month", "Month"},
                        {"quarter", "Quarter"},
                        {"week", "Week"},
                        {"year", "Year"},
                        {"parent_voucher_type", "Parent Voucher Type"},
                        {"voucher_name", "Voucher Name"}});
}

QVariantList C10InputCardState::periodOptions() const
{
    return cardOptions({{"this_fy", "This FY"},
                        {"this_quarter", "This Quarter"},
                        {"this_month", "This Month"},
                        {"custom", "Custom"}});
}

QVariantList C10InputCardState::sortOptions() const
{
    return cardOptions({{"desc", "Highest first"}, {"asc", "Lowest first"}});
}

void C10InputCardState::start()
{
    // Plain copies of the context's dates: a context set after this leaves them as they are until
    // the period is applied again.
    m_from = m_ctx.fyStartYmd;
    m_to = m_ctx.referenceYmd;
    emit changed();
}

void C10InputCardState::_applyPeriod()
{
    cardApplyPeriod(m_period, m_ctx, m_from, m_to);
    emit changed();
}

QDate C10InputCardState::pickerDate(bool isFrom) const
{
    return ravOzePickerDate(isFrom ? m_from : m_to);
}

void C10InputCardState::pickDate(bool isFrom, const QDate &day)
{
    if (!day.isValid())
        return;
    (isFrom ? m_from : m_to) = day.toString(QStringLiteral("yyyyMMdd"));
    emit changed();
}

AskZuvoDecoded C10InputCardState::decoded()
{
    // Must come before the dates are read below, since the context may have changed after the
    // period was chosen. It also emits changed(), which is why this method is not const.
    _applyPeriod();
    Json binds = Json::object();
    binds["_pl_measure"] = m_measure.toStdString();
    binds["_pl_dim"] = m_cut.toStdString();
    binds["_pl_sort"] = m_sort.toStdString();
    // Pairs each bind name with a pointer to its field. A filter that is blank after trimming adds
    // no key at all, so " rent " is sent as "rent" and "   " is left out.
    const std::pair<const char *, const QString *> filters[] = {{"_pl_group_filter_name", &m_groupFilter},
                                                                {"_pl_ledger_search", &m_ledgerSearch},
                                                                {"_pl_narration_search", &m_narrationSearch}};
    for (const auto &[bind, text] : filters)
        if (!text->trimmed().isEmpty())
            binds[bind] = text->trimmed().toStdString();
    // The title shows "all" as "P&L" and otherwise capitalises the key, so "expenses" cut by
    // "parent_voucher_type" starts "Expenses by parent voucher type". The binds keep the raw keys.
    const QString measure = m_measure == QLatin1String("all")
                                ? QStringLiteral("P&L")
                                : m_measure.left(1).toUpper() + m_measure.mid(1);
    const QString title = measure + QStringLiteral(" by ") +
                          QString(m_cut).replace(QLatin1Char('_'), QLatin1Char(' ')) + QStringLiteral(" · ") +
                          SqlFmt::date(m_from) + QStringLiteral(" to ") + SqlFmt::date(m_to);
    return cardDecoded(QStringLiteral("pl_movement"), std::move(binds), m_from, m_to, title);
}

void C10InputCardState::run()
{
    emit runRequested(QVariant::fromValue(decoded()));
}

} // namespace zuvo
