// A list bind restored from its "[A, B]" text against the company's ledger names, in time linear in
// the text, and stopped by the question's deadline.

#include "rav_oze/question_decode.h"

#include <gtest/gtest.h>

using namespace backend;

namespace {

// One row pairs a bracketed text with the ledger keys it is matched against and the array expected
// back. The keys are lower case, while the restored strings keep the case and blanks of the text.
struct ListCase
{
    // Becomes the test's suffix through the lambda at the end of the table, so it has to be unique
    // there and hold only letters, digits and underscores.
    const char *name;
    std::string text;
    std::set<std::string> ledgers; // by nameKey
    Json restored;
};

class RestoreList : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(RestoreList, JoinsPiecesThatNameALedger)
{
    const ListCase &c = GetParam();
    // restoreList returns an optional, and an empty optional is unequal to any Json, so a refused
    // list fails here as well as a wrongly split one.
    EXPECT_EQ(restoreList(c.text, LedgerNameIndex(c.ledgers)), c.restored);
}

// Pieces split at ", " are joined again when the run, folded to lower case and trimmed outside, is
// a ledger key. In LongestRunWins both "a, b" and "a, b, c" match from A, and the longer is taken,
// leaving D alone. In NameStartsLater x begins no name and stands by itself, and the search
// resumes at y. A piece that matches no ledger is kept as written, not dropped.
INSTANTIATE_TEST_SUITE_P(
    Lists, RestoreList,
    ::testing::Values(
        ListCase{"Empty", "[]", {"acme"}, Json::array()},
        ListCase{"NoLedgers", "[x, y]", {}, Json::array({"x", "y"})},
        ListCase{"CommaInAName",
                 "[Acme Traders, Shah, Mehta & Co, Bose Retail]",
                 {"acme traders", "shah, mehta & co", "bose retail"},
                 Json::array({"Acme Traders", "Shah, Mehta & Co", "Bose Retail"})},
        ListCase{"CaseAndOuterBlanks",
                 "[ SHAH, MEHTA & CO , X]",
                 {"shah, mehta & co"},
                 Json::array({" SHAH, MEHTA & CO ", "X"})},
        ListCase{"LongestRunWins", "[A, B, C, D]", {"a, b", "a, b, c"}, Json::array({"A, B, C", "D"})},
        ListCase{"LongPieceBetween",
                 "[a, bbbbbbbbbbbb, c, d]",
                 {"a, bbbbbbbbbbbb, c"},
                 Json::array({"a, bbbbbbbbbbbb, c", "d"})},
        ListCase{"NameStartsLater", "[x, y, z]", {"y, z"}, Json::array({"x", "y, z"})}),
    [](const auto &info) { return std::string(info.param.name); });

// The text splits into 3202 pieces, 3200 plain names and the two halves of the last one, which
// must come back as 3201 entries.
TEST(RestoreListAttacks, ThousandsOfNamesInOneBindAreEachRestored)
{
    std::set<std::string> ledgers = {"shah, mehta & co"};
    std::string text = "[";
    for (int i = 0; i < 3200; ++i) {
        // Already lower case, so the same string serves as the ledger key and as the listed name.
        const std::string name = "party " + std::to_string(i);
        ledgers.insert(name);
        text += (i ? ", " : "") + name;
    }
    text += ", Shah, Mehta & Co]";
    const std::optional<Json> restored = restoreList(text, LedgerNameIndex(ledgers));
    // Stops the test on a refusal, since the lines below dereference the optional.
    ASSERT_TRUE(restored);
    ASSERT_EQ(restored->size(), 3201u);
    // The entries on either side of the join are checked: the last plain name must not absorb
    // "Shah", and the two halves must form one entry.
    EXPECT_EQ((*restored)[3199], "party 3199");
    EXPECT_EQ((*restored)[3200], "Shah, Mehta & Co");
}

// A list of more names than its bound is refused (none), however its pieces join: a text of more
// pieces than the bound may still name few enough ledgers.
struct BoundCase
{
    const char *name;
    std::string text;
    std::set<std::string> ledgers;
    // Largest number of names allowed after joining, not of pieces in the text.
    size_t most;
    // False expects an empty optional rather than a list cut short to the bound.
    bool restored;
};

class RestoreListBound : public ::testing::TestWithParam<BoundCase>
{
};

TEST_P(RestoreListBound, RefusesOnlyListsNamingMoreThanItsBound)
{
    const BoundCase &c = GetParam();
    // The default deadline is passed only to reach the fourth argument.
    const std::optional<Json> list =
        restoreList(c.text, LedgerNameIndex(c.ledgers), QuestionDeadline(), c.most);
    ASSERT_EQ(list.has_value(), c.restored);
    if (list)
        EXPECT_LE(list->size(), c.most);
}

// With a bound of 2, six pieces pass because they join into "a, b, c" and "d, e, f"; a seventh
// piece, g, makes a third name and the list is refused.
INSTANTIATE_TEST_SUITE_P(
    Lists, RestoreListBound,
    ::testing::Values(
        BoundCase{"AtTheBound", "[a, b, c]", {}, 3, true}, BoundCase{"OneOver", "[a, b, c, d]", {}, 3, false},
        BoundCase{"FarOver", "[a, b, c, d, e, f, g, h, i, j]", {}, 2, false},
        BoundCase{"PiecesJoinWithinTheBound", "[a, b, c, d, e, f]", {"a, b, c", "d, e, f"}, 2, true},
        BoundCase{"PiecesJoinButOneOver", "[a, b, c, d, e, f, g]", {"a, b, c", "d, e, f"}, 2, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A list bind names no more than the company's ledgers, or 1,000 when it has fewer; past that the
// question is refused before the engine sees a mark of it.
struct ListBound
{
    const char *name;
    // The bound is the larger of the ledger count and 1000: 7 ledgers allow 1000 names and 1500
    // ledgers allow 1500, with one more refused in both cases.
    int ledgers, listed;
    bool answered;
};

class DecodedQuestionListBound : public ::testing::TestWithParam<ListBound>
{
};

TEST_P(DecodedQuestionListBound, IsTheLedgerCountOrAThousand)
{
    const ListBound &c = GetParam();
    std::set<std::string> ledgers;
    // Keys are lower case while the text below says "Party", so matching has to ignore case. With
    // 7 ledgers the names from "Party 7" on match nothing, yet they still count towards the bound.
    for (int i = 0; i < c.ledgers; ++i)
        ledgers.insert("party " + std::to_string(i));
    std::string text = "[";
    for (int i = 0; i < c.listed; ++i)
        text += (i ? ", " : "") + std::string("Party ") + std::to_string(i);
    QuestionRequest r;
    r.companyGuid = "co";
    r.questionId = "sales_1";
    r.fromDate = "20240401";
    r.toDate = "20250331";
    r.binds = Json{{"party_1", text + "]"}};
    try {
        // The ledger names are handed over as a callback, not as a set.
        const zuvo::AskZuvoDecoded d = decodedQuestion(r, [&] { return ledgers; });
        // Either outcome is checked against the row: returning when a refusal was due fails here,
        // and throwing when an answer was due fails in the handler.
        EXPECT_TRUE(c.answered);
        EXPECT_EQ(d.binds["party_1"].size(), size_t(c.listed));
    } catch (const QuestionError &e) {
        EXPECT_FALSE(c.answered) << e.what();
        EXPECT_EQ(e.status, 400);
        EXPECT_EQ(e.code, "bad_request");
        // The message has to name the offending bind, so the caller can tell which one was too
        // long.
        EXPECT_NE(std::string(e.what()).find("party_1"), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, DecodedQuestionListBound,
                         ::testing::Values(ListBound{"FewLedgersAThousand", 7, 1000, true},
                                           ListBound{"FewLedgersOneMore", 7, 1001, false},
                                           ListBound{"FiftyThousand", 7, 50000, false},
                                           ListBound{"ManyLedgersAll", 1500, 1500, true},
                                           ListBound{"ManyLedgersOneMore", 1500, 1501, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// A list bind past its bound is found in the binds' JSON text before it is parsed, and named as the
// decoded question would name it; wherever the text alone cannot settle what the parse and the
// restoring would answer, it is left to them.
std::string listOf(int names, const char *piece = "P")
{
    std::string text = "[";
    for (int i = 0; i < names; ++i)
        text += (i ? ", " : "") + std::string(piece) + std::to_string(i);
    return text + "]";
}

struct TextBound
{
    const char *name;
    std::string binds; // the JSON text
    std::set<std::string> ledgers;
    // Null means the text check must return nothing, which says the text did not settle the
    // matter, not that the question is acceptable.
    const char *past; // the bind refused from the text; none: left to the parse
};

class ListPastBound : public ::testing::TestWithParam<TextBound>
{
};

TEST_P(ListPastBound, IsTheBindTheDecodedQuestionRefusesFirst)
{
    const TextBound &c = GetParam();
    const LedgerNameIndex index(c.ledgers);
    const std::optional<std::string> past = listPastBound(c.binds, index);
    ASSERT_EQ(past.value_or("<none>"), c.past ? c.past : "<none>");
    // Must come before the parse below, because some of these rows, such as UnclosedText, are not
    // valid JSON.
    if (!past)
        return;
    QuestionRequest r;
    r.companyGuid = "co";
    r.questionId = "sales_1";
    r.fromDate = "20240401";
    r.toDate = "20250331";
    r.binds = Json::parse(c.binds);
    // The early refusal is built from the bind's name and the same index, then held against what
    // the full decoding throws for the same binds: status, code, message and flood flag must all
    // agree, so a caller cannot tell which path refused.
    const QuestionError early = listPastItsBound(*past, index);
    EXPECT_TRUE(early.flood);
    try {
        decodedQuestion(r, [&] { return c.ledgers; });
        FAIL() << "answered";
    } catch (const QuestionError &e) {
        EXPECT_EQ(std::to_string(e.status) + " " + e.code + " " + e.what(),
                  std::to_string(early.status) + " " + early.code + " " + early.what());
        EXPECT_EQ(e.flood, early.flood);
    }
}

// Carries its own quotes, so it is put into the rows as a whole JSON value; 1001 names is one past
// the bound for a small ledger set.
const std::string kOver = "\"" + listOf(1001) + "\"";
const std::set<std::string> kJoined = {"a, b"}; // a name of two pieces: a list may hold twice as many

// Without joined names 1001 pieces are refused from the text; with kJoined 2001 are still left to
// the restoring and 2002 are refused. In AnEarlierListItsPiecesMayStillRefuse party_1 has 1500
// pieces, too few to settle from the text, though none of them join and decoding would refuse it
// first; naming party_2 would then report the wrong bind. EscapesAfterTheBound puts its escape at
// offset 9000, well after the 1001st name, so the count is already decided.
INSTANTIATE_TEST_SUITE_P(
    Texts, ListPastBound,
    ::testing::Values(
        TextBound{"AtTheBound", "{\"party_1\": \"" + listOf(1000) + "\"}", {}, nullptr},
        TextBound{"OneOver", "{\"party_1\":" + kOver + "}", {}, "party_1"},
        TextBound{"FiftyThousand", "{\"party_1\":\"" + listOf(50000) + "\"}", {}, "party_1"},
        TextBound{"TheSecondOfTwoLists", "{\"party_1\":\"[a, b]\",\"party_2\":" + kOver + "}", {}, "party_2"},
        TextBound{"AfterNumbersFlagsAndNulls",
                  "{ \"n\" : 5 , \"f\":true,\"z\":null,\"party_1\":" + kOver + " }",
                  {},
                  "party_1"},
        TextBound{"PiecesThatMayJoinWithinTheBound", "{\"party_1\":\"" + listOf(2001) + "\"}", kJoined,
                  nullptr},
        TextBound{"PiecesPastTwiceTheBound", "{\"party_1\":\"" + listOf(2002) + "\"}", kJoined, "party_1"},
        TextBound{"AnEarlierListItsPiecesMayStillRefuse",
                  "{\"party_1\":\"" + listOf(1500) + "\",\"party_2\":\"" + listOf(50000) + "\"}", kJoined,
                  nullptr},
        TextBound{
            "AnEscapeForItsBracket", "{\"party_1\":\"\\u005b" + listOf(1001).substr(1) + "\"}", {}, nullptr},
        TextBound{"EscapesAfterTheBound",
                  "{\"party_1\":\"" + listOf(1500).insert(9000, "\\t") + "\"}",
                  {},
                  "party_1"},
        TextBound{"NotAList", "{\"party_1\":\"" + listOf(1001).substr(1) + "\"}", {}, nullptr},
        TextBound{"AKeyWithEscapes", "{\"party\\u005f1\":" + kOver + "}", {}, nullptr},
        TextBound{"AnEarlierTextWithEscapes", "{\"a\":\"x\\ny\",\"party_1\":" + kOver + "}", {}, nullptr},
        TextBound{"AKeyGivenTwice", "{\"party_1\":" + kOver + ",\"party_1\":\"[a]\"}", {}, nullptr},
        TextBound{"AnObjectBindAfterIt", "{\"party_1\":" + kOver + ",\"x\":{}}", {}, nullptr},
        TextBound{"UnclosedText", "{\"party_1\":\"" + listOf(50000), {}, nullptr},
        TextBound{"NotAnObject", "[" + kOver + "]", {}, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RestoreListAttacks, StopsAtTheQuestionsDeadline)
{
    try {
        // A limit of zero milliseconds has run out by the time restoring starts, so even three
        // pieces must throw instead of returning a list.
        restoreList("[a, b, c]", LedgerNameIndex({"a"}), QuestionDeadline(std::chrono::milliseconds(0)));
        FAIL() << "no deadline";
    } catch (const QuestionError &e) {
        // Running out of time is reported as 503 busy, distinct from the 400 bad_request given for
        // a list past its bound.
        EXPECT_EQ(e.status, 503);
        EXPECT_EQ(e.code, "busy");
    }
}

} // namespace

namespace {

// A request under another key's id is answered for the report it names; the id fills what it lacks.
struct IdCase
{
    const char *name;
    // What the request carries; the next line holds what the decoded question must end up with.
    const char *questionId, *reportKey, *basis;
    const char *key, *expectedBasis;
};

class DecodedQuestionIds : public ::testing::TestWithParam<IdCase>
{
};

TEST_P(DecodedQuestionIds, TheRequestsOwnReportKeyWins)
{
    const IdCase &c = GetParam();
    QuestionRequest r;
    r.companyGuid = "co";
    r.questionId = c.questionId;
    r.fromDate = "20240401";
    r.toDate = "20250331";
    r.reportKey = c.reportKey;
    r.valueBasis = c.basis;
    r.binds = Json{{"party", "Acme"}};
    // The single bind is plain text with no brackets, so an empty ledger set is enough.
    const zuvo::AskZuvoDecoded d = decodedQuestion(r, [] { return std::set<std::string>(); });
    // The left side is a std::string, so the text is compared and not the pointers.
    EXPECT_EQ(d.builtin.reportKey.toStdString(), c.key);
    EXPECT_EQ(d.builtin.valueBasis.toStdString(), c.expectedBasis);
    EXPECT_EQ(d.builtin.entityKey.toStdString(), "party");
}

// The first four rows give a report key that must survive whatever the id is. sales_3 alone yields
// customer_wise_sales with the taxable basis, while the last row carries invoice under the same id
// and must keep it.
INSTANTIATE_TEST_SUITE_P(
    Ids, DecodedQuestionIds,
    ::testing::Values(
        IdCase{"ProfileUnderSales1", "sales_1", "customer_item_profile", "", "customer_item_profile", ""},
        IdCase{"PurchaseProfileUnderPurchases1", "purchases_1", "customer_item_profile", "",
               "customer_item_profile", ""},
        IdCase{"ItemBillsUnderSales4", "sales_4", "item_bills", "", "item_bills", ""},
        IdCase{"ItemBillsUnderPurchases3", "purchases_3", "item_bills", "", "item_bills", ""},
        IdCase{"TheIdAloneNamesItsReportAndBasis", "sales_3", "", "", "customer_wise_sales", "taxable"},
        IdCase{"TheRequestsBasisStays", "sales_3", "customer_wise_sales", "invoice", "customer_wise_sales",
               "invoice"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
