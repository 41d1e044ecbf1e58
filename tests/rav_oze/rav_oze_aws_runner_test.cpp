// The server question runner against the scripted server: the exact request bodies, the reading
// of replies and failures, the ledger pickers; and the Ask code's local database.

#include "database/database_helper.h"
#include "platform/preferences_store.h"
#include "rav_oze/audit_query_service.h"
#include "rav_oze/rav_oze_aws_runner.h"
#include "rav_oze/rav_oze_db.h"
#include "rav_oze/rav_oze_question.h"
#include "services/api/api_exception.h"
#include "services/api/api_test_fixture.h"
#include "support/test_env.h"
#include "utils/wait_for.h"

#include <QFile>
#include <functional>

namespace zuvo::test {
namespace {

// The golden bodies are compared as whole texts, so changing a value that is sent from here means
// changing the fixtures as well.
const RavOzeCtx kCtx{"g-1", "Co", "20250401", "20250716", ""};

class RavOzeAwsRunnerTest : public ApiTestBase
{
protected:
    void SetUp() override
    {
        // The base sets up first, because signing in and scripting a reply need what it prepares.
        // The default reply says decoded is true, which lets both plain and decoded runs succeed;
        // tests that need another answer script their own.
        ApiTestBase::SetUp();
        signIn();
        server.replyOk(R"({"rows":[],"decoded":true})");
    }
    // Blocks until the asynchronous run has finished. Failures come back inside the attempt, as a
    // reason instead of a result, so callers look at both.
    RavOzeAwsAttempt run(const AskZuvoDecoded &d, bool decodedRun, const QString &id)
    {
        return zuvo::waitFor(RavOzeAwsRunner::instance().tryRun(kCtx, d, decodedRun, id));
    }
};

// The request is held as a function, so it is built inside the running test and not while the
// parameter list is being set up.
struct GoldenCase
{
    const char *fixture;
    std::function<AskZuvoDecoded()> decoded;
    bool decodedRun;
    const char *id;
};

// The fixture already derives from GoogleTest's Test class, so only the parameter interface is
// added. TestWithParam would bring in a second Test base.
class RavOzeAwsRunnerGoldenTest : public RavOzeAwsRunnerTest, public ::testing::WithParamInterface<GoldenCase>
{
};

TEST_P(RavOzeAwsRunnerGoldenTest, SendsTheRequestMembersInOrder)
{
    const GoldenCase &c = GetParam();
    const RavOzeAwsAttempt attempt = run(c.decoded(), c.decodedRun, QString::fromLatin1(c.id));
    ASSERT_TRUE(attempt.result) << attempt.reason.value_or("").toStdString();
    // One question must cost exactly one call, with no retry or probe before it.
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().last().path, "/v1/rpc/runRavOzeQuestion");
    // The body is compared as text and not as parsed JSON, so the order of the members and their
    // formatting count too.
    EXPECT_EQ(lastBody(), readFixture(QStringLiteral("rav_oze/") + c.fixture));
    // The captured query has no real SQL for a server run. It names the route instead, and the
    // arguments are an array holding the sent body as its only element.
    EXPECT_EQ(attempt.captured->sql, "AWS /v1/rpc/runRavOzeQuestion");
    EXPECT_EQ(attempt.captured->args, Json::array({json::parse(lastBody())}));
}

// The tests are named by index because the fixture names contain a dot, which GoogleTest does not
// allow in a test name.
INSTANTIATE_TEST_SUITE_P(
    Bodies, RavOzeAwsRunnerGoldenTest,
    ::testing::Values(GoldenCase{"run_binds_decoded.json",
                                 [] {
                                     // The binds mix an empty key, a plain key and two that start
                                     // with an underscore, with number, text and array values. The
                                     // fixture fixes how each of them is sent.
                                     Json binds = Json::object();
                                     binds[""] = 1;
                                     binds["party"] = "A";
                                     binds["_ageing_exclude"] = Json::array({"B", "C"});
                                     binds["_ageing_days"] = 90;
                                     return _b(QStringLiteral("party_ageing_outstanding"), {.binds = binds});
                                 },
                                 true, "ageing_1"},
                      GoldenCase{"run_payment_receipt_group.json",
                                 [] {
                                     // Designated initialisers must follow the order in which the
                                     // members are declared, and members not named keep their
                                     // defaults. This case fills the period, the limit, the basis
                                     // and the whole comparison.
                                     return _b(QStringLiteral("payment_receipt_line_fact"),
                                               {.fromDate = QStringLiteral("20240401"),
                                                .toDate = QStringLiteral("20250331"),
                                                .topN = 10,
                                                .valueBasis = QStringLiteral("invoice"),
                                                .paymentReceipt =
                                                    AskZuvoPaymentReceiptSpec{"receipt", "summary", "month",
                                                                              "counterparty", "desc", "",
                                                                              "Sundry Debtors"},
                                                .compareFromDate = QStringLiteral("20230401"),
                                                .compareToDate = QStringLiteral("20240331"),
                                                .compareLabel1 = QStringLiteral("This FY"),
                                                .compareLabel2 = QStringLiteral("Last FY")});
                                 },
                                 false, "cash_bank_1"},
                      GoldenCase{"run_payment_receipt_plain.json",
                                 [] {
                                     // The counterpart to the case above: the report key is empty
                                     // and only the payment part is set, with several of its texts
                                     // empty, which fixes how unset members are sent.
                                     return _b(QString(), {.paymentReceipt = AskZuvoPaymentReceiptSpec{
                                                               "payment", "rank", "", "", "desc", "", ""}});
                                 },
                                 false, "cash_bank_2"}),
    [](const auto &info) { return "Case" + std::to_string(info.index); });

TEST_F(RavOzeAwsRunnerTest, RefusesIdsOfNoKnownPrefixWithoutSending)
{
    // Two of these contain a known family name, but not at the start: the prefix has to match from
    // the first character.
    for (const char *id : {"foo_1", "xsales_1", "my_ageing_1"}) {
        const RavOzeAwsAttempt attempt =
            run(_b(QStringLiteral("sales_value")), false, QString::fromLatin1(id));
        EXPECT_FALSE(attempt.result);
        EXPECT_EQ(
            attempt.reason,
            QStringLiteral("The current question/filter state is not represented by AWS id %1 yet.").arg(id));
    }
    // The refusal happens before anything is sent. The default reply would have given a result, so
    // a request that slipped through would also fail the checks above.
    EXPECT_TRUE(server.requests().isEmpty());
}

// With an empty reason the case expects a result and check must be set. With a reason, check can
// stay empty, as it is not called.
struct ReplyCase
{
    const char *name;
    int status;
    const char *body;
    bool decodedRun;
    const char *reason; // empty: a result
    std::function<void(const AskZuvoResult &)> check;
};

class RavOzeAwsRunnerReplyTest : public RavOzeAwsRunnerTest, public ::testing::WithParamInterface<ReplyCase>
{
};

TEST_P(RavOzeAwsRunnerReplyTest, ReadsTheReply)
{
    const ReplyCase &c = GetParam();
    // Takes the place of the default reply from SetUp, so the first request already gets this one.
    server.reply({c.status, c.body});
    const RavOzeAwsAttempt attempt = run(_b(QStringLiteral("customer_wise_sales")), c.decodedRun, "sales_1");
    if (*c.reason) {
        EXPECT_FALSE(attempt.result);
        // A failed attempt leaves no captured query behind either, so none can be shown as if it
        // had run.
        EXPECT_FALSE(attempt.captured);
        EXPECT_EQ(attempt.reason, QString::fromUtf8(c.reason));
        // Leaving here matters: calling an empty std::function throws.
        return;
    }
    ASSERT_TRUE(attempt.result) << attempt.reason.value_or("").toStdString();
    EXPECT_FALSE(attempt.reason);
    c.check(*attempt.result);
}

// Gives a check for the initial row count; the expected value is captured by copy, as the lambda
// outlives this call. A positive whole number is accepted as a number or as text, so 25 and "25"
// both give 25. The real number 25.0, zero, negatives and words leave it unset, and none of them
// makes the reply fail.
auto initialRows(std::optional<qint64> expected)
{
    return [expected](const AskZuvoResult &r) { EXPECT_EQ(r.ui.initialRows, expected); };
}

// The error code decides the wording, not the HTTP status: the "not ported" code has its own
// sentence, other codes appear in brackets, and a body that is not JSON is reported as
// malformed_response. A decoded run also needs the boolean true in the reply; a missing member or
// the text "true" is refused, because the rows might then answer another question. Rows that are
// an object instead of an array fail without a code.
INSTANTIATE_TEST_SUITE_P(
    Replies, RavOzeAwsRunnerReplyTest,
    ::testing::Values(
        ReplyCase{"NotPorted",
                  404,
                  R"({"ok":false,"error":{"code":"rav_oze_question_not_ported","message":"x"}})",
                  false,
                  "AWS id sales_1 exists, but this question is not ported to the AWS database yet.",
                  {}},
        ReplyCase{"OtherCode",
                  403,
                  R"({"ok":false,"error":{"code":"forbidden","message":"x"}})",
                  false,
                  "AWS RAV Oze was unavailable for sales_1 (forbidden).",
                  {}},
        ReplyCase{"NotJson",
                  502,
                  "<html>",
                  false,
                  "AWS RAV Oze was unavailable for sales_1 (malformed_response).",
                  {}},
        ReplyCase{"DecodedMissing",
                  200,
                  R"({"ok":true,"data":{"rows":[{"Customer":"A"}]}})",
                  true,
                  "This view is not ported to the AWS database yet (the server did not answer the decoded "
                  "request).",
                  {}},
        ReplyCase{"DecodedFalse",
                  200,
                  R"({"ok":true,"data":{"rows":[],"decoded":"true"}})",
                  true,
                  "This view is not ported to the AWS database yet (the server did not answer the decoded "
                  "request).",
                  {}},
        ReplyCase{"RowsObject",
                  200,
                  R"({"ok":true,"data":{"rows":{"a":1}}})",
                  false,
                  "AWS RAV Oze was unavailable for sales_1.",
                  {}},
        ReplyCase{"NoUi", 200, R"({"ok":true,"data":{"rows":[{"Customer":"A","Sales Value":25},7]}})", false,
                  "",
                  [](const AskZuvoResult &r) {
                      // A reply without ui still gives a usable result, with the table format as
                      // default. The bare 7 among the rows is not an object and is skipped without
                      // failing the reply, and missing meta becomes an empty object.
                      EXPECT_EQ(r.ui.format, "table");
                      EXPECT_TRUE(r.ui.family.isEmpty());
                      EXPECT_FALSE(r.ui.x);
                      EXPECT_TRUE(r.ui.valueColumns.isEmpty());
                      EXPECT_EQ(r.rows, Json::parse(R"([{"Customer":"A","Sales Value":25}])"));
                      EXPECT_EQ(r.meta, Json::object());
                      EXPECT_FALSE(r.error);
                  }},
        ReplyCase{"Full", 200,
                  R"({"ok":true,"data":{"rows":[],"ui":{"format":"bar","x":" Customer ","family":"income",)"
                  R"("value_columns":["Sales Value","",3]},"title":"Top","basis":7,"meta":{"k":1},)"
                  R"("assumptions":["a","",2]}})",
                  false, "",
                  [](const AskZuvoResult &r) {
                      EXPECT_EQ(r.ui.format, "bar");
                      // Texts are trimmed. In the lists the empty entry is dropped and a number is
                      // turned into text, so ["Sales Value", "", 3] becomes "Sales Value" and "3".
                      EXPECT_EQ(r.ui.x, "Customer");
                      EXPECT_EQ(r.ui.family, "income");
                      EXPECT_EQ(r.ui.valueColumns, (QStringList{"Sales Value", "3"}));
                      // The reply has no y of its own; it is filled from the value columns.
                      EXPECT_EQ(r.ui.y, r.ui.valueColumns);
                      EXPECT_EQ(r.ui.title, "Top");
                      // A number is accepted for the basis too and read as the text "7".
                      EXPECT_EQ(r.ui.basis, "7");
                      EXPECT_EQ(r.meta, (Json{{"k", 1}}));
                      EXPECT_EQ(r.assumptions, (QStringList{"a", "2"}));
                  }},
        ReplyCase{"InitialRowsText", 200, R"({"ok":true,"data":{"ui":{"initialRows":"25"}}})", false, "",
                  initialRows(25)},
        ReplyCase{"InitialRowsInt", 200, R"({"ok":true,"data":{"ui":{"initialRows":25}}})", false, "",
                  initialRows(25)},
        ReplyCase{"InitialRowsReal", 200, R"({"ok":true,"data":{"ui":{"initialRows":25.0}}})", false, "",
                  initialRows(std::nullopt)},
        ReplyCase{"InitialRowsZero", 200, R"({"ok":true,"data":{"ui":{"initialRows":0}}})", false, "",
                  initialRows(std::nullopt)},
        ReplyCase{"InitialRowsNegativeText", 200, R"({"ok":true,"data":{"ui":{"initialRows":"-3"}}})", false,
                  "", initialRows(std::nullopt)},
        ReplyCase{"InitialRowsWord", 200, R"({"ok":true,"data":{"ui":{"initialRows":"abc"}}})", false, "",
                  initialRows(std::nullopt)},
        ReplyCase{"InitialRowsNegativeInt", 200, R"({"ok":true,"data":{"ui":{"initialRows":-3}}})", false, "",
                  initialRows(std::nullopt)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RavOzeAwsRunnerTest, ListsLedgersForThePickers)
{
    // This one reply answers all the requests below, so differences between the lists come from
    // the caller's side alone. Its entries cover padded names, a blank name, an empty and a
    // missing group, and a missing balance.
    server.replyOk(
        R"({"ledgers":[{"ledger_name":" Acme ","group_name":"","closing_balance":500},)"
        R"({"ledger_name":" ","group_name":"Sundry Debtors","closing_balance":5},)"
        R"({"ledger_name":"Bose","group_name":" Retail ","closing_balance":-2.5},{"ledger_name":"C"}]})");
    const auto payables = zuvo::waitFor(
        AuditQueryService::listPartyLedgerNames(QStringLiteral("g-1"), QStringLiteral("payables")));
    EXPECT_EQ(lastBody(), R"({"companyGuid":"g-1","scope":"payables"})");
    // Four entries come in and three go out: a ledger whose name is only spaces cannot be picked
    // and is left out.
    ASSERT_EQ(payables.size(), 3u);
    EXPECT_EQ(payables[0], (PartyPickerItem{"Acme", "Sundry Creditors", 500}));
    EXPECT_EQ(payables[1], (PartyPickerItem{"Bose", "Retail", -2.5}));
    // A missing group is treated like an empty one and gets the side's default, and a missing
    // balance is read as 0.
    EXPECT_EQ(payables[2], (PartyPickerItem{"C", "Sundry Creditors", 0}));

    // Anything here other than "payables" asks for receivables, the empty text included, and an
    // empty group then becomes "Sundry Debtors".
    for (const char *side : {"receivables", "debtors", ""}) {
        const auto items = zuvo::waitFor(
            AuditQueryService::listPartyLedgerNames(QStringLiteral("g-1"), QString::fromLatin1(side)));
        EXPECT_EQ(lastBody(), R"({"companyGuid":"g-1","scope":"receivables"})");
        EXPECT_EQ(items[0].group, "Sundry Debtors");
    }
    // The search text is trimmed before it is sent, and the request is capped at 400 ledgers.
    const auto all =
        zuvo::waitFor(AuditQueryService::listAllLedgerNames(QStringLiteral("g-1"), QStringLiteral(" ac ")));
    EXPECT_EQ(lastBody(), R"({"companyGuid":"g-1","scope":"all","query":"ac","limit":400})");
    // Across all ledgers neither side applies, so an empty group stays empty.
    EXPECT_EQ(all[0].group, "");
}

// Unlike tryRun, which turns failures into a reason, the pickers let them through as exceptions,
// so their callers have to catch them.
TEST_F(RavOzeAwsRunnerTest, PickerFailuresReachTheCaller)
{
    server.replyOk(R"({"ledgers":{"a":1}})");
    EXPECT_THROW(zuvo::waitFor(AuditQueryService::listAllLedgerNames("g-1", "")), JsonTypeError);
    // The balance must be a JSON number. The text "12" is an error and is not converted, although
    // a missing balance is accepted.
    server.replyOk(R"({"ledgers":[{"ledger_name":"A","closing_balance":"12"}]})");
    EXPECT_THROW(zuvo::waitFor(AuditQueryService::listAllLedgerNames("g-1", "")), JsonTypeError);
    server.reply({500, R"({"ok":false,"error":{"code":"internal","message":"x"}})"});
    EXPECT_THROW(zuvo::waitFor(AuditQueryService::listAllLedgerNames("g-1", "")), ApiException);
}

// RavOzeDb is a single shared instance, so a database opened in one test would still be there in
// the next. Resetting it after each test lets the tests run in any order.
class RavOzeDbTest : public ::testing::Test
{
protected:
    void TearDown() override { zuvo::waitFor(RavOzeDb::instance().resetForTest()); }
};

TEST_F(RavOzeDbTest, NothingSelectedReadsNothing)
{
    EXPECT_FALSE(zuvo::waitFor(RavOzeDb::instance().getSelectedCompanyByGuid()));
    // With no company selected, the lookup must not create the database file as a side effect.
    EXPECT_FALSE(QFile::exists(zuvo::waitFor(DatabaseHelper::databaseFilePath())));
}

TEST_F(RavOzeDbTest, ReadsTheSelectedRowFromTheLocalStoresFile)
{
    // The row is written through DatabaseHelper and read back through RavOzeDb, which shows that
    // both work on the same file. Opening the store first also provides the companies table.
    auto store = zuvo::waitFor(DatabaseHelper::instance().database());
    zuvo::waitFor(
        store->execute(QStringLiteral("INSERT INTO companies (company_guid, master_id, company_name, "
                                      "starting_from, ending_at) VALUES (?, 1, 'Shah & Co', "
                                      "'20240401', '2025-03-31')"),
                       sqlValues(QStringLiteral("g-7"))));
    // The selection is kept in the preferences and not in the database, so the lookup joins the
    // two by this guid.
    PreferencesStore::instance().setValue(QStringLiteral("selected_company_guid"), QStringLiteral("g-7"));
    // Two first calls that overlap share one open.
    auto first = RavOzeDb::instance().database();
    auto second = RavOzeDb::instance().database();
    // Both calls must be started before either is waited for. Waiting for the first before making
    // the second would only show that a finished open is reused.
    EXPECT_EQ(zuvo::waitFor(std::move(first)), zuvo::waitFor(std::move(second)));
    const auto row = zuvo::waitFor(RavOzeDb::instance().getSelectedCompanyByGuid());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value("company_name").toString(), "Shah & Co");
    // The two dates are stored in different forms, and the value comes back exactly as written,
    // without being normalised.
    EXPECT_EQ(row->value("ending_at").toString(), "2025-03-31");
    EXPECT_EQ(zuvo::waitFor(RavOzeDb::instance().database())->path(),
              zuvo::waitFor(DatabaseHelper::databaseFilePath()));
    // The selection is read again on each lookup. A guid without a row gives nothing, even though
    // another company is in the table.
    PreferencesStore::instance().setValue(QStringLiteral("selected_company_guid"), QStringLiteral("g-8"));
    EXPECT_FALSE(zuvo::waitFor(RavOzeDb::instance().getSelectedCompanyByGuid()));
}

} // namespace
} // namespace zuvo::test
