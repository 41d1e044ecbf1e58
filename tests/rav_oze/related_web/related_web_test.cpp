// The related questions under an answer, over the real catalogue: own related questions first, then
// the curated follow-ups, then siblings; no repeats by label or by what a question asks; and a
// related record that keeps its own meaning.
#include "rav_oze/catalog/rav_oze_catalog.h"
#include "rav_oze/related_web/rav_oze_related_web.h"

#include <gtest/gtest.h>
#include <iostream>

namespace zuvo::test {

namespace related_web_test {

// Asks RavOzeRelatedWeb for the follow-ups of catalogue questions and checks their order, their
// uniqueness and what they ask. Tests fetch a question by capability and label, pass it to
// relatedFor with one fixed context, and mostly compare the labels that come back. Where labels
// are not enough, they compare signatures or run a question's builder and read its binds. The
// catalogue is shared by all tests and only read.
RavOzeCtx ctx()
{
    // Fixed dates keep the run date out of the context, so signatures made by separate calls can
    // be compared.
    return RavOzeCtx{"co-1", "Navrang Traders", "20240401", "20241214", "20241213"};
}

// Returns a reference into the catalogue, to the first question with this label inside the one
// capability. The capability is part of the key because a label alone can stand for several
// records.
const RavOzeQuestion &catalogQuestion(const char *capability, const char *label)
{
    for (const RavOzeCapability &c : kRavOzeCatalog())
        if (c.id == QLatin1String(capability))
            for (const RavOzeQuestion &q : c.questions)
                if (q.label == QString::fromUtf8(label))
                    return q;
    // Marks the test as failed but does not stop it, so a reference still has to be returned; the
    // static object outlives the call.
    ADD_FAILURE() << "no question " << label << " in " << capability;
    static const RavOzeQuestion none;
    return none;
}

// Keeps order and repeats, which lets callers check positions and count duplicates.
QStringList labels(const std::vector<RavOzeQuestion> &questions)
{
    QStringList out;
    for (const RavOzeQuestion &q : questions)
        out << q.label;
    return out;
}

TEST(RelatedWebTest, OwnRelatedFirstThenCuratedInTableOrderNeverItself)
{
    const RavOzeQuestion &top = catalogQuestion("C1", "Top customers by sales");
    const std::vector<RavOzeQuestion> related = RavOzeRelatedWeb::relatedFor(top, ctx());
    const QStringList got = labels(related);
    EXPECT_FALSE(got.contains("Top customers by sales"));
    // Guards the indexing below, which reads one entry of got for every own related question.
    ASSERT_GE(got.size(), int(top.related.size()));
    for (size_t i = 0; i < top.related.size(); ++i)
        EXPECT_EQ(got[int(i)], top.related[i].label) << "own related questions come first";
    // The curated follow-ups that the catalogue holds, in the table's order, right after.
    QStringList curated;
    // Labels the catalogue does not hold are left out here, since relatedFor has no record to
    // offer for them.
    for (const QString &label : RavOzeRelatedWeb::curatedFor("Top customers by sales"))
        if (RavOzeRelatedWeb::canonical(label) && !curated.contains(label))
            curated << label;
    // With no curated label left, the order loop below would pass without checking anything.
    ASSERT_FALSE(curated.isEmpty());
    // The lowest index the next curated label may have. With three own related questions the first
    // curated one must stand at index 3 or later, and every later one behind it.
    int at = int(top.related.size());
    for (const QString &label : curated) {
        const int found = int(got.indexOf(label));
        if (found < 0)
            continue; // asks what an earlier one asks
        EXPECT_GE(found, at) << label.toStdString();
        at = found;
    }
    // The set drops repeats, so equal sizes mean that all labels differ.
    EXPECT_EQ(std::set<QString>(got.begin(), got.end()).size(), size_t(got.size())) << "no repeated label";
    const std::optional<QString> own = RavOzeRelatedWeb::_signature(top, ctx());
    // Needed before the comparison: two empty optionals are equal, so a related question without a
    // signature would wrongly count as asking the same.
    ASSERT_TRUE(own);
    for (const RavOzeQuestion &q : related)
        EXPECT_NE(RavOzeRelatedWeb::_signature(q, ctx()), own) << q.label.toStdString() << " asks the same";
}

TEST(RelatedWebTest, LedgerWiseSalesIsNoSiblingButStaysAsAFollowUp)
{
    const RavOzeQuestion &ledgerWise = catalogQuestion("C1", "Sales by ledger");
    // Pins the signature's leading part first, so that the missing label below is known to belong
    // to a ledger-wise question.
    ASSERT_TRUE(RavOzeRelatedWeb::_signature(ledgerWise, ctx())->startsWith("ledger_wise_sales§"));
    const QStringList siblings =
        labels(RavOzeRelatedWeb::relatedFor(catalogQuestion("C1", "Top customers by sales"), ctx()));
    EXPECT_FALSE(siblings.contains("Sales by ledger"));
    EXPECT_FALSE(siblings.contains("Sales by voucher / bill"));
    EXPECT_TRUE(siblings.contains("Sales by state")) << "other siblings are offered";

    // A question outside the catalogue that offers it as its own follow-up keeps it, and has no siblings.
    RavOzeQuestion own;
    own.label = "Sales of my branch";
    // Borrows a catalogue builder, so the question can be built like any other while its label is
    // its own.
    own.builder = catalogQuestion("C1", "Top customers by sales").builder;
    own.related = {ledgerWise};
    const QStringList offered = labels(RavOzeRelatedWeb::relatedFor(own, ctx()));
    // Compares the whole list: the follow-up is kept although it is ledger-wise, and no curated
    // question or sibling is added.
    EXPECT_EQ(offered, QStringList{"Sales by ledger"});
}

TEST(RelatedWebTest, ARelatedRecordKeepsItsMeaning)
{
    const RavOzeQuestion &suppliers = catalogQuestion("C1P", "Suppliers who have gone quiet");
    const std::vector<RavOzeQuestion> related = RavOzeRelatedWeb::relatedFor(suppliers, ctx());
    const auto silent = std::find_if(related.begin(), related.end(),
                                     [](const RavOzeQuestion &q) { return q.label == "Silent 6+ months"; });
    // Stops before silent is dereferenced, which is not allowed for the end iterator.
    ASSERT_NE(silent, related.end());
    // Only the builder's binds tell the suppliers' record from the customers' one, as both carry
    // the same label.
    const AskZuvoDecoded decoded = silent->builder(ctx());
    // The empty default makes a missing bind fail the comparison.
    EXPECT_EQ(QString::fromStdString(decoded.binds.value("_inactive_side", std::string())), "suppliers");
    // The bare label still names the first record met, as stored labels are looked up.
    const RavOzeQuestion *byLabel = RavOzeRelatedWeb::canonical("Silent 6+ months");
    ASSERT_NE(byLabel, nullptr);
    // A relatedFor that went through this lookup by label would turn the suppliers' follow-up into
    // the customers' one.
    EXPECT_EQ(QString::fromStdString(byLabel->builder(ctx()).binds.value("_inactive_side", std::string())),
              "customers");
}

// The lookup is case-sensitive, gives nullptr for an unknown label, and returns the same record on
// repeated calls.
TEST(RelatedWebTest, CanonicalLooksLabelsUpUnchanged)
{
    EXPECT_NE(RavOzeRelatedWeb::canonical("Top customers by sales"), nullptr);
    EXPECT_EQ(RavOzeRelatedWeb::canonical("top customers by sales"), nullptr);
    EXPECT_EQ(RavOzeRelatedWeb::canonical("No such question"), nullptr);
    EXPECT_EQ(RavOzeRelatedWeb::canonical("Top customers by sales"),
              RavOzeRelatedWeb::canonical("Top customers by sales"));
}

TEST(RelatedWebTest, CuratedLabelsTheCatalogueLacksArePassedOver)
{
    const QStringList missing = RavOzeRelatedWeb::curatedLabelsMissing();
    // Printed for whoever maintains the curated table; only the two labels below are required to
    // be missing.
    std::cout << "Curated labels the catalogue lacks (" << missing.size() << "):\n";
    for (const QString &label : missing)
        std::cout << "  " << label.toStdString() << "\n";
    EXPECT_TRUE(missing.contains("Top 10 items by stock value"));
    EXPECT_TRUE(missing.contains("Closing stock as on last FY end"));
    // A curated row whose question is missing still serves a question of that label from outside.
    RavOzeQuestion outside;
    outside.label = "Top 10 items by stock value";
    // The outside question gets its curated row by label alone, and whatever is offered from it
    // must exist in the catalogue.
    for (const RavOzeQuestion &q : RavOzeRelatedWeb::relatedFor(outside, ctx()))
        EXPECT_FALSE(missing.contains(q.label)) << q.label.toStdString();
}

TEST(RelatedWebTest, EveryCatalogueQuestionGetsAListWithoutItself)
{
    for (const RavOzeCapability &c : kRavOzeCatalog())
        for (const RavOzeQuestion &q : c.questions) {
            const QStringList got = labels(RavOzeRelatedWeb::relatedFor(q, ctx()));
            EXPECT_FALSE(got.contains(q.label)) << q.label.toStdString();
            // Counts distinct labels against all labels. An empty list meets both rules, so a
            // question without follow-ups is allowed.
            EXPECT_EQ(std::set<QString>(got.begin(), got.end()).size(), size_t(got.size()))
                << q.label.toStdString();
        }
}

} // namespace related_web_test

} // namespace zuvo::test
