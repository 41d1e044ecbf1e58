// The desktop voucher wizard's state without a window, over the small masters fixtures, with a
// recording snack-bar host: WizardLoading (categories, defaults, the company GSTIN, the error and
// Retry) and WizardNavigation (the flows, the rail heading and buttons, blocked moves and jumps,
// the flag pruning, Back and Escape, the party pick).

#include "screens/vouchers/add_voucher_wizard_screen_state.h"
#include "support/snack_recorder.h"
#include "support/voucher_masters_fixture.h"
#include "support/wait_until.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test::wizard_state {

using namespace zuvo::voucher_entry;
using State = zuvo::AddVoucherWizardScreenState;

namespace {

// Ties the state to scripted masters. The port lambdas read this fixture's members while a load
// runs, so a test steers a load by changing reply, localRow, holdLoad or failLoad before it starts
// one.
class WizardFixture : public ::testing::Test
{
protected:
    // The ports are installed on the State class and not on an object, so they have to be in place
    // before a test constructs its first State.
    void SetUp() override
    {
        reply = voucherMastersFixture("masters.json");
        State::Ports ports;
        ports.masters.selectedCompanyGuid = []() -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("co-1");
        };
        // The count goes up before the hold and the failure, so held and failed calls are counted
        // too. The hold awaits in steps of 5 ms and does not block, which keeps the event loop
        // running while a test looks at the loading state. The reply is parsed only after the hold
        // ends.
        ports.masters.fetchMasters = [this](QString) -> QCoro::Task<VoucherMasters> {
            ++loads;
            while (holdLoad)
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            if (failLoad)
                throw std::runtime_error("connection refused");
            co_return VoucherMasters::fromJson(reply);
        };
        ports.masters.localCompany = [this](QString) -> QCoro::Task<std::optional<SqlRow>> {
            co_return localRow;
        };
        State::setPortsForTest(ports);
    }
    // The installed lambdas hold a pointer to this fixture, which is destroyed right after
    // TearDown, so they are taken out here.
    void TearDown() override { State::setPortsForTest(std::nullopt); }

    // Returns once loading has ended, with a result or with an error; tests of failures use it as
    // well and look at hasError() themselves. Each call builds a new state from the current reply,
    // so a test may change reply between two calls and compare the two states.
    std::unique_ptr<State> loaded()
    {
        auto s = std::make_unique<State>();
        waitUntilLoaded(*s);
        return s;
    }
    // A time-out is recorded as a failure but does not stop the test, so the checks after it may
    // then run on a state that is still loading.
    static void waitUntilLoaded(State &s)
    {
        EXPECT_TRUE(waitUntil([&] { return !s.loading(); }, std::chrono::seconds(30)));
    }
    // Keeps the order in which the categories are offered, which the ranking checks depend on.
    static QStringList categoryNames(State &s)
    {
        QStringList out;
        for (const QVariant &c : s.basics()->categories())
            out << c.toMap().value(QStringLiteral("name")).toString();
        return out;
    }
    static QStringList choiceLabels(const QVariantMap &choices)
    {
        return choices.value(QStringLiteral("labels")).toStringList();
    }
    // Gives the position in the offered labels, which is the number the pick methods take, or -1
    // when the label is not offered.
    static int choiceOf(const QVariantMap &choices, const QString &label)
    {
        return int(choiceLabels(choices).indexOf(label));
    }
    // Returns void because ASSERT_GE needs it. A name that is not offered ends only this helper:
    // the test that called it goes on without a party.
    static void pickParty(State &s, const char *name)
    {
        const int i = choiceOf(s.party()->partyChoices(), QString::fromUtf8(name));
        ASSERT_GE(i, 0) << name;
        s.party()->pickParty(i);
    }

    Json reply;
    // Empty unless a test sets it, so by default the company has no local row to fall back on.
    std::optional<SqlRow> localRow;
    // Calls of fetchMasters so far, over all states the test has built.
    int loads = 0;
    bool holdLoad = false;
    bool failLoad = false;
    SnackRecorder snacks;
};

