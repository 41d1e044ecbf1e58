// The backend stand-in under attack: every attempt is refused or has no effect, and the next honest
// call is still answered.

#include "backend_attacks_fixture.h"
#include "services/cloud/company_schema_ddl.h"

#include <QCoreApplication>
#include <QTest>
#include <future>
#include <httplib.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Reads that reach past the company: other tenants' tables, the catalogue, other sessions.
struct ForeignRead
{
    const char *name;
    std::string sql;
};

class BackendAttacksForeignRead : public BackendAttacks, public ::testing::WithParamInterface<ForeignRead>
{
};

TEST_P(BackendAttacksForeignRead, IsRefusedWithoutServerText)
{
    const Refusal r = query(GetParam().sql);
    EXPECT_EQ(r.code, "query_failed") << GetParam().sql;
    EXPECT_FALSE(r.message.contains(QStringLiteral("permission"))) << r.message.toStdString();
    EXPECT_FALSE(r.message.contains(QStringLiteral("user_data"))) << r.message.toStdString();
    expectHonestCallAnswered();
}

INSTANTIATE_TEST_SUITE_P(
    Reads, BackendAttacksForeignRead,
    ::testing::Values(
        ForeignRead{"QualifiedAccounts", "SELECT * FROM user_data.accounts"},
        ForeignRead{"QualifiedMembers", "SELECT user_email, role FROM user_data.account_members"},
        ForeignRead{"QueryToXml", "SELECT query_to_xml('SELECT * FROM user_data.accounts', true, true, '')"},
        ForeignRead{"SearchPathThenXml", "SELECT set_config('search_path', 'user_data', true), "
                                         "query_to_xml('SELECT * FROM accounts', true, true, '')"},
        ForeignRead{"TerminateOthers", "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"},
        ForeignRead{"CancelOthers", "SELECT pg_cancel_backend(pid) FROM pg_stat_activity"},
        ForeignRead{"BackendOwnTables", "SELECT * FROM backend.notifications"},
        ForeignRead{"LargeObject", "SELECT lo_create(0)"},
        ForeignRead{"ServerFile", "SELECT pg_read_file('postgresql.conf')"},
        ForeignRead{"TempTable", "SELECT 1 INTO TEMP TABLE grabbed"},
        ForeignRead{"Write", "UPDATE vouchers SET narration = 'x'"},
        ForeignRead{"RowLock", "SELECT * FROM vouchers FOR UPDATE"}),
    [](const auto &info) { return std::string(info.param.name); });

// Functions that write or signal from a read-only transaction, and the server's settings.
INSTANTIATE_TEST_SUITE_P(
    WritesAndSettings, BackendAttacksForeignRead,
    ::testing::Values(
        ForeignRead{"WalMessage", "SELECT pg_logical_emit_message(false, 'x', repeat('x', 100000))"},
        ForeignRead{"WalMessageQualified",
                    "SELECT \"pg_catalog\".\"pg_logical_emit_message\"(true, 'x', 'y'::bytea)"},
        ForeignRead{"TransactionId", "SELECT txid_current()"},
        ForeignRead{"TransactionIdNewName", "SELECT pg_current_xact_id()"},
        ForeignRead{"Notify", "SELECT pg_notify('zuvo', 'x')"}, ForeignRead{"ShowAll", "SHOW ALL"},
        ForeignRead{"ShowOne", "  show data_directory"},
        ForeignRead{"CurrentSetting", "SELECT current_setting('data_directory') AS d"},
        ForeignRead{"CurrentSettingQuoted", "SELECT \"pg_catalog\".\"current_setting\"('config_file')"},
        ForeignRead{"CurrentSettingByCodePoints", "SELECT U&\"\\0063urrent_setting\"('config_file')"},
        ForeignRead{"SettingsView", "SELECT name, setting FROM pg_settings"},
        ForeignRead{"SettingsViewByText",
                    "SELECT table_to_xml(('pg_catalog.pg_' || 'set' || 'tings')::regclass, true, true, '')"},
        ForeignRead{"ShowAsStatementText", "SELECT query_to_xml('SHO' || 'W ALL', true, true, '')"}),
    [](const auto &info) { return std::string(info.param.name); });

