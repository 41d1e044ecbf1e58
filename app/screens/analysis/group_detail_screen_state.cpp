/*
 * Loads one group's ledgers through an injectable port and turns the raw JSON rows into display
 * maps and column totals. The company, group and dates have to be set before _loadLedgers, which
 * passes their current values to the port; changing them later does not reload by itself. Each
 * load takes a new generation number, and an answer carrying an older one is dropped. The first
 * success marks the rows as held, after which a failure leaves them in place.
 */
#include "screens/analysis/group_detail_screen_state.h"

#include "screens/main/app_navigator.h"
#include "services/api/metrics_api.h"
#include "utils/amount_formatter.h"
#include "utils/period_label.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

#include <cmath>

namespace zuvo {

namespace {

// Returns a reference into the row, or to one shared null value when the row is not an object or
// lacks the key. The result must not outlive the row it came from.
const Json &groupRowField(const Json &row, const char *key)
{
    static const Json none;
    if (!row.is_object())
        return none;
    const auto it = row.find(key);
    return it == row.end() ? none : *it;
}

// A missing or non-string name comes back empty, which rows() and openLedger both treat as a
// ledger that cannot be opened.
QString groupLedgerName(const Json &row)
{
    const Json &n = groupRowField(row, "ledger_name");
    return n.is_string() ? QString::fromStdString(n.get<std::string>()) : QString();
}

} // namespace

GroupDetailScreenState::Ports GroupDetailScreenState::defaultPorts()
{
    return Ports{
        [](QString guid, QString group, QString from, QString to) {
            return MetricsApi::instance().getLedgersForGroup(std::move(guid), std::move(group),
                                                             std::move(from), std::move(to));
        },
        [](std::exception_ptr e) { UserMessages::showError(e, QStringLiteral("load these ledgers")); },
    };
}

void GroupDetailScreenState::setPortsForTest(std::optional<Ports> ports)
{
    // The constructor picks up its ports once, so an override has to be installed before the
    // object is created.
    PortsOverride<Ports>::install(std::move(ports));
}

GroupDetailScreenState::GroupDetailScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

// Signals only on a real change and leaves m_generation alone, so a load already running can still
// deliver its rows.
void GroupDetailScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

QString GroupDetailScreenState::periodText() const
{
    return formatPeriodLabel(m_fromDate) + QStringLiteral(" to ") + formatPeriodLabel(m_toDate);
}

QString GroupDetailScreenState::_formatAmount(double amount)
{
    return AmountFormatter::formatIndian(amount);
}

// The sign is shown as a side: negative is "Dr", positive is "Cr". Magnitudes below 0.005 are
// formatted as plain zero with no side, so a remainder such as -0.004 does not appear as a debit.
QString GroupDetailScreenState::_formatBalance(double amount)
{
    const double magnitude = std::abs(amount);
    if (magnitude < 0.005)
        return _formatAmount(0);
    return _formatAmount(magnitude) + (amount < 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
}

// Adds the signed values, so balances on opposite sides net out: -500 and 200 total -300, which
// _formatBalance then shows as 300 on the "Dr" side.
double GroupDetailScreenState::_calculateTotal(const char *key) const
{
    double total = 0;
    for (const Json &row : m_rows)
        total += json::numberOf(groupRowField(row, key));
    return total;
}

// Keeps one entry per stored row in the same order, nameless ones included, because openLedger
// uses the position as an index into m_rows.
QVariantList GroupDetailScreenState::rows() const
{
    QVariantList out;
    for (const Json &row : m_rows) {
        const QString name = groupLedgerName(row);
        out << QVariantMap{
            {"name", name.isEmpty() ? QStringLiteral("-") : name},
            {"opens", !name.isEmpty()},
            {"opening", _formatBalance(json::numberOf(groupRowField(row, "opening_balance")))},
            {"debit", _formatAmount(json::numberOf(groupRowField(row, "debit_total")))},
            {"credit", _formatAmount(json::numberOf(groupRowField(row, "credit_total")))},
            {"closing", _formatBalance(json::numberOf(groupRowField(row, "closing_balance")))}};
    }
    return out;
}

QVariantMap GroupDetailScreenState::totals() const
{
    return {{"label", QStringLiteral("Total (%1 ledgers)").arg(m_rows.size())},
            {"opening", _formatBalance(_calculateTotal("opening_balance"))},
            {"debit", _formatAmount(_calculateTotal("debit_total"))},
            {"credit", _formatAmount(_calculateTotal("credit_total"))},
            {"closing", _formatBalance(_calculateTotal("closing_balance"))}};
}

void GroupDetailScreenState::_loadLedgers()
{
    // The callbacks below capture this number by value. If a second load raises it from 1 to 2,
    // the first load's answer no longer matches and changes nothing, not even the loading flag.
    const int generation = ++m_generation;
    m_loading = true;
    emit changed();
    runScreenTask(
        this, nullptr, m_ports.ledgers(m_companyGuid, m_groupName, m_fromDate, m_toDate),
        [generation](GroupDetailScreenState &s, Json rows) {
            if (generation != s.m_generation)
                return; // an older load answered late
            // A reply that is not an array counts as a successful load with no ledgers.
            s.m_rows = rows.is_array() ? std::move(rows) : Json::array();
            s.m_held = true;
            s.m_error.clear();
            s.m_loading = false;
            emit s.changed();
        },
        [generation](GroupDetailScreenState &s, ScreenTaskError e) {
            if (generation != s.m_generation)
                return;
            // With rows already held, the failure goes to the snack port and m_error stays empty.
            // Before any success, or without that port, it becomes the error text.
            if (s.m_held && s.m_ports.snack)
                s.m_ports.snack(e);
            else
                s.m_error = UserMessages::friendly(e, QStringLiteral("load these ledgers"));
            s.m_loading = false;
            emit s.changed();
        });
}

void GroupDetailScreenState::openLedger(int row) const
{
    if (row < 0 || size_t(row) >= m_rows.size())
        return;
    // Takes the name from the stored row, not from rows(), where a missing name has already become
    // "-" and would look like a ledger to open.
    const QString name = groupLedgerName(m_rows[size_t(row)]);
    if (name.isEmpty())
        return;
    AppNavigator::instance()->push(QStringLiteral("ledgerDetail"),
                                   {{QStringLiteral("companyGuid"), m_companyGuid},
                                    {QStringLiteral("companyName"), m_companyName},
                                    {QStringLiteral("ledgerName"), name},
                                    {QStringLiteral("from"), m_fromDate},
                                    {QStringLiteral("to"), m_toDate}});
}

} // namespace zuvo