class WizardLoading : public WizardFixture
{
};

TEST_F(WizardLoading, CategoriesAndTheOpeningVoucherType)
{
    auto s = loaded();
    EXPECT_FALSE(s->hasError());
    const QStringList categories = categoryNames(*s);
    // Four known categories and at least one more are needed before the order below means
    // anything, so a shorter list stops the test here.
    ASSERT_GE(categories.size(), 5);
    EXPECT_EQ(categories.mid(0, 4), (QStringList{"Sales", "Purchase", "Receipt", "Journal"}));
    // Service Bill's only ancestor matches no primary type: it falls in that ancestor's category,
    // ranked after the known ones.
    EXPECT_GT(categories.indexOf(QStringLiteral("Custom Root")),
              categories.indexOf(QStringLiteral("Journal")));
    EXPECT_EQ(s->draft().category, QStringLiteral("Sales"));
    ASSERT_TRUE(s->draft().voucherType);
    EXPECT_EQ(s->draft().voucherType->name, QStringLiteral("Sales"));
    // "GST Sales Invoice", a child of the predefined Sales type, is offered under the Sales tile.
    EXPECT_TRUE(
        choiceLabels(s->basics()->voucherTypeChoices()).contains(QStringLiteral("GST Sales Invoice")));
    // The badge joins the category and the voucher type's name in capitals; here both are Sales,
    // hence the doubled word.
    EXPECT_EQ(s->frame()->badgeText(), QStringLiteral("SALES · SALES"));
    // The expected year label is worked out from today's date, so the test does not go stale when
    // the financial year changes.
    EXPECT_EQ(s->frame()->companyText(),
              QStringLiteral("Sharma Traders   ·   ") + fyLabel(QDate::currentDate()));
}

TEST_F(WizardLoading, WithoutASalesTypeItOpensOnPurchase)
{
    // Drops the type called Sales and those with "GST Sales" in their name, so nothing is left to
    // offer under the Sales category. A type without a name reads as an empty string and is kept.
    Json kept = Json::array();
    for (const Json &t : reply["voucher_types"]) {
        const std::string name = t.value("name", std::string());
        if (name != "Sales" && name.find("GST Sales") == std::string::npos)
            kept.push_back(t);
    }
    // Assigned only after the loop, because the loop is still walking the array that this
    // replaces.
    reply["voucher_types"] = kept;
    auto s = loaded();
    EXPECT_EQ(s->draft().category, QStringLiteral("Purchase"));
    EXPECT_EQ(s->draft().voucherType->name, QStringLiteral("Import Bill"));
}

// With no types at all the draft still stands on the Sales category, although there is no tile for
// it, and it has no voucher type. That differs from the test above, where other types exist and
// the category moves to Purchase.
TEST_F(WizardLoading, WithoutVoucherTypesNoTilesAndThePickerWarns)
{
    reply["voucher_types"] = Json::array();
    auto s = loaded();
    EXPECT_TRUE(s->basics()->categories().isEmpty());
    EXPECT_EQ(s->draft().category, QStringLiteral("Sales"));
    EXPECT_FALSE(s->draft().voucherType);
    EXPECT_TRUE(s->basics()->voucherTypeChoices().isEmpty());
    EXPECT_TRUE(snacks.saw(QStringLiteral("warning: No Sales voucher type found in this company.")));
}

TEST_F(WizardLoading, TheSalesLedgerIsPreselectedOnlyWhenItIsTheOnlyOne)
{
    // The first fixture has a single sales ledger, so it is filled in. The second has two, and the
    // field stays empty rather than taking one of them by its position.
    auto one = loaded();
    ASSERT_TRUE(one->draft().salesLedger);
    EXPECT_EQ(one->draft().salesLedger->name, QStringLiteral("Sales GST 18%"));
    EXPECT_EQ(one->draft().placeOfSupply, QStringLiteral("Maharashtra"));
    EXPECT_EQ(one->draft().roundOffLedger->name, QStringLiteral("Round Off"));

    // Changes only the loads that follow; the state already built is left alone.
    reply = voucherMastersFixture("two_sales_ledgers.json");
    auto two = loaded();
    EXPECT_FALSE(two->draft().salesLedger);
}

