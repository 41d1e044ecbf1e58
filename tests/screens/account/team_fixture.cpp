#include "team_fixture.h"

#include "database/database_helper.h"
#include "platform/app_brightness.h"
#include "platform/preferences_store.h"
#include "services/api/account_service.h"
#include "services/api/session_port.h"
#include "support/test_env.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QUuid>
#include <libpq-fe.h>

namespace zuvo::test {

namespace {

// One connection for the whole suite, opened in SetUpTestSuite() and closed in
// TearDownTestSuite(). It stays null when no database is configured.
PGconn *g_teamDb = nullptr;

// Runs one statement and returns its rows as an array of objects keyed by column name. A failing
// statement is recorded as a test failure and yields an empty array, so callers see the same as
// for no rows.
Json teamSql(const QString &sql, const std::vector<QString> &params)
{
    // Owns the UTF-8 text that the pointers in values refer to, so it has to live until
    // PQexecParams() has returned.
    std::vector<QByteArray> bytes;
    std::vector<const char *> values;
    for (const QString &p : params)
        bytes.push_back(p.toUtf8());
    for (const QByteArray &b : bytes)
        values.push_back(b.constData());
    // The final 0 asks for results in text form, so every value that is not null arrives as a
    // string, whatever its column type.
    PGresult *r = PQexecParams(g_teamDb, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(),
                               nullptr, nullptr, 0);
    Json rows = Json::array();
    const auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        ADD_FAILURE() << PQresultErrorMessage(r) << " in " << sql.toStdString();
    for (int i = 0; i < PQntuples(r); ++i) {
        Json row = Json::object();
        // SQL NULL becomes a JSON null, which keeps it apart from an empty string. Values are
        // copied out here because PQclear() frees the result's memory.
        for (int c = 0; c < PQnfields(r); ++c)
            row[PQfname(r, c)] =
                PQgetisnull(r, i, c) ? Json(nullptr) : Json(std::string(PQgetvalue(r, i, c)));
        rows.push_back(std::move(row));
    }
    PQclear(r);
    return rows;
}

// Searches depth first and returns the first visible match. A hidden item with the right name is
// passed over, but its children are still searched. Names that repeat in each row, such as
// "removeButton", need the row as the starting item.
QObject *walkFor(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name && item->isVisible())
        return item;
    for (QQuickItem *child : item->childItems())
        if (QObject *found = walkFor(child, name))
            return found;
    return nullptr;
}

} // namespace

void TeamScreenTest::SetUpTestSuite()
{
    // The reason is only noted here; SetUp() turns it into a skip for each test. Returning early
    // leaves the connection, the minter and both servers unset.
    if (pgDsn().isEmpty()) {
        skipReason = QStringLiteral("no test database (ZUVO_TEST_PG_DSN)");
        return;
    }
    g_teamDb = PQconnectdb(pgDsn().toUtf8().constData());
    PQsetNoticeProcessor(
        g_teamDb, [](void *, const char *) {}, nullptr);
    minter = std::make_unique<TokenMinter>();
    jwks = std::make_unique<ScriptedHttpServer>();
    jwks->reply({200, minter->jwks()});
    backend = std::make_unique<BackendProcess>(
        BackendProcess::Trust{jwks->origin() + QStringLiteral("/.well-known/jwks.json"),
                              QString::fromLatin1(TokenMinter::kIssuer),
                              QString::fromLatin1(TokenMinter::kClientId)},
        true);
    if (!backend->running())
        skipReason = QStringLiteral("the backend stand-in did not start");
}

void TeamScreenTest::TearDownTestSuite()
{
    backend.reset();
    jwks.reset();
    minter.reset();
    if (g_teamDb)
        PQfinish(g_teamDb);
    g_teamDb = nullptr;
}

void TeamScreenTest::SetUp()
{
    if (!skipReason.isEmpty())
        GTEST_SKIP() << skipReason.toStdString();
    AppBrightness::set(AppBrightness::Light);
    SessionPort::reset();
    backend->useForApp();
    snacks = std::make_unique<SnackRecorder>();
    // Twelve hex digits that go into each address made by email(). Rows are not deleted after a
    // test, so this is what keeps one test's members and logged calls apart from another's.
    suffix = QUuid::createUuid().toString(QUuid::Id128).left(12);
}

void TeamScreenTest::TearDown()
{
    // Loading an empty item replaces the screen first, while the recorder, session and database it
    // may still use exist.
    h.load("import QtQuick\nItem {}");
    snacks.reset();
    // TearDown() also runs after a skipped SetUp(), when no account was ever selected.
    if (skipReason.isEmpty())
        zuvo::waitFor(AccountService::instance().clearSelectedAccount());
    SessionPort::reset();
    zuvo::waitFor(DatabaseHelper::instance().closeDatabase());
}

QString TeamScreenTest::email(const char *local) const
{
    return QStringLiteral("%1-%2@firm.example").arg(QLatin1String(local), suffix);
}

// Adds the account and the owner's membership together, so a new workspace starts with one owner.
// The random id is what the other helpers take as the account.
QString TeamScreenTest::workspace(const QString &name, const QString &ownerEmail)
{
    const QString id = QStringLiteral("ws-") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    teamSql(QStringLiteral(
                "INSERT INTO user_data.accounts (account_id, account_name, owner_email) VALUES ($1, $2, $3)"),
            {id, name, ownerEmail});
    member(id, ownerEmail, QStringLiteral("owner"));
    return id;
}

