#include "screens/vouchers/mobile/mobile_voucher_inbox_screen_state.h"

#include "config/app_config.h"
#include "models/account/user.h"
#include "services/api/account_service.h"
#include "services/session/secure_storage.h"
#include "services/sync/sync_ports.h"
#include "services/tally/preflight/tally_company_preflight_service.h"
#include "utils/json.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

std::optional<MobileVoucherInboxScreenState::Ports> &inboxPortsOverride()
{
    static std::optional<MobileVoucherInboxScreenState::Ports> ports;
    return ports;
}

QVariantList companyMaps(const std::vector<TargetCompany> &companies)
{
    QVariantList out;
    for (const TargetCompany &c : companies)
        out << QVariantMap{{u"guid"_s, c.guid}, {u"name"_s, c.name}};
    return out;
}

QVariantMap inboxPair(const QString &label, const QString &value)
{
    return {{u"label"_s, label}, {u"value"_s, value}};
}

} // namespace

MobileVoucherInboxScreenState::Ports MobileVoucherInboxScreenState::defaultPorts()
{
    return {
        [] { return SecureStorage::getUser(); },
        [] { return std::make_shared<MobileVoucherInboxService>(); },
        [](std::vector<TargetCompany> targets) -> QCoro::Task<PreflightResult> {
            const TallyCompanyPreflightService preflight(AppConfig::tallyUrl(), kPreflightTimeout);
            PreflightResult result = co_await preflight.check(std::move(targets));
            co_return result;
        },
        []() -> QCoro::Task<std::optional<AccountMembership>> {
            const auto confirm = SyncPorts::instance().confirmedMembership;
            if (!confirm)
                co_return std::nullopt;
            std::optional<AccountMembership> membership = co_await confirm();
            co_return membership;
        },
    };
}

void MobileVoucherInboxScreenState::setPortsForTest(std::optional<Ports> ports)
{
    inboxPortsOverride() = std::move(ports);
}

MobileVoucherInboxScreenState::MobileVoucherInboxScreenState(QObject *parent)
    : QObject(parent), m_ports(inboxPortsOverride().value_or(defaultPorts())),
      m_service(m_ports.makeService()), m_rows(this)
{
}

void MobileVoucherInboxScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

void MobileVoucherInboxScreenState::setFetching(bool fetching)
{
    if (m_fetching == fetching)
        return;
    m_fetching = fetching;
    emit changed();
}

void MobileVoucherInboxScreenState::setWriting(bool writing)
{
    if (m_writing == writing)
        return;
    m_writing = writing;
    emit changed();
}

void MobileVoucherInboxScreenState::setMessage(const QString &message)
{
    if (m_message == message)
        return;
    m_message = message;
    emit changed();
}

QString MobileVoucherInboxScreenState::writeButtonText() const
{
    if (m_writing)
        return u"Writing…"_s;
    const int n = writeCount();
    return n >= 1 ? u"Write to Tally (%1)"_s.arg(n) : u"Write to Tally"_s;
}

QString MobileVoucherInboxScreenState::progressText() const
{
    if (!m_progress)
        return {};
    return u"Posting %1/%2 · "_s.arg(m_progress->index).arg(m_progress->total) +
           m_progress->remoteId.left(8) + u"…"_s;
}

double MobileVoucherInboxScreenState::progressFraction() const
{
    if (!m_progress || m_progress->total == 0)
        return -1;
    return double(m_progress->index) / double(m_progress->total);
}

// The inbox acts for the user id of the stored session's user record.
QCoro::Task<std::optional<QString>> MobileVoucherInboxScreenState::readUserId(Ports ports)
{
    const std::optional<QString> stored = co_await ports.getUser();
    if (!stored || stored->isEmpty())
        co_return std::nullopt;
    const User user = User::fromJson(json::parse(stored->toUtf8()));
    co_return QString::number(user.userId);
}

QCoro::Task<MobileVoucherInboxScreenState::Listing>
MobileVoucherInboxScreenState::loadListing(std::optional<QString> userId)
{
    Listing listing;
    if (!userId) // the inbox is per user: signed out, there is nothing of anyone's to show
        co_return listing;
    listing.rows = co_await LocalVoucherInboxService::instance().listAll(*userId);
    listing.counts = co_await LocalVoucherInboxService::instance().counts(*userId);
    co_return listing;
}

void MobileVoucherInboxScreenState::setListing(Listing listing)
{
    m_rows.setRows(std::move(listing.rows));
    m_counts = listing.counts;
    emit changed();
}

void MobileVoucherInboxScreenState::open()
{
    if (m_opened)
        return;
    m_opened = true;
    runScreenTask<MobileVoucherInboxScreenState, std::optional<QString>>(
        this, nullptr, readUserId(m_ports),
        [](MobileVoucherInboxScreenState &s, std::optional<QString> userId) {
            s.m_userId = std::move(userId);
            s.reloadList();
        },
        [](MobileVoucherInboxScreenState &s, ScreenTaskError e) {
            log::line(u"[INBOX] the stored user could not be read: "_s + log::errorText(e));
            s.reloadList();
        });
}