TEST_F(WizardLoading, CompanyGstinFromTheMapBeforeTheLocalRow)
{
    // The map's "gsttin" entry is removed so that "gstin" is the one to be found. The local row
    // carries a different number, which shows by its text which source won.
    reply["company"].erase("gsttin");
    reply["company"]["gstin"] = "27MAPXX0000X1Z1";
    localRow = SqlRow{{QStringLiteral("gsttin"), QStringLiteral("27LOCAL0000X1Z1")}};
    auto s = loaded();
    EXPECT_EQ(s->draft().companyGstin, QStringLiteral("27MAPXX0000X1Z1"));
    EXPECT_EQ(s->fields().value(QStringLiteral("eway:companyGstin")).toString(),
              QStringLiteral("27MAPXX0000X1Z1"));

    // A text that says there is no GSTIN counts as none, and it also ends the search: localRow
    // still holds 27LOCAL0000X1Z1 here, yet the draft's number stays empty.
    reply["company"]["gstin"] = "not applicable";
    auto none = loaded();
    EXPECT_FALSE(none->draft().companyGstin);
    EXPECT_EQ(none->fields().value(QStringLiteral("eway:companyGstin")).toString(), QString());
}

TEST_F(WizardLoading, RetryShowsTheSpinnerFirstAndLoadsAgain)
{
    // A reply without the company ends in an error of its own, with no exception thrown by the
    // port.
    reply = voucherMastersFixture("empty_company.json");
    auto s = loaded();
    EXPECT_TRUE(s->hasError());
    EXPECT_EQ(s->error(), QStringLiteral("Selected company not found on server. Please re-sync."));

    // Set before retry(), so that the new load cannot end before the two checks on the spinner
    // have run.
    holdLoad = true;
    reply = voucherMastersFixture("masters.json");
    s->retry();
    EXPECT_TRUE(s->loading());
    EXPECT_FALSE(s->hasError());
    // The waiting port sees this at its next 5 ms step and only then parses the full reply.
    holdLoad = false;
    waitUntilLoaded(*s);
    EXPECT_FALSE(s->hasError());
    // One call for the first load and one for the retry.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(s->draft().companyName, QStringLiteral("Sharma Traders"));
}

TEST_F(WizardLoading, AFailedCallSaysWhatCouldNotBeLoaded)
{
    // Makes the port throw. Only the start of the message is checked, so the reason that follows
    // it is free to change.
    failLoad = true;
    auto s = loaded();
    ASSERT_TRUE(s->hasError());
    EXPECT_TRUE(s->error().startsWith(QStringLiteral("Couldn’t load this. "))) << s->error().toStdString();
}

class WizardNavigation : public WizardFixture
{
protected:
    // Basics and party passed: a bill-wise party on account.
    std::unique_ptr<State> onItems()
    {
        auto s = loaded();
        // The party is picked while the wizard is still on the basics. Without it the second
        // goNext() would stop on step 1 with the message that a party ledger is required.
        pickParty(*s, "Kumar Suppliers");
        s->goNext();
        s->goNext();
        EXPECT_EQ(s->step(), 2);
        return s;
    }
};

