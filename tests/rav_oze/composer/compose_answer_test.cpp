// The composer's entry: dispatch by meta key and shape, the window notes, the plain table, the
// headline voices and the single-figure, voucher-list, statement and bank answers.

#include "composer_fixture.h"
#include "rav_oze/composer/answer_shape.h"
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/headline_voice.h"
#include "reports/sql_fmt.h"

#include <functional>

namespace zuvo::composer_test {
namespace {

// Every family entry answers with its own name as the kind and keeps what it was handed.
struct Recorder
{
    QStringList calls;
    // Written by the ranked entry alone, so it shows the binds that survived composeAnswer's own
    // handling before the family was called.
    Json lastBinds;
    // Set by the salary entry alone; it stays empty when the salary lens was not asked for.
    QString salaryAnalysis;
    ComposerFamilies families;

    // The entries write through the captured this pointer, so a Recorder must stay where it was
    // built and outlive each composeAnswer call that uses its families. A copied Recorder would
    // hold entries that still write into the first one.
    Recorder()
    {
        // Copied into the entries below, each copy carrying the same this pointer. Handing the
        // notes back unchanged lets the window tests read what composeAnswer passed to a family;
        // entries whose signature has no notes leave the list empty.
        const auto mark = [this](const char *name, QStringList notes = {}) {
            calls << QLatin1String(name);
            ComposedAnswer a;
            a.kind = QStringLiteral("rec:") + QLatin1String(name);
            a.notes = std::move(notes);
            return a;
        };
        using R = const AskZuvoResult &;
        using D = const AskZuvoDecoded &;
        using C = const ComposeContext &;
        using Cols = const QStringList &;
        families.onAccount = [=](R, C, bool) { return mark("onAccount"); };
        families.gstBooks = [=](R, C) { return mark("gstBooks"); };
        families.customerBook = [=](R, D, C, QStringList n) { return mark("customerBook", n); };
        families.cashFlow = [=](R, C) { return mark("cashFlow"); };
        families.position = [=](R, C) { return mark("position"); };
        families.advances = [=](R, C, bool) { return mark("advances"); };
        // Unlike the others this entry wraps a finished answer: it keeps the inner kind and puts
        // it in the body, so a ranked inner answer comes out with the body "salary:rec:ranked".
        // That proves both that the inner composition ran first and which family it reached.
        families.salary = [this](const ComposedAnswer &inner, R, const QString &analysis) {
            salaryAnalysis = analysis;
            ComposedAnswer a = inner;
            a.body = QStringLiteral("salary:") + inner.kind;
            return a;
        };
        families.ledgerLens = [=](R, C, Cols, QStringList n) { return mark("ledgerLens", n); };
        families.pulse = [=](R, C, Cols, QStringList n) { return mark("pulse", n); };
        families.rateLens = [=](R, D, C, QStringList n) { return mark("rateLens", n); };
        // Captures this by name besides mark because it stores the binds itself. The decoded
        // question is taken by value here, which does not matter to the caller as only its binds
        // are kept.
        families.ranked = [this, mark](R, D d, C, Cols, QStringList n) {
            lastBinds = d.binds;
            return mark("ranked", n);
        };
        families.trend = [=](R, C, Cols, QStringList n) { return mark("trend", n); };
        families.inOut = [=](R, D, C, Cols, QStringList n) { return mark("inOut", n); };
        families.compare = [=](R, D, C, Cols, QStringList n) { return mark("compare", n); };
        families.breakdown = [=](R, C, Cols, QStringList n) { return mark("breakdown", n); };
    }
};

// Sets family and format only. With no x and no value columns, a case built on this shows what the
// family name does by itself.
AskZuvoUiSpec withFamily(QString family, QString format = QStringLiteral("table"))
{
    AskZuvoUiSpec spec;
    spec.family = std::move(family);
    spec.format = std::move(format);
    return spec;
}

// The neutral spec of the dispatch cases: with no meta key in play it leads to the ranked family.
// Any other kind in a case that uses it therefore comes from the key or error under test, not from
// the columns.
AskZuvoUiSpec ranked()
{
    AskZuvoUiSpec spec;
    spec.format = QStringLiteral("bar");
    spec.x = QStringLiteral("Party");
    spec.valueColumns = {QStringLiteral("Amount")};
    return spec;
}

// Must stay above kRanked, which is built from it at start-up; objects at namespace scope in one
// file are initialised in the order they are defined.
const Json kPartyRows = Json::parse(R"j([{"Party": "A", "Amount": 10}, {"Party": "B", "Amount": 5}])j");

struct DispatchCase
{
    // Becomes the suffix of the generated test name, so it has to be unique within the suite and
    // made of letters, digits and underscores only, as GoogleTest requires.
    const char *name;
    AskZuvoResult result;
    Json binds;
    // A "rec:" prefix means the answer came from a Recorder entry; a bare word such as "bank" or
    // "table" means the composer built the answer itself.
    const char *kind;
};

class ComposeAnswerDispatchTest : public ::testing::TestWithParam<DispatchCase>
{
};

TEST_P(ComposeAnswerDispatchTest, RoutesToTheFamilyThatOwnsTheResult)
{
    // Built afresh for each case and declared before the call, because the family entries point
    // back into it.
    Recorder rec;
    const DispatchCase &c = GetParam();
    const ComposedAnswer answer = composeAnswer(c.result, decoded(c.binds), context(), rec.families);
    EXPECT_EQ(answer.kind, QLatin1String(c.kind));
}

// Takes the result by value, so the error lands on a copy and the rows and meta of the argument
// stay with the case.
AskZuvoResult withError(AskZuvoResult r, const char *error)
{
    r.error = QLatin1String(error);
    return r;
}

// The cases pin the order of the checks. An error wins over everything, even with rows and a meta
// key present. The on-account, GST and cash-flow keys win over the ranked shape, while
// customer-book keys count only when there are no rows. A position must be a map, and a cash_flow
// family without its meta key is just a table. A ledger_lens family wins over a "0-30" column that
// would otherwise read as ageing. A grouped bar needs a recognised pair: Receipts with Payments is
// one, Sales with Purchase is not.
INSTANTIATE_TEST_SUITE_P(
    ComposeAnswerTest, ComposeAnswerDispatchTest,
    ::testing::Values(
        DispatchCase{"ErrorBeatsOnAccount",
                     withError(result(kPartyRows, ranked(), {{"onacc_total", 5}}), "Tally is not reachable"),
                     Json::object(), "empty"},
        DispatchCase{"OnAccount", result(kPartyRows, ranked(), {{"onacc_total", 5}}), Json::object(),
                     "rec:onAccount"},
        DispatchCase{"GstBooks", result(kPartyRows, ranked(), {{"gst_view", "gstr1"}}), Json::object(),
                     "rec:gstBooks"},
        DispatchCase{"NoRowsCustomerBook", result(Json::array(), {}, {{"cb_view", "list"}}), Json::object(),
                     "rec:customerBook"},
        DispatchCase{"NoRowsCustomerDetail", result(Json::array(), {}, {{"cb_detail", "x"}}), Json::object(),
                     "rec:customerBook"},
        DispatchCase{"RowsWithCustomerBookKeyGoByShape", result(kPartyRows, ranked(), {{"cb_view", "list"}}),
                     Json::object(), "rec:ranked"},
        DispatchCase{"CashFlowMeta", result(kPartyRows, ranked(), {{"cf_view", "as3"}}), Json::object(),
                     "rec:cashFlow"},
        DispatchCase{"CashFlowFamilyWithoutMetaIsATable", result(kPartyRows, withFamily("cash_flow")),
                     Json::object(), "table"},
        DispatchCase{"NoRows", result(Json::array()), Json::object(), "empty"},
        DispatchCase{"ErrorWithRows", withError(result(kPartyRows, ranked()), "no data"), Json::object(),
                     "empty"},
        DispatchCase{"PositionMap", result(kPartyRows, ranked(), {{"position", {{"net", 1}}}}),
                     Json::object(), "rec:position"},
        DispatchCase{"PositionNotAMapGoesOn", result(kPartyRows, ranked(), {{"position", "x"}}),
                     Json::object(), "rec:ranked"},
        DispatchCase{"Advances", result(kPartyRows, ranked(), {{"advances_total", 1}}), Json::object(),
                     "rec:advances"},
        DispatchCase{"LedgerLensFamilyBeatsColumns",
                     result(Json::parse(R"j([{"Section": "A", "0-30": 1}])j"), withFamily("ledger_lens")),
                     Json::object(), "rec:ledgerLens"},
        DispatchCase{
            "SectionBank",
            result(Json::parse(R"j([{"Section": "Bank", "Ledger": "HDFC", "Side": "Dr", "Balance": 5}])j"),
                   ui({}, " Bank Account ")),
            Json::object(), "bank"},
        DispatchCase{"SectionStatement",
                     result(Json::parse(R"j([{"Section": "Assets", "Line": "Cash", "Balance": 5}])j")),
                     Json::object(), "statement"},
        DispatchCase{"Kpi", result(Json::parse(R"j([{"Closing Stock": 5}])j"), ui({}, {}, "kpi")),
                     Json::object(), "kpi"},
        DispatchCase{"VoucherList",
                     result(Json::parse(R"j([{"Voucher No.": "1", "Party": "A", "Amount": 5}])j")),
                     Json::object(), "detail"},
        DispatchCase{"AgeingColumns", result(Json::parse(R"j([{"Party": "A", "0-30": 5, "Total": 5}])j")),
                     Json::object(), "ageing"},
        DispatchCase{"GroupedBarPairIsInOut",
                     result(Json::parse(R"j([{"Month": "2024-04", "Receipts": 5, "Payments": 3}])j"),
                            ui({}, {}, "grouped_bar")),
                     Json::object(), "rec:inOut"},
        DispatchCase{"GroupedBarWithoutPairIsATable",
                     result(Json::parse(R"j([{"Month": "2024-04", "Sales": 5, "Purchase": 3}])j"),
                            ui({}, {}, "grouped_bar")),
                     Json::object(), "table"}),
    [](const auto &info) { return info.param.name; });

// The _c4x_analysis bind selects the salary lens. The composer first composes the same result
// without that bind, then hands the finished answer and the lens name to the salary entry.
TEST(ComposeAnswerTest, SalaryLensComposesWithoutTheLensAndHandsItOn)
{
    Recorder rec;
    const ComposedAnswer answer =
        composeAnswer(result(kPartyRows, ranked()), decoded({{"_c4x_analysis", "salary_people"}, {"x", 1}}),
                      context(), rec.families);
    EXPECT_EQ(answer.body, QStringLiteral("salary:rec:ranked"));
    EXPECT_EQ(rec.salaryAnalysis, QStringLiteral("salary_people"));
    // Comparing the whole object checks two things at once: the lens key was removed before the
    // inner composition, and the unrelated bind x was left alone.
    EXPECT_EQ(rec.lastBinds, Json({{"x", 1}}));
}

// An empty ComposerFamilies has no entry to call, so a result that belongs to the pulse family has
// to fall back to the table rather than call an unset function.
TEST(ComposeAnswerTest, FamiliesNotBuiltYetAnswerWithThePlainTable)
{
    AskZuvoUiSpec spec = withFamily(QStringLiteral("pulse"));
    spec.valueColumns = {QStringLiteral("Amount")};
    const ComposedAnswer answer =
        composeAnswer(result(kPartyRows, spec), decoded(), context(), ComposerFamilies{});
    EXPECT_EQ(answer.kind, QStringLiteral("table"));
    // One value column gives the "Total amount" part; with no noun set for the rows, they are
    // counted simply as "rows".
    EXPECT_EQ(answer.caption, QStringLiteral("Total amount · 2 rows"));
}

// Guards against state carried from one call to the next, or anything in the answer that varies
// between runs. It also uses the call without a families argument.
TEST(ComposeAnswerTest, ComposingTwiceGivesEqualAnswers)
{
    const AskZuvoResult r = fixtureResult("receivables_bills.json");
    EXPECT_EQ(composeAnswer(r, decoded(), context()), composeAnswer(r, decoded(), context()));
}

// Which notes the window itself adds, by shape.
struct WindowCase
{
    const char *name;
    AskZuvoResult result;
    ComposeContext ctx;
    // Whether the financial-year-in-progress note is expected. False is checked as strictly as
    // true, so a note on the wrong shape fails the case.
    bool inProgress;
    // Whether the note about entries stopping before the window's end is expected; it is
    // independent of inProgress.
    bool booksEnd;
};

class ComposeAnswerWindowNotesTest : public ::testing::TestWithParam<WindowCase>
{
};

// For ranked results the notes seen here went through the Recorder, so they are those
// composeAnswer handed to the family. Statement, bank and ageing answers are built by the
// composer, so theirs come straight from it.
TEST_P(ComposeAnswerWindowNotesTest, AddsTheNotesThatTheWindowCallsFor)
{
    Recorder rec;
    const WindowCase &c = GetParam();
    const QStringList notes = composeAnswer(c.result, decoded(), c.ctx, rec.families).notes;
    const QString progress = QStringLiteral("Figures run to 31-Mar-2025 · FY 2024-25 is still in progress.");
    // The note must match as a whole list entry, not as part of one. On failure the joined list
    // shows which notes were there instead.
    EXPECT_EQ(notes.contains(progress), c.inProgress) << notes.join('|').toStdString();
    const QString books =
        QStringLiteral("Your books have entries only up to 31-Jan-2025 · days after that show "
                       "nothing, not a real drop. Re-sync from Tally for the latest picture.");
    EXPECT_EQ(notes.contains(books), c.booksEnd) << notes.join('|').toStdString();
}

// Built once at start-up and shared by several cases; composeAnswer is expected to leave its input
// as it was.
const AskZuvoResult kRanked = result(kPartyRows, ranked());
const AskZuvoResult kStatement =
    result(Json::parse(R"j([{"Section": "Assets", "Line": "Cash", "Balance": 5}])j"));
const AskZuvoResult kBank =
    result(Json::parse(R"j([{"Section": "Bank", "Ledger": "HDFC", "Side": "Dr", "Balance": 5}])j"),
           ui({}, "bank account"));
// Nothing in the spec says ageing; the "0-30" column header alone gives the shape.
const AskZuvoResult kAgeing = result(Json::parse(R"j([{"Party": "A", "0-30": 5, "Total": 5}])j"));
// Window end and today are both 31-Mar-2025, the last day of FY 2024-25, which still counts as in
// progress on that day.
const ComposeContext kToToday = context("20250331", "20250331");

// With the same dates, only the ranked shape gets the in-progress note; statement, ageing and bank
// do not. The note on where the books end goes to ranked and statement alike. It needs a books
// date before the window's end: 31-Jan against 31-Mar gives it, an equal date does not, and the
// seven-digit "2025013" is ignored as no date.
INSTANTIATE_TEST_SUITE_P(
    ComposeAnswerTest, ComposeAnswerWindowNotesTest,
    ::testing::Values(WindowCase{"RankedToToday", kRanked, kToToday, true, false},
                      WindowCase{"StatementToToday", kStatement, kToToday, false, false},
                      WindowCase{"AgeingToToday", kAgeing, kToToday, false, false},
                      WindowCase{"BankToToday", kBank, kToToday, false, false},
                      WindowCase{"RankedPastWindow", kRanked, context(), false, false},
                      WindowCase{"BooksEndTwoMonthsEarly", kRanked,
                                 context("20250331", "20250610", "20250131"), false, true},
                      WindowCase{"BooksEndOnStatement", kStatement,
                                 context("20250331", "20250610", "20250131"), false, true},
                      WindowCase{"BooksEndEqualsWindowEnd", kRanked,
                                 context("20250331", "20250610", "20250331"), false, false},
                      WindowCase{"BooksEndNotADate", kRanked, context("20250331", "20250610", "2025013"),
                                 false, false}),
    [](const auto &info) { return info.param.name; });

// Plain table frame.
const Json kCustomers = Json::parse(R"j([
  {"Customer": "Asha", "Amount": 250000},
  {"Customer": "Bharat", "Amount": -100000},
  {"Customer": "Chetan", "Amount": "1,50,000"},
  {"Customer": "Total", "Amount": 500000}
])j");

// The amounts add up by size: 2,50,000 + 1,00,000 + 1,50,000 = 5,00,000, the same as the Total
// row. A signed sum would give 3,00,000, and adding the Total row in would give 10,00,000. The
// Total row is not counted as a customer either, hence 3.
TEST(ComposeAnswerTest, PlainTableWithOneValueColumnShowsItsTotal)
{
    // The padded " Customer " is what turns "rows" into "customers" in the caption. A Customer
    // column alone does not do it, as the two-column test below shows.
    const ComposedAnswer a =
        composeAnswer(result(kCustomers, ui({"Amount"}, " Customer ")), decoded(), context());
    EXPECT_EQ(a.kind, QStringLiteral("table"));
    EXPECT_EQ(a.caption, QStringLiteral("Total amount · 3 customers"));
    // The expected text comes from the same formatter, so this line pins the figure and the choice
    // of short form, not the exact wording. The next line pins the raw number.
    EXPECT_EQ(a.hero, SqlFmt::moneyAbbr(500000));
    EXPECT_EQ(a.heroValue, std::optional<double>(500000));
    // ASSERT stops the test here when the list is empty, so the index on the next line cannot read
    // past its end.
    ASSERT_EQ(a.actions.size(), 1u);
    EXPECT_EQ(a.actions[0], ComposedAction::shareAction(QStringLiteral("Share on WhatsApp")));
}

// Sales and returns are different measures, so no single total would mean anything. The caption
// falls back to the row count and both the hero text and its raw value stay unset.
TEST(ComposeAnswerTest, PlainTableWithTwoValueColumnsHasNoFigure)
{
    const Json rows = Json::parse(R"j([{"Customer": "Asha", "Sales": 5, "Returns": 1}])j");
    const ComposedAnswer a = composeAnswer(result(rows, ui({"Sales", "Returns"})), decoded(), context());
    EXPECT_EQ(a.caption, QStringLiteral("1 rows"));
    EXPECT_TRUE(a.hero.isEmpty());
    EXPECT_FALSE(a.heroValue);
}

// Checks the singular in both places, "1 voucher" and "1 voucher type". Gross is -1200 but shown
// by size, and an amount below a lakh is written in full. Without a _day_view bind the wording is
// that of the list view.
TEST(ComposeAnswerTest, DayBookListCountsOneVoucherInTheSingular)
{
    const Json rows = Json::parse(R"j([{"Date": "20250301", "Type": "Sales", "Gross": -1200}])j");
    const ComposedAnswer a = composeAnswer(result(rows, ui({"Gross"})), decoded({}, "daybook"), context());
    EXPECT_EQ(a.caption, QStringLiteral("Total gross · 1 voucher"));
    EXPECT_EQ(a.hero, QStringLiteral("₹1,200"));
    EXPECT_EQ(a.headline,
              S("1 voucher is dated this window · ₹1,200 of gross activity across 1 voucher type. "
                "Newest-first, each voucher's narration on its row."));
}

TEST(ComposeAnswerTest, ShareTextRanksFiveAndCountsTheRest)
{
    // Covers the odd cells in a ranking: a dash for a name becomes "(not recorded)", -6 is shown
    // as ₹6, and the text "5" is read as a number. Five lines are listed, so F does not appear by
    // name.
    const Json rows = Json::parse(R"j([
      {"Party": "A", "Amount": 7}, {"Party": "—", "Amount": -6}, {"Party": "C", "Amount": "5"},
      {"Party": "D", "Amount": 4}, {"Party": "E", "Amount": 3}, {"Party": "F", "Amount": 2},
      {"Party": "Total", "Amount": 27}])j");
    ComposeContext ctx = context();
    // A basis label opens the footer line, ahead of the window's dates.
    ctx.basisLabel = QStringLiteral("Taxable value · excl. GST");
    EXPECT_EQ(
        _shareText(ctx, QStringLiteral("Six parties."), QStringLiteral("Party"), rows,
                   QStringLiteral("Amount")),
        S("Sales by customer\nSix parties.\n\n1. A · ₹7\n2. (not recorded) · ₹6\n3. C · ₹5\n4. D · ₹4\n"
          "5. E · ₹3\n…and 2 more.\n\nTaxable value · excl. GST · 01-Apr-2024 to 31-Mar-2025 (FY 2024-25)\n"
          "From the Tally books"));
    // Exactly five rows is the edge of the list: all of them fit, so the closing "more" line must
    // not appear.
    const Json five = Json::parse(R"j([{"Party": "A", "Amount": 1}, {"Party": "B", "Amount": 1},
      {"Party": "C", "Amount": 1}, {"Party": "D", "Amount": 1}, {"Party": "E", "Amount": 1}])j");
    EXPECT_FALSE(
        _shareText(context(), {}, QStringLiteral("Party"), five, QStringLiteral("Amount")).contains("more."));
}