void MobileVoucherInboxScreenState::reloadList()
{
    runScreenTask<MobileVoucherInboxScreenState, Listing>(
        this, loadListing(m_userId),
        [](MobileVoucherInboxScreenState &s, Listing l) { s.setListing(std::move(l)); },
        [](MobileVoucherInboxScreenState &, ScreenTaskError e) {
            MessageHelper::showError(UserMessages::friendly(e, u"load the inbox"_s));
        });
}

QCoro::Task<MobileVoucherInboxScreenState::Fetched>
MobileVoucherInboxScreenState::runFetch(std::shared_ptr<MobileVoucherInboxService> service, QString userId)
{
    Fetched fetched;
    fetched.result = co_await service->fetchNew(userId);
    fetched.listing = co_await loadListing(userId);
    co_return fetched;
}

void MobileVoucherInboxScreenState::fetch()
{
    if (m_fetching || m_writing || m_preparing)
        return;
    if (!m_userId) {
        MessageHelper::showError(u"Please log in first."_s);
        return;
    }
    setFetching(true);
    setMessage(QString());
    runScreenTask<MobileVoucherInboxScreenState, Fetched>(
        this, &MobileVoucherInboxScreenState::setFetching, runFetch(m_service, *m_userId),
        [](MobileVoucherInboxScreenState &s, Fetched f) { s.fetchDone(std::move(f)); },
        [](MobileVoucherInboxScreenState &s, ScreenTaskError e) {
            // Storing what was claimed failed; the claimed rows went back to the queue.
            const QString text = UserMessages::friendly(e, u"fetch vouchers"_s);
            s.setMessage(text);
            MessageHelper::showError(text);
            s.reloadList();
        });
}

void MobileVoucherInboxScreenState::fetchDone(Fetched fetched)
{
    setListing(std::move(fetched.listing));
    const FetchResult &r = fetched.result;
    if (!r.success) {
        setMessage(r.message.value_or(QString()));
        MessageHelper::showError(r.message.value_or(u"Fetch failed"_s));
        return;
    }
    if (r.claimed == 0) {
        setMessage(u"Nothing new. Queue is up to date."_s);
        return;
    }
    QString text = u"Fetched %1 voucher(s) from cloud"_s.arg(r.claimed);
    if (r.alreadyKnown > 0)
        text += u" (%1 already known)"_s.arg(r.alreadyKnown);
    setMessage(text + u"."_s);
    MessageHelper::showSuccess(u"Fetched %1 new voucher(s)"_s.arg(r.claimed));
}

QCoro::Task<MobileVoucherInboxScreenState::WritePlan>
MobileVoucherInboxScreenState::planWrite(Ports ports, std::shared_ptr<MobileVoucherInboxService> service,
                                         QString userId)
{
    WritePlan plan;
    const std::optional<AccountMembership> membership = co_await ports.confirmedMembership();
    if (!membership || !membership->canSyncData()) {
        plan.refused = true;
        co_return plan;
    }
    plan.targets = co_await service->pendingTargetCompanies(userId);
    if (plan.targets.empty())
        co_return plan;
    plan.preflight = co_await ports.preflight(plan.targets);
    co_return plan;
}

void MobileVoucherInboxScreenState::writeAll()
{
    if (m_fetching || m_writing || m_preparing)
        return;
    if (writeCount() == 0) {
        MessageHelper::showError(u"No pending vouchers. Fetch new ones first."_s);
        return;
    }
    if (!m_userId) {
        MessageHelper::showError(u"Please log in first."_s);
        return;
    }
    m_preparing = true;
    runScreenTask<MobileVoucherInboxScreenState, WritePlan>(
        this, nullptr, planWrite(m_ports, m_service, *m_userId),
        [](MobileVoucherInboxScreenState &s, WritePlan plan) { s.planDone(std::move(plan)); },
        [](MobileVoucherInboxScreenState &s, ScreenTaskError e) {
            s.m_preparing = false;
            MessageHelper::showError(UserMessages::friendly(e, u"write vouchers to Tally"_s));
        });
}

void MobileVoucherInboxScreenState::planDone(WritePlan plan)
{
    if (plan.refused) {
        m_preparing = false;
        MessageHelper::showError(AccountService::instance().restrictionMessage(u"write vouchers to Tally"_s));
        return;
    }
    if (!plan.preflight) { // no company name known: nothing to check
        startWrite(std::nullopt);
        return;
    }
    const PreflightResult &check = *plan.preflight;
    if (!check.tallyReachable) {
        m_preparing = false;
        MessageHelper::showError(u"Tally is not reachable on port 9000. Start Tally and try again."_s);
        return;
    }
    if (!check.missing.empty()) {
        emit preflightRequested(companyMaps(check.loaded), companyMaps(check.missing));
        return;
    }
    QSet<QString> filter;
    for (const TargetCompany &c : check.loaded)
        filter.insert(c.guid);
    startWrite(filter);
}

