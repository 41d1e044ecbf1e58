// zuvo-sync: starts a sync of Tally's companies into the cloud as a signed-in user, with the app's
// own services and into Zuvo's own local store, for the local stack where Zuvo has no sync control
// on screen yet. Tokens stay in memory.
#include "config/app_config.h"
#include "config/deployment_settings.h"
#include "headless_sign_in.h"
#include "headless_sync.h"
#include "platform/credential_store.h"
#include "platform/preferences_store.h"
#include "platform/private_files.h"
#include "services/api/account_service.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "services/sync/default_sync_ports.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/tally_service.h"
#include "tally_url_overlay.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <unistd.h>

using namespace zuvo;

namespace {

// The local stack writes the simulator's address here.
constexpr const char *kTallyUrlSetting = settings::kTallyUrl;

const char *const kUsage =
    "Usage: zuvo-sync --email EMAIL --password-file FILE [--workspace ID] [--company NAME] [--incremental]\n"
    "                 [--log-file FILE] [--verbose]\n"
    "Signs in to the user pool named by the deployment settings (ZUVO_SETTINGS), selects the workspace\n"
    "(the only one, or ID), syncs Tally's company list and then every loaded company (or NAME) into\n"
    "the cloud: a full sync, or an incremental one. The password is read from the first line of FILE.\n"
    "Shows one progress bar per company and a summary line each; the sync's trace goes to the log file,\n"
    "and with --verbose to the terminal as well.\n";

// What the command line asked for. An empty string means that the option was not given, and an
// empty workspace or company is passed on as no choice made.
struct Options
{
    QString email;
    QString passwordFile;
    QString workspace;
    QString company;
    QString logFile;
    bool incremental = false;
    bool verbose = false;
};

using headless::Refusal;
using headless::say;

// Returns nothing when help is asked for, as soon as that argument is reached, and throws a
// Refusal for a bad command line. An option given twice keeps its last value.
std::optional<Options> parse(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        // Takes the argument after the option and moves i onto it, so the loop does not then read
        // the value as an option. For --workspace W1, i ends on W1 and the loop goes on with what
        // follows.
        const auto next = [&](QString &into) {
            if (i + 1 >= argc)
                throw Refusal(a + QStringLiteral(" needs a value"));
            into = QString::fromLocal8Bit(argv[++i]);
        };
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            return std::nullopt;
        if (a == QLatin1String("--email"))
            next(o.email);
        else if (a == QLatin1String("--password-file"))
            next(o.passwordFile);
        else if (a == QLatin1String("--workspace"))
            next(o.workspace);
        else if (a == QLatin1String("--company"))
            next(o.company);
        else if (a == QLatin1String("--incremental"))
            o.incremental = true;
        else if (a == QLatin1String("--log-file"))
            next(o.logFile);
        else if (a == QLatin1String("--verbose"))
            o.verbose = true;
        else
            throw Refusal(QStringLiteral("unknown argument ") + a);
    }
    // Checked after the loop, so the options can come in any order and help works without them.
    if (o.email.trimmed().isEmpty() || o.passwordFile.isEmpty())
        throw Refusal(QStringLiteral("--email and --password-file are required"));
    return o;
}

// Asks Tally itself which companies are loaded. The result is never empty, since each such case
// throws, and run() relies on that when it takes the first company.
std::vector<tally::Company> companiesToSync(const QString &wanted)
{
    TallyService tally;
    const QString reply = zuvo::waitFor(tally.getCompanies());
    const std::vector<tally::Company> loaded = TallyXmlParser::parseCompanies(reply);
    if (wanted.isEmpty()) {
        if (loaded.empty())
            throw Refusal(QStringLiteral("Tally has no company loaded"));
        return loaded;
    }
    QStringList names;
    for (const tally::Company &c : loaded) {
        // The name must match exactly, including upper and lower case, and the first match is
        // returned alone.
        if (c.company_name == wanted)
            return {c};
        names << c.company_name;
    }
    throw Refusal(QStringLiteral("Tally has no company named \"") + wanted + QStringLiteral("\" (loaded: ") +
                  names.join(QStringLiteral(", ")) + QStringLiteral(")"));
}