// With no value columns named, the last column supplies the figure: ₹900 from Amount, not 2 from
// Bills. This relies on the columns keeping the order they have in the row.
TEST(ComposeAnswerTest, ShareTextOfAViewWithoutValueColumnsRanksByTheLastColumn)
{
    const Json rows = Json::parse(R"j([{"Party": "A", "Bills": 2, "Amount": 900}])j");
    EXPECT_TRUE(composeAnswer(result(rows), decoded(), context()).shareText.contains(S("1. A · ₹900")));
}

// The small shared helpers, as cases.
struct HelperCase
{
    const char *name;
    // A callable, so the helper runs inside the test body and a failure is reported under that
    // case's own name. Returning text lets helpers with string, number and yes-or-no results share
    // one table.
    std::function<QString()> got;
    const char *expected;
};

class ComposeAnswerHelperTest : public ::testing::TestWithParam<HelperCase>
{
};

TEST_P(ComposeAnswerHelperTest, Reads)
{
    EXPECT_EQ(GetParam().got(), S(GetParam().expected));
}

QString yes(bool b)
{
    return b ? QStringLiteral("yes") : QStringLiteral("no");
}

// The number cases fix how loose cells are read: commas are dropped wherever they stand, so
// "12,34,567.25" gives 1234567.25, while unreadable text and a null cell both give 0 rather than
// an error. State names match despite padding, lower case and a lost space. "sales" already ends
// in s and is not given another. A blank or dash label names its kind when there is one and
// otherwise says "name".
INSTANTIATE_TEST_SUITE_P(
    ComposeAnswerTest, ComposeAnswerHelperTest,
    ::testing::Values(
        HelperCase{"PluralAddsS", [] { return _plural("item"); }, "items"},
        HelperCase{"PluralKeepsS", [] { return _plural("sales"); }, "sales"},
        HelperCase{"PluralOfNothing", [] { return _plural(""); }, ""},
        HelperCase{"MeasureNounSales", [] { return _measureNoun("Net Sales"); }, "sales"},
        HelperCase{"MeasureNounOwnName", [] { return _measureNoun("Amount"); }, "amount"},
        HelperCase{"NumIndianGrouping", [] { return QString::number(_num(Json("12,34,567.25")), 'f', 2); },
                   "1234567.25"},
        HelperCase{"NumNotANumber", [] { return QString::number(_num(Json("n/a"))); }, "0"},
        HelperCase{"NumAbsent", [] { return QString::number(_num(Json())); }, "0"},
        HelperCase{"StatePaddedLowerCase", [] { return yes(isIndianState("  tamilnadu ")); }, "yes"},
        HelperCase{"StateForeignCity", [] { return yes(isIndianState("Dubai")); }, "no"},
        HelperCase{"StateDash", [] { return yes(isIndianState("—")); }, "no"},
        HelperCase{"MixedSignsSmall",
                   [] {
                       // Half a rupee on either side is too small to count as a mix of signs; 3
                       // against -2 in the next case is enough.
                       return yes(rankedHasMixedSigns({0.5, -0.5}));
                   },
                   "no"},
        HelperCase{"MixedSigns",
                   [] {
                       return yes(rankedHasMixedSigns({3, -2}));
                   },
                   "yes"},
        HelperCase{"LabelBlankParty", [] { return headlineLabel(" ", "Party"); }, "(no party recorded)"},
        HelperCase{"LabelDashNoKind", [] { return headlineLabel("—", ""); }, "(no name recorded)"},
        HelperCase{"VisibleColsHideGuids",
                   [] {
                       // GUID columns are hidden in either letter case. The expected order is that
                       // of the row and not alphabetical, which the share text also depends on
                       // when it picks the last column.
                       return _visibleCols(
                                  Json::parse(
                                      R"j([{"party_guid": 1, "Party": "A", "X_GUID": 2, "Amount": 3}])j"))
                           .join(",");
                   },
                   "Party,Amount"},
        HelperCase{"AgeDaysWithoutOutstandingIsNotAgeing",
                   [] {
                       // An Age Days column is not enough for ageing. The next case adds a column
                       // with Outstanding in its name, and that tips the shape.
                       return _shapeOf(AskZuvoUiSpec{}, {"Party", "Age Days", "Amount"});
                   },
                   "table"},
        HelperCase{"AgeDaysWithOutstanding",
                   [] {
                       return _shapeOf(AskZuvoUiSpec{}, {"Party", "Age Days", "Outstanding Amount"});
                   },
                   "ageing"},
        HelperCase{"BarByVoucherTypeIsATable",
                   [] {
                       // The chart format does not win here: bars by voucher type are answered as
                       // a table, while the bar by Party used in the dispatch cases is ranked.
                       AskZuvoUiSpec spec = ui({}, {}, "bar");
                       spec.x = QStringLiteral("Voucher Type");
                       return _shapeOf(spec, {"Voucher Type", "Amount"});
                   },
                   "table"},
        HelperCase{"ComponentBeforeVoucher",
                   [] {
                       // Both headers point to a shape, Component to breakdown and Voucher No. to
                       // the voucher list, so this fixes which one is looked at first.
                       return _shapeOf(AskZuvoUiSpec{}, {"Component", "Voucher No."});
                   },
                   "breakdown"},
        HelperCase{"DebitCreditIsInOut",
                   [] {
                       // The Debit and Credit pair is recognised without a grouped_bar format in
                       // the spec.
                       return _shapeOf(AskZuvoUiSpec{}, {"Ledger", "Debit", "Credit"});
                   },
                   "in_out"}),
    [](const auto &info) { return info.param.name; });

