// zuvo-vouchers: runs the voucher pipeline's steps from the command line on the local stack, the
// way the phone and the desktop run them, for a stack where neither has its screens yet.
#include "headless_sync.h"
#include "platform/credential_store.h"
#include "utils/log.h"
#include "voucher_cli.h"

#include <QCoreApplication>
#include <iterator>

using namespace zuvo;
using namespace zuvo::vouchercli;

namespace {

const Command *const kCommands[] = {&kQueueCommand, &kPostCommand};

void usage(std::FILE *stream)
{
    std::fputs("Usage: zuvo-vouchers COMMAND [OPTIONS]   (zuvo-vouchers COMMAND --help for one)\n", stream);
    for (const Command *c : kCommands)
        std::fputs(c->usage, stream);
}

// The match is exact and case-sensitive. An empty name, which main() passes when no argument was
// given, matches no command and gives null like an unknown one.
const Command *find(const QString &name)
{
    for (const Command *c : kCommands)
        if (name == QLatin1String(c->name))
            return c;
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    // Declared outside the block so that the status outlives the QCoreApplication, which is
    // destroyed at the closing brace before the last leave().
    int status = 0;
    {
        QCoreApplication app(argc, argv);
        // Qt derives its default settings and data locations from these two names, so they are set
        // before a command runs.
        QCoreApplication::setOrganizationName(QStringLiteral("Zuvo"));
        QCoreApplication::setApplicationName(QStringLiteral("Zuvo"));
        // Tokens stay in memory: nothing of this run reaches the desktop's keyring.
        CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
        headless::logTo(stdout);
        QStringList args = QCoreApplication::arguments().mid(1);
        // The program name is already dropped, so the first entry is the command and takeFirst()
        // leaves just its options in args. The check comes first because takeFirst() needs a
        // non-empty list.
        const QString name = args.isEmpty() ? QString() : args.takeFirst();
        const Command *command = find(name);
        if (!command) {
            // A request for help prints the usage to stdout with status 0; a missing or unknown
            // command prints it to stderr with status 2.
            if (name != QLatin1String("--help") && name != QLatin1String("-h")) {
                say(stderr, name.isEmpty() ? QStringLiteral("zuvo-vouchers: no command given")
                                           : QStringLiteral("zuvo-vouchers: unknown command ") + name);
                status = 2;
            }
            usage(status ? stderr : stdout);
            // The lines below dereference command, which is null here, so they rely on leave() not
            // returning.
            headless::leave(status);
        }
        // Looked for anywhere among the options and before run(), because the commands' own
        // parsing refuses --help as an unknown argument. "post --file v.json --help" therefore
        // prints the usage and posts nothing.
        if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
            std::fputs(command->usage, stdout);
            headless::leave(0);
        }
        try {
            status = command->run(args);
        } catch (const Refusal &e) {
            // A Refusal's text is shown as it stands, while the text of other exceptions goes
            // through log::redact. Both end with status 1.
            say(stderr, QStringLiteral("zuvo-vouchers %1: %2").arg(name, QString::fromUtf8(e.what())));
            status = 1;
        } catch (const std::exception &e) {
            say(stderr,
                QStringLiteral("zuvo-vouchers %1: %2").arg(name, log::redact(QString::fromUtf8(e.what()))));
            status = 1;
        }
    }
    headless::leave(status);
}
