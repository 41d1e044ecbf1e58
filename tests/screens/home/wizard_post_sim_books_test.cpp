// The wizard's posts into the Tally simulator, in each form in which Tally answers an import (the
// flat RESPONSE, the ENVELOPE/IMPORTRESULT and UTF-16): drafts built over the masters the backend
// serves for the simulator's company, each booked once and balanced; a failure keeps the draft and
// its remote id, so the next press books it once.

#include "screens/home/wizard_posting.h"
#include "services/api/voucher_masters_api.h"
#include "services/voucher_entry/voucher_masters_loader.h"
#include "services/voucher_entry/voucher_totals.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

namespace zuvo::test::wizard_post {

using namespace zuvo::voucher_entry;

namespace {

// One simulator set-up that the whole suite is run against. The name ends up in the generated test
// names, so it has to be unique and made of characters googletest accepts there.
struct Instance
{
    const char *name;
    QStringList flags;
};

// Adds the round-off ledger to the flags of every instance, because invoice() looks up a ledger
// called "Round Off". SetUp passes the same list to get() and problem(), so that the reason
// reported belongs to the world that was asked for.
QStringList simFlags(const Instance &instance)
{
    return instance.flags + QStringList{QStringLiteral("--round-off-ledger"), QStringLiteral("Round Off")};
}

// Amounts arrive as JSON strings or numbers. Rounding to whole paise lets sums be compared
// exactly: 101.37 gives 10137 even if the product in floating point falls just beside it. A string
// that isn't a number counts as 0.
qint64 paiseOf(const Json &amount)
{
    const double value = amount.is_string() ? QString::fromStdString(amount.get<std::string>()).toDouble()
                                            : amount.get<double>();
    return std::llround(value * 100.0);
}

// Masters, drafts and totals all take their policy from here, so the tests can't mix two sets of
// rules.
const VoucherEntryPolicy &policy()
{
    return VoucherEntryPolicy::desktopWizard();
}

} // namespace

class WizardPostSimBooks : public ::testing::TestWithParam<Instance>
{
protected:
    // Faults and prepared import replies are deleted before the masters are fetched, so nothing
    // set earlier in the same simulator can disturb this test.
    void SetUp() override
    {
        m_world = SimBooksWorld::get(simFlags(GetParam()));
        if (!m_world) {
            // A missing world is either a reason to skip or a real failure, and p.skip decides
            // which. Both macros return from SetUp, so m_world isn't dereferenced while null, and
            // googletest then doesn't run the test body.
            const SimBooksWorld::Problem p = SimBooksWorld::problem(simFlags(GetParam()));
            if (p.skip)
                GTEST_SKIP() << p.reason.toStdString();
            FAIL() << p.reason.toStdString();
        }
        m_world->signIn();
        world().simControl("DELETE", "/_sim/faults");
        world().simControl("DELETE", "/_sim/import-replies");
        const VoucherMasters reply = zuvo::waitFor(VoucherMastersApi::instance().fetch(world().companyGuid()));
        masters = VoucherMastersLoader::build(reply, std::nullopt, policy());
    }

    SimBooksWorld &world() const { return *m_world; }

    // Returns a copy of the first ledger with exactly this name. A missing one records a failure
    // without stopping the test, and the empty row only serves to give the caller a value.
    LedgerRow named(const char *name) const
    {
        for (const LedgerRow &l : masters.rows.ledgers)
            if (l.name == QLatin1String(name))
                return l;
        ADD_FAILURE() << "no ledger " << name;
        return {};
    }

    // Finds the first bill-wise ledger directly under the group whose state equals, or differs
    // from, the company's. States are compared trimmed and in lower case. A party without a state
    // compares as empty text, so it counts as out of state whenever the company has one.
    LedgerRow partyUnder(const char *group, bool sameState) const
    {
        const QString company = masters.companyState.value_or(QString()).trimmed().toLower();
        for (const LedgerRow &l : masters.rows.ledgers) {
            const bool here = l.mailingState.value_or(QString()).trimmed().toLower() == company;
            if (l.parent == QLatin1String(group) && l.billWise && here == sameState)
                return l;
        }
        ADD_FAILURE() << "no bill-wise ledger under " << group;
        return {};
    }

