/*
 * Loads the selected company and its profit and loss figures, and turns them into the values and
 * cards that QML binds to. Completion of the component, a new range, a change of company and, when
 * embedded, a finished sync run all go through loadData(), which starts the coroutine load() and
 * hands its Outcome to apply(). load() touches no member; apply() writes the company and the
 * figures, then emits changed. The card lists are fixed data whose route and arguments are meant
 * for open().
 */
#include "screens/desktop/analytics_dashboard_state.h"

#include "database/database_helper.h"
#include "models/voucher_register_kind.h"
#include "screens/main/app_navigator.h"
#include "services/api/pnl_api.h"
#include "services/session/secure_storage.h"
#include "services/sync/background_sync_service.h"
#include "utils/amount_formatter.h"
#include "utils/date_utils.h"
#include "utils/period_label.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

// Builds the one map shape shared by the three card lists. A card without arguments still carries
// the key, with an empty map, so a reader of the list need not test for it.
QVariantMap card(const QString &title, const QString &subtitle, const QString &icon, const QString &route,
                 const QVariantMap &arguments = {})
{
    return {{u"title"_s, title},
            {u"subtitle"_s, subtitle},
            {u"icon"_s, icon},
            {u"route"_s, route},
            {u"arguments"_s, arguments}};
}

// A company column that must be a text when present.
std::optional<QString> textColumn(const SqlRow &row, const QString &column)
{
    const QVariant value = row.value(column);
    // Null and invalid both mean "no text" here, while a value of another type, such as an
    // integer, throws instead of being converted. Callers need a try block around this: load() and
    // apply() both turn the throw into the outcome's error.
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    if (value.typeId() != QMetaType::QString)
        throw JsonTypeError(column.toStdString(), "text", value.typeName());
    return value.toString();
}

} // namespace

AnalyticsDashboardState::Ports AnalyticsDashboardState::defaultPorts()
{
    return Ports{
        [] { return DatabaseHelper::instance().getSelectedCompanyByGuid(); },
        [](QString guid, QString from, QString to) {
            return PnlApi::instance().getProfitLossDetailed(guid, from, to);
        },
    };
}

void AnalyticsDashboardState::setPortsForTest(std::optional<Ports> ports)
{
    // The constructor copies the ports into m_ports, so an override must be installed before the
    // state is created; an existing state keeps the ones it has.
    PortsOverride<Ports>::install(std::move(ports));
}

// The guid selected at construction is remembered as already seen, so a later notification that
// carries the same guid does not start another load.
AnalyticsDashboardState::AnalyticsDashboardState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts)),
      m_seenCompanyGuid(SecureStorage::selectedCompanyGuidNotifier().value())
{
    connect(&SecureStorage::selectedCompanyGuidNotifier(), &ValueNotifierBase::changed, this,
            &AnalyticsDashboardState::onSelectedCompanyChanged);
    // Home opened while the first sync filled the cloud read ₹0.00 under "is up to date".
    BackgroundSyncService::onEachCompletedRun(this, [this] {
        // Only the embedded form fetches figures in load(), so the Analytics tab gains nothing
        // from a reload after a sync.
        if (m_embedded)
            loadData();
    });
}

void AnalyticsDashboardState::setEmbedded(bool embedded)
{
    if (m_embedded == embedded)
        return;
    m_embedded = embedded;
    emit embeddedChanged();
}

void AnalyticsDashboardState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

QString AnalyticsDashboardState::headerTitle() const
{
    return m_companyName.value_or(u"No Company Selected"_s);
}

QString AnalyticsDashboardState::rangeText() const
{
    return formatPeriodLabel(fromDate()) + u"  →  "_s + formatPeriodLabel(toDate());
}

QString AnalyticsDashboardState::_formatAmount(double value)
{
    // The sign is dropped before grouping and put back in front of the rupee sign: -1234567.891
    // becomes "-₹12,34,567.89".
    const QString digits = AmountFormatter::applyIndianGrouping(QString::number(std::abs(value), 'f', 2));
    return (value < 0 ? u"-₹"_s : u"₹"_s) + digits;
}