// Voices picked from the decoded question.
struct VoiceCase
{
    const char *name;
    const char *reportKey;
    Json binds;
    // An empty string stands for no comparison date. It must not be null, because the test reads
    // its first character.
    const char *compareTo;
    // An empty string means the question has no voice of its own.
    const char *voice;
};

class ComposeAnswerVoiceTest : public ::testing::TestWithParam<VoiceCase>
{
};

TEST_P(ComposeAnswerVoiceTest, PicksTheVoiceOfTheQuestion)
{
    AskZuvoDecoded d = decoded(GetParam().binds, QLatin1String(GetParam().reportKey));
    if (*GetParam().compareTo)
        d.builtin.compareToDate = QLatin1String(GetParam().compareTo);
    EXPECT_EQ(ravOzeHeadlineVoice(d), QLatin1String(GetParam().voice));
}

// Where two binds compete the cases fix the winner: a comparison date beats _bs_zero_only, and
// _bs_reversals_only beats the group filter. An empty _day_view counts as none and gives the list
// voice. " challan " is trimmed before matching, whereas an unknown view gives no voice instead of
// a default. The _pl_dim value ends up in the voice name, month giving pl_flow_month.
INSTANTIATE_TEST_SUITE_P(
    ComposeAnswerTest, ComposeAnswerVoiceTest,
    ::testing::Values(
        VoiceCase{"DayBookSummary", "daybook", {{"_day_view", "summary"}}, "", "daybook_types"},
        VoiceCase{"DayBookDefault", "daybook", {{"_day_view", ""}}, "", "daybook_list"},
        VoiceCase{"BalanceSheetCompareBeatsZeroOnly",
                  "balance_sheet",
                  {{"_bs_zero_only", "true"}},
                  "20240331",
                  "bs_yoy"},
        VoiceCase{"BalanceSheetSideOnly", "balance_sheet", {{"_bs_side", "assets"}}, "", ""},
        VoiceCase{"BalanceSheetLedgerView", "balance_sheet", {{"_bs_view", "ledger"}}, "", "top_balances"},
        VoiceCase{"BalanceSheetGroup", "balance_sheet", {{"_bs_group_filter", "Cash-in-Hand"}}, "", "cash"},
        VoiceCase{"Reversals",
                  "balance_sheet",
                  {{"_bs_reversals_only", "true"}, {"_bs_group_filter", "Cash"}},
                  "",
                  "contra_cash"},
        VoiceCase{"TdsChallan", "tds_check", {{"_tds_view", " challan "}}, "", "tds_challan"},
        VoiceCase{"TdsUnknownView", "tds_check", {{"_tds_view", "other"}}, "", ""},
        VoiceCase{"StockDefault", "stock_valuation", Json::object(), "", "stock_total"},
        VoiceCase{"PlDim", "pl_movement", {{"_pl_dim", "month"}}, "", "pl_flow_month"},
        VoiceCase{"AuditDefault", "audit_log", Json::object(), "", "audit_feed"},
        VoiceCase{"UnknownReport", "sales_summary", Json::object(), "", ""}),
    [](const auto &info) { return info.param.name; });