    WizardDraft draftOf(const char *primary) const
    {
        WizardDraft d;
        // The masters fill in their defaults first, so the values set below have the last word.
        masters.applyTo(d, policy());
        d.category = QString::fromLatin1(primary);
        // The first type of this primary is taken, then replaced only by one named like the
        // primary itself. With "Sales GST" before "Sales" the result is "Sales"; in the reverse
        // order "Sales" stays, since the type is already set.
        for (const VoucherTypeRow &t : masters.rows.voucherTypes)
            if (t.primaryType == QLatin1String(primary) && (!d.voucherType || t.name == QLatin1String(primary)))
                d.voucherType = t;
        d.date = QDateTime(QDate(2025, 11, 20), QTime(10, 0));
        d.narration = QStringLiteral("Posted by WizardPostSimBooks");
        return d;
    }

    // Copies names, units and tax rates from a served stock item, while quantity and rate stay
    // text as the draft holds them. The index must lie within stockItems and there must be at
    // least one godown, since at() and first() have no fallback.
    ItemLine itemLine(int index, const char *qty, const char *rate) const
    {
        const StockRow &s = masters.rows.stockItems.at(index);
        ItemLine l;
        l.stockItemGuid = s.stockItemGuid;
        l.stockItemName = s.name;
        l.unit = s.unit;
        l.hsn = s.hsn.value_or(QString());
        l.cgstRate = s.cgstRate;
        l.sgstRate = s.sgstRate;
        l.igstRate = s.igstRate;
        l.godownGuid = masters.rows.godowns.first().godownGuid;
        l.quantityText = QString::fromLatin1(qty);
        l.rateText = QString::fromLatin1(rate);
        return l;
    }

    // All three tax ledgers are set whatever the party. The place of supply follows the party's
    // own state, so choosing the party is what makes the invoice intra-state or inter-state. The
    // list of lines may be empty for an amount-only invoice.
    WizardDraft invoice(const LedgerRow &party, QList<ItemLine> lines) const
    {
        WizardDraft d = draftOf("Sales");
        d.partyLedger = party;
        d.salesLedger = named("Sales Account");
        d.cgstLedger = named("CGST");
        d.sgstLedger = named("SGST");
        d.igstLedger = named("IGST");
        d.roundOffLedger = named("Round Off");
        d.placeOfSupply = party.mailingState;
        d.itemLines = std::move(lines);
        return d;
    }

    // Each press uses a new WizardPosting, so only the draft links one attempt to the next. It is
    // passed as const, so its remote id is still the same afterwards.
    PostOutcome post(const WizardDraft &d) const
    {
        WizardPosting posting;
        return zuvo::waitFor(posting.post(d, masters.rows));
    }

    // Filters the simulator's imports by remote id, so vouchers booked from other drafts don't
    // count. With no match the result is an empty array.
    Json importsOf(const QString &remoteId) const
    {
        Json out = Json::array();
        const Json all = world().simControl("GET", "/_sim/imports")["imports"];
        for (const Json &v : all)
            if (v["remote_id"] == remoteId.toStdString())
                out.push_back(v);
        return out;
    }

    // The count is asserted before booked[0] is read. Ledger and inventory amounts are signed and
    // must cancel out together: -118.00, 100.00, 9.00 and 9.00 give -11800 + 10000 + 900 + 900 = 0
    // paise.
    void expectBookedOnceBalanced(const QString &remoteId, const char *what) const
    {
        const Json booked = importsOf(remoteId);
        ASSERT_EQ(booked.size(), 1u) << what;
        qint64 sum = 0;
        for (const Json &l : booked[0]["ledger_lines"])
            sum += paiseOf(l["amount"]);
        for (const Json &s : booked[0]["inventory_lines"])
            sum += paiseOf(s["amount"]);
        EXPECT_EQ(sum, 0) << what << " does not balance as booked: " << booked[0].dump();
    }

