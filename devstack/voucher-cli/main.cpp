// zuvo-vouchers: vouchers by hand against Tally or the simulator, without a window or a sign-in.

#include "post_command.h"

#include <QCoreApplication>
#include <cstdio>

// Takes the first argument as the command and hands the rest to runPost, whose result becomes the
// exit status. With --help the usage goes to stdout with status 0; a missing or unknown command
// prints it to stderr and returns 2.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Zuvo"));
    QCoreApplication::setApplicationName(QStringLiteral("Zuvo"));
    QStringList args = QCoreApplication::arguments().mid(1);
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == QLatin1String("post"))
        return zuvo::vouchers_cli::runPost(args);
    std::fputs("Usage: zuvo-vouchers post --tally URL --file VOUCHER.json [--timeout-ms N]\n"
               "       zuvo-vouchers COMMAND --help\n",
               command == QLatin1String("--help") ? stdout : stderr);
    return command == QLatin1String("--help") ? 0 : 2;
}