// Shared by the voice test and the peak-month test, so changing a field here changes what both
// expect.
AskZuvoPaymentReceiptSpec receiptsByMonth()
{
    AskZuvoPaymentReceiptSpec spec;
    spec.type = QStringLiteral("receipt");
    spec.view = QStringLiteral("summary");
    spec.groupBy = QStringLiteral("month");
    return spec;
}

// The report key alone gives no voice; the spec has to be there. Its type picks receipts or
// payments and its view picks the rest of the name.
TEST(ComposeAnswerTest, PaymentReceiptVoicesReadTheirSpec)
{
    AskZuvoDecoded d = decoded({}, "payment_receipt_line_fact");
    EXPECT_EQ(ravOzeHeadlineVoice(d), QString());
    d.builtin.paymentReceipt = receiptsByMonth();
    EXPECT_EQ(ravOzeHeadlineVoice(d), QStringLiteral("receipts_months"));
    // Edits the spec set above in place, so groupBy is still month. The voice becomes
    // payments_rank all the same: the grouping does not matter in the rank view.
    d.builtin.paymentReceipt->view = QStringLiteral("rank");
    d.builtin.paymentReceipt->type = QStringLiteral("payment");
    EXPECT_EQ(ravOzeHeadlineVoice(d), QStringLiteral("payments_rank"));
}

