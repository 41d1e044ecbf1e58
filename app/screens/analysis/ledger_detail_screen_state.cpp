/*
 * Fetches a ledger's opening balance and vouchers, builds a LedgerStatement from them and shows it
 * through a list that can be narrowed to one month. The list works on the address of m_statement,
 * so each new statement or month choice is followed by another show() call. Loads are numbered and
 * only the latest may change the screen. A range change goes through applyRange, which stores both
 * dates and then reloads.
 */
#include "screens/analysis/ledger_detail_screen_state.h"

#include "screens/main/app_navigator.h"
#include "screens/main/app_startup.h"
#include "services/api/ledger_api.h"
#include "utils/period_label.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

namespace zuvo {

// The opening balance is asked for with the start date alone, the vouchers with both ends of the
// period.
LedgerDetailScreenState::Ports LedgerDetailScreenState::defaultPorts()
{
    return Ports{
        [](QString guid, QString ledger, QString from) {
            return LedgerApi::instance().getOpeningBalance(std::move(guid), std::move(ledger),
                                                           std::move(from));
        },
        [](QString guid, QString ledger, QString from, QString to) {
            return LedgerApi::instance().getLedgerVouchers(std::move(guid), std::move(ledger),
                                                           std::move(from), std::move(to));
        },
        [](std::exception_ptr error) { AppStartup::instance()->zoneError(error); },
    };
}

void LedgerDetailScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

LedgerDetailScreenState::LedgerDetailScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
    // Gives the list the member's address before any load. Later loads assign into that same
    // member, so the pointer stays valid for the life of this object.
    m_list.show(&m_statement, {});
}

void LedgerDetailScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

QString LedgerDetailScreenState::fromLabel() const
{
    return formatPeriodLabel(_fromDate());
}

QString LedgerDetailScreenState::toLabel() const
{
    return formatPeriodLabel(_toDate());
}

QCoro::Task<LedgerDetailScreenState::Loaded>
LedgerDetailScreenState::_load(Ports ports, QString guid, QString ledger, QString from, QString to)
{
    // The parameters are taken by value because the coroutine still needs them after suspending.
    // The requests run one after the other, and if either throws, no partial result is returned.
    Loaded loaded;
    loaded.opening = co_await ports.opening(guid, ledger, from);
    loaded.rows = co_await ports.vouchers(guid, ledger, from, to);
    co_return loaded;
}

void LedgerDetailScreenState::loadVouchers()
{
    // Captured by both callbacks; starting another load raises m_seq and makes this one's answer
    // stale.
    const quint64 seq = ++m_seq;
    m_error.clear();
    m_loading = true;
    emit changed();
    runScreenTask<LedgerDetailScreenState, Loaded>(
        this, nullptr, _load(m_ports, m_companyGuid, m_ledgerName, _fromDate(), _toDate()),
        [seq](LedgerDetailScreenState &s, Loaded loaded) {
            if (seq != s.m_seq)
                return;
            // The statement is replaced first, then the month is cleared and the list shown again,
            // so the signals go out only when all three agree. A month picked before the reload
            // does not carry over.
            s.m_statement = LedgerStatement(loaded.opening, std::move(loaded.rows));
            s.m_month.clear();
            s.m_list.show(&s.m_statement, {});
            s.m_loading = false;
            emit s.changed();
            emit s.loaded();
        },
        [seq](LedgerDetailScreenState &s, ScreenTaskError e) {
            // Reported before the sequence check, so even a superseded load's failure reaches the
            // port; only the latest one sets the error text.
            if (s.m_ports.uncaught)
                s.m_ports.uncaught(e);
            if (seq != s.m_seq)
                return;
            s.m_error = UserMessages::friendly(e, QStringLiteral("load this ledger"));
            s.m_loading = false;
            emit s.changed();
        });
}

void LedgerDetailScreenState::selectMonth(const QString &month)
{
    m_month = month;
    m_list.show(&m_statement, m_month);
    emit changed();
}

// The result tells the caller whether a month was actually selected: true after clearing it, false
// with nothing changed.
bool LedgerDetailScreenState::clearMonth()
{
    if (m_month.isEmpty())
        return false;
    selectMonth({});
    return true;
}

QDate LedgerDetailScreenState::dialogFrom() const
{
    return LedgerStatement::_parseYmd(_fromDate());
}

QDate LedgerDetailScreenState::dialogTo() const
{
    const QDate from = dialogFrom(), to = LedgerStatement::_parseYmd(_toDate());
    // Keeps the dialog's range from running backwards: a start of 20240401 with an end of 20240331
    // gives 1 April for both.
    return to < from ? from : to;
}

void LedgerDetailScreenState::applyRange(const QDate &from, const QDate &to)
{
    // One invalid date rejects the pair, leaving the current range and statement as they were.
    if (!from.isValid() || !to.isValid())
        return;
    m_fromDate = LedgerStatement::_toYmd(from);
    m_toDate = LedgerStatement::_toYmd(to);
    emit changed();
    loadVouchers();
}

void LedgerDetailScreenState::openVoucher(int row)
{
    // A row number on screen is not a position in the statement, so the list translates it.
    // Nothing opens while months are listed, and a negative index is refused before it is used as
    // a subscript.
    const int index = m_list.rowIndex(row);
    if (m_list.showsMonths() || index < 0)
        return;
    const QString guid = LedgerStatement::text(m_statement.rows()[size_t(index)], "voucher_guid");
    if (guid.isEmpty())
        return; // nothing identifies the voucher
    AppNavigator::instance()->push(QStringLiteral("voucherDetail"),
                                   {{QStringLiteral("companyGuid"), m_companyGuid},
                                    {QStringLiteral("companyName"), m_companyName},
                                    {QStringLiteral("voucherGuid"), guid}});
}

} // namespace zuvo
