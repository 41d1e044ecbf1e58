// zuvo-vouchers post: one voucher from a JSON file into Tally through the app's own writer, with no
// sign-in. Exit status 0 posted, 1 not posted, 2 a file that cannot be read.
#include "sales_voucher_json.h"
#include "services/vouchers/tally_voucher_writer_service.h"
#include "utils/wait_for.h"
#include "voucher_cli.h"

#include <QFile>

namespace zuvo::vouchercli {

namespace {

int runPost(const QStringList &args)
{
    QString url, file;
    int timeoutMs = 60000;
    Arguments a(args);
    // Each round takes one flag with next(), and the matching branch takes its value. For "--tally
    // URL --file v.json" the first round consumes two arguments and the second starts at --file. A
    // flag given twice keeps its last value.
    while (a.next()) {
        if (a.is("--tally"))
            url = a.value();
        else if (a.is("--file"))
            file = a.value();
        else if (a.is("--timeout-ms"))
            timeoutMs = a.positiveNumber();
        else
            a.unknown();
    }
    // Thrown before the file is opened; main() reports it and ends with status 1, not the 2 kept
    // for file trouble.
    if (url.isEmpty() || file.isEmpty())
        throw Refusal(QStringLiteral("--tally and --file are required"));

    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        say(stderr, QStringLiteral("zuvo-vouchers post: cannot read %1: %2").arg(file, input.errorString()));
        return 2;
    }
    voucher_writer::SalesVoucherPayload payload;
    // Covers the parsing and the conversion together, so a std::exception from either ends with
    // status 2 before the writer is built. Left uncaught, it would reach main() and end as status
    // 1, which stands for a voucher that was not posted.
    try {
        payload = salesVoucherFromJson(json::parse(input.readAll()));
    } catch (const std::exception &e) {
        say(stderr,
            QStringLiteral("zuvo-vouchers post: cannot read %1: %2").arg(file, QString::fromUtf8(e.what())));
        return 2;
    }
    // An id of blanks counts as missing. The made id is printed before the posting, so it is known
    // even when the posting fails.
    if (payload.remoteId.trimmed().isEmpty()) {
        payload.remoteId = TallyVoucherWriterService::generateRemoteId();
        say(stdout, QStringLiteral("remote id: ") + payload.remoteId);
    }
    const TallyVoucherWriterService writer(url, std::chrono::milliseconds(timeoutMs));
    // The writer stays in scope until waitFor has handed back the result.
    const voucher_writer::TallyWriteResult result = zuvo::waitFor(writer.postSalesVoucher(payload));
    if (result.success) {
        say(stdout,
            QStringLiteral("result: success id=") + result.tallyVoucherId.value_or(QStringLiteral("-")));
        return 0;
    }
    // A failed posting is still a result, so it goes to stdout like the success line, and scripts
    // find either in the same place. Without an error text the line ends at "error=".
    say(stdout, QStringLiteral("result: failed error=") + result.error.value_or(QString()));
    return 1;
}

} // namespace

const Command kPostCommand = {
    "post",
    "  post --tally URL --file VOUCHER.json [--timeout-ms N]\n"
    "      Posts one voucher into Tally (or tally-sim) through the app's voucher writer, without a\n"
    "      sign-in, printing the writer's console lines. VOUCHER.json is one object keyed by the members\n"
    "      of SalesVoucherPayload (companyName, voucherType, date, remoteId, ledgerEntries, items, party,\n"
    "      dispatch, eway, ...); without items it goes as an accounting voucher; a missing remoteId is\n"
    "      made. Ends with \"result: success id=ID\" (id=- when none) or \"result: failed error=TEXT\".\n"
    "      Exit status: 0 posted, 1 not posted, 2 a file that cannot be read.\n",
    runPost};

} // namespace zuvo::vouchercli