// Plain-table sentences over small results.
struct SentenceCase
{
    const char *name;
    const char *reportKey;
    Json binds;
    // Kept as text and parsed in the test body, which keeps the table readable.
    const char *rows;
    QStringList valueColumns;
    // An empty string asserts that no sentence is made. The challan case without a Total row
    // expects that, since the sentence takes its pending figure from the Total row: ₹200 there,
    // against 0 in the month row.
    const char *headline;
};

class ComposeAnswerSentenceTest : public ::testing::TestWithParam<SentenceCase>
{
};

TEST_P(ComposeAnswerSentenceTest, WordsTheHeadline)
{
    const SentenceCase &c = GetParam();
    AskZuvoDecoded d = decoded(c.binds, QLatin1String(c.reportKey));
    // The case has no field for a comparison date, so each balance sheet case gets the same one.
    // The std::string makes this compare text; two plain char pointers would compare addresses.
    if (c.reportKey == std::string("balance_sheet"))
        d.builtin.compareToDate = QStringLiteral("20240331");
    const ComposedAnswer a = composeAnswer(result(Json::parse(c.rows), ui(c.valueColumns)), d, context());
    EXPECT_EQ(a.headline, S(c.headline));
}

// Money out is stored negative and shown by size: in 1,00,000 + 20,000 = ₹1.20 L, out ₹2.50 L, so
// net ₹1.30 L paid out. The biggest year-on-year move is also judged by size, so -3,50,000 beats
// 2,000. For items, 1,20,000 + 3,00,000 = ₹4.20 L over 2 items; the TOTAL row is not an item, and
// the leader is the larger row although it comes second with a blank name. 1.4 days back reads as
// 1 day. ReceiptsMonths has no payment-receipt spec, hence no sentence.
INSTANTIATE_TEST_SUITE_P(
    ComposeAnswerTest, ComposeAnswerSentenceTest,
    ::testing::Values(
        SentenceCase{
            "CashBankPaidOut",
            "daybook",
            {{"_day_view", "cashbank"}},
            R"j([{"Account": "HDFC", "Money In": 100000, "Money Out": -250000},
                         {"Account": "Cash", "Money In": 20000, "Money Out": 0}])j",
            {"Money In", "Money Out"},
            "₹1.20 L came into cash & bank and ₹2.50 L went out this window across 2 accounts · net ₹1.30 L "
            "paid out."},
        SentenceCase{
            "AuditFeedAllNew",
            "audit_log",
            Json::object(),
            R"j([{"Vch No": "1", "Event": "new"}, {"Vch No": "2", "Event": "NEW"}])j",
            {},
            "2 entered · 2 voucher events arrived in Tally this window. The \"is my accountant entering "
            "data?\" check."},
        SentenceCase{
            "BackdatedSingular",
            "audit_log",
            {{"_audit_view", "backdated"}},
            R"j([{"Vch No": " S-9 ", "Days Back": 1.4, "Amount": -5000}])j",
            {},
            "1 entry was booked well after their voucher date this window · S-9 is the furthest back (1 day, "
            "₹5,000). Leads to review, not verdicts."},
        SentenceCase{"YearOnYearFlat",
                     "balance_sheet",
                     Json::object(),
                     R"j([{"Line": "Cash", "Change": 0.004, "Change Dir": "flat"}])j",
                     {},
                     "Nothing has moved since 31-Mar-2024 · every line is flat."},
        SentenceCase{
            "YearOnYearMove",
            "balance_sheet",
            Json::object(),
            R"j([{"Line": "Cash", "Change": 2000, "Change Dir": "up"},
                         {"Line": "Debtors", "Change": -350000, "Change Dir": "down"}])j",
            {},
            "The biggest move since 31-Mar-2024 is Debtors · down ₹3.50 L (1 up · 1 down · 0 flat)."},
        SentenceCase{"TdsChallanWithoutTotalRow",
                     "tds_check",
                     {{"_tds_view", "challan"}},
                     R"j([{"Month": "2024-04", "Deducted": 500, "Deposited / Adjusted": 500}])j",
                     {},
                     ""},
        SentenceCase{
            "TdsChallanPending",
            "tds_check",
            {{"_tds_view", "challan"}},
            R"j([{"Month": "2024-04", "Deducted": 500, "Deposited / Adjusted": 300, "Pending (cum.)": 0},
                         {"Month": "Total", "Deducted": 500, "Deposited / Adjusted": 300, "Pending (cum.)": 200}])j",
            {},
            "Across 1 month you deducted ₹500 and deposited ₹300 · ₹200 pending on this window's "
            "deductions."},
        SentenceCase{"ItemsSalesTopRow",
                     "item_wise_sales",
                     Json::object(),
                     R"j([{"Item": "Rice", "Amount": 120000}, {"Item": "", "Amount": 300000},
                         {"Item": "TOTAL", "Amount": 420000}])j",
                     {"Amount"},
                     "You sold ₹4.20 L of goods across 2 items · (no item recorded) leads at ₹3.00 L."},
        SentenceCase{
            "ReceiptsMonths",
            "payment_receipt_line_fact",
            Json::object(),
            R"j([{"Month": "2024-04", "Receipts": 10000}, {"Month": "2024-05", "Receipts": 30000}])j",
            {"Receipts"},
            ""}),
    [](const auto &info) { return info.param.name; });