QVariantList AnalyticsDashboardState::kpis() const
{
    const auto kpi = [](const QString &label, double value, const QString &icon, const QString &key) {
        return QVariantMap{{u"label"_s, label},        {u"key"_s, key},
                           {u"value"_s, value},        {u"text"_s, _formatAmount(value)},
                           {u"negative"_s, value < 0}, {u"icon"_s, icon}};
    };
    // A loss is named one, at its size, as Tally's Profit & Loss names it; red all the same.
    const bool loss = std::round(m_netProfit * 100) < 0;
    // The text is made from the positive size, so a net of -150000 reads "Net Loss" with
    // "₹1,50,000.00" and no minus sign.
    QVariantMap net = kpi(loss ? u"Net Loss"_s : u"Net Profit"_s, loss ? -m_netProfit : m_netProfit,
                          u"account_balance_wallet"_s, u"netProfit"_s);
    // kpi() saw the size without its sign, so value and negative are written again from the real
    // result; otherwise a loss would be marked as positive.
    net[u"value"_s] = m_netProfit;
    net[u"negative"_s] = loss;
    return {kpi(u"Sales"_s, m_sales, u"trending_up"_s, u"sales"_s),
            kpi(u"Purchase"_s, m_purchase, u"shopping_bag"_s, u"purchase"_s), net,
            kpi(u"Stock"_s, m_closingStock, u"inventory_2"_s, u"stock"_s)};
}

QVariantList AnalyticsDashboardState::financialReports()
{
    return {
        card(u"Profit & Loss A/c"_s, u"Income, expenses & profitability"_s, u"show_chart"_s, u"profitLoss"_s),
        card(u"Balance Sheet"_s, u"Assets, liabilities & capital"_s, u"account_balance"_s, u"reportView"_s,
             {{u"reportType"_s, u"balanceSheet"_s}}),
        card(u"Trial Balance"_s, u"Trial Balance figures"_s, u"balance"_s, u"reportView"_s,
             {{u"reportType"_s, u"trialBalance"_s}}),
        card(u"Stock Calculation"_s, u"Closing stock as on a date"_s, u"calculate"_s, u"stockCalculation"_s)};
}

QVariantList AnalyticsDashboardState::accountBooks()
{
    // Ledgers comes first, then one voucher list card for each register kind, in the order all()
    // gives them. The typeName argument tells the shared voucherList route which register to show.
    QVariantList out{card(u"Ledgers"_s, QString(), u"menu_book"_s, u"ledgerList"_s,
                          {{u"mode"_s, u"allLedgers"_s}, {u"option"_s, true}})};
    for (const VoucherRegisterKind &kind : VoucherRegisterKind::all())
        out.append(card(kind.title, QString(), kind.icon, u"voucherList"_s, {{u"kind"_s, kind.typeName}}));
    return out;
}

QVariantList AnalyticsDashboardState::otherReports()
{
    return {card(u"Stock Summary"_s, QString(), u"inventory"_s, u"stockSummary"_s),
            card(u"Bill-Wise Receivables"_s, QString(), u"south_west"_s, u"billWiseOutstanding"_s,
                 {{u"side"_s, u"Receivables"_s}}),
            card(u"Bill-Wise Payables"_s, QString(), u"north_east"_s, u"billWiseOutstanding"_s,
                 {{u"side"_s, u"Payables"_s}})};
}

void AnalyticsDashboardState::loadData()
{
    // Only a missing date is filled in, so a refresh keeps the range the user applied. The dates
    // are empty before the first load and after a change of company.
    if (!m_fromDate)
        m_fromDate = getCurrentFyStartDate();
    if (!m_toDate)
        m_toDate = getCurrentFyEndDate();
    // The number is raised before the load starts, which makes every load still running out of
    // date at once.
    const int generation = ++m_generation;
    m_loading = true;
    emit changed();
    runScreenTask(
        this, load(m_ports, generation, m_embedded, *m_fromDate, *m_toDate),
        [](AnalyticsDashboardState &state, Outcome outcome) { state.apply(std::move(outcome)); },
        [](AnalyticsDashboardState &, ScreenTaskError e) {
            // load() keeps its failures in the outcome; nothing reaches here but a fault of its own.
            log::line(u"Dashboard load: "_s + UserMessages::errorText(e));
        });
}

