// The master rows of voucher entry: the cleaners, the group walks, the primary types under both
// desktop policies, and the strict type checks that fail a row.

#include "services/voucher_entry/voucher_master_rows.h"
#include "voucher_entry_fixtures.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::voucher_entry;
using zuvo::test::voucher_entry::built;
using zuvo::test::voucher_entry::mastersReply;
using namespace zuvo::test::voucher_entry::policies;

namespace {

// A cleaner, its input and what it gives.
struct CleanCase
{
    const char *name;
    // A pointer to the cleaner lets one test body serve both functions; text() and address() fill
    // it in, so a case cannot name the wrong one by accident.
    OptText (*clean)(const OptText &);
    OptText input;
    OptText cleaned;
};

class VoucherMasterRowsClean : public ::testing::TestWithParam<CleanCase>
{
};

TEST_P(VoucherMasterRowsClean, CleansOrDropsTheText)
{
    // Input and result are both optional, so a dropped text must come back as unset. An empty
    // string in its place would fail the comparison.
    EXPECT_EQ(GetParam().clean(GetParam().input), GetParam().cleaned);
}

CleanCase text(const char *name, OptText input, OptText cleaned)
{
    return {name, &cleanString, std::move(input), std::move(cleaned)};
}

CleanCase address(const char *name, OptText input, OptText cleaned)
{
    return {name, &cleanAddressString, std::move(input), std::move(cleaned)};
}

// Blankness is judged after the cleaning: a text of control characters only ends as none, just
// like spaces. Of the controls, tab and newline survive inside the text, while U+0004 and U+007F
// vanish without leaving a gap. For addresses the list elements are trimmed, null and blank ones
// are skipped, and the rest are joined by one space, so " Shop 4 ", null and "Pune" give "Shop 4
// Pune".
INSTANTIATE_TEST_SUITE_P(
    VoucherMasterRows, VoucherMasterRowsClean,
    ::testing::Values(
        text("absent", std::nullopt, std::nullopt), text("blank", QStringLiteral("  \t "), std::nullopt),
        text("emptyList", QStringLiteral(" [] "), std::nullopt),
        text("emptyMap", QStringLiteral("{}"), std::nullopt),
        text("notApplicable", QStringLiteral("Not Applicable"), std::nullopt),
        text("notApplicableLower", QStringLiteral(" not applicable "), std::nullopt),
        text("controlsDropped", QStringLiteral("27AA\u0004APS\u007f1234"), QStringLiteral("27AAAPS1234")),
        text("tabAndNewlineKept", QStringLiteral(" Line 1\nLine\t2 "), QStringLiteral("Line 1\nLine\t2")),
        text("onlyControls", QStringLiteral("\u0001\u0002"), std::nullopt),
        address("addressList", QStringLiteral("[\"Shop 4\",\"\",\"Market Yard\"]"),
                QStringLiteral("Shop 4 Market Yard")),
        address("addressListWithNull", QStringLiteral("[\" Shop 4 \", null, \"Pune\"]"),
                QStringLiteral("Shop 4 Pune")),
        // Not valid JSON: cut at the quote-comma-quote seams, quotes dropped.
        address("addressBrokenList", QStringLiteral("[\"Shop 4\", \"Near \"Big\" Temple\",\"Market Yard\"]"),
                QStringLiteral("Shop 4 Near Big Temple Market Yard")),
        address("addressListOfBlanks", QStringLiteral("[\" \", \"\"]"), std::nullopt),
        address("addressPlainText", QStringLiteral(" 12 MG Road "), QStringLiteral("12 MG Road")),
        address("addressNumberInBrackets", QStringLiteral("[12]"), QStringLiteral("12")),
        address("addressEmptyList", QStringLiteral("[]"), std::nullopt)),
    [](const auto &info) { return std::string(info.param.name); });

// The first percentage wins, not the largest or the last, and a space before the sign is allowed:
// "GST 5 % Sales 18%" gives 5. A name without a percentage gives 0.0, which a caller cannot tell
// from a written rate of zero.
TEST(VoucherMasterRows, GstRateIsTheFirstPercentInTheName)
{
    EXPECT_EQ(extractGstRateFromLedgerName(QStringLiteral("GST 5 % Sales 18%")), 5.0);
    EXPECT_EQ(extractGstRateFromLedgerName(QStringLiteral("Output CGST 9%")), 9.0);
    EXPECT_EQ(extractGstRateFromLedgerName(QStringLiteral("IGST 18 %")), 18.0);
    EXPECT_EQ(extractGstRateFromLedgerName(QStringLiteral("Sales 12.5%")), 12.5);
    EXPECT_EQ(extractGstRateFromLedgerName(QStringLiteral("Sales Account")), 0.0);
}

TEST(VoucherMasterRows, NormalisingAndCanonicalPrimaryTypes)
{
    // The ampersand becomes the word "and", so both spellings of a group compare as equal.
    EXPECT_EQ(normaliseMaster(QStringLiteral("Duties & Taxes")), QStringLiteral("duties and taxes"));
    // The ends are trimmed, the case is lowered and the slash turns into a space, which splits
    // "A/c" into "a c".
    EXPECT_EQ(normaliseMaster(QStringLiteral(" Bank OD A/c ")), QStringLiteral("bank od a c"));
    EXPECT_EQ(canonicalVoucherPrimary(QStringLiteral(" sales ")), QStringLiteral("Sales"));
    EXPECT_EQ(canonicalVoucherPrimary(QStringLiteral("Credit-Note")), QStringLiteral("Credit Note"));
    // The whole normalised name has to be a known type. Containing "Sales" is not enough here; a
    // type like this gets its primary type from elsewhere, such as its parents.
    EXPECT_EQ(canonicalVoucherPrimary(QStringLiteral("GST Sales")), std::nullopt);
    // The plural spelling maps to the singular canonical name, whatever its case.
    EXPECT_EQ(canonicalVoucherPrimary(QStringLiteral("Rejections In")), QStringLiteral("Rejection In"));
    EXPECT_EQ(canonicalVoucherPrimary(QStringLiteral("rejections out")), QStringLiteral("Rejection Out"));
    // A lone slash normalises to nothing, and nothing is no type, the same answer as for an unset
    // name.
    EXPECT_EQ(canonicalVoucherPrimary(QStringLiteral(" / ")), std::nullopt);
    EXPECT_EQ(canonicalVoucherPrimary(std::nullopt), std::nullopt);
    EXPECT_EQ(primaryVoucherTypes().size(), 22);
}

TEST(VoucherMasterRows, GroupWalksStopAtLoopsAndDepth)
{
    const LoadedMasters m = built(mastersReply(), form());
    // The look-up is dereferenced at once, so each GUID asked for below must exist in the fixture.
    const auto row = [&](const char *guid) {
        return *ledgerByGuid(m.rows.ledgers, QString::fromLatin1(guid));
    };
    // A user group below a predefined one takes the predefined one as its root.
    EXPECT_EQ(row("l-asha").rootGroup, QStringLiteral("Sundry Debtors"));
    // The path runs from the nearest group outwards, so the root stands last.
    EXPECT_EQ(row("l-asha").groupPath, QStringLiteral("North Customers > Sundry Debtors"));
    // A top group of the user's own is its own root.
    EXPECT_EQ(row("l-mixed").rootGroup, QStringLiteral("Own Top Group"));
    // A loop ends after both names, with no root.
    EXPECT_EQ(row("l-looped").rootGroup, QString());
    EXPECT_EQ(row("l-looped").groupPath, QStringLiteral("Loop A > Loop B"));
    // No parent GUID: neither.
    EXPECT_EQ(row("l-branch-1").rootGroup, QString());
    EXPECT_EQ(row("l-branch-1").groupPath, QString());

    // A chain of 41 groups, g1 inside g2 and so on up to g41, which has no parent. It is one
    // longer than the walk's limit of 40, so the same map can show the walk both cut off and
    // completed.
    GroupMap deep;
    for (int i = 1; i <= 41; ++i)
        deep.insert(QStringLiteral("g%1").arg(i),
                    GroupRow{QStringLiteral("Level %1").arg(i), std::nullopt,
                             i < 41 ? OptText(QStringLiteral("g%1").arg(i + 1)) : std::nullopt});
    // The GUID has spaces around it and still finds its group, so the walk trims it before looking
    // it up.
    const QStringList names =
        resolveLedgerGroupPath(QStringLiteral(" g1 "), deep).split(QStringLiteral(" > "));
    EXPECT_EQ(names.size(), 40);
    EXPECT_EQ(names.first(), QStringLiteral("Level 1"));
    EXPECT_EQ(names.last(), QStringLiteral("Level 40"));
    // The top is past the limit, so no root is found either.
    EXPECT_EQ(resolveLedgerRootGroup(QStringLiteral("g1"), deep), QString());
    // Starting one step higher, the forty groups from g2 to g41 fit the limit and the top is
    // reached.
    EXPECT_EQ(resolveLedgerRootGroup(QStringLiteral("g2"), deep), QStringLiteral("Level 41"));
}

// One voucher type of the fixture with the primary type expected under each of the two policies.
struct PrimaryCase
{
    const char *guid;
    const char *form;
    const char *wizard;
};

class VoucherMasterRowsPrimary : public ::testing::TestWithParam<PrimaryCase>
{
};

TEST_P(VoucherMasterRowsPrimary, ResolvesUnderEachPolicy)
{
    for (const auto &[policy, expected] :
         {std::pair{&form(), GetParam().form}, std::pair{&wizard(), GetParam().wizard}}) {
        // The masters are built anew for each policy because the primary type is settled during
        // the build and stored in the row.
        const LoadedMasters m = built(mastersReply(), *policy);
        const auto row = voucherTypeByGuid(m.rows.voucherTypes, QString::fromLatin1(GetParam().guid));
        // This stops the test before the optional row is read, should the fixture lack the GUID.
        ASSERT_TRUE(row);
        // Both policies run in one test, so the message says which of them gave the wrong type.
        EXPECT_EQ(row->primaryType, QString::fromUtf8(expected)) << (policy == &form() ? "form" : "wizard");
    }
}

INSTANTIATE_TEST_SUITE_P(
    VoucherMasterRows, VoucherMasterRowsPrimary,
    ::testing::Values(PrimaryCase{"vt-sales", "Sales", "Sales"},
                      // Through the parent walk alone, without parent fields.
                      PrimaryCase{"vt-bare-gst", "Sales", "Sales"},
                      PrimaryCase{"vt-gst-sales", "Sales", "Sales"},
                      // Nothing classifies it: its own name, or its top-most reachable ancestor's.
                      PrimaryCase{"vt-service", "Service Bill", "Custom Root"},
                      // The parent is not synced; its name still classifies.
                      PrimaryCase{"vt-import", "Purchase", "Purchase"},
                      PrimaryCase{"vt-receipt", "Receipt", "Receipt"},
                      // A loop stops at the repeated GUID, back on the row it started from.
                      PrimaryCase{"vt-loop-a", "Loop Type A", "Loop Type A"},
                      PrimaryCase{"vt-child-of-orphan", "Orphan Child", "Orphan Child"}),
    [](const auto &info) {
        // The test name is made from the GUID, and GoogleTest accepts no hyphen in it:
        // "vt-bare-gst" becomes "vt_bare_gst".
        std::string n = info.param.guid;
        std::replace(n.begin(), n.end(), '-', '_');
        return n;
    });

TEST(VoucherMasterRows, RowsWithoutNamesAreDroppedAndAnEmptyGuidIsNoParent)
{
    const LoadedMasters m = built(mastersReply(), form());
    // These counts are those of the rows that survive the build, not of the rows in the reply. A
    // named row added to the fixture changes them, and the ledger count is also pinned in the load
    // test.
    EXPECT_EQ(m.rows.voucherTypes.size(), 11);
    EXPECT_EQ(m.rows.ledgers.size(), 16);
    EXPECT_EQ(m.rows.stockItems.size(), 2);
    EXPECT_EQ(m.rows.godowns.size(), 1);
    // Listed, though no GUID reaches it.
    const auto orphan = std::find_if(m.rows.voucherTypes.begin(), m.rows.voucherTypes.end(),
                                     [](const VoucherTypeRow &r) { return r.name == u"Orphan Type"; });
    // The iterator is read on the next line, so a row that was not found has to end the test here.
    ASSERT_NE(orphan, m.rows.voucherTypes.end());
    EXPECT_EQ(orphan->primaryType, QStringLiteral("Journal"));
    // An empty GUID finds no row, even though a row without a usable GUID is in the list.
    EXPECT_EQ(voucherTypeByGuid(m.rows.voucherTypes, QString()), std::nullopt);
}

// Absence takes different shapes by field: an optional text is unset, a flag is false, a rate is
// 0.0 and the unit is an empty string. Code that reads the rows has to test for the right one.
TEST(VoucherMasterRows, RowsCarryTheirCleanedFields)
{
    const LoadedMasters m = built(mastersReply(), form());
    const LedgerRow asha = *ledgerByGuid(m.rows.ledgers, QStringLiteral("l-asha"));
    EXPECT_TRUE(asha.billWise);
    EXPECT_EQ(asha.gstin, std::nullopt); // "Not Applicable"
    EXPECT_EQ(asha.mailingName, QStringLiteral("Asha Stores Pvt Ltd"));
    EXPECT_EQ(asha.mailingAddress, QStringLiteral("Shop 4 Market Yard"));
    EXPECT_EQ(asha.mailingState, QStringLiteral("Maharashtra"));
    EXPECT_EQ(ledgerByGuid(m.rows.ledgers, QStringLiteral("l-hdfc"))->gstin, std::nullopt); // "[]"
    EXPECT_FALSE(ledgerByGuid(m.rows.ledgers, QStringLiteral("l-cash"))->billWise);         // absent
    EXPECT_EQ(ledgerByGuid(m.rows.ledgers, QStringLiteral("l-mixed"))->gstRate, 5.0);
    EXPECT_EQ(ledgerByGuid(m.rows.ledgers, QStringLiteral("l-cgst"))->gstRate, 9.0);

    const StockRow widget = *stockByGuid(m.rows.stockItems, QStringLiteral("s-widget"));
    EXPECT_EQ(widget.unit, QStringLiteral("Nos"));
    EXPECT_EQ(widget.hsn, QStringLiteral("8471"));
    // Only the sum of the two halves is pinned, so a different split with the same total would
    // pass.
    EXPECT_EQ(widget.cgstRate + widget.sgstRate, 18.0);
    EXPECT_EQ(widget.mrpRate, 120.5);
    const StockRow loose = *stockByGuid(m.rows.stockItems, QStringLiteral("s-loose"));
    EXPECT_EQ(loose.unit, QString());
    EXPECT_EQ(loose.hsn, std::nullopt);
    EXPECT_EQ(loose.igstRate, 0.0);

    EXPECT_EQ(voucherTypeByGuid(m.rows.voucherTypes, QStringLiteral("vt-receipt"))->numberingMethod,
              QStringLiteral("Manual"));
    EXPECT_EQ(voucherTypeByGuid(m.rows.voucherTypes, QStringLiteral("vt-service"))->numberingMethod,
              QStringLiteral("Automatic"));
}

// A list of the reply, a member of its rows, and a value of a JSON type that the member does not
// accept.
struct WrongTypeCase
{
    const char *list;
    const char *member;
    Json value;
};

class VoucherMasterRowsWrongType : public ::testing::TestWithParam<WrongTypeCase>
{
};

TEST_P(VoucherMasterRowsWrongType, FailsTheWholeBuild)
{
    Json reply = mastersReply();
    // The value goes into the first row of the list and replaces the member there, while the rest
    // of the reply stays valid. The exception can thus come from this one value only.
    reply[GetParam().list][0][GetParam().member] = GetParam().value;
    // One bad value ends the build with an exception instead of costing just its row, and the load
    // later turns this into its failure sentence.
    EXPECT_THROW(built(reply, form()), JsonTypeError);
}

// The bill-wise flag is refused both as the text "1" and as true, so neither is converted
// silently. An address must be text as well: a list written inside a string is cleaned, a real
// JSON array is an error.
INSTANTIATE_TEST_SUITE_P(VoucherMasterRows, VoucherMasterRowsWrongType,
                         ::testing::Values(WrongTypeCase{"ledgers", "is_billwise_on", "1"},
                                           WrongTypeCase{"ledgers", "is_billwise_on", true},
                                           WrongTypeCase{"ledgers", "name", 12},
                                           WrongTypeCase{"ledgers", "mailing_address", Json::array()},
                                           WrongTypeCase{"stock_items", "latest_cgst_rate", "9"},
                                           WrongTypeCase{"voucher_types", "parent_guid", 7},
                                           WrongTypeCase{"groups", "reserved_name", false},
                                           WrongTypeCase{"godowns", "godown_guid", 3}),
                         [](const auto &info) {
                             // The type of the value is part of the name because one member
                             // appears twice: without it, the text and the boolean case of
                             // is_billwise_on would share a name, which GoogleTest does not allow.
                             std::string n = std::string(info.param.list) + "_" + info.param.member + "_" +
                                             info.param.value.type_name();
                             return n;
                         });

} // namespace