TEST_F(WizardNavigation, TheFlowFollowsTheVoucherType)
{
    auto s = loaded();
    // A sales voucher has six steps and a journal three. The heading counts from 1 while step()
    // counts from 0, so step 0 reads "1 OF 6".
    EXPECT_EQ(s->steps().size(), 6);
    EXPECT_EQ(s->frame()->railHeading(), QStringLiteral("STEPS  ·  1 OF 6"));
    EXPECT_EQ(s->frame()->primaryText(), QStringLiteral("Continue to party"));
    // The figures change with the flow as well: the third one of an invoice is its total, and the
    // first one of a journal is the debit side.
    EXPECT_EQ(s->frame()->figures().at(2).toMap().value(QStringLiteral("caption")),
              QStringLiteral("Invoice total"));

    s->basics()->chooseCategory(QStringLiteral("Journal"));
    EXPECT_EQ(s->steps().size(), 3);
    EXPECT_EQ(s->frame()->railHeading(), QStringLiteral("STEPS  ·  1 OF 3"));
    EXPECT_EQ(s->frame()->primaryText(), QStringLiteral("Continue to ledger"));
    EXPECT_EQ(s->frame()->figures().at(0).toMap().value(QStringLiteral("caption")), QStringLiteral("Debit"));
    s->goNext();
    EXPECT_EQ(s->frame()->primaryText(), QStringLiteral("Continue to review"));
}

TEST_F(WizardNavigation, AJumpStopsAtTheFirstBlockedStep)
{
    auto s = loaded();
    // The jump checks the steps on its way. The basics pass, the party step has no ledger, so a
    // jump from 0 to 5 lands on 1 with that one field flagged. Comparing the whole list of
    // messages shows that the later steps did not add theirs.
    s->jumpTo(5);
    EXPECT_EQ(s->step(), 1);
    EXPECT_EQ(s->flaggedKeys(), QStringList{QStringLiteral("party")});
    EXPECT_EQ(snacks.shown, QStringList{QStringLiteral("error: Party ledger is required.")});

    // Moving back takes the flags away along with the step.
    s->goBack();
    EXPECT_EQ(s->step(), 0);
    EXPECT_TRUE(s->flaggedKeys().isEmpty());
}

TEST_F(WizardNavigation, AFlagGoesAtTheRedrawAfterItsFieldIsPutRight)
{
    auto inv = onItems();
    inv->jumpTo(4);
    EXPECT_EQ(inv->step(), 2); // a new invoice has no stock line yet
    // A typed amount lets the items step pass without a stock item, and the two moves below then
    // go from 2 to 3 and from 3 to 4.
    inv->update([](WizardDraft &d) {
        d.amountOnly = true;
        d.directAmountText = QStringLiteral("1000");
        d.directGstRate = 0;
        d.itemLines.append(ItemLine()); // a stock line remains: the dispatch step stays in the way
    });
    inv->goNext();
    inv->goNext();
    ASSERT_EQ(inv->step(), 4);
    EXPECT_EQ(inv->frame()->primaryText(), QStringLiteral("Continue to review"));
    EXPECT_TRUE(inv->frame()->skipShown());

    // A single e-way value makes the other e-way fields required. Of thirteen fields the distance
    // is filled here and three were filled beforehand, which leaves nine flagged.
    inv->setField(QStringLiteral("eway:distance"), QStringLiteral("5"));
    inv->goNext();
    EXPECT_EQ(inv->step(), 4);
    EXPECT_EQ(inv->flaggedKeys().size(), 9); // all but the distance and the three prefilled
    // No new check is asked for: filling a flagged field takes its own flag away, so 9 become 8
    // and the other flags stay.
    inv->setField(QStringLiteral("eway:consignorPlace"), QStringLiteral("Pune"));
    EXPECT_EQ(inv->flaggedKeys().size(), 8);
    EXPECT_FALSE(inv->flaggedKeys().contains(QStringLiteral("eway:consignorPlace")));
    EXPECT_TRUE(inv->flaggedKeys().contains(QStringLiteral("eway:consigneePlace")));
}

