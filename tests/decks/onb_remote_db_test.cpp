// The deck's read-only handle: the SQLite-to-PostgreSQL rewrite and its refusals, the exact call it
// makes, how replies of every shape come back, and that nothing but reads gets through.

#include "decks/onb_burn_repository.h"
#include "decks/onb_outstanding_repository.h"
#include "decks/onb_remote_db.h"
#include "decks/onb_sales_repository.h"
#include "onb_recording_rpc.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

using namespace zuvo;
using zuvo::test::RecordingRpc;

namespace onb_remote_db_test {

// The same text is written out in the expected JSON of the call test below, so the two must change
// together.
const QString kGuid = QStringLiteral("guid-of-sharma-traders");

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct RewriteCase
{
    const char *name;
    const char *sql;
    const char *sent;
};

class OnbRemoteDbRewrite : public ::testing::TestWithParam<RewriteCase>
{
};

TEST_P(OnbRemoteDbRewrite, SendsThePostgresForm)
{
    auto rpc = RecordingRpc::make();
    // callable() is given the recorder's own shared_ptr, so the function held by the handle keeps
    // the recorder alive.
    OnbRemoteDb db(kGuid, rpc->callable(rpc));
    // The reply is ignored here, as only the statement that was sent matters.
    zuvo::waitFor(db.rawQuery(QString::fromUtf8(GetParam().sql)));
    // ASSERT stops the test here if nothing was sent, since reading calls[0] of an empty list
    // would be out of range.
    ASSERT_EQ(rpc->calls.size(), 1);
    EXPECT_EQ(rpc->calls[0].sql(), QString::fromUtf8(GetParam().sent));
}

// PostgreSQL's CHR takes a single code, so CHAR with two arguments is left alone. Removing LIMIT
// -1 leaves the blanks on both sides of it, hence the double space before OFFSET, and LIMIT -10
// must not be read as -1 followed by a 0. A comment goes but its line break stays, so the text
// after it remains on a new line. Names count only as whole words, and a built-in named inside a
// comment does not cause a refusal.
INSTANTIATE_TEST_SUITE_P(
    OnbRemoteDb, OnbRemoteDbRewrite,
    ::testing::Values(
        RewriteCase{"CharUpper", "SELECT a || CHAR(10) || b FROM t", "SELECT a || CHR(10) || b FROM t"},
        RewriteCase{"CharLowerWithBlanks", "SELECT char ( 9 ) FROM t", "SELECT CHR(9) FROM t"},
        RewriteCase{"CharWithTwoArgumentsStays", "SELECT CHAR(65, 66)", "SELECT CHAR(65, 66)"},
        RewriteCase{"LimitMinusOneGoesOffsetStays", "SELECT a FROM t LIMIT -1 OFFSET 5",
                    "SELECT a FROM t  OFFSET 5"},
        RewriteCase{"LimitMinusTenStays", "SELECT a FROM t LIMIT -10", "SELECT a FROM t LIMIT -10"},
        RewriteCase{"AsReal", "SELECT CAST(a AS real) FROM t", "SELECT CAST(a AS DOUBLE PRECISION) FROM t"},
        RewriteCase{"FirstLineCommentBecomesEmptyLine", "-- totals by ledger\nSELECT 1", "\nSELECT 1"},
        RewriteCase{"PrintfInsideAnotherName", "SELECT my_printf(a) FROM t", "SELECT my_printf(a) FROM t"},
        RewriteCase{"JuliandayInsideAComment", "SELECT a -- julianday(x)\nFROM t", "SELECT a \nFROM t"}),
    [](const auto &info) { return std::string(info.param.name); });

// builtIn is the name the message must show, spelled as in the statement: INSTR and instr are
// separate cases.
struct RefusalCase
{
    const char *name;
    const char *sql;
    const char *builtIn;
};

class OnbRemoteDbRefusal : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(OnbRemoteDbRefusal, FailsThroughTheFutureAndSendsNothing)
{
    auto rpc = RecordingRpc::make();
    OnbRemoteDb db(kGuid, rpc->callable(rpc));
    // The call stands outside the try block, so an exception thrown right here would fail the
    // test. The refusal has to travel in the task and come out of waitFor.
    auto task = db.rawQuery(QString::fromUtf8(GetParam().sql)); // must not throw before the future
    try {
        zuvo::waitFor(std::move(task));
        FAIL() << "the statement was not refused";
    } catch (const OnbUnsupportedOperation &e) {
        // The whole message is compared, so a change of wording in the handle has to be made here
        // too.
        const QString expected =
            QStringLiteral("This query uses the SQLite built-in \"%1\", which Aurora does not have. The "
                           "bill-reference due-date resolution has not been ported to PostgreSQL yet; the "
                           "ledger view is unaffected.")
                .arg(QString::fromUtf8(GetParam().builtIn));
        EXPECT_EQ(QString::fromUtf8(e.what()), expected);
    }
    // The refusal must come before the call, so the backend never sees the statement.
    EXPECT_TRUE(rpc->calls.isEmpty());
}

// A blank between the name and its bracket still makes a call, as in the second case. GLOB is an
// operator with no bracket at all, so looking for calls alone would miss it.
INSTANTIATE_TEST_SUITE_P(
    OnbRemoteDb, OnbRemoteDbRefusal,
    ::testing::Values(RefusalCase{"InstrAsWritten", "SELECT a FROM t WHERE INSTR(a, 'x') > 0", "INSTR"},
                      RefusalCase{"InstrLowerCase", "SELECT a FROM t WHERE instr (a, 'x') > 0", "instr"},
                      RefusalCase{"GlobOperator", "SELECT a FROM t WHERE a GLOB '*x*'", "GLOB"},
                      RefusalCase{"JuliandayCall", "SELECT julianday('now')", "julianday"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OnbRemoteDb, SendsTheCompanyTheStatementAndAnEmptyArgumentList)
{
    auto rpc = RecordingRpc::make();
    OnbRemoteDb db(kGuid, rpc->callable(rpc));
    zuvo::waitFor(db.rawQuery(QStringLiteral("SELECT 1")));
    ASSERT_EQ(rpc->calls.size(), 1);
    EXPECT_EQ(rpc->calls[0].method, QStringLiteral("runReadQuery"));
    // Comparing the dumped text also fixes the order of the keys, and shows that args is sent as
    // an empty list when none are given, not left out.
    EXPECT_EQ(rpc->calls[0].params.dump(),
              R"({"companyGuid":"guid-of-sharma-traders","sql":"SELECT 1","args":[]})");

    // Arguments keep their JSON types on the way out: the number is not quoted, null stays null,
    // and true is not turned into 1, unlike the booleans in replies.
    zuvo::waitFor(db.rawQuery(QStringLiteral("SELECT ?"), Json::array({"20250401", 5, nullptr, true})));
    EXPECT_EQ(rpc->calls[1].params.at("args").dump(), R"(["20250401",5,null,true])");
}

TEST(OnbRemoteDb, RepliesOfEveryShape)
{
    auto rpc = RecordingRpc::make();
    // One reply per call, in order, so the four queries below must stay in the same sequence as
    // this list.
    rpc->replies = {
        Json::parse(R"({"columns":["is_deleted","amount","name"],
                        "rows":[{"is_deleted":false,"amount":12.5,"name":"Asha"},
                                 {"is_deleted":true,"amount":"7.25","name":null},
                                 [1,2], "text", 3]})"),
        Json::parse(R"({"rows":[{"a":1}]})"),
        Json::parse(R"({"columns":["a", 7]})"),
        Json::parse(R"({"columns":"a","rows":{"a":1}})"),
    };
    OnbRemoteDb db(kGuid, rpc->callable(rpc));

    const OnbResult full = zuvo::waitFor(db.rawQueryWithSchema(QStringLiteral("SELECT 1")));
    EXPECT_EQ(full.columns, QStringList({"is_deleted", "amount", "name"}));
    ASSERT_EQ(full.rows.size(), 2); // the list, the text and the number are no rows
    // Booleans come back as 0 and 1, the way SQLite stores them. Other values keep their type: the
    // text "7.25" is not made a number, and null stays in its row.
    EXPECT_EQ(full.rows[0].dump(), R"({"is_deleted":0,"amount":12.5,"name":"Asha"})");
    EXPECT_EQ(full.rows[1].dump(), R"({"is_deleted":1,"amount":"7.25","name":null})");

    // Without a column list the names are not worked out from the rows: columns stays empty while
    // the row still comes through.
    const OnbResult noColumns = zuvo::waitFor(db.rawQueryWithSchema(QStringLiteral("SELECT 1")));
    EXPECT_TRUE(noColumns.columns.isEmpty());
    ASSERT_EQ(noColumns.rows.size(), 1);

    // A column name that is not text is turned into text, so 7 becomes "7", and a reply without
    // rows gives an empty list.
    const OnbResult noRows = zuvo::waitFor(db.rawQueryWithSchema(QStringLiteral("SELECT 1")));
    EXPECT_EQ(noRows.columns, QStringList({"a", "7"}));
    EXPECT_TRUE(noRows.rows.isEmpty());

    // Text where a list belongs, or a map in place of the rows, counts as absent and does not
    // raise an error.
    const OnbResult wrongTypes = zuvo::waitFor(db.rawQueryWithSchema(QStringLiteral("SELECT 1")));
    EXPECT_TRUE(wrongTypes.columns.isEmpty());
    EXPECT_TRUE(wrongTypes.rows.isEmpty());
}

TEST(OnbRemoteDb, BackendFailurePassesThroughUnchanged)
{
    auto rpc = RecordingRpc::make();
    // The index counts from 0, so the very first call fails. Catching ApiException with its code
    // intact shows that the handle does not wrap the error in a type of its own.
    rpc->failOnCall = 0;
    OnbRemoteDb db(kGuid, rpc->callable(rpc));
    try {
        zuvo::waitFor(db.rawQuery(QStringLiteral("SELECT 1")));
        FAIL() << "no failure";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.code(), QStringLiteral("query_failed"));
    }
}

TEST(OnbRemoteDb, EveryOtherMemberIsRefusedAtOnce)
{
    auto rpc = RecordingRpc::make();
    OnbRemoteDb db(kGuid, rpc->callable(rpc));
    // The member name in the message is not always the C++ name: delete_ carries an underscore
    // because delete is a keyword, yet the message says delete.
    const auto message = [](const char *member) {
        return QStringLiteral("OnbRemoteDb is read-only; %1 is not available over the API.")
            .arg(QLatin1String(member));
    };
    // No waitFor is used here: these members throw in the call itself, unlike a refused statement,
    // which fails through its task. ADD_FAILURE records a miss and lets the remaining members
    // still be checked.
    const auto expectRefused = [&](const char *member, const std::function<void()> &call) {
        try {
            call();
            ADD_FAILURE() << member << " was not refused";
        } catch (const OnbUnsupportedOperation &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), message(member));
        }
    };
    expectRefused("insert", [&] { db.insert(QStringLiteral("vouchers"), Json::object()); });
    expectRefused("query", [&] { db.query(QStringLiteral("vouchers")); });
    expectRefused("update", [&] { db.update(QStringLiteral("vouchers"), Json::object()); });
    expectRefused("delete", [&] { db.delete_(QStringLiteral("vouchers")); });
    expectRefused("batch", [&] { db.batch(); });
    expectRefused("transaction", [&] { db.transaction(); });

    // execute() is the exception: it finishes without an error, but the statement is dropped. The
    // empty call list proves this, and covers the refused members above as well.
    zuvo::waitFor(db.execute(QStringLiteral("DELETE FROM vouchers")));
    EXPECT_TRUE(rpc->calls.isEmpty());
}

