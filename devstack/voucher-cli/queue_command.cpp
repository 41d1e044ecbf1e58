// zuvo-vouchers queue: queues balanced sample vouchers for the signed-in user, as a phone does.
#include "voucher_cli.h"

namespace zuvo::vouchercli {

namespace {

int runQueue(const QStringList &args)
{
    Arguments a(args);
    while (a.next())
        a.unknown();
    throw Refusal(QStringLiteral("not available yet"));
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
