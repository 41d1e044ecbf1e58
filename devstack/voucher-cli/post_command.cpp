/*
 * Runs the post command from its arguments to its exit status. It checks the options, reads the
 * JSON file into a payload, makes sure the payload has a remote ID, then posts it through
 * TallyVoucherWriterService and waits for the result. Nothing is posted until the options and the
 * file have passed. Progress and the result go to stdout, while problems with options or the file
 * go to stderr.
 */
#include "post_command.h"

#include "sales_voucher_json.h"
#include "services/tally_voucher_writer_service.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QFile>
#include <cstdio>

namespace zuvo::vouchers_cli {

namespace {

constexpr const char *kUsage =
    "Usage: zuvo-vouchers post --tally URL --file VOUCHER.json [--timeout-ms N]\n"
    "\n"
    "Posts one voucher into Tally (or tally-sim) through the app's voucher writer and prints its\n"
    "console lines. VOUCHER.json is one object whose keys are the members of SalesVoucherPayload:\n"
    "companyName, companyState, companyGstin, voucherType, isSales, date (YYYYMMDD), voucherNumber,\n"
    "narration, reference, partyLedgerName, partyGstin, remoteId, ledgerEntries (ledgerName, isDebit,\n"
    "amount, billAllocations of name/billType/amount, isPartyLedger, isGstTaxLedger), items\n"
    "(stockItemName, ledgerName, godownName, quantity, rate, amount, unit, hsnCode), party, dispatch\n"
    "and eway. Without items the voucher goes as an accounting voucher. A missing remoteId is made.\n"
    "\n"
    "Ends with \"result: success id=ID\" (id=- when Tally gave none) or \"result: failed error=TEXT\".\n"
    "Exit status: 0 posted, 1 not posted, 2 a file that cannot be read.\n";

// Returns the status as well as printing, so runPost can leave with it in one statement.
int usage(const QString &problem)
{
    std::fprintf(stderr, "zuvo-vouchers post: %s\n\n%s", problem.toLocal8Bit().constData(), kUsage);
    return 2;
}

// Also serves as the log sink during posting. Flushing per line lets a reader at the other end of
// a pipe see progress at once, where stdout would otherwise be buffered in blocks.
void out(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int runPost(const QStringList &args)
{
    QString url, file;
    int timeoutMs = 60000;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("--help")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Past --help, options come in pairs, so a last argument standing alone is refused here,
        // even an unknown one. The value is taken as it stands: in "--file --help" the file is
        // named "--help". A repeated option keeps its last value.
        if (i + 1 >= args.size())
            return usage(QStringLiteral("%1 needs a value").arg(arg));
        const QString value = args[++i];
        if (arg == QLatin1String("--tally")) {
            url = value;
        } else if (arg == QLatin1String("--file")) {
            file = value;
        } else if (arg == QLatin1String("--timeout-ms")) {
            bool ok = false;
            timeoutMs = value.toInt(&ok);
            // toInt also clears ok for text such as "1.5" and for numbers too large for an int; 0
            // and negatives convert but are refused.
            if (!ok || timeoutMs <= 0)
                return usage(QStringLiteral("--timeout-ms wants a positive whole number, got %1").arg(value));
        } else {
            return usage(QStringLiteral("unknown argument %1").arg(arg));
        }
    }
    if (url.isEmpty() || file.isEmpty())
        return usage(QStringLiteral("--tally and --file are required"));

    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "zuvo-vouchers post: cannot read %s: %s\n", file.toLocal8Bit().constData(),
                     input.errorString().toLocal8Bit().constData());
        return 2;
    }
    voucher_writer::SalesVoucherPayload payload;
    try {
        // Bad JSON and a payload that cannot be converted both arrive as exceptions and end with
        // status 2, before any contact with Tally.
        payload = salesVoucherFromJson(json::parse(input.readAll()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "zuvo-vouchers post: cannot read %s: %s\n", file.toLocal8Bit().constData(),
                     e.what());
        return 2;
    }
    // An ID of blanks counts as missing. The new one is printed before posting, so it is known
    // even if the post fails.
    if (payload.remoteId.trimmed().isEmpty()) {
        payload.remoteId = TallyVoucherWriterService::generateRemoteId();
        out(QStringLiteral("remote id: ") + payload.remoteId);
    }

    // The writer's log lines go to stdout only for the length of the post; the sink is cleared
    // before the result line is printed.
    log::setSink(&out);
    const TallyVoucherWriterService writer(url, std::chrono::milliseconds(timeoutMs));
    const voucher_writer::TallyWriteResult result = zuvo::waitFor(writer.postSalesVoucher(payload));
    log::setSink(nullptr);
    if (result.success) {
        out(QStringLiteral("result: success id=") + result.tallyVoucherId.value_or(QStringLiteral("-")));
        return 0;
    }
    out(QStringLiteral("result: failed error=") + result.error.value_or(QString()));
    return 1;
}

} // namespace zuvo::vouchers_cli