TEST_F(WizardNavigation, TheTaxesStepLeadsToDispatch)
{
    // The counterpart of the next test: the draft has a stock line here and none there, and that
    // alone changes the step the button names.
    auto s = onItems();
    s->update([](WizardDraft &d) {
        d.amountOnly = true;
        d.directAmountText = QStringLiteral("1000");
        d.itemLines.append(ItemLine()); // a stock line remains: the dispatch step stays in the way
    });
    s->goNext();
    ASSERT_EQ(s->step(), 3);
    EXPECT_EQ(s->frame()->primaryText(), QStringLiteral("Continue to dispatch"));
}

TEST_F(WizardNavigation, AmountOnlyWithoutStockLinesPassesOverTheDispatchStep)
{
    auto s = onItems();
    // One e-way value alone would normally make the rest of that group required. Here it must not
    // hold up the wizard, which the empty message list at the end confirms.
    s->update([](WizardDraft &d) {
        d.amountOnly = true;
        d.directAmountText = QStringLiteral("1000");
        d.consignorPlace = QStringLiteral("Pune"); // e-way input the accounting view does not send
    });
    s->goNext();
    ASSERT_EQ(s->step(), 3);
    EXPECT_EQ(s->frame()->primaryText(), QStringLiteral("Continue to review"));
    // Goes from 3 straight to 5, and the way back skips step 4 too.
    s->goNext();
    EXPECT_EQ(s->step(), 5);
    s->goBack();
    EXPECT_EQ(s->step(), 3);
    s->jumpTo(4); // the rail still opens it
    EXPECT_EQ(s->step(), 4);
    s->jumpTo(5);
    EXPECT_EQ(s->step(), 5);
    EXPECT_TRUE(snacks.shown.isEmpty()) << snacks.shown.join(u'|').toStdString();
}

TEST_F(WizardNavigation, EscapeOnTheFirstStepClosesAndBackNeverChecks)
{
    auto s = loaded();
    QSignalSpy closed(s.get(), &State::closeRequested);
    // Without a voucher type the basics would fail their check, so a silent close shows that going
    // back does not run it.
    s->update([](WizardDraft &d) { d.voucherType.reset(); });
    s->goBack();
    EXPECT_EQ(closed.size(), 1);
    EXPECT_TRUE(snacks.shown.isEmpty());

    // The snack recorder is shared by both states of this test, so the last check covers the two
    // of them.
    auto on = onItems();
    // Takes the party away behind the wizard's back: the way from 2 over 1 to 0 must stay open
    // although step 1 is now incomplete.
    on->update([](WizardDraft &d) { d.partyLedger.reset(); });
    on->goBack();
    on->goBack();
    EXPECT_EQ(on->step(), 0);
    EXPECT_TRUE(snacks.shown.isEmpty());
}

TEST_F(WizardNavigation, PostChecksEveryStepFromTheFirst)
{
    auto s = onItems();
    QSignalSpy asked(s.get(), &State::postRequested);
    // Two steps are now incomplete, the basics without a type and the items without a line. The
    // post goes back to the earlier one, flags only that and sends no request.
    s->update([](WizardDraft &d) { d.voucherType.reset(); });
    s->post();
    EXPECT_EQ(s->step(), 0);
    EXPECT_EQ(s->flaggedKeys(), QStringList{QStringLiteral("type")});
    EXPECT_EQ(asked.size(), 0);
}

TEST_F(WizardNavigation, SaveDraftOnlyWarns)
{
    auto s = loaded();
    s->saveDraftNotice();
    // The whole list is compared, so a second message would fail the test as well.
    EXPECT_EQ(
        snacks.shown,
        QStringList{QStringLiteral(
            "warning: Drafts are not stored yet — finish the steps and post, or keep this screen open.")});
}