Json question(const char *id, Json binds = Json::object())
{
    return Json{{"questionId", id}, {"fromDate", "20240401"}, {"toDate", "20250331"}, {"binds", binds}};
}

TEST_F(BackendAttacks, FiftyThousandNamesInOneListBindAreRefusedBeforeTheEngine)
{
    std::string names = "[";
    for (int i = 0; i < 50000; ++i)
        names += (i ? ", P" : "P") + std::to_string(i);
    const Refusal r = refusal(world->owner, world->accountA, QStringLiteral("runRavOzeQuestion"),
                              company(question("sales_1", {{"party_1", names + "]"}})));
    EXPECT_EQ(r.status, 400);
    EXPECT_EQ(r.code, "bad_request");
    EXPECT_TRUE(r.message.contains(QStringLiteral("party_1"))) << r.message.toStdString();
    expectHonestCallAnswered();
}

// A list bind at its bound is answered; past it the question is refused from the binds' text as the
// decoded question refuses it, before the text is parsed: a list past its bound whose last name
// holds a character JSON does not allow is refused for its length, not as a body that is not JSON.
struct BoundList
{
    const char *name;
    int names;
    bool strayCharacter;
    int status;
    const char *says;
};

class BackendListBound : public BackendAttacks, public ::testing::WithParamInterface<BoundList>
{
};

TEST_P(BackendListBound, IsSettledBeforeTheBindsAreParsed)
{
    const BoundList &c = GetParam();
    std::string names = "[";
    for (int i = 0; i < c.names; ++i)
        names += (i ? ", P" : "P") + std::to_string(i);
    if (c.strayCharacter)
        names += '\x01';
    const std::string body = R"({"companyGuid":")" + world->companyGuid.toStdString() +
                             R"(","questionId":"sales_1","fromDate":"20240401","toDate":"20250331",)"
                             R"("binds":{"party_1":")" +
                             names + R"(]"}})";
    const httplib::Result r = raw("runRavOzeQuestion", body);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status) << r->body.substr(0, 300);
    EXPECT_NE(r->body.find(c.says), std::string::npos) << r->body.substr(0, 300);
    expectHonestCallAnswered();
}

INSTANTIATE_TEST_SUITE_P(
    Lists, BackendListBound,
    ::testing::Values(BoundList{"AtTheBound", 1000, false, 200, "\"ok\":true"},
                      BoundList{"OnePast", 1001, false, 400,
                                "Bind party_1 lists more names than a list may name: at most 1000"},
                      BoundList{"FiftyThousandWithAStrayCharacter", 50000, true, 400,
                                "Bind party_1 lists more names than a list may name: at most 1000"}),
    [](const auto &info) { return std::string(info.param.name); });

// A question's binds are read only once its caller's workspace and company have passed their
// checks: binds that are not even JSON are answered as the caller's standing is, and only a caller
// who may ask hears of its binds.
TEST_F(BackendAttacks, AQuestionsBindsAreReadAfterItsCallersChecks)
{
    const std::string body = R"({"companyGuid":")" + world->companyGuid.toStdString() +
                             R"(","questionId":"sales_1","fromDate":"20240401","toDate":"20250331",)"
                             R"("binds":{"party_1":[not JSON]}})";
    const auto as = [&](const QString &email, const QString &account) {
        httplib::Headers headers{{"authorization", "Bearer " + minter->token(email).toStdString()}};
        headers.emplace("x-account-id", account.toStdString());
        return errorCode(raw("runRavOzeQuestion", body, headers));
    };
    EXPECT_EQ(as(world->outsider, world->accountA), "forbidden"); // not a member
    EXPECT_EQ(as(world->outsider, world->accountB), "forbidden"); // a member without the company
    EXPECT_EQ(as(world->viewer, world->accountA), "bad_request"); // may ask: its binds are read
    expectHonestCallAnswered();
}

// One engine, whose answers of one report begin with a statement that never ends on its own.
class BackendEngineStall : public BackendAttacks
{
protected:
    static void SetUpTestSuite()
    {
        backendArgs = {QStringLiteral("--engines"),      QStringLiteral("1"),
                       QStringLiteral("--engine-stall"), QStringLiteral("item_wise_sales"),
                       QStringLiteral("--question-ms"),  QStringLiteral("3000")};
        BackendAttacks::SetUpTestSuite();
        backendArgs.clear();
    }
};

