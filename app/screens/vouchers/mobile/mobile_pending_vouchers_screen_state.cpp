/*
 * Lists the signed-in user's queued vouchers and keeps the list fresh. open starts the timer and
 * reads the user id, and the first listing follows once that id is known. Each successful listing
 * replaces the rows, then asks for the names of companies not asked about before. Outside calls go
 * through the ports, taken once at construction, so replacing them later affects only states
 * created afterwards.
 */
#include "screens/vouchers/mobile/mobile_pending_vouchers_screen_state.h"

#include "models/account/user.h"
#include "services/api/voucher_masters_api.h"
#include "services/session/secure_storage.h"
#include "services/vouchers/cloud_voucher_queue_service.h"
#include "utils/json.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

std::optional<MobilePendingVouchersScreenState::Ports> &portsOverride()
{
    static std::optional<MobilePendingVouchersScreenState::Ports> ports;
    return ports;
}

QHash<QString, QString> namesOf(const VoucherMasters &masters)
{
    QHash<QString, QString> names;
    // Voucher types and ledgers share one map, since the cards look names up by GUID alone. Rows
    // without a GUID are skipped, and for a repeated GUID the later name wins.
    for (const auto &[list, key] :
         {std::pair{&masters.voucherTypes, "voucher_type_guid"}, std::pair{&masters.ledgers, "ledger_guid"}})
        for (const Json &row : *list)
            if (const QString guid = json::text(row, key); !guid.isEmpty())
                names.insert(guid, json::text(row, "name"));
    return names;
}

// The GUID is taken by value so that the coroutine owns it across the wait; a reference could
// outlive its string.
QCoro::Task<QHash<QString, QString>> readMasterNames(QString companyGuid)
{
    const VoucherMasters masters = co_await VoucherMastersApi::instance().fetch(companyGuid);
    co_return namesOf(masters);
}

} // namespace

MobilePendingVouchersScreenState::Ports MobilePendingVouchersScreenState::defaultPorts()
{
    return {
        [] { return SecureStorage::getUser(); },
        [](QString userId) { return CloudVoucherQueueService::instance().listForUser(userId); },
        [](QString remoteId, QString userId, QString companyGuid) {
            return CloudVoucherQueueService::instance().cancelQueued(remoteId, userId, companyGuid);
        },
        [](QString companyGuid) { return readMasterNames(std::move(companyGuid)); },
    };
}

void MobilePendingVouchersScreenState::setPortsForTest(std::optional<Ports> ports)
{
    portsOverride() = std::move(ports);
}

MobilePendingVouchersScreenState::MobilePendingVouchersScreenState(QObject *parent)
    : QObject(parent), m_ports(portsOverride().value_or(defaultPorts())), m_rows(this)
{
}

void MobilePendingVouchersScreenState::setLoading(bool loading)
{
    // Loading starts out true, so the first refresh that is not silent emits nothing here.
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

void MobilePendingVouchersScreenState::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit changed();
}

void MobilePendingVouchersScreenState::open()
{
    // A repeated call would read the user again and replace the timer.
    if (m_opened)
        return;
    m_opened = true;
    // The timer lives as long as the page: destroying the state stops it.
    m_timer = Clock::instance().every(kRefreshInterval, [this] { refresh(true); });
    runScreenTask<MobilePendingVouchersScreenState, std::optional<QString>>(
        this, nullptr, readUserId(m_ports),
        [](MobilePendingVouchersScreenState &s, std::optional<QString> userId) {
            s.userRead(std::move(userId));
        },
        [](MobilePendingVouchersScreenState &s, ScreenTaskError e) {
            s.setError(UserMessages::friendly(e, u"load this"_s));
            // Loading has been on since construction, and no listing will follow to end it.
            s.setLoading(false);
        });
}

// The queue acts for the user id of the stored session's user record, never for text the page holds.
QCoro::Task<std::optional<QString>> MobilePendingVouchersScreenState::readUserId(Ports ports)
{
    // The function is static and owns a copy of the ports, so it uses nothing of the page while it
    // waits.
    const std::optional<QString> stored = co_await ports.getUser();
    // A missing or empty record means nobody is signed in; userRead turns that into the login
    // message.
    if (!stored || stored->isEmpty())
        co_return std::nullopt;
    const User user = User::fromJson(json::parse(stored->toUtf8()));
    co_return QString::number(user.userId);
}

void MobilePendingVouchersScreenState::userRead(std::optional<QString> userId)
{
    if (!userId) {
        setLoading(false);
        setError(u"Please login first."_s);
        return;
    }
    m_userId = std::move(userId);
    refresh(false);
}

void MobilePendingVouchersScreenState::refresh(bool silent)
{
    // The timer starts before the user id has been read, so ticks may arrive early; they end here,
    // as does each refresh when nobody is signed in.
    if (!m_userId)
        return;
    if (!silent)
        setLoading(true);
    runScreenTask<MobilePendingVouchersScreenState, std::vector<PendingVoucherRow>>(
        this, m_ports.listForUser(*m_userId),
        [](MobilePendingVouchersScreenState &s, std::vector<PendingVoucherRow> rows) {
            s.m_rows.setRows(std::move(rows));
            // Removes the message of an earlier failure, so the list comes back by itself with the
            // next tick that succeeds.
            s.setError(QString());
            s.nameCompanies();
        },
        [](MobilePendingVouchersScreenState &s, ScreenTaskError e) {
            // The page shows a plain sentence; the log keeps what the queue said.
            log::line(u"Pending vouchers not listed: "_s + log::redact(log::errorText(e)));
            s.setError(UserMessages::friendly(e, u"load this"_s));
        });
}

void MobilePendingVouchersScreenState::nameCompanies()
{
    // This port may be left unset; the cards then go without names.
    if (!m_ports.masterNames)
        return;
    for (const PendingVoucherRow &row : m_rows.rows()) {
        const QString guid = row.company_guid;
        if (m_naming.contains(guid))
            continue;
        // Marked before the read starts, so neither a second row of the same company nor a tick
        // during the read asks again. Three rows from two companies make two reads.
        m_naming.insert(guid);
        runScreenTask<MobilePendingVouchersScreenState, QHash<QString, QString>>(
            this, nullptr, m_ports.masterNames(guid),
            [guid](MobilePendingVouchersScreenState &s, QHash<QString, QString> names) {
                s.m_rows.setNames(guid, std::move(names));
            },
            [guid](MobilePendingVouchersScreenState &s, ScreenTaskError) {
                s.m_naming.remove(guid); // asked again with the next listing
            });
    }
}

void MobilePendingVouchersScreenState::cancel(const QString &remoteId)
{
    const PendingVoucherRow *row = m_rows.find(remoteId);
    // The shown status may be one interval old, so this check only spares a needless request.
    // Whether the voucher could still be cancelled is for the queue's reply to say.
    if (!m_userId || !row || row->status != QLatin1String("queued"))
        return;
    runScreenTask<MobilePendingVouchersScreenState, bool>(
        this, nullptr, m_ports.cancelQueued(row->remote_id, *m_userId, row->company_guid),
        [](MobilePendingVouchersScreenState &s, bool cancelled) {
            if (cancelled)
                MessageHelper::showSuccess(u"Cancelled."_s);
            else
                MessageHelper::showError(u"Could not cancel — it may already be posting."_s);
            // Runs after a refusal too, since that suggests the status shown is out of date.
            s.refresh(true);
        },
        [](MobilePendingVouchersScreenState &, ScreenTaskError e) {
            MessageHelper::showError(UserMessages::friendly(e, u"cancel this"_s));
        });
}

} // namespace zuvo
