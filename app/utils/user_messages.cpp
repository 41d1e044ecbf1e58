/*
 * Turns an error into a sentence for the user by looking for known pieces in its lower-cased text.
 * The other friendly() overloads reduce their argument to a text and end in the QString one, which
 * tries cutReplySentence, then the rules table, then a general sentence. The raw error text is not
 * shown, except for the name of a reply that was cut short.
 */
#include "utils/user_messages.h"

#include <QRegularExpression>
#include <array>
#include <initializer_list>

namespace zuvo {

namespace {
// One piece found is enough for a rule to match. Pieces must be lower case, since they are
// compared with lower-cased text.
struct Rule
{
    // The list does not own its pieces; they last because the static table initializes its rules
    // in place.
    std::initializer_list<const char *> pieces;
    const char *sentence;
};

// First match wins, so the order matters: "403 ... apiexception" is a role problem, not a network one,
// unless the backend said the company itself is out of the account's reach or not synced yet.
const std::array<Rule, 12> &rules()
{
    // Pieces match anywhere in the text, so a broad one placed early takes texts meant for the
    // rules below: "tally timed out" gets the Tally sentence, not the time-out one. The size 12
    // has to follow the number of rows: an extra row does not compile, and a missing one leaves an
    // empty rule that matches nothing.
    static const std::array<Rule, 12> table{{
        {{"secure storage"},
         "Zuvo couldn\u2019t open your keyring, where it keeps your sign-in. Unlock the keyring and try "
         "again."},
        {{"at least one workspace"},
         "Keep at least one workspace. Create another workspace before deleting this one."},
        {{"no access to that company"}, "This account has no access to that company."},
        {{"belongs to another workspace"}, "This company belongs to another workspace."},
        // The backend answered: the company's cloud books are missing or still being made.
        {{"no cloud data yet", "cannot be queried yet"},
         "This company\u2019s books are not in the cloud yet. Sync it from Tally, or try again once its "
         "sync has finished."},
        {{"answered with records of"},
         "Tally answered with another company\u2019s books, so nothing was written. Open the company in "
         "Tally and try again."},
        {{"role_restricted", "forbidden", "403"},
         "Your role does not allow this action in the selected account."},
        {{"401", "unauthenticated", "unauthorized", "sign in"},
         "Your session has expired. Please sign in again."},
        {{"no such table", "no such column"},
         "This part of the app still needs the books downloaded to this device. Open it from a device that "
         "has synced this company."},
        {{"tally"}, "Couldn\u2019t reach Tally. Make sure Tally is open and try again."},
        {{"timeout", "timed out"}, "This is taking longer than usual. Please try again in a moment."},
        {{"socket", "connection", "host lookup", "network", "handshake", "postgres", "aurora", "tls",
          "apiexception", "server", "500", "502", "503"},
         "Couldn\u2019t reach the server. Please check your connection and try again."},
    }};
    return table;
}

// A reply Tally cut short is no trouble reaching Tally: it names the reply, and nothing of it was kept.
QString cutReplySentence(const QString &lower)
{
    // The shortest run before " reply" is the name, already lower-cased: "malformed tally xml in
    // the ledger reply" gives "Tally’s ledger reply stopped short".
    static const QRegularExpression named(QStringLiteral("malformed tally xml in the (.+?) reply"));
    if (const QRegularExpressionMatch m = named.match(lower); m.hasMatch())
        return QStringLiteral("Tally\u2019s %1 reply stopped short, so nothing of it was saved. Please sync "
                              "again.")
            .arg(m.captured(1));
    // These texts carry no reply name to capture, so the sentence names the voucher reply itself.
    if (lower.contains(QLatin1String("voucher list ended")) || lower.contains(QLatin1String("tally listed")))
        return QStringLiteral("Tally\u2019s voucher reply stopped short, so nothing of it was saved. Please "
                              "sync again.");
    return {};
}

QString sentenceFor(const QString &lower)
{
    // Has to run before the rules: a cut-reply text contains "tally" and would otherwise be
    // reported as trouble reaching Tally.
    if (QString cut = cutReplySentence(lower); !cut.isEmpty())
        return cut;
    for (const Rule &rule : rules())
        for (const char *piece : rule.pieces)
            if (lower.contains(QLatin1String(piece)))
                return QString::fromUtf8(rule.sentence);
    // Empty tells friendly() to use its general wording.
    return {};
}
} // namespace

QString UserMessages::friendly(const QString &errorText, const QString &whileDoing)
{
    const QString sentence = sentenceFor(errorText.toLower());
    if (whileDoing.isEmpty())
        return sentence.isEmpty() ? QStringLiteral("Something went wrong. Please try again.") : sentence;
    // With "load accounts", an unknown error gives "Couldn’t load accounts. Please try again."; a
    // known one puts its own sentence after the first full stop.
    return QStringLiteral("Couldn\u2019t ") + whileDoing + QStringLiteral(". ") +
           (sentence.isEmpty() ? QStringLiteral("Please try again.") : sentence);
}

QString UserMessages::friendly(const std::exception &error, const QString &whileDoing)
{
    return friendly(QString::fromUtf8(error.what()), whileDoing);
}

QString UserMessages::friendly(std::exception_ptr error, const QString &whileDoing)
{
    return friendly(errorText(error), whileDoing);
}

QString UserMessages::friendly(std::nullptr_t, const QString &whileDoing)
{
    // Chosen for a literal nullptr ahead of the pointer overload; the empty text matches no rule,
    // so the general wording results.
    return friendly(QString(), whileDoing);
}

QString UserMessages::friendly(const char *errorText, const QString &whileDoing)
{
    return friendly(QString::fromUtf8(errorText), whileDoing);
}

QString UserMessages::errorText(std::exception_ptr error)
{
    // Checked first because rethrowing a null exception_ptr is undefined.
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return {}; // not a standard exception: there is no text to give
    }
}

} // namespace zuvo