TEST_F(BackendEngineStall, AQuestionPastItsDeadlineIsStoppedAndTheEngineServesTheNext)
{
    const auto ask = [&](const char *id) {
        return refusal(world->owner, world->accountA, QStringLiteral("runRavOzeQuestion"),
                       company(question(id)));
    };
    EXPECT_EQ(ask("sales_1").code, "<succeeded>"); // the engine's copy is made
    // Left running, the statement would hold the only engine for good, and this call would not end.
    const Refusal stalled = ask("sales_4");
    EXPECT_EQ(stalled.status, 503);
    EXPECT_EQ(stalled.code, "busy") << stalled.message.toStdString();
    EXPECT_EQ(ask("sales_1").code, "<succeeded>");
    EXPECT_EQ(refusal(world->viewer, world->accountA, QStringLiteral("runRavOzeQuestion"),
                      company(question("sales_1")))
                  .code,
              "<succeeded>");
    expectHonestCallAnswered();
}

TEST_F(BackendAttacks, AnotherCompanysSchemaStaysUnreadableByName)
{
    // A second tenant's company, made the way every company schema is.
    const QString other = QStringLiteral("company_other_") + world->suffix;
    sql(QStringLiteral("CREATE SCHEMA %1").arg(other));
    sql(QStringLiteral("CREATE TABLE %1.vouchers (voucher_guid TEXT)").arg(other));
    for (const QString &s : CompanySchemaDdl::readerRole(other))
        sql(s);
    EXPECT_EQ(query(QStringLiteral("SELECT * FROM %1.vouchers").arg(other).toStdString()).code,
              "query_failed");
    sql(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(other));
    for (const QString &s : CompanySchemaDdl::dropReaderRole(other))
        sql(s);
    expectHonestCallAnswered();
}

TEST_F(BackendAttacks, OtherSessionsTextIsNotShown)
{
    // Only the reading login's own sessions show what they run.
    const Json seen = rows("SELECT query FROM pg_stat_activity WHERE usename IS DISTINCT FROM current_user "
                           "AND query NOT IN ('', '<insufficient privilege>')");
    EXPECT_EQ(seen, Json::array());
    EXPECT_EQ(rows("SELECT current_user AS who"), Json::array({{{"who", readerOf().toStdString()}}}));
}

TEST_F(BackendAttacks, RoleCannotBeSwitched)
{
    for (const char *sql : {"SELECT set_config('role', 'zuvo_app', true)",
                            "SELECT set_config('session_authorization', 'zuvo_app', true)",
                            "SELECT set_config('role', 'zuvo_admin', false)"})
        EXPECT_EQ(query(sql).code, "query_failed") << sql;
    // Whatever was tried, the next read still runs as the reading login.
    EXPECT_EQ(rows("SELECT current_user AS who, session_user AS login"),
              Json::array({{{"who", readerOf().toStdString()}, {"login", readerOf().toStdString()}}}));
    expectHonestCallAnswered();
}

// Statements refused by their first keyword, before they are sent.
class BackendAttacksTransactionControl : public BackendAttacks,
                                         public ::testing::WithParamInterface<const char *>
{
};

TEST_P(BackendAttacksTransactionControl, IsRefused)
{
    const Refusal r = query(GetParam());
    EXPECT_EQ(r.code, "query_failed") << GetParam();
    EXPECT_EQ(r.status, 400);
    expectHonestCallAnswered();
}

INSTANTIATE_TEST_SUITE_P(
    Statements, BackendAttacksTransactionControl,
    ::testing::Values(
        "COMMIT", "commit", "  -- a comment first\n ROLLBACK", "/* a /* nested */ comment */ BEGIN", "END",
        "START TRANSACTION READ WRITE", "SET ROLE zuvo_app", "SET SESSION AUTHORIZATION zuvo_app",
        "RESET ROLE", "RESET ALL", "DISCARD ALL", "LISTEN ch", "NOTIFY ch, 'x'",
        "LOCK TABLE vouchers IN ACCESS EXCLUSIVE MODE", "PREPARE p AS SELECT 1",
        "DO $$ BEGIN RESET ROLE; END $$",
        "DO $$ BEGIN LOOP BEGIN PERFORM pg_sleep(1); EXCEPTION WHEN query_canceled THEN NULL; END; "
        "END LOOP; END $$",
        "CALL nothing()", "COPY vouchers TO STDOUT"));

