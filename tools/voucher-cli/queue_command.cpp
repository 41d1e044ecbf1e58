// zuvo-vouchers queue: queues balanced sample vouchers for the signed-in user, as a phone does.
#include "models/account/user.h"
#include "sample_vouchers.h"
#include "services/api/companies_api.h"
#include "services/api/voucher_masters_api.h"
#include "services/session/secure_storage.h"
#include "services/vouchers/cloud_voucher_queue_service.h"
#include "utils/clock.h"
#include "utils/wait_for.h"
#include "voucher_cli.h"

#include <QUuid>

namespace zuvo::vouchercli {

namespace {

// The queue acts for the signed-in session's user, as the phone's screens do.
QString signedInUserId()
{
    // Reads the record kept for the session, so the sign-in has to come first.
    const std::optional<QString> stored = zuvo::waitFor(SecureStorage::getUser());
    if (!stored || stored->isEmpty())
        throw Refusal(QStringLiteral("the sign-in gave no user record"));
    // The record holds the id as a number while the queued voucher carries text, hence the
    // conversion.
    return QString::number(User::fromJson(json::parse(stored->toUtf8())).userId);
}

// Gives an array in both cases, the whole list or one company wrapped in an array, so runQueue()
// can loop without asking which it got.
Json companiesToQueue(const QString &wanted)
{
    const Json all = zuvo::waitFor(CompaniesApi::instance().listMyCompanies());
    if (wanted.isEmpty()) {
        if (all.empty())
            throw Refusal(QStringLiteral("the workspace has no synced company; run scripts/sync first"));
        return all;
    }
    QStringList names;
    for (const Json &c : all) {
        // The comparison is exact, case included, and the first of several companies with the same
        // name wins.
        if (json::text(c, "company_name") == wanted)
            return Json::array({c});
        // Collected for the refusal below, which shows the names that could have been given.
        names << json::text(c, "company_name");
    }
    throw Refusal(QStringLiteral("no synced company named \"") + wanted + QStringLiteral("\" (synced: ") +
                  names.join(QStringLiteral(", ")) + QStringLiteral(")"));
}

// Queues `count` samples of the company, invoices between the journals where the masters allow;
// how many were queued.
int queueCompany(const Json &company, const QString &userId, int count)
{
    const QString guid = json::text(company, "company_guid");
    const QString name = json::text(company, "company_name");
    // Fetched once and used for all samples of this company, as is the date below, so a batch that
    // runs past midnight keeps one date.
    const VoucherMasters masters = zuvo::waitFor(VoucherMastersApi::instance().fetch(guid));
    // For example, 5 April 2025 becomes "20250405".
    const QString date = Clock::instance().now().date().toString(QStringLiteral("yyyyMMdd"));
    int queued = 0;
    for (int n = 0; n < count; ++n) {
        std::optional<VoucherQueuePayload> payload;
        // Odd n tries an invoice and even n goes straight to a journal, so a count of 3 gives
        // journal, invoice, journal, and a count of 1 gives just a journal. Where the masters do
        // not allow an invoice, payload stays empty and a journal takes its place with the same n.
        if (n % 2 == 1)
            payload = sampleInvoice(masters, n, date);
        if (!payload)
            payload = sampleJournal(masters, n, date);
        // Whether a journal can be built depends on the masters and not on n, so trying further
        // samples would not help. The caller sees the shortfall in the returned count and goes on
        // with the next company.
        if (!payload) {
            say(stderr,
                name + QStringLiteral(
                           ": too few masters for a sample voucher (two ledgers and a voucher type)"));
            return queued;
        }
        // Each voucher gets an id of its own, a new UUID, and carries the company's GUID and the
        // user's id alongside the payload.
        PendingVoucher voucher{QUuid::createUuid().toString(QUuid::WithoutBraces), userId, guid, *payload};
        // Each voucher is waited for before the next is built. An exception here leaves the loop
        // and ends the command, and nothing takes back the vouchers queued before it.
        const QString remoteId = zuvo::waitFor(CloudVoucherQueueService::instance().enqueue(voucher));
        // Items tell the two kinds apart: sampleJournal() leaves them empty and sampleInvoice()
        // fills in one.
        say(stdout,
            name + QStringLiteral(": queued ") +
                (payload->items.empty() ? QStringLiteral("journal ") : QStringLiteral("sales invoice ")) +
                remoteId);
        ++queued;
    }
    return queued;
}

int runQueue(const QStringList &args)
{
    QString email, passwordFile, company;
    int count = 1;
    Arguments a(args);
    while (a.next()) {
        if (a.is("--email"))
            email = a.value();
        else if (a.is("--password-file"))
            passwordFile = a.value();
        else if (a.is("--company"))
            company = a.value();
        else if (a.is("--count"))
            count = a.positiveNumber();
        else
            a.unknown();
    }
    if (email.trimmed().isEmpty() || passwordFile.isEmpty())
        throw Refusal(QStringLiteral("--email and --password-file are required"));
    // The order counts: the settings are checked before the password file is read, and the user
    // record and the companies are asked for after the sign-in and the choice of workspace.
    headless::requireStackSettings();
    headless::signIn(email, headless::readPassword(passwordFile));
    headless::selectWorkspace(QString());
    const QString userId = signedInUserId();
    say(stdout, QStringLiteral("Queueing for user id ") + userId);
    const Json companies = companiesToQueue(company);
    int queued = 0, wanted = 0;
    for (const Json &c : companies) {
        // Counts what was asked for, whether or not the company can deliver it. With three
        // companies, --count 2 and one company short of masters, the last line reads 4 of 6 and
        // the exit status is 1.
        wanted += count;
        queued += queueCompany(c, userId, count);
    }
    say(stdout, QStringLiteral("%1 of %2 vouchers queued for the desktop").arg(queued).arg(wanted));
    return queued == wanted ? 0 : 1;
}

} // namespace

const Command kQueueCommand = {
    "queue",
    "  queue --email EMAIL --password-file FILE [--company NAME] [--count N]\n"
    "      Signs in (deployment settings from ZUVO_SETTINGS), builds N balanced sample vouchers (default 1)\n"
    "      for every synced company (or NAME) from its masters and queues them in the cloud queue for\n"
    "      the signed-in user, printing each remote id.\n",
    runQueue};

} // namespace zuvo::vouchercli