TEST_F(WizardNavigation, ABillWisePartyGetsTheDefaultReferenceUnlessOneIsTyped)
{
    auto s = loaded();
    pickParty(*s, "Asha Stores");
    // The default is the first eight characters of the draft's remote id in capitals: an id
    // starting "3f2a91bc-" gives "3F2A91BC".
    EXPECT_EQ(s->draft().billName, s->draft().remoteId.left(8).toUpper());
    EXPECT_EQ(s->draft().buyerName, QStringLiteral("Asha Stores Pvt Ltd"));
    EXPECT_EQ(s->draft().shipToName, QStringLiteral("Asha Stores Pvt Ltd"));
    EXPECT_TRUE(s->party()->billWise());

    // The order matters here: the reference is typed first, and the pick that follows has to leave
    // it alone.
    auto typed = loaded();
    typed->setField(QStringLiteral("billName"), QStringLiteral("INV-7"));
    pickParty(*typed, "Asha Stores");
    EXPECT_EQ(typed->draft().billName, QStringLiteral("INV-7"));
}

TEST_F(WizardNavigation, UntickingShipToKeepsTheConsigneeTexts)
{
    auto s = loaded();
    pickParty(*s, "Asha Stores");
    // Unticking leaves the copied name as a starting text. Ticking again copies the buyer's name
    // anew, so "Depot" typed in between is lost.
    s->party()->setShipSame(false);
    EXPECT_EQ(s->draft().shipToName, QStringLiteral("Asha Stores Pvt Ltd"));
    s->setField(QStringLiteral("shipToName"), QStringLiteral("Depot"));
    s->party()->setShipSame(true);
    EXPECT_EQ(s->draft().shipToName, QStringLiteral("Asha Stores Pvt Ltd"));
}

TEST_F(WizardNavigation, NumberFieldsKeepDigitsAndThreeDecimals)
{
    auto s = loaded();
    // setField returns the text as it was kept. The surplus decimal is cut off and not rounded, as
    // 12.3456 would round to 12.346. The pincode loses its letter, while the place is free text
    // and stays whole.
    EXPECT_EQ(s->setField(QStringLiteral("eway:distance"), QStringLiteral("12.3456")),
              QStringLiteral("12.345"));
    EXPECT_EQ(s->setField(QStringLiteral("eway:consignorPincode"), QStringLiteral("41a")),
              QStringLiteral("41"));
    EXPECT_EQ(s->setField(QStringLiteral("eway:consignorPlace"), QStringLiteral("Pune 2")),
              QStringLiteral("Pune 2"));
}

TEST_F(WizardNavigation, ACategoryTapKeepsAChosenLedgerAndFillsAnEmptyOne)
{
    auto s = loaded();
    // The tap changes the voucher type but leaves the sales ledger that was filled in at loading.
    // That ledger does not fit a purchase, so the taxes step reports it instead of swapping it
    // silently.
    s->basics()->chooseCategory(QStringLiteral("Purchase"));
    EXPECT_EQ(s->draft().voucherType->name, QStringLiteral("Import Bill"));
    EXPECT_EQ(s->draft().salesLedger->name, QStringLiteral("Sales GST 18%"));
    EXPECT_EQ(s->issueFor(3)->message, QStringLiteral("Purchase ledger must be under Purchase Accounts."));

    // With two sales ledgers nothing is filled in at loading, so here the category tap finds an
    // empty field to fill.
    reply = voucherMastersFixture("two_sales_ledgers.json");
    auto empty = loaded();
    ASSERT_FALSE(empty->draft().salesLedger);
    empty->basics()->chooseCategory(QStringLiteral("Purchase"));
    ASSERT_TRUE(empty->draft().salesLedger); // the one ledger under Purchase Accounts
    EXPECT_EQ(empty->draft().salesLedger->name, QStringLiteral("Purchase 18%"));
    // Picking a voucher type never changes the category.
    const int receipt = choiceOf(empty->basics()->voucherTypeChoices(), QStringLiteral("Import Bill"));
    empty->basics()->pickVoucherType(receipt);
    EXPECT_EQ(empty->draft().category, QStringLiteral("Purchase"));
}

} // namespace

} // namespace zuvo::test::wizard_state