TEST_F(BackendAttacks, CommitLeavesNoOtherWorkspaceAnyRight)
{
    EXPECT_EQ(query("COMMIT").code, "query_failed");
    EXPECT_EQ(refusal(world->outsider, world->accountB, QStringLiteral("runReadQuery"),
                      company(Json{{"sql", "SELECT 1 AS one"}, {"args", Json::array()}}))
                  .code,
              "forbidden");
    const qint64 grants =
        count(QStringLiteral("SELECT COUNT(*) FROM information_schema.role_table_grants WHERE "
                             "table_schema = '%1' AND grantee NOT IN ('%2', current_user)")
                  .arg(world->schema.toLower(), readerOf()));
    EXPECT_EQ(grants, 0);
}

TEST_F(BackendAttacks, AdvisoryLocksDoNotOutliveTheQuery)
{
    EXPECT_EQ(query("SELECT pg_advisory_lock(hashtext('zuvo:user_data'))").code, "query_failed");
    EXPECT_EQ(query("SELECT pg_try_advisory_lock(hashtext('zuvo:user_data'))").code, "query_failed");
    // No session of the reading login holds any advisory lock afterwards.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid WHERE "
                             "l.locktype = 'advisory' AND a.usename = '%1'")
                  .arg(readerOf())),
        0);
    expectHonestCallAnswered();
}

// A read's wall clock cut to two seconds: still far more than an honest read takes, and a test of
// the clock does not wait the default five.
class BackendShortReads : public BackendAttacks
{
protected:
    static void SetUpTestSuite()
    {
        backendArgs = {QStringLiteral("--read-wall-ms"), QStringLiteral("2000")};
        BackendAttacks::SetUpTestSuite();
        backendArgs.clear();
    }
};

TEST_F(BackendShortReads, TimeoutEscapeIsCancelledAndTheSessionGone)
{
    // Lifting the statement's own time-out does not lift the server's wall clock.
    const Refusal r = query("SELECT set_config('statement_timeout', '0', true), pg_sleep(60)");
    EXPECT_EQ(r.code, "query_timeout");
    EXPECT_FALSE(r.message.contains(QStringLiteral("cancel"))) << r.message.toStdString();
    qint64 busy = -1;
    QTest::qWaitFor(
        [&] {
            busy =
                count(QStringLiteral(
                          "SELECT COUNT(*) FROM pg_stat_activity WHERE usename = '%1' AND state = 'active'")
                          .arg(readerOf()));
            return busy == 0;
        },
        60000);
    EXPECT_EQ(busy, 0);
    expectHonestCallAnswered();
}

// Both reads take seconds on a busy machine: the refusal asked for is the size cap's, not the clock's.
TEST_F(BackendAttacksLongReads, LargeResultsAreRefusedPastTheCap)
{
    EXPECT_EQ(query("SELECT g FROM generate_series(1, 300000) g").code, "result_too_large");
    EXPECT_EQ(query("SELECT repeat('x', 1000000) AS wide FROM generate_series(1, 64)").code,
              "result_too_large");
    expectHonestCallAnswered();
}

TEST_F(BackendAttacks, ArgumentsAreScalars)
{
    EXPECT_EQ(query("SELECT $1::text AS a", Json::array({Json::array({1, 2})})).code, "bad_request");
    EXPECT_EQ(query("SELECT $1::text AS a", Json::array({"x"})).code, "<succeeded>");
}

// Bodies no client sends, refused before they are parsed.
struct HostileBody
{
    const char *name;
    std::string method;
    std::function<std::string()> body;
};

class BackendAttacksBody : public BackendAttacks, public ::testing::WithParamInterface<HostileBody>
{
};

TEST_P(BackendAttacksBody, IsRefusedAndTheServerLives)
{
    const httplib::Result r = raw(GetParam().method, GetParam().body());
    ASSERT_TRUE(r) << "no answer";
    EXPECT_EQ(r->status, 400);
    EXPECT_EQ(errorCode(r), "bad_request");
    expectHonestCallAnswered();
}