// Uses the same rows as the ReceiptsMonths case above, this time with the spec set, so the spec
// alone brings the sentence: 10,000 + 30,000 = ₹40,000, and "2024-05" is written May-24.
TEST(ComposeAnswerTest, MonthVoiceNamesThePeakMonth)
{
    AskZuvoDecoded d = decoded({}, "payment_receipt_line_fact");
    d.builtin.paymentReceipt = receiptsByMonth();
    const Json rows = Json::parse(
        R"j([{"Month": "2024-04", "Receipts": 10000}, {"Month": "2024-05", "Receipts": 30000}])j");
    EXPECT_EQ(composeAnswer(result(rows, ui({"Receipts"})), d, context()).headline,
              S("You collected ₹40,000 over 2 months · the best month was May-24 (₹30,000)."));
}

// The four shapes.
TEST(ComposeAnswerTest, BankKeepsMoneyHeldApartFromOverdraft)
{
    const Json rows = Json::parse(R"j([
      {"Section": "Bank", "Ledger": "HDFC", "Root": "Bank Accounts", "Side": "Dr", "Balance": 500000},
      {"Section": "Bank", "Ledger": "SBI", "Root": "Bank Accounts", "Side": "Dr", "Balance": 300000},
      {"Section": "Bank", "Ledger": "ICICI CC", "Root": "Bank Accounts", "Side": "Cr", "Balance": -600000},
      {"Section": "Bank", "Ledger": "Total", "Root": "", "Side": "", "Balance": 200000}])j");
    const ComposedAnswer a = composeAnswer(result(rows, ui({}, "bank account")), decoded(), context());
    EXPECT_EQ(a.kind, QStringLiteral("bank"));
    EXPECT_EQ(a.caption, S("3 bank accounts · money in bank and OD/CC shown separately"));
    EXPECT_EQ(a.hero, S("₹8.00 L"));
    EXPECT_EQ(a.headline,
              S("You have ₹8.00 L in bank across 2 accounts · HDFC holds the most (₹5.00 L). ICICI CC has "
                "₹6.00 L drawn on OD/CC · money owed to the bank, not a balance you can spend."));
    // The one place where the two sides meet: ₹8.00 L held less ₹6.00 L drawn leaves ₹2.00 L.
    EXPECT_EQ(a.meaning, QStringList{S("Your bank money covers the OD/CC used with ₹2.00 L to spare.")});
    // The cards carry full amounts where the headline uses the short lakh form.
    EXPECT_EQ(kpiLabels(a),
              (QStringList{S("Money in bank=₹8,00,000"), S("OD / CC used · owed to bank=₹6,00,000")}));
    // Taking the last entry of an empty list is not allowed in Qt, so the test stops here if there
    // are no notes.
    ASSERT_FALSE(a.notes.isEmpty());
    EXPECT_TRUE(
        a.notes.last().startsWith(S("ICICI CC sits under Bank Accounts in Tally but is running a credit")));
    // In the shared list the overdrawn account follows the held ones, shown by size and without
    // the Total row.
    EXPECT_TRUE(
        a.shareText.contains(S("1. HDFC · ₹5,00,000\n2. SBI · ₹3,00,000\n3. ICICI CC · ₹6,00,000\n")));
}

