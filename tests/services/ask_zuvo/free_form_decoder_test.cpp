// The model's reply, in every form it arrives: bare, fenced, wrapped in prose, broken, an array, too
// deep, and with each key of the wrong kind.

#include "services/ask_zuvo/ask_zuvo_response_decoder.h"

#include <gtest/gtest.h>

namespace zuvo::free_form {
namespace {

// The well-formed reply that the cases below wrap in fences, prose or an array. Its "error" is an
// empty text, which must still decode as a query. Changing the SQL here means changing the
// expected text in the four cases that compare it.
const QString kQuery = QStringLiteral(
    R"({"needs_clarification": false, "sql": "SELECT 1 WHERE c = :company_guid", "binds": {"company_guid": "PLACEHOLDER"},)"
    R"( "ui": {"format": "Bar", "title": "Top", "x": "Party", "y": ["Amount"]}, "related": ["a", "b"], "error": ""})");

struct DecodeCase
{
    // Becomes the last part of the test's name, so it must be unique within the table and made of
    // letters, digits or underscores.
    const char *name;
    QString text;
    AskZuvoKind kind;
    // The kind that comes back decides which of the three this is compared with; see the switch in
    // the test.
    QString detail; // the error text, the clarification question or the SQL
};

class FreeFormDecoder : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(FreeFormDecoder, DecodesEachForm)
{
    const DecodeCase &c = GetParam();
    const AskZuvoDecoded d = AskZuvoResponseDecoder::decode(c.text);
    // EXPECT rather than ASSERT, so a wrong kind is reported and the text that came with it is
    // still compared below.
    EXPECT_EQ(d.kind, c.kind) << kindName(d.kind).toStdString() << " " << d.error.toStdString();
    // Switches on the decoded kind, not the expected one. If a query case comes back as an error,
    // the second failure then shows the error text beside the SQL that was expected.
    switch (d.kind) {
    case AskZuvoKind::error:
        EXPECT_EQ(d.error, c.detail);
        break;
    case AskZuvoKind::clarification:
        EXPECT_EQ(d.clarificationQuestion, c.detail);
        break;
    default:
        EXPECT_EQ(d.sql, c.detail);
    }
}

// Opening braces followed by as many closing ones: deep(3) gives {{{}}}. An opening brace stands
// before a closing one, so the cases built on it expect kUnparsable rather than kUnreadable.
QString deep(int levels)
{
    return QString(levels, QLatin1Char('{')) + QString(levels, QLatin1Char('}'));
}

// kUnreadable is expected where no { is followed by a }, as in "} nothing {"; kUnparsable where
// such a stretch exists but is refused. Two objects in an array are refused, and so is a
// well-formed reply with a 140000-letter value, so length counts too. Two hundred braces inside a
// quoted text must pass, since they nest nothing. A true clarification beats both SQL and error,
// an error beats SQL, and a blank SQL without an error gets a fixed sentence. Questions and errors
// are trimmed, and the number 42 becomes the text "42".
INSTANTIATE_TEST_SUITE_P(
    Forms, FreeFormDecoder,
    ::testing::Values(
        DecodeCase{"Bare", kQuery, AskZuvoKind::query, QStringLiteral("SELECT 1 WHERE c = :company_guid")},
        DecodeCase{"FencedWithLanguage", QStringLiteral("```json\n") + kQuery + QStringLiteral("\n```"),
                   AskZuvoKind::query, QStringLiteral("SELECT 1 WHERE c = :company_guid")},
        DecodeCase{"FencedProseAround",
                   QStringLiteral("Here it is:\n```\n") + kQuery + QStringLiteral("\n```\nDone."),
                   AskZuvoKind::query, QStringLiteral("SELECT 1 WHERE c = :company_guid")},
        DecodeCase{"ProseAround", QStringLiteral("Sure! ") + kQuery + QStringLiteral(" Hope that helps."),
                   AskZuvoKind::query, QStringLiteral("SELECT 1 WHERE c = :company_guid")},
        DecodeCase{"OpenWithoutClose", QStringLiteral("{\"sql\": \"SELECT 1\""), AskZuvoKind::error,
                   AskZuvoResponseDecoder::kUnreadable},
        DecodeCase{"Empty", QStringLiteral("  \n "), AskZuvoKind::error, AskZuvoResponseDecoder::kUnreadable},
        DecodeCase{"CloseBeforeOpen", QStringLiteral("} nothing {"), AskZuvoKind::error,
                   AskZuvoResponseDecoder::kUnreadable},
        DecodeCase{"ArrayOfTwo",
                   QStringLiteral("[") + kQuery + QStringLiteral(", ") + kQuery + QStringLiteral("]"),
                   AskZuvoKind::error, AskZuvoResponseDecoder::kUnparsable},
        DecodeCase{"Malformed", QStringLiteral("{\"sql\": SELECT}"), AskZuvoKind::error,
                   AskZuvoResponseDecoder::kUnparsable},
        DecodeCase{"HundredThousandDeep", deep(100000), AskZuvoKind::error,
                   AskZuvoResponseDecoder::kUnparsable},
        DecodeCase{"DeepInsideAValue",
                   QStringLiteral("{\"sql\": \"SELECT 1\", \"ui\": ") + deep(65) + QStringLiteral("}"),
                   AskZuvoKind::error, AskZuvoResponseDecoder::kUnparsable},
        DecodeCase{"BracesInsideTextsDoNotCount",
                   QStringLiteral("{\"sql\": \"SELECT '") + QString(200, QLatin1Char('{')) +
                       QStringLiteral("'\"}"),
                   AskZuvoKind::query,
                   QStringLiteral("SELECT '") + QString(200, QLatin1Char('{')) + QLatin1Char('\'')},
        DecodeCase{"LongerThanAnyAnswer",
                   QStringLiteral("{\"sql\": \"SELECT 1\", \"x\": \"") + QString(140000, QLatin1Char('a')) +
                       QStringLiteral("\"}"),
                   AskZuvoKind::error, AskZuvoResponseDecoder::kUnparsable},
        DecodeCase{"ClarificationAsTextDoesNotCount",
                   QStringLiteral(R"({"needs_clarification": "true", "sql": "SELECT 2"})"),
                   AskZuvoKind::query, QStringLiteral("SELECT 2")},
        DecodeCase{
            "ClarificationWinsOverSql",
            QStringLiteral(
                R"({"needs_clarification": true, "clarification": {"question": " Which side? "}, "sql": "SELECT 2", "error": "x"})"),
            AskZuvoKind::clarification, QStringLiteral("Which side?")},
        DecodeCase{"ClarificationWithoutQuestion", QStringLiteral(R"({"needs_clarification": true})"),
                   AskZuvoKind::clarification, QStringLiteral("Could you clarify your question?")},
        DecodeCase{"SqlWithError", QStringLiteral(R"({"sql": "SELECT 1", "error": " No such data "})"),
                   AskZuvoKind::error, QStringLiteral("No such data")},
        DecodeCase{"RouteStockKeptExactly", QStringLiteral(R"({"sql": "", "error": "__ROUTE_STOCK__"})"),
                   AskZuvoKind::error, QStringLiteral("__ROUTE_STOCK__")},
        DecodeCase{"NoSqlNoError", QStringLiteral(R"({"sql": "  ", "error": null})"), AskZuvoKind::error,
                   QStringLiteral("The AI did not return a query for this question.")},
        DecodeCase{"SqlNotAText", QStringLiteral(R"({"sql": 42})"), AskZuvoKind::query,
                   QStringLiteral("42")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FreeFormDecoderFields, ReadsEntitiesUiAndLists)
{
    // One reply with a flaw in nearly every key. Of its four entities the second has no bind, the
    // third a blank bind and the fourth is a text, so just the first can be kept.
    const AskZuvoDecoded d = AskZuvoResponseDecoder::decode(QStringLiteral(
        R"({"sql": "SELECT 1", "binds": {"company_guid": "PLACEHOLDER", "ledger_1": "Mehta", "n": 5},)"
        R"( "entities": [{"type": " Ledger ", "raw": " mehta ", "bind": "ledger_1"}, {"type": "group", "raw": "x"},)"
        R"( {"type": "item", "raw": "y", "bind": "  "}, "not an object"],)"
        R"( "ui": {"format": " Bar ", "title": " Top ", "x": "null", "y": "Sales", "series": "", "value_columns": ["Sales", null, "NULL", " Cost "]},)"
        R"( "assumptions": "One line", "related": ["Next?", 7]})"));
    ASSERT_EQ(d.kind, AskZuvoKind::query);
    // ASSERT, because the next check indexes the list and an empty one would be read out of range.
    ASSERT_EQ(d.entities.size(), 1u);
    // The type is trimmed and lowercased (" Ledger " to "ledger") and the name is trimmed. The
    // outer parentheses keep the commas inside the braces from being taken as macro arguments.
    EXPECT_EQ(d.entities[0],
              (AskZuvoEntity{QStringLiteral("ledger"), QStringLiteral("mehta"), QStringLiteral("ledger_1")}));
    // Binds pass through as JSON: 5 stays a number, and the company placeholder is still in place
    // after decoding.
    EXPECT_EQ(d.binds, Json::parse(R"({"company_guid": "PLACEHOLDER", "ledger_1": "Mehta", "n": 5})"));
    EXPECT_EQ(d.ui.format, QStringLiteral("bar"));
    // Unlike the format, the title keeps its outer blanks.
    EXPECT_EQ(d.ui.title, QStringLiteral(" Top "));
    // The text "null" counts as no value, just like the empty text given for the series.
    EXPECT_EQ(d.ui.x, std::nullopt);
    // A single text where a list is expected becomes a list of one.
    EXPECT_EQ(d.ui.y, QStringList{QStringLiteral("Sales")});
    EXPECT_EQ(d.ui.series, std::nullopt);
    // Of four entries, JSON null and the text "NULL" are dropped and " Cost " is trimmed, which
    // leaves two in their old order.
    EXPECT_EQ(d.ui.valueColumns, (QStringList{QStringLiteral("Sales"), QStringLiteral("Cost")}));
    EXPECT_EQ(d.assumptions, QStringList{QStringLiteral("One line")});
    EXPECT_EQ(d.related, (QStringList{QStringLiteral("Next?"), QStringLiteral("7")}));
}

TEST(FreeFormDecoderFields, DefaultUiAndOptionsWithoutLabels)
{
    const AskZuvoDecoded q =
        AskZuvoResponseDecoder::decode(QStringLiteral(R"({"sql": "SELECT 1", "ui": "bar"})"));
    // A "ui" that is a text instead of an object is ignored as a whole: "bar" does not become the
    // format.
    EXPECT_EQ(q.ui, AskZuvoUiSpec());
    EXPECT_EQ(AskZuvoUiSpec::fromJson(Json::object()).format, QStringLiteral("table"));

    const AskZuvoDecoded c = AskZuvoResponseDecoder::decode(QStringLiteral(
        R"({"needs_clarification": true, "clarification": {"question": "Did you mean:", "options": [)"
        R"({"id": "a", "label": "Debtors outstanding"}, {"id": "b"}, {"id": "", "label": "Creditors outstanding"}, "x"]},)"
        R"( "assumptions": ["kept"]})"));
    ASSERT_EQ(c.kind, AskZuvoKind::clarification);
    // An option lives by its label. "b" has none and "x" is not an object, so both go, while the
    // one with an empty id stays; QString() compares equal to an empty text.
    EXPECT_EQ(c.options,
              (std::vector<AskZuvoOption>{{QStringLiteral("a"), QStringLiteral("Debtors outstanding")},
                                          {QString(), QStringLiteral("Creditors outstanding")}}));
    EXPECT_EQ(c.assumptions, QStringList{QStringLiteral("kept")});
}

TEST(FreeFormDecoderStock, ReadsTheStockRequest)
{
    // The fences are ordinary literals because \n inside a raw literal would be a backslash and an
    // n, not a line break.
    const AskZuvoDecoded d = AskZuvoResponseDecoder::decodeStock(QStringLiteral(
        "```json\n"
        R"({"stock": {"mode": "Closing ", "from_date": "20240401", "to_date": "null", "group_by": "ITEM",)"
        R"( "ranking": true, "top_n": "5", "rank_order": "ASC", "detail": "true", "with_qty": true,)"
        R"( "item_binds": "item_1", "godown_binds": [], "title": " Top items "},)"
        R"( "binds": {"company_guid": "PLACEHOLDER", "item_1": "Rod"}, "entities": [{"type": "stock_item", "raw": "Rod", "bind": "item_1"}],)"
        R"( "related": ["More?"], "error": ""})"
        "\n```"));
    ASSERT_EQ(d.kind, AskZuvoKind::stock);
    // Must stop the test here when there is no stock request, since the optional is dereferenced
    // on the next line.
    ASSERT_TRUE(d.stock);
    const AskZuvoStockSpec &s = *d.stock;
    EXPECT_EQ(s.mode, QStringLiteral("closing"));
    EXPECT_EQ(s.fromDate, QStringLiteral("20240401"));
    EXPECT_EQ(s.toDate, std::nullopt);
    EXPECT_EQ(s.groupBy, QStringLiteral("item"));
    EXPECT_TRUE(s.ranking);
    // The reply gives "5" as a text. Numbers in quotes are accepted, whereas the flag "detail"
    // below is not read from a text.
    EXPECT_EQ(s.topN, 5);
    EXPECT_EQ(s.rankOrder, QStringLiteral("asc"));
    EXPECT_FALSE(s.detail); // a text "true" is not JSON true
    EXPECT_TRUE(s.withQuantity);
    EXPECT_EQ(s.itemBinds, QStringList{QStringLiteral("item_1")});
    EXPECT_EQ(s.title, QStringLiteral(" Top items "));
    // A stock request carries no SQL. The pipeline relies on this when it decides whether a
    // previous answer can be quoted to the model.
    EXPECT_TRUE(d.sql.isEmpty());
    EXPECT_EQ(d.ui, AskZuvoUiSpec());
    EXPECT_EQ(d.entities.size(), 1u);
    EXPECT_EQ(d.related, QStringList{QStringLiteral("More?")});
}

struct StockValueCase
{
    const char *name;
    // The inner stock object alone, not a whole reply, because the test calls fromJson directly.
    const char *stock;
    QString mode;
    std::optional<int> topN;
    QString rankOrder;
};

class FreeFormDecoderStockValues : public ::testing::TestWithParam<StockValueCase>
{
};

TEST_P(FreeFormDecoderStockValues, HeldToTheAllowedValues)
{
    const AskZuvoStockSpec s = AskZuvoStockSpec::fromJson(Json::parse(GetParam().stock));
    EXPECT_EQ(s.mode, GetParam().mode);
    EXPECT_EQ(s.topN, GetParam().topN);
    EXPECT_EQ(s.rankOrder, GetParam().rankOrder);
}

// Values outside the allowed set fall back instead of failing: "monthly" gives "closing" and the
// order "up" gives "desc". A count of 7.9 is cut to 7, while "ten" and 1e300, which no int can
// hold, give no count at all.
INSTANTIATE_TEST_SUITE_P(
    Values, FreeFormDecoderStockValues,
    ::testing::Values(StockValueCase{"Monthly", R"({"mode": "monthly", "top_n": 7.9})", "closing", 7, "desc"},
                      StockValueCase{"AsOn", R"({"mode": " AS_ON", "top_n": null, "rank_order": "up"})",
                                     "as_on", std::nullopt, "desc"},
                      StockValueCase{"Defaults", R"({})", "closing", std::nullopt, "desc"},
                      StockValueCase{"TopNWords", R"({"mode": "both", "top_n": "ten"})", "both", std::nullopt,
                                     "desc"},
                      StockValueCase{"TopNHuge", R"({"top_n": 1e300})", "closing", std::nullopt, "desc"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FreeFormDecoderStock, ErrorsAndClarifications)
{
    EXPECT_EQ(
        AskZuvoResponseDecoder::decodeStock(QStringLiteral(R"({"stock": null, "error": "Not stock"})")).error,
        QStringLiteral("Not stock"));
    // With neither a stock request nor an error the user still gets a sentence, worded differently
    // from the one for a missing query.
    EXPECT_EQ(AskZuvoResponseDecoder::decodeStock(QStringLiteral(R"({"stock": null})")).error,
              QStringLiteral("The AI did not return a stock request for this question."));
    // The routing marker comes through unchanged here too, so the pipeline can recognise it in the
    // stock lane as well.
    EXPECT_EQ(AskZuvoResponseDecoder::decodeStock(QStringLiteral(R"({"error": "__ROUTE_STOCK__"})")).error,
              QStringLiteral("__ROUTE_STOCK__"));
    // The clarification flag is honoured even though a stock object, here an empty one, is
    // present.
    EXPECT_EQ(
        AskZuvoResponseDecoder::decodeStock(QStringLiteral(R"({"needs_clarification": true, "stock": {}})"))
            .kind,
        AskZuvoKind::clarification);
    EXPECT_EQ(AskZuvoResponseDecoder::decodeStock(deep(5000)).error, AskZuvoResponseDecoder::kUnparsable);
}

TEST(FreeFormDecoderFields, CopyWithReplacesBindsAndOptionallyAssumptions)
{
    AskZuvoDecoded d = AskZuvoResponseDecoder::decode(kQuery);
    // kQuery has no assumptions, so one is set by hand to tell "kept" from "replaced".
    d.assumptions = {QStringLiteral("a")};
    const AskZuvoDecoded same = d.copyWith(Json{{"x", 1}});
    EXPECT_EQ(same.binds, (Json{{"x", 1}}));
    EXPECT_EQ(same.assumptions, QStringList{QStringLiteral("a")});
    EXPECT_EQ(same.sql, d.sql);
    // An empty list passed on purpose clears the assumptions, which is different from leaving the
    // argument out as above.
    EXPECT_EQ(d.copyWith(Json::object(), QStringList{}).assumptions, QStringList{});
}

} // namespace
} // namespace zuvo::free_form
