/*
 * Sends named requests to a backend as different users and checks either the reply or the refusal
 * code. A request carries an e-mail, a workspace id (empty when the user acts outside a
 * workspace), a method name and JSON parameters: call hands back the reply, failCode the code of
 * the refusal. The first group of tests covers who may read, share, sync or drop a workspace's
 * company; the second checks figures worked out from a small seeded set of books. Both lean on the
 * seeded world of the fixture, where the owner and the viewer belong to workspace A and the
 * outsider to workspace B. Some tests also write straight to the database through sql, and they
 * take those rows and schemas out again before they end.
 */
#include "demo_books.h"
#include "support/standin_fixture.h"

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Adds nothing to the fixture; a class of its own gives the access tests their own suite name, so
// they can be picked out with a filter.
class BackendAccessTest : public StandinTest
{
};

TEST_F(BackendAccessTest, ViewerCannotInviteOrSyncButCanRead)
{
    const StandinWorld &w = *world;
    // The viewer is a member of A, so these three refusals come from the role and not from a lack
    // of membership.
    EXPECT_EQ(failCode(w.viewer, w.accountA, QStringLiteral("inviteAccountMember"),
                       Json{{"email", "x@example.com"}, {"role", "viewer"}, {"permissions", Json::object()}}),
              "forbidden");
    EXPECT_EQ(failCode(w.viewer, w.accountA, QStringLiteral("setCompanySyncProcess"),
                       company(Json{{"state", "complete"}})),
              "forbidden");
    EXPECT_EQ(failCode(w.viewer, w.accountA, QStringLiteral("deleteAccount"),
                       Json{{"accountId", w.accountA.toStdString()}}),
              "forbidden");
    const Json members = call(w.viewer, w.accountA, QStringLiteral("listAccountMembers"));
    // The read is allowed to the same user. A count of two also shows that the refused invitation
    // above left no third member behind.
    EXPECT_EQ(members["members"].size(), 2u);
}

TEST_F(BackendAccessTest, AnotherWorkspaceCannotReadTheCompany)
{
    const StandinWorld &w = *world;
    // Not a member of A.
    EXPECT_EQ(failCode(w.outsider, w.accountA, QStringLiteral("getProfitLossDetailed"), company()),
              "forbidden");
    // A member of B, but B has no access to the company.
    EXPECT_EQ(failCode(w.outsider, w.accountB, QStringLiteral("getProfitLossDetailed"), company()),
              "forbidden");
    // Having no company to show is not an error: the outsider may ask in their own workspace and
    // gets an empty list, without a hint that A's company exists.
    EXPECT_EQ(call(w.outsider, w.accountB, QStringLiteral("listMyCompanies"),
                   Json{{"only_fully_synced", true}})["companies"],
              Json::array());
}

TEST_F(BackendAccessTest, IdentityComesFromTheTokenNotTheEmailHeader)
{
    const StandinWorld &w = *world;
    // From here on the requests carry this token, whatever e-mail is passed to failCode.
    tokenOverride = minter->token(w.outsider);
    // The client sends the owner's e-mail in x-user-email; the token is the outsider's.
    EXPECT_EQ(failCode(w.owner, w.accountA, QStringLiteral("getProfitLossDetailed"), company()), "forbidden");
}

TEST_F(BackendAccessTest, ExpiredOrForeignlySignedTokensAreRefused)
{
    // The three tokens fail for different reasons: too old, signed with the wrong key, and no
    // token format at all. The owner asks for something the owner may normally have, so the token
    // alone decides.
    const StandinWorld &w = *world;
    tokenOverride = minter->token(w.owner, -10);
    EXPECT_EQ(failCode(w.owner, w.accountA, QStringLiteral("listMyAccounts")), "unauthenticated");
    // As the key id is a known one, looking up the key succeeds and the signature check itself has
    // to turn the token down.
    TokenMinter stranger(QStringLiteral("test-key")); // same key id, other key
    tokenOverride = stranger.token(w.owner);
    EXPECT_EQ(failCode(w.owner, w.accountA, QStringLiteral("listMyAccounts")), "unauthenticated");
    tokenOverride = QStringLiteral("not-a-jwt");
    EXPECT_EQ(failCode(w.owner, w.accountA, QStringLiteral("listMyAccounts")), "unauthenticated");
}