    LoadedMasters masters;

private:
    // Borrowed from SimBooksWorld::get() and not deleted here; null until SetUp has obtained a
    // world.
    SimBooksWorld *m_world = nullptr;
};

TEST_P(WizardPostSimBooks, PostsEachKindOnce)
{
    // The drafts below use stock items 0 and 1, so fewer than two rows would put itemLine() out of
    // range.
    ASSERT_GE(masters.rows.stockItems.size(), 2);
    const LedgerRow here = partyUnder("Sundry Debtors", true);
    const LedgerRow away = partyUnder("Sundry Debtors", false);
    struct Posted
    {
        const char *what;
        WizardDraft draft;
    };
    std::vector<Posted> drafts;
    // 1.5 × 249.99 is 374.985, which ends in half a paisa, so this invoice balances only if its
    // parts are rounded consistently.
    drafts.push_back({"intra-state invoice", invoice(here, {itemLine(0, "3", "101.37"), itemLine(1, "1.5", "249.99")})});
    {
        WizardDraft inter = invoice(away, {itemLine(1, "4", "180.55")});
        // Makes sure the chosen party really leads to the inter-state case before the draft is
        // counted as one.
        ASSERT_FALSE(VoucherTotals(inter, policy()).isIntraState());
        ChargeLine freight(false);
        freight.ledger = named("Freight Inward");
        freight.amountText = QStringLiteral("75.255");
        inter.chargeLines = {freight};
        drafts.push_back({"inter-state invoice", inter});
    }
    {
        WizardDraft amountOnly = invoice(here, {});
        amountOnly.amountOnly = true;
        amountOnly.directAmountText = QStringLiteral("1234.567");
        amountOnly.directGstRate = 18;
        amountOnly.consignorPlace = QStringLiteral("Pune"); // not sent through the accounting view
        drafts.push_back({"amount-only invoice", amountOnly});
    }
    {
        // The second line's 499.996 has to become 500.00 in the payload; otherwise it wouldn't
        // match the 500 of the first line.
        WizardDraft journal = draftOf("Journal");
        journal.entries[0].ledgerGuid = here.ledgerGuid;
        journal.entries[0].billType = QStringLiteral("On Account");
        journal.entries[0].amountText = QStringLiteral("500");
        journal.entries[1].ledgerGuid = named("Discount Received").ledgerGuid;
        journal.entries[1].amountText = QStringLiteral("499.996");
        const auto p = WizardPosting::buildGenericPayload(journal, masters.rows);
        ASSERT_EQ(p.ledgerEntries.size(), 2);
        // A bill type of On Account without a bill name still yields one allocation, named after
        // the type. The sizes are asserted first because the next checks index into the lists.
        ASSERT_EQ(p.ledgerEntries[0].billAllocations.size(), 1);
        EXPECT_EQ(p.ledgerEntries[0].billAllocations[0].name, QStringLiteral("On Account"));
        EXPECT_TRUE(p.ledgerEntries[1].billAllocations.isEmpty());
        EXPECT_EQ(p.ledgerEntries[1].amount, 500.0) << "three decimals posted as paise";
        EXPECT_EQ(p.partyLedgerName, here.name);
        // A payload with no narration passes as well; only one that is present but empty fails.
        EXPECT_FALSE(p.narration.has_value() && p.narration->isEmpty());
        drafts.push_back({"journal with an On Account line", journal});
    }

    // Anchored at both ends, so the message must hold a numeric voucher ID and nothing after it.
    static const QRegularExpression posted(QStringLiteral("^Posted to Tally\\. Voucher ID: \\d+$"));
    for (const Posted &p : drafts) {
        SCOPED_TRACE(p.what);
        const PostOutcome out = post(p.draft);
        ASSERT_EQ(out.kind, PostOutcome::Kind::Posted) << out.message.toStdString();
        EXPECT_TRUE(posted.match(out.message).hasMatch()) << out.message.toStdString();
        expectBookedOnceBalanced(p.draft.remoteId, p.what);
    }
}

TEST_P(WizardPostSimBooks, ADownTallyKeepsTheDraftAndTheNextPressPostsOnce)
{
    WizardDraft d = invoice(partyUnder("Sundry Debtors", true), {itemLine(0, "2", "99")});
    // The fault is limited to requests matching "Import", and it is set only after SetUp has
    // fetched the masters.
    world().simControl("POST", "/_sim/faults",
                       Json{{"faults", Json::array({Json{{"kind", "down"}, {"match", "Import"}}})}});
    const PostOutcome failed = post(d);
    // Lifted before any check, so the second press meets a working simulator even when an
    // expectation fails.
    world().simControl("DELETE", "/_sim/faults");
    EXPECT_EQ(failed.kind, PostOutcome::Kind::Rejected);
    EXPECT_TRUE(failed.message.startsWith(QStringLiteral("Network error: "))) << failed.message.toStdString();
    EXPECT_TRUE(importsOf(d.remoteId).empty());

    // The same unchanged draft is posted again. Finding exactly one voucher under its remote id
    // shows that the failed attempt left nothing behind and the retry booked once.
    const PostOutcome again = post(d);
    EXPECT_EQ(again.kind, PostOutcome::Kind::Posted) << again.message.toStdString();
    expectBookedOnceBalanced(d.remoteId, "the second press");
}

INSTANTIATE_TEST_SUITE_P(WizardPostSimBooks, WizardPostSimBooks,
                         ::testing::Values(Instance{"Flat", {}},
                                           Instance{"Envelope", {QStringLiteral("--import-envelope")}},
                                           Instance{"Utf16", {QStringLiteral("--utf16")}}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace zuvo::test::wizard_post