// The deck's own statements reach the backend as written: the rewrite must never touch them, so a
// later edit that adds a comment, CHAR, LIMIT -1 or AS REAL shows up here.
TEST(OnbRemoteDb, DeckStatementsPassTheRewriteUnchanged)
{
    using R = OnbSalesRepository;
    // These statements are checked together with the prelude put in front of them, while statement
    // E is checked on its own.
    for (const QString &statement :
         {R::kStatementA, R::kStatementB, R::kStatementC, R::kStatementD, R::kStatementF, R::kStatementG}) {
        const QString sql = R::kPrelude + statement;
        EXPECT_EQ(OnbRemoteDb::_toPostgres(sql), sql) << sql.toStdString();
    }
    EXPECT_EQ(OnbRemoteDb::_toPostgres(R::kStatementE), R::kStatementE);

    // The outstanding statements change only in their intended forms.
    using O = OnbOutstandingRepository;
    // QString::replace is case-sensitive here, so only these exact spellings are expected to
    // change. If a statement used another form that the rewrite alters, such as a lower-case
    // char(10), the two results would differ and the test would fail.
    const auto intended = [](QString sql) {
        return sql.replace(QStringLiteral("CHAR(13)"), QStringLiteral("CHR(13)"))
            .replace(QStringLiteral("CHAR(10)"), QStringLiteral("CHR(10)"))
            .replace(QStringLiteral("AS REAL"), QStringLiteral("AS DOUBLE PRECISION"));
    };
    for (const QString &sql : {O::kBooksEnd, O::kPartyBalance, O::kOpeningBills, O::_ledgerLines(3)})
        EXPECT_EQ(OnbRemoteDb::_toPostgres(sql), intended(sql)) << sql.toStdString();
    // Guards the loop above: if kPartyBalance held none of these forms, the comparison would pass
    // without showing that anything is rewritten.
    EXPECT_NE(intended(O::kPartyBalance), O::kPartyBalance);

    using B = OnbBurnRepository;
    // The suppliers statement comes in two halves with the placeholders between them, so two are
    // put in to make a complete statement.
    for (const QString &sql : {B::kGroups, B::kLedgers, B::kLines,
                               B::kSuppliersHead + QStringLiteral("?,?") + B::kSuppliersTail, B::kLatest})
        EXPECT_EQ(OnbRemoteDb::_toPostgres(sql), sql) << sql.toStdString();
}

} // namespace onb_remote_db_test