// A zero balance belongs neither to money held nor to OD/CC, so there is nothing to sum: no cards,
// and a headline saying so. The account is still mentioned, in the second meaning line.
TEST(ComposeAnswerTest, BankWithOnlyZeroAccounts)
{
    const Json rows = Json::parse(R"j([{"Section": "Bank", "Ledger": "PNB", "Side": "—", "Balance": 0}])j");
    const ComposedAnswer a = composeAnswer(result(rows, ui({}, "bank account")), decoded(), context());
    EXPECT_EQ(a.headline, S("No bank balances on the books as on 31-Mar-2025."));
    EXPECT_EQ(a.meaning, (QStringList{S("Nothing drawn on OD/CC · every rupee here is yours."),
                                      S("1 account shows ₹0 as on 31-Mar-2025 · nothing parked there.")}));
    EXPECT_TRUE(a.kpis.empty());
}

class ComposeAnswerDetailCapTest : public ::testing::TestWithParam<int>
{
};

// Run with 199 and 200 rows, the two sides of the limit. A list of exactly 200 is already treated
// as capped, since the row count alone cannot tell a complete list of 200 from one that was cut.
TEST_P(ComposeAnswerDetailCapTest, CapsTheVoucherListAtTwoHundred)
{
    Json rows = Json::array();
    for (int i = 0; i < GetParam(); ++i)
        rows.push_back({{"Voucher No.", std::to_string(i)}, {"Party", "A"}, {"Amount", -100}});
    const ComposedAnswer a = composeAnswer(result(rows, ui({"Amount"})), decoded(), context());
    const bool capped = GetParam() >= 200;
    EXPECT_EQ(a.kind, QStringLiteral("detail"));
    // Comparing with capped tests both directions: the ending must be there at 200 and absent at
    // 199. The note below is checked the same way.
    EXPECT_EQ(a.headline.endsWith(S(" in this window · showing the biggest 200.")), capped)
        << a.headline.toStdString();
    EXPECT_EQ(a.notes.contains(
                  S("The list is capped at 200 vouchers · the total above covers only what is listed.")),
              capped);
    EXPECT_EQ(a.caption,
              QStringLiteral("Vouchers · ") + QString::number(GetParam()) + QStringLiteral(" listed"));
}

