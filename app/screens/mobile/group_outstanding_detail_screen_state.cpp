/*
 * Loads the parties of one ledger group with their outstanding amounts and presents them as rows
 * beside the group's total. start() asks the ports for the company, fetches the ledgers and passes
 * the JSON through _parties, which filters it into m_parties; partyRows then formats that list on
 * each read. The total comes from m_amount and is not summed from the parties.
 */
#include "screens/mobile/group_outstanding_detail_screen_state.h"

#include "screens/mobile/outstanding_detail_data.h"
#include "services/api/bill_wise_api.h"
#include "state/app_state.h"
#include "utils/amount_formatter.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

#include <QColor>
#include <cmath>

namespace zuvo {

GroupOutstandingDetailScreenState::Ports GroupOutstandingDetailScreenState::defaultPorts()
{
    return Ports{
        [] { return AppState::selectedCompany(); },
        [](QString guid, QString group, QString from, QString to) {
            return BillWiseApi::instance().getBillWiseOutstandingLedgers(std::move(guid), std::move(group),
                                                                         std::move(from), std::move(to));
        },
        [](std::exception_ptr e) { UserMessages::showError(e, QStringLiteral("load these parties")); },
    };
}

// Takes effect for objects constructed afterwards, because each one copies the ports when it is
// built.
void GroupOutstandingDetailScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

GroupOutstandingDetailScreenState::GroupOutstandingDetailScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

void GroupOutstandingDetailScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

QColor GroupOutstandingDetailScreenState::accent() const
{
    return m_receivable ? QColor(0x16, 0xA3, 0x4A) : QColor(0xEF, 0x44, 0x44);
}

// The number without its unit, which totalUnit supplies from the same m_amount; the two belong
// together on screen.
QString GroupOutstandingDetailScreenState::totalValue() const
{
    return QString::fromUtf8("₹") + AmountFormatter::format(m_amount).value;
}

QString GroupOutstandingDetailScreenState::totalUnit() const
{
    return AmountFormatter::format(m_amount).unit;
}

// The stored amount has no sign, so otherSide and the screen's own side are passed along for the
// text to tell which way the party stands. Days become short text: 45 reads "45d".
QVariantList GroupOutstandingDetailScreenState::partyRows() const
{
    QVariantList out;
    for (const GroupParty &p : m_parties)
        out.append(QVariantMap{
            {QStringLiteral("name"), p.ledgerName},
            {QStringLiteral("initial"),
             p.ledgerName.isEmpty() ? QStringLiteral("?") : p.ledgerName.left(1).toUpper()},
            {QStringLiteral("amount"), outstanding::sidedAmountText(p.amount, p.otherSide, m_receivable)},
            {QStringLiteral("daysText"), QString::number(p.days) + QLatin1Char('d')}});
    return out;
}

// An answer that is not an array gives an empty list, and a name that is missing or not a string
// counts as empty, which drops the row.
QList<GroupParty> GroupOutstandingDetailScreenState::_parties(const Json &rows)
{
    QList<GroupParty> out;
    for (const Json &row : rows.is_array() ? rows : Json::array()) {
        const QString name = row.contains("ledger_name") && row["ledger_name"].is_string()
                                 ? QString::fromStdString(row["ledger_name"].get<std::string>())
                                 : QString();
        // The sign is split from the size: -250.50 is kept as 250.50 with otherSide set, while
        // 250.50 leaves it unset. Balances of up to 0.01 either way are treated as settled and
        // left out.
        const double signedAmount = outstanding::_asDouble(row.value("outstanding", Json()));
        const double amount = std::abs(signedAmount);
        if (name.trimmed().isEmpty() || amount <= 0.01)
            continue;
        // The party's own days overdue, as the outstanding detail reads them.
        out << GroupParty{name, amount, outstanding::_asInt(row.value("days_overdue", Json())),
                          signedAmount < -0.005};
    }
    return out;
}

// Group name, range and side must be set before this call, since the request reads the name and
// range right here and later changes do not load again.
void GroupOutstandingDetailScreenState::start()
{
    if (m_started)
        return;
    // Set before the company is looked up, so a repeated call does nothing, whatever the first one
    // found.
    m_started = true;
    const std::optional<Company> company = m_ports.company();
    if (!company || company->company_guid.isEmpty()) {
        setLoading(false);
        return;
    }
    // The parties are replaced only when the rows arrive; on an error the list stays as it was and
    // the message port is told.
    runScreenTask(
        this, m_ports.ledgers(company->company_guid, m_groupName, m_from, m_to),
        [](GroupOutstandingDetailScreenState &s, Json rows) {
            s.m_parties = _parties(rows);
            emit s.changed();
        },
        [](GroupOutstandingDetailScreenState &s, ScreenTaskError e) {
            if (s.m_ports.snack)
                s.m_ports.snack(e);
        });
}

} // namespace zuvo
