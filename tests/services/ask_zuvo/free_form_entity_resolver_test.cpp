// Names the model took from the question, checked against a small company's books on the test
// cluster through the backend stand-in; and the search's word and prefix rules as a table.

#include "services/ask_zuvo/ask_zuvo_entity_resolver.h"
#include "support/standin_fixture.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

namespace zuvo::free_form {
namespace {

// Builds the decoded query directly, so these tests do not depend on the decoder. The one
// assumption is there to show that the resolver adds its notes after the model's own.
AskZuvoDecoded withEntities(std::vector<AskZuvoEntity> entities, Json binds)
{
    AskZuvoDecoded d;
    d.kind = AskZuvoKind::query;
    d.sql = QStringLiteral("SELECT 1");
    d.entities = std::move(entities);
    d.binds = std::move(binds);
    d.assumptions = {QStringLiteral("From the model.")};
    return d;
}

class FreeFormEntityResolver : public zuvo::test::StandinTest
{
protected:
    // Hides the base class's static function of the same name, so the base version has to be
    // called by hand before the extra rows can go in.
    static void SetUpTestSuite()
    {
        StandinTest::SetUpTestSuite();
        // Without a world there is no schema or company to insert into, and the lines below would
        // dereference null.
        if (!world)
            return;
        // Both values go in through one arg(s, c) call, which fills %1 and %2 in a single pass, so
        // a percent sign in the first value is not expanded again.
        const QString s = world->schema, c = world->companyGuid;
        sql(QStringLiteral("INSERT INTO %1.stock_items (stock_item_guid, company_guid, name) VALUES "
                           "('si1', '%2', 'Ab Cd-10'), ('si2', '%2', 'Steel Rod 12mm Bright'), "
                           "('si3', '%2', 'Gone Item')")
                .arg(s, c));
        // Marks the third item as deleted. A later test types its exact name and expects no match.
        sql(QStringLiteral("UPDATE %1.stock_items SET is_deleted = 1 WHERE stock_item_guid = 'si3'").arg(s));
        // A voucher type named like the ledger "Sales", which gives one name in two catalogues.
        sql(QStringLiteral("INSERT INTO %1.voucher_types (voucher_type_guid, company_guid, name, alter_id, "
                           "master_id, numbering_method) VALUES ('vt1', '%2', 'Sales', 1, 1, 'Automatic')")
                .arg(s, c));
        sql(QStringLiteral("INSERT INTO %1.godowns (godown_guid, company_guid, name) VALUES ('gd1', '%2', "
                           "'Main Location')")
                .arg(s, c));
    }

    void SetUp() override
    {
        StandinTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it must
        // be checked here before world is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        actAs(world->owner, world->accountA);
    }

    // The stand-in's own read-query, counted.
    AskZuvoReadQuery counted()
    {
        // The captured counter lives in the lambda object, not in the coroutine's frame. It is
        // therefore raised before the first co_await, and after that only the coroutine's own
        // locals are touched.
        return [calls = calls](QString guid, QString sql, Json args) -> QCoro::Task<Json> {
            ++*calls;
            auto reading = defaultAskZuvoReadQuery()(std::move(guid), std::move(sql), std::move(args));
            Json rows = co_await std::move(reading);
            co_return rows;
        };
    }

    // Blocks until the resolver's task is done. An empty settled means that no bind has been
    // decided by the user yet.
    EntityResolution resolve(AskZuvoEntityResolver &resolver, AskZuvoDecoded d, const QString &settled = {})
    {
        return zuvo::waitFor(resolver.resolve(std::move(d), world->companyGuid, settled));
    }