// One company's progress: redrawn in place on a terminal, a line per step in a pipe or file.
class ProgressBar
{
public:
    // Keeps a reference to the sync, which must therefore outlive the bar. Whether stdout is a
    // terminal is asked once and decides the form of all the output.
    ProgressBar(QString company, const SyncService &sync)
        : m_company(std::move(company)), m_sync(sync), m_terminal(::isatty(::fileno(stdout)) == 1)
    {
    }

    void update(double fraction, const QString &step)
    {
        // In a pipe or file a repeated step prints nothing, even when the fraction has moved on; a
        // terminal is redrawn on each call.
        if (!m_terminal && step == m_step)
            return;
        m_step = step;
        // Rounds to the nearest percent: 0.426 gives 43. The clamp keeps a fraction outside 0 to 1
        // from making either part of the bar negative in length.
        const int percent = std::clamp(int(fraction * 100.0 + 0.5), 0, 100);
        constexpr int width = 24;
        // Whole-number division rounds down, so 43 percent of 24 gives 10 filled places and 14
        // dots, and the bar is full only at 100.
        const int filled = percent * width / 100;
        const QString line = m_company + QStringLiteral(" [") + QString(filled, QLatin1Char('#')) +
                             QString(width - filled, QLatin1Char('.')) + QStringLiteral("] ") +
                             QString::number(percent).rightJustified(3) + QStringLiteral("%  ") + step +
                             QStringLiteral(" (") + QString::number(m_sync.writeTotals().written) +
                             QStringLiteral(" rows written)");
        // The carriage return goes back to the start of the line and the escape sequence clears
        // what is left to its right, so a shorter text leaves no remains of a longer one.
        const QByteArray bytes = m_terminal ? "\r" + line.toUtf8() + "\x1b[K" : line.toUtf8() + '\n';
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
        m_drawn = true;
    }

    // Ends the redrawn line so the summary starts on its own.
    void finish()
    {
        // Needed only when a bar was drawn on a terminal, as the lines in a pipe already end in a
        // newline. Clearing the flag makes a second call print nothing.
        if (m_terminal && m_drawn)
            std::fputs("\n", stdout);
        m_drawn = false;
    }

private:
    QString m_company;
    const SyncService &m_sync;
    bool m_terminal;
    bool m_drawn = false;
    QString m_step;
};

// One company's sync and its summary line; false when it failed.
bool syncOne(const tally::Company &company, headless::SyncKind kind, bool verbose)
{
    const QString what =
        kind == headless::SyncKind::full ? QStringLiteral("full sync") : QStringLiteral("incremental sync");
    if (verbose)
        say(stdout, company.company_name + QStringLiteral(": ") + what + QStringLiteral(" started"));
    QElapsedTimer watch;
    watch.start();
    // Each company gets its own service, and the totals in the bar and the summary are read from
    // it. It is declared before the bar, which refers to it, and so is destroyed after it.
    SyncService sync;
    ProgressBar bar(company.company_name, sync);
    SyncProgressCallback progress;
    // With verbose output the trace itself goes to stdout, and a bar redrawn in place would be
    // mixed up with it, so the callback stays empty.
    if (!verbose)
        progress = [&bar](double fraction, const QString &step) { bar.update(fraction, step); };
    try {
        zuvo::waitFor(headless::syncCompanyBooks(sync, company.company_guid, kind, std::move(progress)));
        bar.finish();
    } catch (const std::exception &e) {
        // The bar's line is ended before the message, which would otherwise continue on it. The
        // failure is reported here and returned as false, so the remaining companies still get
        // their turn.
        bar.finish();
        say(stderr, company.company_name + QStringLiteral(": ") + what + QStringLiteral(" failed: ") +
                        log::redact(QString::fromUtf8(e.what())));
        return false;
    }
    say(stdout, company.company_name + QStringLiteral(": ") + what + QStringLiteral(" complete in ") +
                    QString::number(watch.elapsed() / 1000.0, 'f', 1) + QStringLiteral(" s, ") +
                    QString::number(sync.writeTotals().written) +
                    QStringLiteral(" rows written to the cloud"));
    return true;
}