void TeamScreenTest::member(const QString &account, const QString &email, const QString &role,
                            const QString &status, const QString &permissions, const QString &inviteStatus)
{
    teamSql(QStringLiteral(
                "INSERT INTO user_data.account_members (account_id, user_email, role, status, permissions, "
                "invitation_email_status) VALUES ($1, $2, $3, $4, $5, $6)"),
            {account, email, role, status, permissions, inviteStatus});
}

void TeamScreenTest::exec(const QString &sql, const std::vector<QString> &params)
{
    teamSql(sql, params);
}

Json TeamScreenTest::row(const QString &account, const QString &email)
{
    const Json rows =
        teamSql(QStringLiteral("SELECT role, status, permissions FROM user_data.account_members WHERE "
                               "account_id = $1 AND user_email = $2"),
                {account, email});
    // A missing row comes back as JSON null, which is how the tests tell that a member is gone.
    return rows.empty() ? Json(nullptr) : rows.front();
}

QString TeamScreenTest::accountName(const QString &account)
{
    const Json rows = teamSql(
        QStringLiteral("SELECT account_name FROM user_data.accounts WHERE account_id = $1"), {account});
    return rows.empty() ? QString() : QString::fromStdString(rows.front()["account_name"].get<std::string>());
}

void TeamScreenTest::signInAs(const QString &email, const QString &account)
{
    PreferencesStore::instance().setValue(QStringLiteral("user_data"),
                                          QStringLiteral("{\"email\":\"%1\"}").arg(email));
    const QString token = minter->token(email);
    SessionPort::instance().freshAccessToken = [token]() -> QCoro::Task<std::optional<QString>> {
        co_return token;
    };
    if (account.isEmpty())
        return;
    // The id has to be stored before the accounts are loaded, since the load is what turns it into
    // the selected account checked below.
    PreferencesStore::instance().setValue(QStringLiteral("selected_account_id"), account);
    zuvo::waitFor(AccountService::instance().loadAccounts());
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(AccountService::instance().selectedAccount()) << "not a member of " << account.toStdString();
}

int TeamScreenTest::served(const QString &method)
{
    // A call of its own, after everything the screen sent, marks how far the log must be read.
    const QString sentinel = QStringLiteral("sentinel-") +
                             QUuid::createUuid().toString(QUuid::Id128).left(8) +
                             QStringLiteral("@firm.example");
    const QString token = minter->token(sentinel);
    // The marker call needs another identity, so the user's token source is set aside and put back
    // below. The catch makes sure that also happens when the call fails.
    const auto saved = SessionPort::instance().freshAccessToken;
    SessionPort::instance().freshAccessToken = [token]() -> QCoro::Task<std::optional<QString>> {
        co_return token;
    };
    try {
        zuvo::waitFor(AccountService::instance().listInvitations());
    } catch (const std::exception &e) {
        ADD_FAILURE() << "the sentinel call failed: " << e.what();
    }
    SessionPort::instance().freshAccessToken = saved;
    QStringList calls;
    until(
        [&] {
            calls = backend->servedCalls();
            return !calls.filter(sentinel).isEmpty();
        },
        "the stand-in's log");
    // The spaces on both sides make the name match as a whole word, not as part of a longer method
    // name.
    const QString needle = QLatin1Char(' ') + method + QLatin1Char(' ');
    int n = 0;
    for (const QString &call : calls)
        n += call.contains(needle) && call.contains(suffix) && !call.startsWith(QStringLiteral("sentinel-"));
    return n;
}

QQuickItem *TeamScreenTest::open(const QByteArray &qml, const QVariantMap &properties)
{
    QQuickItem *root =
        h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n" + qml, properties);
    if (root) {
        // Window and root get the same fixed size, so the layout does not depend on the platform's
        // default.
        root->window()->resize(1100, 1400);
        root->setSize(QSizeF(1100, 1400));
    }
    return root;
}

QQuickItem *TeamScreenTest::find(const QString &objectName, QQuickItem *within) const
{
    // Starts at the window's content item and not at the loaded root, because an open dialog's
    // contents lie in the window's overlay, outside the root.
    QQuickItem *from = within ? within : h.root()->window()->contentItem();
    return qobject_cast<QQuickItem *>(walkFor(from, objectName));
}

bool TeamScreenTest::shows(const QString &objectName, QQuickItem *within) const
{
    if (find(objectName, within))
        return true;
    // A dialog is a popup, not an item of the tree: it shows while visible.
    QObject *from = within ? within : h.root();
    QObject *popup = from->findChild<QObject *>(objectName);
    // An item found here is one that find() has already rejected as hidden, so only objects that
    // are not items count.
    return popup && !qobject_cast<QQuickItem *>(popup) && popup->property("visible").toBool();
}

void TeamScreenTest::press(const QString &objectName, QQuickItem *within)
{
    QQuickItem *button = find(objectName, within);
    ASSERT_NE(button, nullptr) << objectName.toStdString() << " is not shown";
    // The signal is invoked directly, without a mouse event, and would reach the handler of a
    // disabled button too. That is why being enabled is checked first.
    ASSERT_TRUE(button->isEnabled()) << objectName.toStdString() << " is disabled";
    QMetaObject::invokeMethod(button, "clicked");
}

void TeamScreenTest::until(const std::function<bool()> &done, const char *what)
{
    // Running out of time adds a failure but does not stop the test, so the statements after a
    // wait still run.
    if (!waitUntil(done, std::chrono::seconds(30)))
        ADD_FAILURE() << "timed out waiting for " << what;
}

} // namespace zuvo::test
