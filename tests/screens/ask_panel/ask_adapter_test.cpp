// The two family adapters as tables of model replies and family contexts against the outcome they
// give, the shared readers and the entity scan, and the shape of the two system prompts.
#include "ask_panel_fixture.h"
#include "rav_oze/adapters/c1_sales_adapter.h"
#include "rav_oze/adapters/c4_ageing_adapter.h"
#include "utils/date_utils.h"

#include <QRegularExpression>

namespace zuvo::test {

using namespace ask_kit;

namespace {

// Keeps the order in which the binds are stored, which is not alphabetical: "_c4x_ask_first" comes
// before "_ageing_side". The tables compare whole lists, so a missing, extra or moved bind fails a
// case.
QStringList bindKeys(const AskZuvoDecoded &d)
{
    QStringList keys;
    for (auto it = d.binds.begin(); it != d.binds.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// The labels stay in the order offered. That order matters because other tests pick an option by
// its index.
QStringList labels(const AskOutcome &o)
{
    QStringList out;
    for (const AskOption &option : o.options)
        out << option.label;
    return out;
}

// Wraps bare knobs in the envelope of an answered question, so the table rows state only what the
// model filled in. A malformed literal throws here, before any decoder runs.
Json reply(const char *knobs)
{
    return Json{{"intent", "answer"}, {"knobs", Json::parse(knobs)}};
}

} // namespace

// A row describes one of two outcomes. For a clarify row the report, binds and notes are never
// compared and stay empty; for a run row the same goes for the options.
struct SalesCase
{
    const char *name;
    const char *knobs;
    AskOutcomeKind kind;
    const char *title;  // run: the title; clarify: the question
    const char *report; // run only
    QStringList binds;  // in order
    QStringList notes;
    QStringList options; // clarify only
};

class AskAdapterSales : public ::testing::TestWithParam<SalesCase>
{
};

TEST_P(AskAdapterSales, DecodesToTheOutcome)
{
    const SalesCase &c = GetParam();
    const AskOutcome o = c1DecodeLlm(reply(c.knobs), sampleCtx(), sampleUniverse());
    // This has to be an ASSERT: the run branch dereferences decoded, which only a run is expected
    // to carry. The streamed kind and message show what came back instead.
    ASSERT_EQ(o.kind, c.kind) << textForm(o.kind).toStdString() << " " << o.message.toStdString();
    if (o.kind == AskOutcomeKind::run) {
        EXPECT_EQ(o.title, QString::fromUtf8(c.title));
        EXPECT_EQ(o.decoded->builtin.reportKey, QLatin1String(c.report));
        EXPECT_EQ(bindKeys(*o.decoded), c.binds);
        // Exact equality also proves silence: a row with empty notes fails if the adapter adds an
        // assumption the user did not need to see.
        EXPECT_EQ(o.assumptions, c.notes);
        // The title is held twice, on the outcome and inside the decoded report, and the two must
        // not drift apart.
        EXPECT_EQ(o.decoded->builtin.title, o.title);
    } else {
        EXPECT_EQ(o.message, QString::fromUtf8(c.title));
        EXPECT_EQ(labels(o), c.options);
    }
}

// The sample context has today as 16 Jul 2025 and a year starting 1 Apr 2025, which is the default
// window. A reversed window is swapped: 20250630 to 20250401 reads as 1 Apr to 30 Jun. For 1 to 31
// Aug 2025 the end is pulled back to 16 Jul and the start, now past it, falls to 1 Apr, with a
// note. A cut of -2 top customers counts as no cut. Names match without regard to case and come
// back in the book's spelling, while a partial "Delt" fits two customers and so asks.
INSTANTIATE_TEST_SUITE_P(
    AskAdapterTest, AskAdapterSales,
    ::testing::Values(
        SalesCase{"NoKnobs",
                  "{}",
                  AskOutcomeKind::run,
                  "Sales by customer · 01 Apr 2025 to 16 Jul 2025",
                  "customer_wise_sales",
                  {"_c4x_ask_first"},
                  {},
                  {}},
        SalesCase{"TwoCustomers",
                  R"({"parties": ["Mehta Textiles", "Shah Traders"]})",
                  AskOutcomeKind::clarify,
                  "One customer at a time here — which one first?",
                  "",
                  {},
                  {},
                  {"Mehta Textiles", "Shah Traders"}},
        SalesCase{"ItemsInTopCustomers",
                  R"({"within_top_customers": 3, "top_n": 5})",
                  AskOutcomeKind::run,
                  "Top 5 items · within your top 3 customers · 01 Apr 2025 to 16 Jul 2025",
                  "items_for_top_customers",
                  {"_c4x_ask_first", "_top_customers"},
                  {},
                  {}},
        SalesCase{"WithinTopZeroIsNoCut",
                  R"({"within_top_customers": -2, "view": "by_item"})",
                  AskOutcomeKind::run,
                  "Sales by item · 01 Apr 2025 to 16 Jul 2025",
                  "item_wise_sales",
                  {"_c4x_ask_first"},
                  {},
                  {}},
        SalesCase{"SwappedWindow",
                  R"({"from": "20250630", "to": "20250401", "view": "total"})",
                  AskOutcomeKind::run,
                  "Sales · total · 01 Apr 2025 to 30 Jun 2025",
                  "sales_value",
                  {"_c4x_ask_first"},
                  {},
                  {}},
        SalesCase{"FutureWindowEndsTodayAndStartsTheYear",
                  R"({"from": "20250801", "to": "20250831"})",
                  AskOutcomeKind::run,
                  "Sales by customer · 01 Apr 2025 to 16 Jul 2025",
                  "customer_wise_sales",
                  {"_c4x_ask_first"},
                  {"Window clamped to today — the books have nothing beyond it."},
                  {}},
        SalesCase{"CustomerWithStateView",
                  R"({"view": "by_state", "parties": ["Mehta Textiles"]})",
                  AskOutcomeKind::run,
                  "Mehta Textiles · what they bought · 01 Apr 2025 to 16 Jul 2025",
                  "item_wise_sales",
                  {"_c4x_ask_first", "party"},
                  {"Mehta Textiles named — showing what they bought."},
                  {}},
        SalesCase{"CustomerMonthlyTrend",
                  R"({"view": "monthly_trend", "parties": ["mehta textiles"]})",
                  AskOutcomeKind::run,
                  "Mehta Textiles · Sales · month by month · 01 Apr 2025 to 16 Jul 2025",
                  "sales_trend",
                  {"_c4x_ask_first", "party"},
                  {},
                  {}},
        SalesCase{"ExclusionOnItems",
                  R"({"view": "by_item", "exclude_parties": ["Shah Traders"]})",
                  AskOutcomeKind::clarify,
                  "Leaving customers out works on the ranked customer list. Show that?",
                  "",
                  {},
                  {},
                  {"Customers ranked, leaving out Shah Traders", "Run this view with everyone"}},
        SalesCase{
            "AskedForAndLeftOut",
            R"({"view": "party_items", "parties": ["Shah Traders"], "exclude_parties": ["Shah Traders"]})",
            AskOutcomeKind::clarify,
            "Shah Traders is both asked for and left out. Which did you mean?",
            "",
            {},
            {},
            {"Show Shah Traders", "Customers ranked, leaving Shah Traders out"}},
        SalesCase{"ExclusionOnCustomers",
                  R"({"view": "by_customer", "exclude_parties": ["shah traders"]})",
                  AskOutcomeKind::run,
                  "Sales by customer · leaving out Shah Traders · 01 Apr 2025 to 16 Jul 2025",
                  "customer_wise_sales",
                  {"_c4x_ask_first", "_c1_exclude"},
                  {"Leaving out Shah Traders."},
                  {}},
        SalesCase{"TaxableStateWise",
                  R"({"view": "by_state", "basis": "Taxable"})",
                  AskOutcomeKind::run,
                  "Sales by state · 01 Apr 2025 to 16 Jul 2025",
                  "state_wise_sales",
                  {"_c4x_ask_first"},
                  {"This cut already reads taxable (before-GST) values by design."},
                  {}},
        SalesCase{"ItemsNamedOnCustomers",
                  R"({"view": "by_customer", "items": ["Cotton"]})",
                  AskOutcomeKind::run,
                  "Sales by customer · 01 Apr 2025 to 16 Jul 2025",
                  "customer_wise_sales",
                  {"_c4x_ask_first"},
                  {},
                  {}},
        SalesCase{"UnknownCustomer",
                  R"({"parties": ["Mehta Cloth House"]})",
                  AskOutcomeKind::clarify,
                  "I could not find a customer named \"Mehta Cloth House\". Did you mean:",
                  "",
                  {},
                  {},
                  {"Mehta Textiles", "All customers, ranked"}},
        SalesCase{"SeveralCandidates",
                  R"({"parties": ["Delt"]})",
                  AskOutcomeKind::clarify,
                  "Which \"Delt\" do you mean?",
                  "",
                  {},
                  {},
                  {"DELTA", "Delta Pipes"}}),
    [](const ::testing::TestParamInfo<SalesCase> &info) { return std::string(info.param.name); });

TEST(AskAdapterTest, SalesBindsAndTopCustomersValue)
{
    // The two limits travel by different routes: the customer cut of 3 becomes a bind, while the
    // item count of 5 goes into the report's topN and never appears among the binds.
    const AskOutcome o =
        c1DecodeLlm(reply(R"({"within_top_customers": 3, "top_n": 5})"), sampleCtx(), sampleUniverse());
    ASSERT_EQ(o.kind, AskOutcomeKind::run);
    EXPECT_EQ(o.decoded->binds["_top_customers"], 3);
    EXPECT_EQ(o.decoded->builtin.topN, 5);
    // No dates were given, so the defaults arrive here in the compact yyyymmdd form, not the
    // readable form of the title.
    EXPECT_EQ(o.decoded->builtin.fromDate, QStringLiteral("20250401"));
    EXPECT_EQ(o.decoded->builtin.toDate, QStringLiteral("20250716"));

    // A tapped option runs without the model and goes through the finaliser again.
    const AskOutcome pick = c1DecodeLlm(reply(R"({"parties": ["Mehta Textiles", "Shah Traders"]})"),
                                        sampleCtx(), sampleUniverse());
    // Option 1 is the second customer named, Shah Traders. Its knobs hold one party only, so the
    // same question cannot come back and the run goes through.
    const AskOutcome run = c1AskAdapter().runKnobs(*pick.options[1].knobs, sampleCtx(), sampleUniverse());
    ASSERT_EQ(run.kind, AskOutcomeKind::run);
    EXPECT_EQ(run.decoded->binds["party"], "Shah Traders");
    // With a single customer, entityKey gives the name of the bind that holds it.
    EXPECT_EQ(run.decoded->builtin.entityKey, QStringLiteral("party"));

    // The fallback of a customer not found runs the ranked list.
    const AskOutcome missing =
        c1DecodeLlm(reply(R"({"view": "party_items", "parties": ["Zzzz"]})"), sampleCtx(), sampleUniverse());
    // Nothing in the sample book resembles "Zzzz", so the fallback is the only option left; "Mehta
    // Cloth House" in the table above gets a suggestion ahead of it. The ASSERT guards the read of
    // option 0 that follows.
    ASSERT_EQ(labels(missing), QStringList{"All customers, ranked"});
    const AskOutcome ranked =
        c1AskAdapter().runKnobs(*missing.options[0].knobs, sampleCtx(), sampleUniverse());
    // The question asked for party_items, yet the fallback lands on the customer ranking: its
    // knobs must drop the view along with the unknown name, or the run would still need a
    // customer.
    EXPECT_EQ(ranked.decoded->builtin.reportKey, QStringLiteral("customer_wise_sales"));

    // The other family's knobs are a type error.
    EXPECT_THROW(c1AskAdapter().runKnobs(AskKnobs(C4Knobs{}), sampleCtx(), sampleUniverse()),
                 std::bad_variant_access);
}

// There is no report column here, so a row says nothing of the report key. The detail comes last
// with an empty default, so that rows can leave it out.
struct AgeingCase
{
    const char *name;
    const char *knobs;
    AskOutcomeKind kind;
    const char *title;
    QStringList binds;
    QStringList notes;
    QStringList options;
    const char *detail = "";
};

class AskAdapterAgeing : public ::testing::TestWithParam<AgeingCase>
{
};

TEST_P(AskAdapterAgeing, DecodesToTheOutcome)
{
    const AgeingCase &c = GetParam();
    const AskOutcome o = c4DecodeLlm(reply(c.knobs), sampleCtx(), sampleUniverse());
    // Stops the case before decoded is touched when the outcome is of the wrong kind.
    ASSERT_EQ(o.kind, c.kind) << textForm(o.kind).toStdString() << " " << o.message.toStdString();
    if (o.kind == AskOutcomeKind::run) {
        EXPECT_EQ(o.title, QString::fromUtf8(c.title));
        EXPECT_EQ(bindKeys(*o.decoded), c.binds);
        EXPECT_EQ(o.assumptions, c.notes);
        // An empty string means the value is not checked. The days_to_pay run needs this, since
        // its only bind is "_cb_view" and there is no "_ageing_detail" to read.
        if (*c.detail) {
            EXPECT_EQ(o.decoded->binds["_ageing_detail"], c.detail);
        }
    } else {
        EXPECT_EQ(o.message, QString::fromUtf8(c.title));
        EXPECT_EQ(labels(o), c.options);
    }
}

// A band is put in order and floored at zero: [90, 60] becomes 60-90 and {-5, 30} becomes 0-30. It
// switches the detail to bills and wins over a rule, with a note. Missing day counts are filled
// in: due_soon with 0 runs 7 days, under with none runs 30 and says so, while within binds a rule
// but no days. A party on one list settles the side by itself; Rathod Steel, on both, has to ask.
// "Delta" equals DELTA once case is ignored, so Delta Pipes does not make it ambiguous.
INSTANTIATE_TEST_SUITE_P(
    AskAdapterTest, AskAdapterAgeing,
    ::testing::Values(
        AgeingCase{"NoKnobs",
                   "{}",
                   AskOutcomeKind::run,
                   "Debtor outstanding · party-wise · as on 16 Jul 2025",
                   {"_c4x_ask_first", "_ageing_side", "_ageing_detail"},
                   {},
                   {},
                   "party"},
        AgeingCase{"BandWinsOverRule",
                   R"({"age_between": [90, 60], "rule": "over", "days": 90})",
                   AskOutcomeKind::run,
                   "Debtor outstanding · bill-wise · aged 60-90 days · as on 16 Jul 2025",
                   {"_c4x_ask_first", "_ageing_side", "_ageing_detail", "_ageing_age_min", "_ageing_age_max"},
                   {"Showing the 60-90 day band (the stated range wins over the open-ended cut)."},
                   {},
                   "bill"},
        AgeingCase{"NegativeBandEnd",
                   R"({"age_between": {"min": -5, "max": 30}})",
                   AskOutcomeKind::run,
                   "Debtor outstanding · bill-wise · aged 0-30 days · as on 16 Jul 2025",
                   {"_c4x_ask_first", "_ageing_side", "_ageing_detail", "_ageing_age_min", "_ageing_age_max"},
                   {},
                   {},
                   "bill"},
        AgeingCase{"AboveWithoutAmount",
                   R"({"analysis": "above_x"})",
                   AskOutcomeKind::clarify,
                   "Above what amount?",
                   {},
                   {},
                   {"₹1 lakh", "₹5 lakh", "₹10 lakh", "₹25 lakh"}},
        AgeingCase{
            "AboveTenLakh",
            R"({"analysis": "above_x", "min_amount": 1000000})",
            AskOutcomeKind::run,
            "Debtor outstanding · above ₹10 lakh · as on 16 Jul 2025",
            {"_c4x_ask_first", "_ageing_side", "_ageing_detail", "_ageing_min_amount", "_c4x_analysis"},
            {},
            {},
            "party"},
        AgeingCase{"PartyOnBothLists",
                   R"({"parties": ["Rathod Steel"]})",
                   AskOutcomeKind::clarify,
                   "Rathod Steel appears as both a customer and a supplier. Which side?",
                   {},
                   {},
                   {"Customer — what they owe you", "Supplier — what you owe them"}},
        AgeingCase{"SupplierOnly",
                   R"({"parties": ["Gupta Suppliers"]})",
                   AskOutcomeKind::run,
                   "Gupta Suppliers · outstanding · bill-wise · as on 16 Jul 2025",
                   {"_c4x_ask_first", "_ageing_side", "_ageing_detail", "party"},
                   {},
                   {},
                   "bill"},
        AgeingCase{"TwoParties",
                   R"({"parties": ["Mehta Textiles", "Shah Traders"]})",
                   AskOutcomeKind::run,
                   "Mehta Textiles & Shah Traders · outstanding · party-wise · as on 16 Jul 2025",
                   {"_c4x_ask_first", "_ageing_side", "_ageing_detail", "party_1", "party_2"},
                   {},
                   {},
                   "party"},
        AgeingCase{
            "BandWithLens",
            R"({"age_between": [60, 90], "analysis": "pareto"})",
            AskOutcomeKind::clarify,
            "I can show either the concentration · the 80/20 view or the individual bills aged 60-90 days. "
            "Which one?",
            {},
            {},
            {"Bills aged 60-90 days", "concentration · the 80/20"}},
        AgeingCase{"DoubtfulShortDays",
                   R"({"analysis": "doubtful", "days": 30})",
                   AskOutcomeKind::run,
                   "Debtor outstanding · doubtful list · as on 16 Jul 2025",
                   {"_c4x_ask_first", "_ageing_side", "_ageing_detail", "_ageing_rule", "_ageing_days",
                    "_c4x_analysis"},
                   {},
                   {},
                   "party"},
        AgeingCase{"DueTodayRunsAWeek",
                   R"({"rule": "due_soon", "days": 0})",
                   AskOutcomeKind::run,
                   "Debtor outstanding · party-wise · due in the next 7 days · as on 16 Jul 2025",
                   {"_c4x_ask_first", "_ageing_side", "_ageing_detail", "_ageing_rule", "_ageing_days"},
                   {},
                   {}},
        AgeingCase{"UnderWithoutDays",
                   R"({"rule": "under"})",
                   AskOutcomeKind::run,
                   "Debtor outstanding · party-wise · under 30 days · as on 16 Jul 2025",
                   {"_c4x_ask_first", "_ageing_side", "_ageing_detail", "_ageing_rule", "_ageing_days"},
                   {"\"Under\" with no day count — showing under 30 days."},
                   {}},
        AgeingCase{"WithinSendsNoDays",
                   R"({"rule": "within", "as_on": "2025-03-31"})",
                   AskOutcomeKind::run,
                   "Debtor outstanding · party-wise · inside the agreed credit period · as on 31 Mar 2025",
                   {"_c4x_ask_first", "_ageing_side", "_ageing_detail", "_ageing_rule"},
                   {},
                   {}},
        AgeingCase{"DaysToPayWithParty",
                   R"({"report": "days_to_pay", "parties": ["Mehta Textiles"]})",
                   AskOutcomeKind::run,
                   "How long customers take to pay",
                   {"_cb_view"},
                   {"Payment-behaviour list covers the whole book — find the named party in it."},
                   {}},
        AgeingCase{"DaysToPayWithExclusion",
                   R"({"report": "days_to_pay", "exclude_parties": ["Mehta Textiles"]})",
                   AskOutcomeKind::clarify,
                   "The payment-behaviour list cannot leave parties out yet. Run it with everyone?",
                   {},
                   {},
                   {"Yes, everyone"}},
        AgeingCase{"ExclusionOnAdvances",
                   R"({"detail": "advances", "exclude_parties": ["Mehta Textiles"]})",
                   AskOutcomeKind::clarify,
                   "This view cannot leave parties out yet. Run it with everyone?",
                   {},
                   {},
                   {"Yes, everyone"}},
        AgeingCase{"DeltaIsDelta",
                   R"({"side": "receivables", "parties": ["Delta"]})",
                   AskOutcomeKind::run,
                   "DELTA · outstanding · bill-wise · as on 16 Jul 2025",
                   {"_c4x_ask_first", "_ageing_side", "_ageing_detail", "party"},
                   {},
                   {},
                   "bill"}),
    [](const ::testing::TestParamInfo<AgeingCase> &info) { return std::string(info.param.name); });

TEST(AskAdapterTest, AgeingOptionsRunTheirKnobs)
{
    const AskOutcome ask = c4DecodeLlm(reply(R"({"analysis": "above_x"})"), sampleCtx(), sampleUniverse());
    // The amounts are offered as 1, 5, 10 and 25 lakh, so option 1 is 5 lakh, that is 5 × 100,000
    // = 500,000. The tap must deliver the number itself, not the label.
    const AskOutcome five = c4AskAdapter().runKnobs(*ask.options[1].knobs, sampleCtx(), sampleUniverse());
    ASSERT_EQ(five.kind, AskOutcomeKind::run);
    EXPECT_EQ(five.decoded->binds["_ageing_min_amount"], 500000);
    // The chosen amount also reaches the title, as it does when the model supplies it.
    EXPECT_EQ(five.title, QStringLiteral("Debtor outstanding · above ₹5 lakh · as on 16 Jul 2025"));

    const AskOutcome side =
        c4DecodeLlm(reply(R"({"parties": ["Rathod Steel"]})"), sampleCtx(), sampleUniverse());
    // Option 1 is the supplier side. Its knobs must carry both the side and the party: without the
    // side the same question would return, and without the party the whole list would run.
    const AskOutcome payables =
        c4AskAdapter().runKnobs(*side.options[1].knobs, sampleCtx(), sampleUniverse());
    EXPECT_EQ(payables.decoded->binds["_ageing_side"], "payables");
    EXPECT_EQ(payables.decoded->binds["party"], "Rathod Steel");
    EXPECT_EQ(payables.decoded->builtin.reportKey, QStringLiteral("party_ageing_outstanding"));
    // The title speaks of a single day, but the report still receives a start date, the first day
    // of the financial year.
    EXPECT_EQ(payables.decoded->builtin.fromDate, QStringLiteral("20250401"));

    const AskOutcome two = c4DecodeLlm(reply(R"({"parties": ["Mehta Textiles", "Shah Traders"]})"),
                                       sampleCtx(), sampleUniverse());
    // An ASSERT, because the next line indexes the second entity.
    ASSERT_EQ(two.decoded->entities.size(), 2u);
    // Each entity points at its bind by name, and the binds are numbered from 1, so the entity at
    // index 1 refers to party_2.
    EXPECT_EQ(two.decoded->entities[1], (AskZuvoEntity{"ledger", "party_2"}));
    // With two parties no single bind holds the subject of the report, so entityKey stays empty,
    // unlike the one-customer run of the sales family.
    EXPECT_TRUE(two.decoded->builtin.entityKey.isEmpty());
}

TEST(AskAdapterTest, EnvelopeOutOfScopeClarifyAndFailure)
{
    // The intent is matched without regard to case. Both families decode the same reply because
    // each has its own refusal text.
    const Json outside{{"intent", "Out_Of_Scope"}};
    EXPECT_EQ(c1DecodeLlm(outside, sampleCtx(), sampleUniverse()).message,
              QStringLiteral("This tab answers sales questions only."));
    EXPECT_EQ(c4DecodeLlm(outside, sampleCtx(), sampleUniverse()).message,
              QStringLiteral("This tab answers outstanding & ageing questions only."));
    // The question is padded and one option is blank, to show that the model's text is tidied
    // before it reaches the user.
    const Json clarify{{"intent", "clarify"},
                       {"clarify", {{"question", " Which month? "}, {"options", {"June", " ", "July"}}}}};
    const AskOutcome c = c1DecodeLlm(clarify, sampleCtx(), sampleUniverse());
    ASSERT_EQ(c.kind, AskOutcomeKind::clarify);
    EXPECT_EQ(c.message, QStringLiteral("Which month?"));
    // Three options went in; the blank one is dropped instead of becoming an empty button, so July
    // moves from index 2 to index 1.
    ASSERT_EQ(c.options.size(), 2u);
    EXPECT_EQ(c.options[1].clarification, QStringLiteral("July"));
    // An option written by the model has only its text. Unlike the adapter's own options it has no
    // knobs, so it cannot go to runKnobs, and a caller must test for them before dereferencing.
    EXPECT_FALSE(c.options[1].knobs);
    const Json noQuestion{{"intent", "clarify"}, {"clarify", {{"question", ""}, {"options", {"A"}}}}};
    // A clarify reply without a question is a failure even though it offers an option, since there
    // would be nothing to show above it.
    EXPECT_EQ(c1DecodeLlm(noQuestion, sampleCtx(), sampleUniverse()).kind, AskOutcomeKind::failure);
    // An unknown intent is not guessed at; it ends in the common failure text.
    EXPECT_EQ(c1DecodeLlm(Json{{"intent", "maybe"}}, sampleCtx(), sampleUniverse()).message,
              AskOutcome::kFailureText);
    // A knob of the wrong JSON type, here a string where a list belongs, is not turned into a
    // failure outcome. The exception leaves the decoder, so whoever calls it has to be ready to
    // catch it.
    EXPECT_THROW(c1DecodeLlm(Json{{"intent", "answer"}, {"knobs", {{"parties", "Mehta"}}}}, sampleCtx(),
                             sampleUniverse()),
                 JsonTypeError);
}

TEST(AskAdapterTest, ReadersDatesAndAmounts)
{
    // Halves round away from zero in both directions; rounding to even would give 4 and -4 here.
    EXPECT_EQ(_asInt(Json(4.5)), 5);
    EXPECT_EQ(_asInt(Json(-4.5)), -5);
    EXPECT_EQ(_asInt(Json("7")), 7);
    // Text must be a whole number as written: "7" is read, "7.0" is not, although a JSON number
    // with a fraction is rounded.
    EXPECT_FALSE(_asInt(Json("7.0")));
    EXPECT_FALSE(_asInt(Json()));
    // Case is ignored in the input, and the result has the spelling of the allowed list, so later
    // comparisons can be exact.
    EXPECT_EQ(_asEnum(Json("Party"), {"party"}), QStringLiteral("party"));
    EXPECT_FALSE(_asEnum(Json(), {"party"}));
    EXPECT_EQ(_asYmd(Json("2025-04-01")), QStringLiteral("20250401"));
    // Seven digits are refused, and so is month 13 on the next line. Dashes are accepted and
    // removed.
    EXPECT_FALSE(_asYmd(Json("2025041")));
    EXPECT_FALSE(_asYmd(Json("20251301")));
    // The day is not held against the length of its month, so 31 February comes back unchanged.
    EXPECT_EQ(_asYmd(Json("20250231")), QStringLiteral("20250231"));
    // The financial year turns on 1 April: 31 Mar 2025 still belongs to the year begun on 1 Apr
    // 2024, and the very next day starts a new one.
    EXPECT_EQ(getFyStartYmd("20250331"), QStringLiteral("20240401"));
    EXPECT_EQ(getFyStartYmd("20250401"), QStringLiteral("20250401"));
    // For display the month is limited to the range of month names, so month 14 prints as Dec.
    // Text that is not eight digits is returned untouched, as the next check shows.
    EXPECT_EQ(_prettyYmd("20251401"), QStringLiteral("01 Dec 2025"));
    EXPECT_EQ(_prettyYmd("2025-04-01"), QStringLiteral("2025-04-01"));
    // A lakh is 100,000 and a crore 10,000,000, and a unit is used only when it divides the amount
    // evenly. 15,000,000 is 1.5 crore, so it stays at 150 lakh; 250,000 is 2.5 lakh, so the plain
    // digits are printed.
    EXPECT_EQ(_lakhLabel(500000), QStringLiteral("5 lakh"));
    EXPECT_EQ(_lakhLabel(15000000), QStringLiteral("150 lakh"));
    EXPECT_EQ(_lakhLabel(10000000), QStringLiteral("1 crore"));
    EXPECT_EQ(_lakhLabel(250000), QStringLiteral("250000"));
    // Case, dots, the slash and the ampersand all disappear, so "M/s." and "MS" compare equal.
    EXPECT_EQ(_norm(QStringLiteral("M/s. Delta Pipes & Co.")), _norm(QStringLiteral("MS DELTA PIPES CO")));
}

TEST(AskAdapterTest, EntityScanAndUserMessage)
{
    const C4PartyUniverse u = sampleUniverse();
    // Reduces the found items to their names in the order found, so the checks below cover order
    // and count together. In the first of them Om Packaging opens the question yet is the one left
    // out, because the limit of five follows the pool and not the wording.
    const auto names = [](const std::vector<PartyPickerItem> &found) {
        QStringList out;
        for (const PartyPickerItem &p : found)
            out << p.party;
        return out;
    };
    // Six parties named: the first five in pool order, receivables before payables.
    EXPECT_EQ(
        names(c4ScanEntities("om packaging, kothari mills, patel & sons, rathod steel, shah traders, mehta "
                             "textiles kitna baki",
                             u)),
        (QStringList{"Mehta Textiles", "Shah Traders", "Rathod Steel", "Patel & Sons", "Kothari Mills"}));
    // A short name inside another word; a four-letter word only as the first word of a name.
    EXPECT_EQ(names(c4ScanEntities("grab the tab", u)), QStringList{"AB"});
    EXPECT_EQ(names(c4ScanEntities("shah nu baki", u)), QStringList{"Shah Traders"});
    // An incomplete word is enough when it begins a name: "kotha" is the start of Kothari.
    EXPECT_EQ(names(c4ScanEntities("kotha", u)), QStringList{"Kothari Mills"});
    // Punctuation alone leaves no word to look up, which must give an empty result and not match
    // everything.
    EXPECT_TRUE(c4ScanEntities("?? !!", u).empty());

    // The message has a fixed order: today, the start of the year, the entities found, then the
    // question as typed. This family says on which side a party stands, because the model has to
    // choose between receivables and payables.
    EXPECT_EQ(c4BuildUserMessage("Rathod Steel nu billwise baki", sampleCtx(), u),
              QStringLiteral("TODAY=20250716\nFY_START=20250401\nEntities identified in this question:\n"
                             "- Rathod Steel — both a customer and a supplier\n"
                             "Question: Rathod Steel nu billwise baki"));
    // When nothing is found the entity heading is dropped as well, so the model never sees an
    // empty list.
    EXPECT_EQ(c1BuildUserMessage("?? !!", sampleCtx(), u),
              QStringLiteral("TODAY=20250716\nFY_START=20250401\nQuestion: ?? !!"));
    // The sales family calls the same kind of entry just "a ledger". Gupta Suppliers is a supplier
    // in the sample lists, so calling it a customer would mislead the model.
    EXPECT_EQ(c1BuildUserMessage("gupta suppliers ne kya kharida", sampleCtx(), u),
              QStringLiteral("TODAY=20250716\nFY_START=20250401\nEntities identified in this question:\n"
                             "- Gupta Suppliers — a ledger\nQuestion: gupta suppliers ne kya kharida"));
}

// Each prompt names its family first, every knob and allowed value, numbers nine rules, and carries
// an object template that parses with every knob null or empty.
TEST(AskAdapterTest, PromptsHaveTheirShape)
{
    // The two lists are checked differently: knobs must equal the template's keys in the same
    // order, while values need only appear somewhere in the prompt.
    struct Family
    {
        const AskFamilyAdapter &adapter;
        const char *firstLine;
        QStringList knobs;
        QStringList values;
    };
    const Family families[] = {
        {c1AskAdapter(),
         "Report family: Sales",
         {"view", "from", "to", "basis", "top_n", "within_top_customers", "parties", "items",
          "exclude_parties"},
         {"by_customer", "by_item", "by_state", "by_city", "by_area", "by_gstin", "by_voucher", "by_ledger",
          "total", "monthly_trend", "party_items", "invoice", "taxable"}},
        {c4AskAdapter(),
         "Report family: Outstanding & Ageing",
         {"report", "side", "detail", "basis", "rule", "days", "age_between", "min_amount", "analysis",
          "top_n", "as_on", "parties", "exclude_parties"},
         {"ageing",  "days_to_pay", "receivables", "payables",      "auto",          "bill",
          "party",   "buckets",     "advances",    "on_account",    "due_date",      "bill_date",
          "over",    "at_least",    "under",       "due_soon",      "recent_over",   "within",
          "pareto",  "doubtful",    "forecast",    "newly_overdue", "credit_period", "within_clean",
          "above_x", "spotlight",   "pay_queue",   "age_heatmap"}}};
    for (const Family &f : families) {
        // Both families share one loop, so this adds the family's first line to each failure
        // message.
        SCOPED_TRACE(f.firstLine);
        const QString prompt = f.adapter.systemPrompt;
        EXPECT_EQ(prompt.section(QLatin1Char('\n'), 0, 0), QLatin1String(f.firstLine));
        // The quotes are part of the search. Without them "over" would be satisfied by
        // "recent_over", and "within" by "within_clean", and a dropped value would go unnoticed.
        for (const QString &value : f.values)
            EXPECT_TRUE(prompt.contains(QLatin1Char('"') + value + QLatin1Char('"'))) << value.toStdString();
        // The leading newline requires the number to open a line, so a figure inside a sentence
        // does not count as a rule.
        for (int rule = 1; rule <= 9; ++rule)
            EXPECT_TRUE(prompt.contains(QRegularExpression(QStringLiteral("\\n%1\\. ").arg(rule)))) << rule;
        // The template is found by lines holding nothing but a brace. Its outer braces must
        // therefore stay alone and unindented, and no earlier line of the prompt may consist of a
        // lone opening brace.
        const qsizetype open = prompt.indexOf(QStringLiteral("\n{\n"));
        const qsizetype close = prompt.indexOf(QStringLiteral("\n}\n"), open);
        // indexOf returns -1 when nothing is found, so this stops the test before a meaningless
        // slice is parsed.
        ASSERT_TRUE(open > 0 && close > open);
        // Both positions point at the newline before a brace. With open at 10 and close at 50,
        // mid(11, 41) covers 11 to 51, from the opening brace through the closing one.
        const Json object = Json::parse(prompt.mid(open + 1, close - open + 1).toStdString());
        const Json &knobs = object.at("knobs");
        QStringList keys;
        for (auto it = knobs.begin(); it != knobs.end(); ++it) {
            keys << QString::fromStdString(it.key());
            // A sample value left in the template would fail here; a knob may only be null or an
            // empty list.
            EXPECT_TRUE(it->is_null() || (it->is_array() && it->empty())) << it.key();
        }
        // The keys come out in the order written, so a new knob has to be added to the prompt and
        // to the list above at the same place.
        EXPECT_EQ(keys, f.knobs);
        EXPECT_EQ(object.at("clarify"), (Json{{"question", ""}, {"options", Json::array()}}));
    }
}

} // namespace zuvo::test