// A static coroutine with parameters taken by value: it can stay suspended in a request without
// depending on the state object or on members that change meanwhile.
QCoro::Task<AnalyticsDashboardState::Outcome>
AnalyticsDashboardState::load(Ports ports, int generation, bool embedded, QString from, QString to)
{
    Outcome outcome;
    outcome.generation = generation;
    try {
        outcome.row = co_await ports.selectedCompanyRow();
        // Set only after the read has succeeded. It lets apply() tell "no company is selected",
        // which clears the screen, from "the read failed", which leaves the shown company in
        // place.
        outcome.rowRead = true;
        if (outcome.row && embedded) {
            const std::optional<QString> guid = textColumn(*outcome.row, u"company_guid"_s);
            // A row without a usable guid ends the load with no stats and no error, and no request
            // is sent.
            if (guid && !guid->isEmpty()) {
                const Json reply = co_await ports.profitLoss(*guid, from, to);
                outcome.stats =
                    Stats{json::number(reply, "sales"), json::number(reply, "purchase"),
                          json::number(reply, "net_profit"), json::number(reply, "closing_stock")};
            }
        }
    } catch (...) {
        outcome.error = std::current_exception(); // shown by the state, with what was read before it
    }
    co_return outcome;
}

void AnalyticsDashboardState::apply(Outcome outcome)
{
    // If load 1 is waiting when setRange() starts load 2, the counter stands at 2 and the answer
    // numbered 1 is dropped here, its error included.
    if (outcome.generation != m_generation) {
        m_loading = true; // a later load is still running and decides what shows
        emit changed();
        return;
    }
    try {
        if (outcome.rowRead && !outcome.row) {
            // Figures of a company that is no longer selected must not stand under this header.
            m_companyGuid.reset();
            m_companyName.reset();
            m_sales = m_purchase = m_netProfit = m_closingStock = 0;
        } else if (outcome.row) {
            // Each column is assigned as it is read, so a bad type in a later one leaves the
            // earlier ones updated. The order puts the guid and the name first.
            m_companyGuid = textColumn(*outcome.row, u"company_guid"_s);
            m_companyName = textColumn(*outcome.row, u"company_name"_s);
            m_startingFrom = textColumn(*outcome.row, u"starting_from"_s).value_or(getCurrentFyStartDate());
            m_endingAt = textColumn(*outcome.row, u"ending_at"_s).value_or(getCurrentFyEndDate());
        }
    } catch (...) {
        // An error from load() came first and is kept; a column error is recorded only when there
        // was none.
        if (!outcome.error)
            outcome.error = std::current_exception();
    }
    if (outcome.stats) {
        m_sales = outcome.stats->sales;
        m_purchase = outcome.stats->purchase;
        m_netProfit = outcome.stats->netProfit;
        m_closingStock = outcome.stats->closingStock;
    }
    // Loading ends on failure too, or the screen would stay busy. It is cleared before loaded is
    // emitted, so listeners see the finished state.
    m_loading = false;
    emit changed();
    if (!outcome.error) {
        emit loaded();
        return;
    }
    log::line(u"Dashboard load failed: "_s + log::redact(UserMessages::errorText(outcome.error)));
    // The tab form only logs a failure; the embedded form also tells the user.
    if (m_embedded)
        UserMessages::showError(outcome.error, u"load the dashboard"_s);
}

void AnalyticsDashboardState::setRange(const QString &fromDate, const QString &toDate)
{
    // The texts are stored as given, with no check of format or order here.
    // AnalyticsDateFilterState::apply() refuses a reversed pair before it emits its range.
    m_fromDate = fromDate;
    m_toDate = toDate;
    loadData();
}

void AnalyticsDashboardState::open(const QString &route, const QVariantMap &arguments)
{
    // The guid is the one from the last applied load. It is empty while a change of company is
    // loading, so a card pressed in that moment shows the message instead of opening.
    if (!m_companyGuid || m_companyGuid->isEmpty()) {
        MessageHelper::replaceWithPlain(kNoCompanyMessage);
        return;
    }
    AppNavigator::instance()->push(route, arguments);
}

void AnalyticsDashboardState::onSelectedCompanyChanged()
{
    const std::optional<QString> guid = SecureStorage::selectedCompanyGuidNotifier().value();
    if (guid == m_seenCompanyGuid)
        return;
    m_seenCompanyGuid = guid;
    // Clearing the guid blocks open() until the new company's row has been applied. Clearing both
    // dates makes loadData() fall back to the current financial year, so a range chosen for one
    // company is not carried to the next.
    m_companyGuid.reset();
    m_fromDate.reset();
    m_toDate.reset();
    loadData();
}

} // namespace zuvo