int run(const Options &options)
{
    // The password file and the settings are checked before the first network call, so a local
    // mistake is reported at once.
    const QString password = headless::readPassword(options.passwordFile);
    headless::requireStackSettings();
    // The overlay is put in place before AppConfig::load(), so preferences read from then on go
    // through it. Without a configured address the store is left as it is.
    if (const QString url = DeploymentSettings::value(kTallyUrlSetting); !url.isEmpty())
        PreferencesStore::setInstance(
            std::make_unique<synccli::TallyUrlOverlay>(std::make_unique<SettingsPreferencesStore>(), url));
    zuvo::waitFor(AppConfig::load());

    headless::signIn(options.email, password);
    headless::selectWorkspace(options.workspace);
    installDefaultSyncPorts();
    headless::readSelectedCompanyFromLocalStore();

    // Read before the syncs, because each of them stores its own company as the selected one.
    const std::optional<QString> selectedBefore = zuvo::waitFor(SecureStorage::getSelectedCompanyGuid());
    // A company Tally has not loaded is refused before anything is written.
    const std::vector<tally::Company> companies = companiesToSync(options.company);
    say(stdout, QStringLiteral("Syncing the company list from Tally at ") + AppConfig::tallyUrl());
    {
        // The company list must be synced first: it puts the company rows into the local store,
        // and a company without a row there is refused by syncCompanyBooks().
        SyncService sync;
        zuvo::waitFor(sync.syncCompany());
    }
    const headless::SyncKind kind =
        options.incremental ? headless::SyncKind::incremental : headless::SyncKind::full;
    // Counts the companies that failed. One failure does not stop the loop, but a single one is
    // enough for exit status 1.
    int failed = 0;
    for (const tally::Company &company : companies)
        failed += syncOne(company, kind, options.verbose) ? 0 : 1;
    // Zuvo opens on the company it had selected; the first synced one when it had none.
    if (selectedBefore && !selectedBefore->isEmpty())
        zuvo::waitFor(SecureStorage::saveCompanyGuid(*selectedBefore));
    else
        zuvo::waitFor(SecureStorage::saveCompanyGuid(companies.front().company_guid));
    if (failed)
        say(stderr, QStringLiteral("zuvo-sync: %1 of %2 companies failed").arg(failed).arg(companies.size()));
    if (!options.logFile.isEmpty())
        say(stdout, QStringLiteral("The sync's trace is in ") + options.logFile);
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Declared outside the inner block, so the status is still there after the application object
    // has been destroyed at the end of that block.
    int status = 0;
    {
        QCoreApplication app(argc, argv);
        // Zuvo's names: the same preferences file and local store.
        QCoreApplication::setOrganizationName(QStringLiteral("Zuvo"));
        QCoreApplication::setApplicationName(QStringLiteral("Zuvo"));
        // Called before the log file and the local store are opened, so that it is in force by the
        // time this run creates files.
        PrivateFiles::keepToOwner();
        // Must be in place before signIn() stores the token and the user record.
        CredentialStore::setInstance(std::make_unique<MemoryCredentialStore>());
        try {
            const std::optional<Options> options = parse(argc, argv);
            if (!options) {
                // Help goes to stdout and ends the run with status 0, without signing in or
                // opening a log file.
                std::fputs(kUsage, stdout);
                headless::leave(0);
            }
            // Stays null when no log file is named. The stream is left open because the log sink
            // writes to it until the end, and leave() flushes it.
            std::FILE *trace = nullptr;
            if (!options->logFile.isEmpty()) {
                const int fd = PrivateFiles::openForWriting(options->logFile);
                trace = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
                if (!trace)
                    throw Refusal(QStringLiteral("cannot write the log file ") + options->logFile);
            }
            // Log lines go to the file when there is one, and to stdout as well with --verbose.
            // Without a log file stdout is the only place left, so they go there in either case.
            headless::logTo(trace, options->verbose || !trace ? stdout : nullptr);
            status = run(*options);
        } catch (const Refusal &e) {
            // Refusal is caught before its base type so that its text is printed unchanged.
            // Messages of other exceptions can come from the services and pass through
            // log::redact() first.
            say(stderr, QStringLiteral("zuvo-sync: ") + QString::fromUtf8(e.what()));
            status = 1;
        } catch (const std::exception &e) {
            say(stderr, QStringLiteral("zuvo-sync: ") + log::redact(QString::fromUtf8(e.what())));
            status = 1;
        }
    }
    // Reached after the application object is gone. Leaving through this call flushes the output
    // and skips the destructors of the singletons.
    headless::leave(status);
}