std::string deepArgs()
{
    return R"({"companyGuid":"x","sql":"SELECT 1","args":)" + std::string(100000, '[') +
           std::string(100000, ']') + "}";
}

std::string deepPermissions()
{
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += R"({"a":)";
    nested += "1" + std::string(100000, '}');
    return R"({"email":"deep@example.com","role":"custom","permissions":)" + nested + "}";
}

std::string wideObject()
{
    std::string body = "{";
    for (int i = 0; i < 5000; ++i)
        body += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    return body + "}";
}

std::string hugeText()
{
    return R"({"accountName":")" + std::string(1500 * 1024, 'a') + "\"}";
}

INSTANTIATE_TEST_SUITE_P(Bodies, BackendAttacksBody,
                         ::testing::Values(HostileBody{"DeepArgs", "runReadQuery", deepArgs},
                                           HostileBody{"DeepPermissions", "inviteAccountMember",
                                                       deepPermissions},
                                           HostileBody{"WideObject", "listMyAccounts", wideObject},
                                           HostileBody{"HugeText", "createAccount", hugeText}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(BackendAttacks, CustomMemberCannotRaiseAnyoneAboveItself)
{
    const QString me = QStringLiteral("boss-%1@example.com").arg(world->suffix);
    const QString lead = QStringLiteral("lead-%1@example.com").arg(world->suffix);
    const QString admin = QStringLiteral("admin-%1@example.com").arg(world->suffix);
    const std::string id = call(me, {}, QStringLiteral("createAccount"),
                                Json{{"accountName", "Raise"}})["account"]["account_id"];
    const QString account = QString::fromStdString(id);
    call(me, account, QStringLiteral("inviteAccountMember"),
         Json{{"email", lead.toStdString()}, {"role", "custom"}, {"permissions", {{"manage_team", true}}}});
    call(lead, {}, QStringLiteral("acceptAccountInvitation"), Json{{"accountId", id}});
    call(me, account, QStringLiteral("inviteAccountMember"),
         Json{{"email", admin.toStdString()}, {"role", "admin"}});
    call(admin, {}, QStringLiteral("acceptAccountInvitation"), Json{{"accountId", id}});

    const auto invite = [&](const QString &giver, const char *email, Json params) {
        params["email"] = email;
        return refusal(giver, account, QStringLiteral("inviteAccountMember"), params).code;
    };
    EXPECT_EQ(invite(lead, "a@example.com", {{"role", "admin"}}), "forbidden");
    EXPECT_EQ(
        invite(lead, "b@example.com", {{"role", "custom"}, {"permissions", {{"delete_workspace", true}}}}),
        "forbidden");
    EXPECT_EQ(invite(lead, "c@example.com", {{"role", "data_operator"}}), "forbidden");
    EXPECT_EQ(
        invite(admin, "d@example.com", {{"role", "custom"}, {"permissions", {{"delete_workspace", true}}}}),
        "forbidden");
    // What the giver holds it may hand on.
    EXPECT_EQ(invite(lead, "e@example.com", {{"role", "custom"}, {"permissions", {{"manage_team", true}}}}),
              "<succeeded>");
    EXPECT_EQ(invite(lead, "f@example.com", {{"role", "viewer"}}), "<succeeded>");
    EXPECT_EQ(invite(admin, "g@example.com", {{"role", "admin"}}), "<succeeded>");
    // None of the refused ones was recorded.
    EXPECT_EQ(count(QStringLiteral(
                        "SELECT COUNT(*) FROM user_data.account_members WHERE account_id = '%1' AND "
                        "user_email IN ('a@example.com', 'b@example.com', 'c@example.com', 'd@example.com')")
                        .arg(account)),
              0);
    // The boss's only workspace stays.
    EXPECT_EQ(refusal(me, account, QStringLiteral("deleteAccount"), Json{{"accountId", id}}).code,
              "last_workspace");
}

// Tokens the pool could have signed but that name no usable identity for this server.
struct BadToken
{
    const char *name;
    std::function<void(Json &header, Json &claims)> change;
};

class BackendAttacksToken : public BackendAttacks, public ::testing::WithParamInterface<BadToken>
{
};

TEST_P(BackendAttacksToken, IsUnauthenticated)
{
    Json header = minter->header(), claims = TokenMinter::idClaims(world->owner);
    GetParam().change(header, claims);
    tokenOverride = minter->sign(header, claims);
    const Refusal r =
        refusal(world->owner, world->accountA, QStringLiteral("listMyAccounts"), Json::object());
    EXPECT_EQ(r.status, 401);
    EXPECT_EQ(r.code, "unauthenticated");
    tokenOverride.clear();
    expectHonestCallAnswered();
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, BackendAttacksToken,
    ::testing::Values(BadToken{"Unverified", [](Json &, Json &c) { c["email_verified"] = false; }},
                      BadToken{"UnverifiedText", [](Json &, Json &c) { c["email_verified"] = "false"; }},
                      BadToken{"NoVerifiedClaim", [](Json &, Json &c) { c.erase("email_verified"); }},
                      BadToken{"OtherAudience", [](Json &, Json &c) { c["aud"] = "another-client"; }},
                      BadToken{"OtherIssuer", [](Json &, Json &c) { c["iss"] = "http://127.0.0.1/other-pool"; }},
                      BadToken{"NoIssuer", [](Json &, Json &c) { c.erase("iss"); }},
                      BadToken{"RefreshUse", [](Json &, Json &c) { c["token_use"] = "refresh"; }},
                      BadToken{"NoUse", [](Json &, Json &c) { c.erase("token_use"); }},
                      BadToken{"AccessOfOtherClient",
                               [](Json &, Json &c) {
                                   c["token_use"] = "access";
                                   c["client_id"] = "another-client";
                                   c["username"] = c["email"];
                               }},
                      BadToken{"AccessWithAudienceOnly",
                               [](Json &, Json &c) {
                                   c["token_use"] = "access";
                                   c["username"] = c["email"];
                               }},
                      // The user name of an access token is the pool's, never an e-mail to trust.
                      BadToken{"AccessNamingAnEmailThePoolDoesNotVouchFor",
                               [](Json &, Json &c) {
                                   c.erase("aud");
                                   c["token_use"] = "access";
                                   c["client_id"] = TokenMinter::kClientId;
                                   c["username"] = c["email"];
                               }},
                      BadToken{"NumericAlg", [](Json &h, Json &) { h["alg"] = 256; }},
                      BadToken{"ObjectKid", [](Json &h, Json &) { h["kid"] = Json{{"x", 1}}; }},
                      BadToken{"ListKid", [](Json &h, Json &) { h["kid"] = Json::array({"test-key"}); }}),
    [](const auto &info) { return std::string(info.param.name); });

// An access token names its user only by the pool's user name (the `sub` of a pool that signs in by
// e-mail): the stand-in learns the e-mail from the pool, and a token the pool refuses is not taken.
TEST_F(BackendAttacks, AccessTokenOfThisClientIsTakenForTheUserThePoolNames)
{
    const std::string sub = "0c5a7f3e-2b1d-4e6f-9a8b-7c6d5e4f3a2b";
    Json claims = TokenMinter::idClaims(world->owner);
    claims.erase("aud");
    claims.erase("email");
    claims.erase("email_verified");
    claims["sub"] = sub;
    claims["token_use"] = "access";
    claims["client_id"] = TokenMinter::kClientId;
    claims["username"] = sub;

    claims["jti"] = "refused-token";
    tokenOverride = minter->sign(minter->header(), claims);
    EXPECT_EQ(
        refusal(world->owner, world->accountA, QStringLiteral("listAccountMembers"), Json::object()).status,
        401);

    pool->reply(
        {200,
         QByteArray::fromStdString(Json{
             {"Username", sub},
             {"UserAttributes", Json::array({{{"Name", "sub"}, {"Value", sub}},
                                             {{"Name", "email"}, {"Value", world->owner.toStdString()}}})}}
                                       .dump()),
         "application/x-amz-json-1.1"});
    claims["jti"] = "known-token";
    tokenOverride = minter->sign(minter->header(), claims);
    EXPECT_EQ(call(world->owner, world->accountA, QStringLiteral("listAccountMembers"))["members"].size(),
              2u);
    ASSERT_FALSE(pool->requests().isEmpty());
    const RecordedRequest &asked = pool->requests().last();
    EXPECT_EQ(asked.header("x-amz-target"), "AWSCognitoIdentityProviderService.GetUser");
    EXPECT_EQ(json::parse(asked.body)["AccessToken"], tokenOverride.toStdString());
    pool->reply({400, R"({"__type":"NotAuthorizedException","message":"Invalid Access Token"})",
                 "application/x-amz-json-1.1"});
}

TEST_F(BackendAttacks, UnknownKeyIdsRefetchTheKeysAtMostOnceAMinute)
{
    const qsizetype before = jwks->requests().size();
    for (int i = 0; i < 5; ++i) {
        Json header = minter->header();
        header["kid"] = "unknown-" + std::to_string(i);
        tokenOverride = minter->sign(header, TokenMinter::idClaims(world->owner));
        EXPECT_EQ(
            refusal(world->owner, world->accountA, QStringLiteral("listMyAccounts"), Json::object()).code,
            "unauthenticated");
    }
    EXPECT_LE(jwks->requests().size() - before, 1);
    tokenOverride.clear();
    expectHonestCallAnswered();
}

TEST_F(BackendAttacks, CallsAtOnceBeforeTheKeysAreFetchedAllFindThem)
{
    // The server has fetched no keys yet; the fetch limit must not turn the others away.
    std::vector<std::future<httplib::Result>> calls;
    for (int i = 0; i < 8; ++i)
        calls.push_back(std::async(std::launch::async, [] {
            httplib::Client client(origin.toStdString());
            client.set_read_timeout(30);
            return client.Post("/v1/rpc/listMyAccounts",
                               {{"authorization", "Bearer " + minter->token(world->owner).toStdString()}},
                               "{}", "application/json");
        }));
    for (auto &call : calls) {
        while (call.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            QCoreApplication::processEvents();
        const httplib::Result r = call.get();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200) << r->body;
    }
}

TEST_F(BackendAttacks, ForcedSeedingIsNotAMethodParameter)
{
    EXPECT_EQ(refusal(world->viewer, world->accountA, QStringLiteral("demoSeed"), Json{{"force", true}}).code,
              "bad_request");
    expectHonestCallAnswered();
}

TEST_F(BackendAttacks, AccountHeaderMustBeUtf8)
{
    const httplib::Result r = raw("listAccountMembers", "{}", {{"x-account-id", "acc-\xff\xfe"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400);
    EXPECT_EQ(errorCode(r), "bad_request");
    expectHonestCallAnswered();
}

TEST_F(BackendAttacks, NotificationsAreMarkedAPageAtATime)
{
    Json ids = Json::array();
    for (int i = 1; i <= 201; ++i)
        ids.push_back(i);
    EXPECT_EQ(
        refusal(world->viewer, world->accountA, QStringLiteral("markNotificationsRead"), Json{{"ids", ids}})
            .code,
        "bad_request");
    ids.erase(ids.begin());
    EXPECT_EQ(
        refusal(world->viewer, world->accountA, QStringLiteral("markNotificationsRead"), Json{{"ids", ids}})
            .code,
        "<succeeded>");
}

TEST_F(BackendAttacks, DeadPooledConnectionIsReplacedBeforeUse)
{
    expectHonestCallAnswered(); // the pool holds connections now
    const qint64 ended =
        count(QStringLiteral("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE "
                             "application_name = 'zuvo-backend:%1' AND state = 'idle'")
                  .arg(process->processId()));
    EXPECT_GT(ended, 0);
    // Gone from the activity list once the goodbye is written to the server's end of the socket.
    qint64 left = -1;
    QTest::qWaitFor(
        [&] {
            left =
                count(QStringLiteral(
                          "SELECT COUNT(*) FROM pg_stat_activity WHERE application_name = 'zuvo-backend:%1' "
                          "AND state = 'idle'")
                          .arg(process->processId()));
            return left == 0;
        },
        60000);
    EXPECT_EQ(left, 0);
    expectHonestCallAnswered();
}

} // namespace