void MobileVoucherInboxScreenState::preflightFinished(const QStringList &companyGuids, bool cancelled)
{
    if (!m_preparing)
        return;
    if (cancelled) {
        m_preparing = false;
        return;
    }
    if (companyGuids.isEmpty()) {
        m_preparing = false;
        MessageHelper::showError(u"No companies are ready in Tally. Nothing to post."_s);
        return;
    }
    startWrite(QSet<QString>(companyGuids.begin(), companyGuids.end()));
}

void MobileVoucherInboxScreenState::preflightDismissed()
{
    m_preparing = false;
}

QCoro::Task<MobileVoucherInboxScreenState::Written>
MobileVoucherInboxScreenState::runWrite(std::shared_ptr<MobileVoucherInboxService> service, QString userId,
                                        std::optional<QSet<QString>> filter,
                                        std::function<void(WriteProgress)> onProgress)
{
    Written written;
    written.result = co_await service->writePending(userId, std::move(filter), std::move(onProgress));
    written.listing = co_await loadListing(userId);
    co_return written;
}

void MobileVoucherInboxScreenState::startWrite(std::optional<QSet<QString>> filter)
{
    m_preparing = false;
    setWriting(true);
    m_progress.reset();
    setMessage(QString());
    QPointer<MobileVoucherInboxScreenState> self(this);
    auto onProgress = [self](WriteProgress p) {
        if (!self)
            return;
        self->m_progress = std::move(p);
        emit self->changed();
    };
    runScreenTask<MobileVoucherInboxScreenState, Written>(
        this, nullptr, runWrite(m_service, *m_userId, std::move(filter), onProgress),
        [](MobileVoucherInboxScreenState &s, Written w) { s.writeDone(std::move(w)); },
        [](MobileVoucherInboxScreenState &s, ScreenTaskError e) {
            s.m_progress.reset();
            s.setWriting(false);
            const QString text = UserMessages::friendly(e, u"write vouchers to Tally"_s);
            s.setMessage(text);
            MessageHelper::showError(text);
            s.reloadList();
        });
}

void MobileVoucherInboxScreenState::writeDone(Written written)
{
    setListing(std::move(written.listing));
    m_progress.reset();
    setWriting(false);
    const WriteResult &r = written.result;
    QString text = u"Posted %1, failed %2"_s.arg(r.posted).arg(r.failed);
    if (r.transient > 0)
        text += u", Tally unreachable on %1 (will retry)"_s.arg(r.transient);
    setMessage(text + u"."_s);
    emit changed();
    if (r.posted > 0 && r.failed == 0)
        MessageHelper::showSuccess(u"Posted %1 voucher(s) to Tally"_s.arg(r.posted));
    else if (r.failed > 0)
        MessageHelper::showError(
            u"Posted %1, %2 failed. Tap the failed rows to see why."_s.arg(r.posted).arg(r.failed));
}

QVariantMap MobileVoucherInboxScreenState::detail(const QString &remoteId) const
{
    const LocalInboxVoucher *row = m_rows.find(remoteId);
    if (!row)
        return {};
    QVariantList pairs{inboxPair(u"Total"_s, VoucherInboxListModel::amountText(row->total_amount)),
                       inboxPair(u"Date"_s, VoucherInboxListModel::formatDate(row->voucher_date)),
                       inboxPair(u"Fetched"_s, VoucherInboxListModel::formatDateTime(row->fetched_at))};
    if (row->written_at)
        pairs << inboxPair(u"Written"_s, VoucherInboxListModel::formatDateTime(*row->written_at));
    if (row->tally_voucher_id)
        pairs << inboxPair(u"Tally voucher id"_s, *row->tally_voucher_id);
    QVariantList guids{inboxPair(u"Company guid"_s, row->company_guid),
                       inboxPair(u"Remote id"_s, row->remote_id),
                       inboxPair(u"Voucher type guid"_s, row->payload.voucher_type_guid)};
    if (row->payload.party_ledger_guid)
        guids << inboxPair(u"Party ledger guid"_s, *row->payload.party_ledger_guid);
    return {
        {u"remoteId"_s, row->remote_id},
        {u"statusLabel"_s, row->local_status.toUpper()},
        {u"statusColour"_s, VoucherInboxListModel::statusColour(row->local_status)},
        {u"pairs"_s, pairs},
        {u"guids"_s, guids},
        {u"error"_s, row->error_message.value_or(QString())},
    };
}

void MobileVoucherInboxScreenState::copyRemoteId(const QString &remoteId)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(remoteId);
    MessageHelper::replaceWith(SnackBarQueue::Plain, u"Copied"_s, kCopiedDuration);
}

} // namespace zuvo