INSTANTIATE_TEST_SUITE_P(ComposeAnswerTest, ComposeAnswerDetailCapTest, ::testing::Values(199, 200));

// The side's total line gives the amount and the base of the percentage but cannot be the biggest
// line itself: Creditors is 7,00,000 of 10,00,000, or 70.0%. Liabilities are stored negative and
// worded by size.
TEST(ComposeAnswerTest, StatementSideNamesItsBiggestLine)
{
    const char *rows = R"j([
      {"Section": "Liabilities", "Line": "Bank OD", "Balance": -300000},
      {"Section": "Liabilities", "Line": "Creditors", "Balance": -700000},
      {"Section": "Liabilities", "Line": "Total Liabilities", "Balance": -1000000}])j";
    const ComposedAnswer a =
        composeAnswer(result(Json::parse(rows)), decoded({{"_bs_side", "liabilities"}}), context());
    EXPECT_EQ(a.headline,
              S("The business owes ₹10.00 L as on 31-Mar-2025 · Creditors is the biggest chunk (70.0% of "
                "it)."));
    EXPECT_EQ(a.heroUnit, QStringLiteral("liability side"));
    // With only one side asked for there is no pair to set side by side, so no cards are made.
    EXPECT_TRUE(a.kpis.empty());
}

// The two totals are found under quite different wordings, "TOTAL ASSETS" in capitals and
// "Liabilities + Equity (book)". The gap of 12,00,000 - 10,00,000 = 2,00,000 arrives as its own
// Difference line, and the headline leaves it to the last note.
TEST(ComposeAnswerTest, StatementWithBothTotalsAndADifferenceLine)
{
    const char *rows = R"j([
      {"Section": "Assets", "Line": "TOTAL ASSETS", "Balance": 1200000},
      {"Section": "Liabilities", "Line": "Liabilities + Equity (book)", "Balance": -1000000},
      {"Section": "Gap", "Line": "Difference", "Balance": 200000}])j";
    const ComposedAnswer a = composeAnswer(result(Json::parse(rows)), decoded(), context());
    EXPECT_EQ(a.headline,
              S("Your books show ₹12.00 L of assets against ₹10.00 L of liabilities + capital as on "
                "31-Mar-2025."));
    EXPECT_EQ(kpiLabels(a), (QStringList{S("Assets=₹12,00,000"), S("Liabilities + capital=₹10,00,000")}));
    EXPECT_TRUE(a.notes.last().startsWith(S("The two sides are not expected to tie yet")));
}

TEST(ComposeAnswerTest, SingleFigureFormatsMoneyAndCounts)
{
    // The word VALUE in the header marks the figure as money whatever its case, and the paise are
    // kept. The caption repeats the header as written.
    const ComposedAnswer money = composeAnswer(
        result(Json::parse(R"j([{"Stock VALUE": 1234567.5}])j"), ui({}, {}, "kpi")), decoded(), context());
    EXPECT_EQ(money.hero, S("₹12,34,567.50"));
    EXPECT_EQ(money.caption, QStringLiteral("Stock VALUE"));
    // A count gets digit grouping but no rupee sign. The figure comes from Vouchers, the first
    // column, not from Zero.
    const ComposedAnswer count = composeAnswer(
        result(Json::parse(R"j([{"Vouchers": 1234, "Zero": 0}])j"), ui({}, {}, "kpi")), decoded(), context());
    EXPECT_EQ(count.hero, S("1,234"));
    // The stock voice for both dates reads the two columns together: 2,50,000 - 1,00,000 = ₹1.50
    // L, worded as up.
    const ComposedAnswer stock = composeAnswer(
        result(Json::parse(R"j([{"Opening Stock": 100000, "Closing Stock": 250000}])j"), ui({}, {}, "kpi")),
        decoded({{"_stock_view", "both"}}, "stock_valuation"), context());
    EXPECT_EQ(stock.headline, S("Stock moved from ₹1.00 L at FY start to ₹2.50 L now · up ₹1.50 L."));
}

} // namespace
} // namespace zuvo::composer_test
