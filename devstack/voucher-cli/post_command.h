#pragma once
// zuvo-vouchers post: one voucher from a JSON file into Tally through the app's own writer.

#include <QStringList>

namespace zuvo::vouchers_cli {

// Exit status: 0 posted, 1 not posted, 2 a file that cannot be read (or a bad command line).
int runPost(const QStringList &args);

} // namespace zuvo::vouchers_cli