TEST_F(BackendAccessTest, ReadQueryReadsOnlyOneStatementOfTheCompany)
{
    const StandinWorld &w = *world;
    // The date reaches the statement as a bound argument for $1 and not as part of the text. Two
    // seeded vouchers lie on or after 1 May 2024, so n is 2.
    const Json ok = call(w.viewer, w.accountA, QStringLiteral("runReadQuery"),
                         company(Json{{"sql", "SELECT COUNT(*) AS n FROM vouchers WHERE date >= $1"},
                                      {"args", Json::array({"20240501"})}}));
    EXPECT_EQ(ok["rows"], Json::parse(R"([{"n":2}])"));
    // Counted directly in the database before the attempts and again after them, because a refusal
    // code alone would not prove that no row was lost.
    const qint64 before = count(QStringLiteral("SELECT COUNT(*) FROM %1.vouchers").arg(w.schema));
    // The owner sends these, so the role cannot be what refuses them. The second text starts with
    // a harmless SELECT, which a check of the first word alone would let through.
    for (const char *sql :
         {"DELETE FROM vouchers", "SELECT 1; DELETE FROM vouchers", "UPDATE vouchers SET narration = 'x'"})
        EXPECT_EQ(failCode(w.owner, w.accountA, QStringLiteral("runReadQuery"),
                           company(Json{{"sql", sql}, {"args", Json::array()}})),
                  "query_failed")
            << sql;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1.vouchers").arg(w.schema)), before);
    // Nothing outside the company's own schema can be read, not even a schema made afterwards.
    const QString other = QStringLiteral("other_") + w.suffix;
    // Made only now, after the company's reader role was set up, so a right granted on schemas to
    // come would show here. One arg call fills both %1 places.
    sql(QStringLiteral("CREATE SCHEMA %1; CREATE TABLE %1.t (x int)").arg(other));
    for (const QString &q : {QStringLiteral("SELECT * FROM user_data.accounts"),
                             QStringLiteral("SELECT * FROM %1.t").arg(other)})
        EXPECT_EQ(failCode(w.owner, w.accountA, QStringLiteral("runReadQuery"),
                           company(Json{{"sql", q.toStdString()}, {"args", Json::array()}})),
                  "query_failed")
            << q.toStdString();
    // CASCADE is needed because the schema still holds table t. The checks above are EXPECT and
    // not ASSERT, so a failed one does not skip this clean-up.
    sql(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(other));
    // Looks at the grants themselves: the role named after the schema with _reader added may hold
    // table rights in that schema and in no other.
    const qint64 elsewhere =
        count(QStringLiteral("SELECT COUNT(*) FROM information_schema.role_table_grants WHERE "
                             "grantee = '%1_reader' AND table_schema <> '%1'")
                  .arg(w.schema));
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(BackendAccessTest, WorkspaceLifecycle)
{
    // The suffix of the seeded world makes this a new user without a workspace, which the
    // last_workspace step further down depends on.
    const QString me = QStringLiteral("founder-%1@example.com").arg(world->suffix);
    const Json created = call(me, {}, QStringLiteral("createAccount"), Json{{"accountName", "Shop"}});
    const std::string id = created["account"]["account_id"];
    EXPECT_EQ(created["account"]["role"], "owner");
    const QString account = QString::fromStdString(id);
    // A custom role carries its own permissions: this member gets sync_data and nothing more,
    // which the refused rename below relies on.
    const Json invited = call(me, account, QStringLiteral("inviteAccountMember"),
                              Json{{"email", world->viewer.toStdString()},
                                   {"role", "custom"},
                                   {"permissions", {{"sync_data", true}}}});
    EXPECT_EQ(invited["member"]["status"], "pending");
    EXPECT_EQ(invited["member"]["permissions"]["sync_data"], true);
    // The viewer lists invitations without naming a workspace, since they are not yet a member of
    // the one that invites. ASSERT stops the test here if the invitation is missing, before it is
    // accepted.
    const Json invitations = call(world->viewer, {}, QStringLiteral("listAccountInvitations"));
    ASSERT_EQ(invitations["invitations"].size(), 1u);
    call(world->viewer, {}, QStringLiteral("acceptAccountInvitation"), Json{{"accountId", id}});
    // The member has accepted by now, so the refusal shows that the right to sync does not include
    // renaming the workspace.
    EXPECT_EQ(failCode(world->viewer, account, QStringLiteral("updateAccount"),
                       Json{{"accountId", id}, {"accountName", "Mine"}}),
              "forbidden");
    EXPECT_EQ(failCode(me, account, QStringLiteral("removeAccountMember"), Json{{"email", me.toStdString()}}),
              "forbidden"); // the owner stays
    // A user has to keep one workspace. With one the delete is refused; once the second is created
    // the same request goes through and one is left.
    EXPECT_EQ(failCode(me, account, QStringLiteral("deleteAccount"), Json{{"accountId", id}}),
              "last_workspace");
    const Json second = call(me, {}, QStringLiteral("createAccount"), Json{{"accountName", "Branch"}});
    call(me, account, QStringLiteral("deleteAccount"), Json{{"accountId", id}});
    const Json left = call(me, {}, QStringLiteral("listMyAccounts"))["accounts"];
    // ASSERT, because the next line reads element 0. The id must be that of the second workspace,
    // which shows that the right one was deleted.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["account_id"], second["account"]["account_id"]);
}

// A member with the team right alone reaches as far when removing as when editing: an admin stays.
TEST_F(BackendAccessTest, ATeamManagerCannotRemoveAnAdmin)
{
    const QString me = QStringLiteral("boss-%1@example.com").arg(world->suffix);
    const QString admin = QStringLiteral("admin-%1@example.com").arg(world->suffix);
    const QString manager = QStringLiteral("manager-%1@example.com").arg(world->suffix);
    const QString viewer = QStringLiteral("clerk-%1@example.com").arg(world->suffix);
    const std::string id = call(me, {}, QStringLiteral("createAccount"),
                                Json{{"accountName", "Reach"}})["account"]["account_id"];
    const QString account = QString::fromStdString(id);
    // Invites as the owner and accepts as the invited user, so each person is a full member and
    // not a pending one when the checks begin.
    const auto join = [&](const QString &email, const char *role, Json permissions) {
        call(me, account, QStringLiteral("inviteAccountMember"),
             Json{{"email", email.toStdString()}, {"role", role}, {"permissions", permissions}});
        call(email, {}, QStringLiteral("acceptAccountInvitation"), Json{{"accountId", id}});
    };
    join(admin, "admin", Json::object());
    join(manager, "custom", Json{{"manage_team", true}});
    join(viewer, "viewer", Json::object());

    // Inviting someone who is already a member stands for editing them: this would turn the admin
    // into a viewer.
    EXPECT_EQ(
        failCode(manager, account, QStringLiteral("inviteAccountMember"),
                 Json{{"email", admin.toStdString()}, {"role", "viewer"}, {"permissions", Json::object()}}),
        "forbidden");
    EXPECT_EQ(failCode(manager, account, QStringLiteral("removeAccountMember"),
                       Json{{"email", admin.toStdString()}}),
              "forbidden");
    // The same request with an ordinary member as its target succeeds, so the refusal before it
    // comes from the admin's rank and not from a missing right to remove.
    call(manager, account, QStringLiteral("removeAccountMember"), Json{{"email", viewer.toStdString()}});
    // The list is taken before the owner removes the admin at the end, so the admin must still be
    // in it and the viewer must be gone.
    const Json members = call(me, account, QStringLiteral("listAccountMembers"))["members"];
    QStringList left;
    for (const Json &m : members)
        left << QString::fromStdString(m["user_email"].get<std::string>());
    EXPECT_TRUE(left.contains(admin)) << left.join(',').toStdString();
    EXPECT_FALSE(left.contains(viewer)) << left.join(',').toStdString();
    // The owner reaches further than the manager and can remove the admin.
    call(me, account, QStringLiteral("removeAccountMember"), Json{{"email", admin.toStdString()}});
}

// The connector asks this before it writes a company: the owner and a shared workspace may, an
// unclaimed GUID may, another workspace's company may not, and the refusal names it.
TEST_F(BackendAccessTest, OnlyTheOwnerOrASharedWorkspaceMaySyncACompany)
{
    const StandinWorld &w = *world;
    const auto check = [&](const QString &email, const QString &account, const QString &guid) {
        return failCode(email, account, QStringLiteral("checkCompanySyncAccess"),
                        Json{{"companyGuid", guid.toStdString()}});
    };
    // The same method answers in two ways: allowed set to true in the reply, or a refusal with a
    // code. That is why the permitted cases use call and the others use check.
    EXPECT_EQ(call(w.owner, w.accountA, QStringLiteral("checkCompanySyncAccess"), company())["allowed"],
              true);
    EXPECT_EQ(check(w.viewer, w.accountA, w.companyGuid), "forbidden"); // no right to sync
    EXPECT_EQ(check(w.outsider, w.accountB, w.companyGuid), "company_of_another_workspace");
    EXPECT_EQ(check(w.outsider, w.accountA, w.companyGuid), "forbidden"); // not a member of A
    // Up to twelve characters of the suffix fill the last group, so the GUID belongs to this
    // seeded world and no workspace has claimed it.
    const QString unclaimed = QStringLiteral("a1b2c3d4-0000-4000-8000-%1").arg(w.suffix.left(12));
    EXPECT_EQ(call(w.outsider, w.accountB, QStringLiteral("checkCompanySyncAccess"),
                   Json{{"companyGuid", unclaimed.toStdString()}})["allowed"],
              true);
    // A text that is no GUID is refused for its form, before the question of whose company it is.
    EXPECT_EQ(check(w.outsider, w.accountB, QStringLiteral("x; DROP SCHEMA public")), "bad_request");

    // An active access row is what makes B a shared workspace. The same user and company that were
    // refused above are now allowed, with nothing else changed.
    sql(QStringLiteral(
            "INSERT INTO user_data.company_access (company_guid, account_id, status) VALUES ($1, $2, "
            "'active')"),
        {w.companyGuid, w.accountB});
    EXPECT_EQ(call(w.outsider, w.accountB, QStringLiteral("checkCompanySyncAccess"), company())["allowed"],
              true);
    // Takes the share back, so that it does not stay in the database after this test.
    sql(QStringLiteral("DELETE FROM user_data.company_access WHERE company_guid = $1 AND account_id = $2"),
        {w.companyGuid, w.accountB});
}

// The program asks this before it drops a company's cloud copy: only a role that manages companies
// in the workspace that owns it may; a workspace given access may sync the company, never drop it.
TEST_F(BackendAccessTest, OnlyTheOwningWorkspaceMayDeleteACompanysCloudData)
{
    const StandinWorld &w = *world;
    const auto check = [&](const QString &email, const QString &account, const QString &guid) {
        return failCode(email, account, QStringLiteral("checkCompanyDeleteAccess"),
                        Json{{"companyGuid", guid.toStdString()}});
    };
    EXPECT_EQ(call(w.owner, w.accountA, QStringLiteral("checkCompanyDeleteAccess"), company())["allowed"],
              true);
    EXPECT_EQ(check(w.viewer, w.accountA, w.companyGuid), "forbidden"); // no right to manage companies
    EXPECT_EQ(check(w.outsider, w.accountB, w.companyGuid), "company_of_another_workspace");
    EXPECT_EQ(check(w.outsider, w.accountB, QStringLiteral("x; DROP SCHEMA public")), "bad_request");
    // Gives B the same active access that is enough for a sync. The code expected below is the one
    // from before the share, so access does not count towards dropping a company.
    sql(QStringLiteral(
            "INSERT INTO user_data.company_access (company_guid, account_id, status) VALUES ($1, $2, "
            "'active')"),
        {w.companyGuid, w.accountB});
    EXPECT_EQ(check(w.outsider, w.accountB, w.companyGuid), "company_of_another_workspace");
    sql(QStringLiteral("DELETE FROM user_data.company_access WHERE company_guid = $1 AND account_id = $2"),
        {w.companyGuid, w.accountB});
    const QString unclaimed = QStringLiteral("a1b2c3d4-0000-4000-8000-%1").arg(w.suffix.left(12));
    EXPECT_EQ(call(w.outsider, w.accountB, QStringLiteral("checkCompanyDeleteAccess"),
                   Json{{"companyGuid", unclaimed.toStdString()}})["allowed"],
              true); // nobody's: nothing of another workspace goes
    // The owner was allowed to drop their own company above, so it is the GUID of the sample books
    // that brings the refusal.
    EXPECT_EQ(check(w.owner, w.accountA, QString::fromStdString(backend::demoBooks().front().guid)),
              "forbidden"); // the sample books are everyone's to read and nobody's to drop
}

// Every spelling of a company's GUID is that one company: the checks compare its one spelling
// (PostgreSQL folds each spelling's unquoted schema name to the same schema), refuse a text that is
// no UUID (the fresh copy's suffix among them) and the sample books' GUIDs for any write, and a GUID
// whose schema, or fresh copy, is in the cloud without a row of any workspace.
TEST_F(BackendAccessTest, NoSpellingOfAGuidReachesAnotherWorkspacesCompany)
{
    const StandinWorld &w = *world;
    // Upper-cases every second character. Digits and hyphens stay as they are, so the text differs
    // from the stored GUID in the case of its letters alone.
    QString mixed = w.companyGuid;
    for (qsizetype i = 0; i < mixed.size(); i += 2)
        mixed[i] = mixed[i].toUpper();
    const QString sample = QString::fromStdString(backend::demoBooks().back().guid);
    // The last group of a UUID has twelve digits, so a shorter suffix is padded on the left: abc
    // would become 000000000abc.
    const QString tail = w.suffix.left(12).rightJustified(12, QLatin1Char('0'));
    const QString orphan = QStringLiteral("a1b2c3d4-0000-4000-9000-") + tail;
    const QString orphanFresh = QStringLiteral("a1b2c3d4-0000-4000-a000-") + tail;
    // Turns a GUID into its schema name: a1b2-c3 would give company_a1b2_c3. By this rule a GUID
    // with -fresh added would name the fresh copy's schema, which is why that text is tried below
    // as well.
    const auto schemaOf = [](QString guid) { return QStringLiteral("company_") + guid.replace('-', '_'); };
    // These two GUIDs have a schema in the cloud but no row that says whose it is. Such data must
    // count as somebody else's, or any workspace could claim it by naming the GUID.
    sql(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + schemaOf(orphan));
    sql(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + schemaOf(orphanFresh) + QStringLiteral("_fresh"));
    struct Case
    {
        const char *what;
        QString guid;
        const char *sync, *drop, *read; // the outsider's refusals; read nullptr: allowed
    };
    const char *other = "company_of_another_workspace";
    // B is told that the company is another workspace's when it wants to sync or drop it, but gets
    // a plain forbidden when it wants to read. A text that is no GUID is a bad request for all
    // three.
    const Case cases[] = {
        {"upper case", w.companyGuid.toUpper(), other, other, "forbidden"},
        {"mixed case", mixed, other, other, "forbidden"},
        {"braces", QLatin1Char('{') + w.companyGuid.toUpper() + QLatin1Char('}'), other, other, "forbidden"},
        {"fresh-copy suffix", w.companyGuid + QStringLiteral("-fresh"), "bad_request", "bad_request",
         "bad_request"},
        {"a schema without a row", orphan.toUpper(), other, other, "forbidden"},
        {"a fresh copy without a row", orphanFresh, other, other, "forbidden"},
        {"the sample books", sample, "forbidden", "forbidden", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Json guid{{"companyGuid", c.guid.toStdString()}};
        EXPECT_EQ(failCode(w.outsider, w.accountB, QStringLiteral("checkCompanySyncAccess"), guid), c.sync);
        EXPECT_EQ(failCode(w.outsider, w.accountB, QStringLiteral("checkCompanyDeleteAccess"), guid), c.drop);
        Json state = guid;
        state["state"] = "in_progress";
        // Which refusal comes back is left open here; the write must just not succeed. The two
        // checks before it pin down the exact codes.
        EXPECT_NE(failCode(w.outsider, w.accountB, QStringLiteral("setCompanySyncProcess"), state),
                  "<succeeded>");
        // The sample books have no refusal to compare with, so the read is left out for them.
        if (c.read) {
            Json read = guid;
            read["sql"] = "SELECT COUNT(*) AS n FROM vouchers";
            read["args"] = Json::array();
            EXPECT_EQ(failCode(w.outsider, w.accountB, QStringLiteral("runReadQuery"), read), c.read);
        }
    }
    // The owner's own company in any spelling is still the owner's; the sample books are
    // nobody's to write, the owner's workspace's neither.
    for (const QString &guid : {w.companyGuid.toUpper(), QLatin1Char('{') + mixed + QLatin1Char('}')})
        EXPECT_EQ(call(w.owner, w.accountA, QStringLiteral("checkCompanySyncAccess"),
                       Json{{"companyGuid", guid.toStdString()}})["allowed"],
                  true);
    EXPECT_EQ(failCode(w.owner, w.accountA, QStringLiteral("checkCompanySyncAccess"),
                       Json{{"companyGuid", sample.toStdString()}}),
              "forbidden");
    EXPECT_EQ(failCode(w.owner, w.accountA, QStringLiteral("setCompanySyncProcess"),
                       Json{{"companyGuid", sample.toStdString()}, {"state", "in_progress"}}),
              "forbidden");
    // Without CASCADE PostgreSQL drops a schema only when it is empty, so this step would also
    // fail if one of the requests above had put something into it.
    sql(QStringLiteral("DROP SCHEMA ") + schemaOf(orphan));
    sql(QStringLiteral("DROP SCHEMA ") + schemaOf(orphanFresh) + QStringLiteral("_fresh"));
}

// Again an empty class, for a suite name of its own. Its tests read the books as the viewer, so
// they also show that the lowest role used here is enough for reports.
class BackendBooksTest : public StandinTest
{
};

TEST_F(BackendBooksTest, ProfitAndLossByGroupNature)
{
    // Gross profit is 10,000 - 6,000 - 500 = 3,500, where 500 is the direct expense; taking off
    // the rent of 1,000 leaves a net profit of 2,500.
    const Json pl = call(world->viewer, world->accountA, QStringLiteral("getProfitLossDetailed"),
                         company(Json{{"fromDate", "20240401"}, {"toDate", "20240531"}}));
    EXPECT_DOUBLE_EQ(pl["sales"].get<double>(), 10000); // the cancelled sale does not count
    EXPECT_DOUBLE_EQ(pl["purchase"].get<double>(), 6000);
    EXPECT_DOUBLE_EQ(pl["gross_profit"].get<double>(), 3500);
    EXPECT_DOUBLE_EQ(pl["net_profit"].get<double>(), 2500);
    EXPECT_EQ(pl["indirect_expenses"], Json::parse(R"([{"ledger_name":"Rent","closing_balance":1000.0}])"));
    EXPECT_EQ(pl["extra_expenses"], Json::array());
    // The rent falls in May, so with April alone nothing comes off the gross profit and the net
    // profit is 3,500 too.
    const Json april = call(world->viewer, world->accountA, QStringLiteral("getProfitLossDetailed"),
                            company(Json{{"fromDate", "20240401"}, {"toDate", "20240430"}}));
    EXPECT_DOUBLE_EQ(april["net_profit"].get<double>(), 3500);
}

TEST_F(BackendBooksTest, MetricsAndTrends)
{
    const Json receipts =
        call(world->viewer, world->accountA, QStringLiteral("getMetricValue"),
             company(Json{{"metric", "receipts"}, {"fromDate", "20240401"}, {"toDate", "20240531"}}));
    EXPECT_DOUBLE_EQ(receipts["value"].get<double>(), 5000);
    const Json trend = call(world->viewer, world->accountA, QStringLiteral("getSalesPurchaseTrend"),
                            company(Json{{"fromDate", "20240401"}, {"toDate", "20240531"}}));
    // Each month of the period has a point, labelled with year and month. May has neither sales
    // nor purchases and still appears, with zeros, so a chart has no gap.
    EXPECT_EQ(
        trend["points"],
        Json::parse(
            R"([{"label":"202404","sales":10000.0,"purchase":6000.0},{"label":"202405","sales":0.0,"purchase":0.0}])"));
}

// Each books method's figure, worked by hand from the seeded books (the engine computes them all):
// April's sale of 10,000 (the cancelled one of 999 counts nowhere), purchase 6,000, freight 500,
// rent 1,000 in May.
TEST_F(BackendBooksTest, EachBooksMethodGivesTheEnginesFigure)
{
    // One request and one figure of its reply; pointer is a JSON pointer, so /points/0/value means
    // the value of the first point.
    struct Case
    {
        const char *method;
        Json params;
        const char *pointer;
        double expected;
    };
    const Json aprMay = {{"fromDate", "20240401"}, {"toDate", "20240531"}};
    // Adds parameters to a copy of the April to May period, so aprMay stays the same for the other
    // cases.
    const auto with = [&aprMay](Json more) {
        Json p = aprMay;
        p.update(more);
        return p;
    };
    // The metric called profit is the gross profit: 3,500 for the two months, and 0 for May
    // although the rent of 1,000 falls in it. The net profit of a later year is 0, so nothing is
    // carried over from the year before.
    for (const Case &c : std::vector<Case>{
             {"getProfitLossDetailed", aprMay, "/sales", 10000},
             {"getProfitLossDetailed", aprMay, "/direct_expenses_total", 500},
             {"getProfitLossDetailed", {{"fromDate", "20250401"}, {"toDate", "20260331"}}, "/net_profit", 0},
             {"getMetricValue", with({{"metric", "sales"}}), "/value", 10000},
             {"getMetricValue", with({{"metric", "purchase"}}), "/value", 6000},
             {"getMetricValue", with({{"metric", "profit"}}), "/value", 3500},
             {"getMetricTrend", with({{"metric", "sales"}}), "/points/0/value", 10000},
             {"getMetricTrend", with({{"metric", "profit"}}), "/points/0/value", 3500},
             {"getMetricTrend", with({{"metric", "profit"}}), "/points/1/value", 0},
             {"getSalesPurchaseTrend", aprMay, "/points/0/purchase", 6000},
             {"getTaxLedgers", {{"asOfDate", "20240630"}}, "/ledgers/0/signed_balance", 1800},
             {"getTaxLedgers", {{"asOfDate", "20240630"}}, "/by_category/cgst", 1800},
         }) {
        SCOPED_TRACE(std::string(c.method) + " " + c.params.dump() + " " + c.pointer);
        const Json reply =
            call(world->viewer, world->accountA, QString::fromLatin1(c.method), company(c.params));
        // A path that is not in the reply makes at throw, so a renamed field fails the test
        // instead of being taken for zero.
        const Json &value = reply.at(Json::json_pointer(c.pointer));
        // ASSERT ends the whole test here, so the cases after it do not run; get would throw on a
        // value that is no number.
        ASSERT_TRUE(value.is_number()) << reply.dump();
        EXPECT_NEAR(value.get<double>(), c.expected, 0.005);
    }
    const Json top = call(world->viewer, world->accountA, QStringLiteral("getTopItems"), company(aprMay));
    EXPECT_EQ(top["items"], Json::array()) << "the seeded books keep no items";
}

// A trial balance of each period: an income or expense ledger opens each financial year at zero (its
// earlier years closed into the Profit & Loss A/c) and within the year with the year so far; a
// balance-sheet ledger carries every earlier movement.
TEST_F(BackendBooksTest, GroupLedgersOpenAsTallyOpensThem)
{
    struct Case
    {
        const char *group, *ledger, *from, *to;
        double opening, closing;
    };
    // Debits are negative and credits positive. The rent paid in May opens June at -1,000, as
    // April to March is one year, but opens the next April at 0. The debtor keeps -6,800 across
    // the year end, which is 10,000 of sales plus 1,800 of tax less the 5,000 received.
    for (const Case &c : std::vector<Case>{
             {"Sales Accounts", "Sales", "20240401", "20250331", 0, 10000},
             {"Sales Accounts", "Sales", "20250401", "20260331", 0, 0},
             {"Indirect Expenses", "Rent", "20240601", "20250331", -1000, -1000},
             {"Indirect Expenses", "Rent", "20250401", "20260331", 0, 0},
             {"Sundry Debtors", "Acme Traders", "20250401", "20260331", -6800, -6800},
             {"Cash-in-Hand", "Cash", "20250401", "20260331", 22500, 22500},
         }) {
        SCOPED_TRACE(std::string(c.ledger) + " " + c.from);
        const Json reply =
            call(world->viewer, world->accountA, QStringLiteral("getLedgersForGroup"),
                 company(Json{{"groupName", c.group}, {"fromDate", c.from}, {"toDate", c.to}}));
        // Points into reply, so it is valid only within this pass of the loop. It stays null when
        // the group has no such ledger, and the ASSERT below stops the test before it is read.
        const Json *row = nullptr;
        for (const Json &r : reply["ledgers"])
            if (r["name"] == c.ledger)
                row = &r;
        ASSERT_NE(row, nullptr) << reply.dump();
        EXPECT_DOUBLE_EQ((*row)["opening_balance"].get<double>(), c.opening);
        EXPECT_DOUBLE_EQ((*row)["closing_balance"].get<double>(), c.closing);
    }
}

TEST_F(BackendBooksTest, OutstandingAgeingAndDuties)
{
    const Json ageing = call(world->viewer, world->accountA, QStringLiteral("getDebtorsAgeing"),
                             company(Json{{"asOfDate", "20240630"}}));
    // Counting back 81 days from 30 June 2024 gives 10 April, and 81 lies between 61 and 90.
    EXPECT_DOUBLE_EQ(ageing["buckets"]["61-90"].get<double>(), 6800); // 81 days since the invoice
    EXPECT_EQ(ageing["open_bills_count"], 1);
    std::vector<std::string> keys;
    for (const auto &[key, amount] : ageing["buckets"].items())
        keys.push_back(key);
    // The order counts as well as the names: sorted as text, 180+ would come before 31-60. Empty
    // buckets are listed too, since the one open bill fills just one of them.
    EXPECT_EQ(keys, (std::vector<std::string>{"0-30", "31-60", "61-90", "91-180", "180+", "undated"}));
    EXPECT_DOUBLE_EQ(ageing["total_outstanding"].get<double>(), 6800);
    const Json ledgers = call(
        world->viewer, world->accountA, QStringLiteral("getBillWiseOutstandingLedgers"),
        company(Json{{"groupName", "Sundry Debtors"}, {"fromDate", "20240401"}, {"toDate", "20240630"}}));
    // The bill-wise list has to agree with the ageing above: one debtor, with the same 6,800
    // outstanding.
    ASSERT_EQ(ledgers["ledgers"].size(), 1u);
    EXPECT_DOUBLE_EQ(ledgers["ledgers"][0]["outstanding"].get<double>(), 6800);
    const Json tax = call(world->viewer, world->accountA, QStringLiteral("getTaxLedgers"),
                          company(Json{{"asOfDate", "20240630"}}));
    EXPECT_DOUBLE_EQ(tax["net_gst_payable"].get<double>(), 1800);
    const Json opening = call(world->viewer, world->accountA, QStringLiteral("getLedgerOpeningBalance"),
                              company(Json{{"ledgerName", "Cash"}, {"fromDate", "20240501"}}));
    // Cash opens at 20,000 as a credit, so the 6,000 and 500 paid out in April add to it and give
    // 26,500 on 1 May. May's rent of 1,000 and receipt of 5,000 then lead to the 22,500 that the
    // group ledger test expects a year later.
    EXPECT_DOUBLE_EQ(opening["opening"].get<double>(), 20000 + 6000 + 500);
}

} // namespace