    // Shared with each copy of the read-query, so the count stays valid for as long as a resolver
    // holds one.
    std::shared_ptr<int> calls = std::make_shared<int>(0);
};

TEST_F(FreeFormEntityResolver, PunctuationAndCaseDoNotMatterForAnExactName)
{
    // Made once outside the loop, so that the second name has to be served from catalogues already
    // loaded by the first.
    AskZuvoEntityResolver resolver(counted());
    // Both spellings reduce to "abcd10", as does the stored "Ab Cd-10".
    for (const char *typed : {"ab.cd 10", "AB-CD10"}) {
        SCOPED_TRACE(typed);
        // The entity's raw name is "x" on purpose. The match has to come from the value in the
        // bind, and the note quotes that value too.
        const EntityResolution r = resolve(
            resolver,
            withEntities({{QStringLiteral("stock_item"), QStringLiteral("x"), QStringLiteral("item_1")}},
                         Json{{"company_guid", "PLACEHOLDER"}, {"item_1", typed}}));
        ASSERT_EQ(r.kind, EntityResolutionKind::resolved);
        EXPECT_EQ(r.decoded.binds["item_1"], "Ab Cd-10");
        EXPECT_EQ(r.decoded.binds["company_guid"], "PLACEHOLDER");
        EXPECT_EQ(r.decoded.assumptions, (QStringList{QStringLiteral("From the model."),
                                                      QStringLiteral("Matched \"") + QLatin1String(typed) +
                                                          QStringLiteral("\" to stock item \"Ab Cd-10\".")}));
    }
    // Two questions were resolved, so reading again for the second would have given 10.
    EXPECT_EQ(*calls, 5) << "the five catalogues are read once for the company";
}

TEST_F(FreeFormEntityResolver, ACaseOnlyDifferenceBindsSilentlyAndANameWithoutMatchIsNoted)
{
    AskZuvoEntityResolver resolver;
    // The bind is null for the party, and missing for the other two, so the raw names are searched
    // instead. "party" and "item" also show that other words for a catalogue are understood.
    const EntityResolution r = resolve(
        resolver,
        withEntities({{QStringLiteral("party"), QStringLiteral("acme traders"), QStringLiteral("ledger_1")},
                      {QStringLiteral("godown"), QStringLiteral("Nowhere Yard"), QStringLiteral("godown_1")},
                      {QStringLiteral("item"), QStringLiteral("gone item"), QStringLiteral("item_1")}},
                     Json{{"ledger_1", nullptr}}));
    ASSERT_EQ(r.kind, EntityResolutionKind::resolved);
    EXPECT_EQ(r.decoded.binds["ledger_1"], "Acme Traders");
    // A name without a match adds no bind of its own; just the note tells the user about it.
    EXPECT_FALSE(r.decoded.binds.contains("godown_1"));
    EXPECT_EQ(r.decoded.assumptions, (QStringList{QStringLiteral("From the model."),
                                                  QStringLiteral("No match found for \"Nowhere Yard\"."),
                                                  QStringLiteral("No match found for \"gone item\".")}));
}

TEST_F(FreeFormEntityResolver, ANameInTwoCataloguesAsksAndAPickSettlesIt)
{
    AskZuvoEntityResolver resolver;
    // "Sales" is an exact ledger name and the model said ledger, yet the voucher type of the same
    // name makes it ambiguous.
    const AskZuvoDecoded d = withEntities(
        {{QStringLiteral("ledger"), QStringLiteral("Sales"), QStringLiteral("ledger_1")},
         {QStringLiteral("stock_item"), QStringLiteral("steel rod bright"), QStringLiteral("item_1")}},
        Json{{"ledger_1", "Sales"}});
    const EntityResolution asked = resolve(resolver, d);
    ASSERT_EQ(asked.kind, EntityResolutionKind::clarify);
    EXPECT_EQ(asked.question,
              QStringLiteral("I found a few possible matches for \"Sales\". Which one did you mean?"));
    // An option's id is the catalogue, the character U+0001 and the name, so a pick can be traced
    // to its table. The catalogue that was asked for comes first, and an option from another one
    // names its kind in the label.
    EXPECT_EQ(asked.options,
              (std::vector<AskZuvoOption>{{QStringLiteral("ledgers\u0001Sales"), QStringLiteral("Sales")},
                                          {QStringLiteral("voucher_types\u0001Sales"),
                                           QStringLiteral("Sales  \u00b7  voucher type")}}));
    EXPECT_EQ(asked.bindName, QStringLiteral("ledger_1"));
    EXPECT_EQ(asked.catalogKey, QStringLiteral("ledgers"));
    EXPECT_EQ(asked.rawName, QStringLiteral("Sales"));

    // Continues from the decoded query handed back with the question. Naming ledger_1 as settled
    // keeps the resolver from asking about "Sales" a second time.
    const EntityResolution picked = resolve(resolver, asked.decoded, QStringLiteral("ledger_1"));
    ASSERT_EQ(picked.kind, EntityResolutionKind::resolved);
    EXPECT_EQ(picked.decoded.binds["ledger_1"], "Sales");
    EXPECT_EQ(picked.decoded.binds["item_1"], "Steel Rod 12mm Bright");
    // The model's own assumption and the note for the steel rod; the settled name adds none.
    EXPECT_EQ(picked.decoded.assumptions.size(), 2)
        << picked.decoded.assumptions.join(QLatin1Char('|')).toStdString();
}

TEST_F(FreeFormEntityResolver, ASingleCandidateOfAnotherKindAsksRatherThanBinds)
{
    AskZuvoEntityResolver resolver;
    // The name is an exact godown but was asked for as a ledger. Binding it would compare a
    // godown's name with ledger names, so even a lone candidate is offered as a question.
    const EntityResolution r =
        resolve(resolver, withEntities({{QStringLiteral("ledger"), QStringLiteral("Main Location"),
                                         QStringLiteral("ledger_1")}},
                                       Json::object()));
    ASSERT_EQ(r.kind, EntityResolutionKind::clarify);
    EXPECT_EQ(r.options, (std::vector<AskZuvoOption>{{QStringLiteral("godowns\u0001Main Location"),
                                                      QStringLiteral("Main Location  \u00b7  godown")}}));
}

TEST_F(FreeFormEntityResolver, NoEntitiesReadsNoCatalogue)
{
    AskZuvoEntityResolver resolver(counted());
    const EntityResolution r = resolve(resolver, withEntities({}, Json::object()));
    EXPECT_EQ(r.kind, EntityResolutionKind::resolved);
    // Nothing to look up must cost no statement, as many questions name no party or item.
    EXPECT_EQ(*calls, 0);
}

// The search alone, over catalogues set by hand.
struct SearchCase
{
    const char *name;
    QString typed;
    // Compared as a list, so the order of the hits is part of the test.
    QStringList found; // "catalogue/name", best first
};

class FreeFormEntityResolverSearch : public ::testing::TestWithParam<SearchCase>
{
};

TEST_P(FreeFormEntityResolverSearch, FindsByWordsContainmentAndPrefix)
{
    AskZuvoEntityResolver resolver;
    // Fills the catalogues for the company "G" by hand, so the search runs without a read-query or
    // a database.
    resolver.setCatalogsForTest(
        QStringLiteral("G"),
        {{QStringLiteral("ledgers"),
          {QStringLiteral("Mehta Textiles Pvt Ltd"), QStringLiteral("Mehta Steel"),
           QStringLiteral("Kumar & Sons"), QStringLiteral("Reliance Industries"), QStringLiteral("ॐ")}},
         {QStringLiteral("stock_items"), {QStringLiteral("Cotton Yarn 40s"), QStringLiteral("Yarn")}}});
    QStringList found;
    for (const _Cand &c : resolver._search(GetParam().typed))
        found << c.catalog + QLatin1Char('/') + c.name;
    EXPECT_EQ(found, GetParam().found);
}

// Of three typed words two must hit, so "mehta textiles limited" leaves out Mehta Steel. "reliance
// inds ltd" hits with one word but shares the 11 characters "relianceind" with the name, over half
// of either. An exact name shuts out the rest: "YARN" does not bring Cotton Yarn. "&&" and "ॐ"
// keep no characters once normalised, and must find nothing although an empty text is contained in
// every name.
INSTANTIATE_TEST_SUITE_P(
    Search, FreeFormEntityResolverSearch,
    ::testing::Values(
        SearchCase{"OneWordIsAWordOfTheName",
                   QStringLiteral("mehta"),
                   {QStringLiteral("ledgers/Mehta Textiles Pvt Ltd"), QStringLiteral("ledgers/Mehta Steel")}},
        SearchCase{"ThreeWordsNeedTwoHits",
                   QStringLiteral("mehta textiles limited"),
                   {QStringLiteral("ledgers/Mehta Textiles Pvt Ltd")}},
        SearchCase{"ThreeWordsWithOneHitFindNothing", QStringLiteral("mehta cloth house"), {}},
        SearchCase{"ContainedInTheName", QStringLiteral("kumar"), {QStringLiteral("ledgers/Kumar & Sons")}},
        SearchCase{"PrefixOfSixCoveringHalf",
                   QStringLiteral("reliance inds ltd"),
                   {QStringLiteral("ledgers/Reliance Industries")}},
        SearchCase{"ExactBeatsEveryScore", QStringLiteral("YARN"), {QStringLiteral("stock_items/Yarn")}},
        SearchCase{"OnlyPunctuation", QStringLiteral("&&"), {}},
        SearchCase{"LettersOutsideAToZ", QStringLiteral("ॐ"), {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FreeFormEntityResolverText, NormaliseTokensAndNames)
{
    EXPECT_EQ(AskZuvoEntityResolver::_normalize(QStringLiteral("Ab Cd-10")), QStringLiteral("abcd10"));
    // Words of a single character, here "A" and "2", are dropped, as they would hit far too many
    // names.
    EXPECT_EQ(AskZuvoEntityResolver::_tokens(QStringLiteral("A. Kumar & Sons-2")),
              (QStringList{QStringLiteral("kumar"), QStringLiteral("sons")}));
    // Counts "reli"; the fifth letters, a and c, differ.
    EXPECT_EQ(AskZuvoEntityResolver::_commonPrefix(QStringLiteral("reliance"), QStringLiteral("relic")), 4);
    EXPECT_EQ(AskZuvoEntityResolver::_catalogKey(QStringLiteral("warehouse")), QStringLiteral("godowns"));
    // A type without a known catalogue comes back as it was, and so does an unknown catalogue's
    // label below.
    EXPECT_EQ(AskZuvoEntityResolver::_catalogKey(QStringLiteral("cost_centre")),
              QStringLiteral("cost_centre"));
    EXPECT_EQ(AskZuvoEntityResolver::_prettyCatalog(QStringLiteral("stock_items")),
              QStringLiteral("stock item"));
    EXPECT_EQ(AskZuvoEntityResolver::_prettyCatalog(QStringLiteral("other")), QStringLiteral("other"));
}

} // namespace
} // namespace zuvo::free_form
