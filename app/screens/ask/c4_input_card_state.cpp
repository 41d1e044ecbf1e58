/*
 * Collects the settings of an ageing question and loads the parties that can narrow it. start()
 * sets the as-on date and begins a listing; changing the side drops the chosen party and begins
 * another. Listings are asynchronous and numbered, and only the reply to the latest one may touch
 * the state. decoded() turns the settings into binds and a title without changing anything, and
 * run() emits the result.
 */
#include "screens/ask/c4_input_card_state.h"

#include "reports/sql_fmt.h"
#include "screens/ask/picker_rows.h"
#include "screens/ask/rav_oze_answer_periods.h"
#include "screens/ask/rav_oze_card_kit.h"
#include "utils/date_utils.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

namespace zuvo {

C4InputCardState::Ports C4InputCardState::defaultPorts()
{
    return {[](QString guid, QString side) {
        return AuditQueryService::listPartyLedgerNames(std::move(guid), std::move(side));
    }};
}

C4InputCardState::C4InputCardState(QObject *parent)
    : QObject(parent), m_ports(Override::current(&C4InputCardState::defaultPorts))
{
}

void C4InputCardState::setContext(const QVariantMap &context)
{
    setCtx(RavOzeCtx::fromVariant(context));
}

void C4InputCardState::setCtx(const RavOzeCtx &ctx)
{
    if (m_ctx == ctx)
        return;
    m_ctx = ctx;
    emit contextChanged();
}

void C4InputCardState::setView(const QString &view)
{
    if (cardAssign(m_view, view))
        emit changed();
}

void C4InputCardState::setAgeBy(const QString &ageBy)
{
    if (cardAssign(m_ageBy, ageBy))
        emit changed();
}

void C4InputCardState::setOverdueOnly(bool on)
{
    if (cardAssign(m_overdueOnly, on))
        emit changed();
}

void C4InputCardState::setDaysText(const QString &text)
{
    if (cardAssign(m_daysText, text))
        emit changed();
}

void C4InputCardState::setLoading(bool loading)
{
    if (cardAssign(m_loading, loading))
        emit changed();
}

QString C4InputCardState::asOnText() const
{
    return SqlFmt::date(m_asOn);
}

QVariantList C4InputCardState::partyRows() const
{
    return pickerRows(m_parties);
}

QString C4InputCardState::noun() const
{
    // Any side other than "payables" reads as debtor, the same fallback the title uses in
    // decoded().
    return m_side == QLatin1String("payables") ? QStringLiteral("creditor") : QStringLiteral("debtor");
}

QString C4InputCardState::partyFirstLine() const
{
    return m_party ? m_party->party : QStringLiteral("All parties");
}

QString C4InputCardState::partySecondLine() const
{
    // Checked first because after a side change m_parties still holds the old side's rows until
    // the reply arrives; counting them would put the old number beside the new noun.
    if (m_loading)
        return QStringLiteral("Loading parties…");
    if (m_party)
        return _balanceDrCr(m_party->amount);
    // With 12 parties on the receivables side this reads "12 debtors · tap to scope to one".
    return QString::number(m_parties.size()) + QLatin1Char(' ') + noun() +
           QStringLiteral("s · tap to scope to one");
}

QVariantList C4InputCardState::sideOptions() const
{
    return cardOptions({{"receivables", "Debtors (receivable)"}, {"payables", "Creditors (payable)"}});
}

QVariantList C4InputCardState::viewOptions() const
{
    return cardOptions({{"bill", "Bill-wise"}, {"buckets", "Day buckets"}, {"party", "Party summary"}});
}

QVariantList C4InputCardState::ageByOptions() const
{
    return cardOptions({{"due_date", "Due date"}, {"bill_date", "Bill date"}});
}

void C4InputCardState::start()
{
    // The date is set before the load starts, so the card can show it while the parties are still
    // on their way.
    m_asOn = m_ctx.referenceYmd;
    emit changed();
    _loadParties();
}

void C4InputCardState::_loadParties()
{
    // Numbers this load. If the side changes while listing 1 is running, listing 2 starts, and the
    // reply to 1 no longer matches m_listing.
    const int listing = ++m_listing;
    setLoading(true);
    runScreenTask<C4InputCardState, std::vector<PartyPickerItem>>(
        this, nullptr, m_ports.listParties(m_ctx.companyGuid, m_side),
        [listing](C4InputCardState &s, std::vector<PartyPickerItem> parties) {
            // A stale reply leaves the loading flag alone too, because the newer listing is still
            // running and will clear it.
            if (listing != s.m_listing)
                return;
            // Stored before the flag is cleared: setLoading() can emit changed(), and bindings
            // read the list at that moment.
            s.m_parties = std::move(parties);
            s.setLoading(false);
            emit s.changed();
        },
        [listing](C4InputCardState &s, ScreenTaskError error) {
            if (listing != s.m_listing)
                return;
            // Rows left from an earlier listing may belong to the other side, so a failure empties
            // the list.
            s.m_parties.clear();
            s.setLoading(false);
            emit s.changed();
            // "0 debtors" alone would tell the user a company with debtors has none.
            UserMessages::showError(error, QStringLiteral("load the parties"));
        });
}

void C4InputCardState::_onSideChanged(const QString &side)
{
    if (side == m_side)
        return;
    m_side = side;
    // The chosen party was picked from the old side's list and must not scope a question about the
    // new side. Returning early above for an unchanged side keeps the party and avoids a second
    // load.
    m_party.reset();
    emit changed();
    _loadParties();
}

void C4InputCardState::chooseParty(const QVariantMap &row)
{
    m_party = pickerItemOf(row);
    emit changed();
}

void C4InputCardState::clearParty()
{
    if (!m_party)
        return;
    m_party.reset();
    emit changed();
}

QDate C4InputCardState::pickerDate() const
{
    return ravOzePickerDate(m_asOn);
}

void C4InputCardState::pickAsOn(const QDate &day)
{
    if (!day.isValid())
        return;
    m_asOn = day.toString(QStringLiteral("yyyyMMdd"));
    emit changed();
}

AskZuvoDecoded C4InputCardState::decoded() const
{
    Json binds = Json::object();
    binds["_ageing_side"] = m_side.toStdString();
    binds["_ageing_detail"] = m_view.toStdString();
    binds["_ageing_basis"] = m_ageBy.toStdString();
    bool isNumber = false;
    // Text that is not a whole number, or does not fit an int, counts as 0: " 45 " gives 45, while
    // "" and "4x" give 0.
    int days = m_daysText.trimmed().toInt(&isNumber);
    if (!isNumber)
        days = 0;
    // The threshold is sent only with the switch on; otherwise neither key is present and the days
    // text has no effect.
    if (m_overdueOnly) {
        binds["_ageing_rule"] = "over";
        binds["_ageing_days"] = days;
    }
    if (m_party)
        binds["party"] = m_party->party.toStdString();
    const QString view = m_view == QLatin1String("buckets") ? QStringLiteral("day buckets")
                         : m_view == QLatin1String("party") ? QStringLiteral("party summary")
                                                            : QStringLiteral("bill-wise");
    // With the defaults the title starts "Debtor ageing · party summary · all parties"; the switch
    // at 90 days adds "· overdue > 90d" before the date.
    QString title =
        (m_side == QLatin1String("payables") ? QStringLiteral("Creditor") : QStringLiteral("Debtor")) +
        QStringLiteral(" ageing · ") + view + QStringLiteral(" · ") +
        (m_party ? m_party->party : QStringLiteral("all parties"));
    if (m_overdueOnly)
        title += QStringLiteral(" · overdue > ") + QString::number(days) + QLatin1Char('d');
    title += QStringLiteral(" · as on ") + SqlFmt::date(m_asOn);
    // The range runs from the start of the financial year containing the as-on date, not from the
    // context's own year start, so picking a day in an earlier year moves both ends.
    return cardDecoded(QStringLiteral("party_ageing_outstanding"), std::move(binds), getFyStartYmd(m_asOn),
                       m_asOn, title, m_party ? QStringLiteral("party") : QString());
}

void C4InputCardState::run()
{
    emit runRequested(QVariant::fromValue(decoded()));
}

} // namespace zuvo
