// Posting drafts into the Tally simulator through the voucher poster, in each form in which Tally
// answers an import (the flat RESPONSE, the ENVELOPE/IMPORTRESULT and UTF-16): the drafts are built
// from the company's masters as the backend serves them, every voucher the simulator books has Dr
// equal to Cr to the paisa, and the app's own sync finds its lines in the company schema. Scripted
// replies and faults give the failures; none loses the draft and none books a voucher twice.

#include "services/voucher_entry/voucher_poster.h"
#include "services/voucher_entry/voucher_totals.h"
#include "support/voucher_sim_posts.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <cmath>
#include <gtest/gtest.h>

namespace zuvo::test {

using namespace zuvo::voucher_entry;

namespace {

// Drives drafts through VoucherPoster into the simulated Tally and compares what the app reports
// with what the simulator booked. A test takes ledgers from the fixture's masters, shapes a draft
// with accounting() or invoice(), sends it with post(), and reads the booking back through
// importsOf(). The draft's remoteId ties these steps together: it travels in the request, finds
// the voucher in the books and makes a resend recognisable. Scripted replies and faults go to the
// simulator by control requests and must be in place before the post they are meant for.
class VoucherPostSimBooks : public SimReplyFormTest
{
protected:
    VoucherPostSimBooks() : SimReplyFormTest(VoucherEntryPolicy::desktopForm()) {}

    // Looks first for the type named exactly like its primary, so a company's own type of the same
    // primary is taken only when the plain one is absent. If neither exists, ADD_FAILURE marks the
    // test as failed but does not stop it, and the caller goes on with an empty row.
    VoucherTypeRow typeOf(const char *primary) const
    {
        for (const VoucherTypeRow &t : masters.rows.voucherTypes)
            if (t.primaryType == QLatin1String(primary) && t.name == QLatin1String(primary))
                return t;
        for (const VoucherTypeRow &t : masters.rows.voucherTypes)
            if (t.primaryType == QLatin1String(primary))
                return t;
        ADD_FAILURE() << "no voucher type of " << primary;
        return {};
    }

    // Masters are applied under the same policy that post() uses later, so the draft has the shape
    // the poster expects. The date is fixed, which keeps the result independent of the day the
    // tests run.
    FormDraft draftOf(const char *primary) const
    {
        FormDraft d;
        masters.applyTo(d, VoucherEntryPolicy::desktopForm());
        d.voucherType = typeOf(primary);
        d.date = QDateTime(QDate(2025, 11, 20), QTime(10, 0));
        d.narration = QStringLiteral("Posted by VoucherPostSimBooks");
        return d;
    }

    // Sets ledger and amount but not the side: Dr or Cr stays as the entry was constructed. A
    // bill-wise ledger also gets one bill for the whole amount, so the allocation equals the line;
    // other ledgers keep the bills they had.
    static void line(EntryModel &entry, const LedgerRow &ledger, const char *amount,
                     const char *bill = nullptr)
    {
        entry.ledgerGuid = ledger.ledgerGuid;
        entry.ledgerName = ledger.name;
        entry.amountText = QString::fromLatin1(amount);
        if (ledger.billWise) {
            BillModel b;
            b.name = QString::fromLatin1(bill ? bill : "VPS-BILL");
            b.amountText = entry.amountText;
            entry.bills = {b};
        }
    }

    // Relies on a fresh draft holding at least two entries, the first a debit and the second a
    // credit. Both get the same amount text, so the draft balances by construction.
    FormDraft accounting(const char *primary, const LedgerRow &dr, const LedgerRow &cr,
                         const char *amount) const
    {
        FormDraft d = draftOf(primary);
        line(d.entries[0], dr, amount);
        line(d.entries[1], cr, amount);
        return d;
    }

    // Starts as an intra-state invoice, because the place of supply is the company's own state; a
    // caller changes placeOfSupply to make it inter-state. CGST, SGST and IGST ledgers are all
    // set, so the same draft serves both. A primary other than "Sales" takes the purchase ledger.
    FormDraft invoice(const char *primary, const LedgerRow &party, QList<ItemLine> lines) const
    {
        FormDraft d = draftOf(primary);
        d.partyLedger = party;
        d.salesLedger =
            named(QLatin1String(primary) == QLatin1String("Sales") ? "Sales Account" : "Purchase Account");
        d.cgstLedger = named("CGST");
        d.sgstLedger = named("SGST");
        d.igstLedger = named("IGST");
        d.roundOffLedger = named("Round Off");
        d.placeOfSupply = masters.companyState;
        d.itemLines = std::move(lines);
        return d;
    }

    // Blocks until the poster's task has finished. Each call has a poster of its own, so no
    // posting() state carries over from one post to the next; a test about two presses on one
    // poster has to hold the poster itself.
    PostOutcome post(const FormDraft &d, std::chrono::milliseconds timeout = VoucherPoster::kTimeout) const
    {
        VoucherPoster poster(timeout);
        return zuvo::waitFor(poster.post(d, masters.rows, VoucherEntryPolicy::desktopForm()));
    }

    Json importsOf(const QString &remoteId) const { return simImportsOf(world(), remoteId); }

    void queueReply(Json reply) const
    {
        world().simControl("POST", "/_sim/import-replies",
                           Json{{"replies", Json::array({std::move(reply)})}});
    }
};

TEST_P(VoucherPostSimBooks, PostsEveryKindAndSyncsItsLines)
{
    ASSERT_TRUE(masters.companyName);
    // The sale below uses items 0 and 1.
    ASSERT_GE(masters.rows.stockItems.size(), 2);
    const LedgerRow debtor = partyUnder("Sundry Debtors", true);
    const LedgerRow creditor = partyUnder("Sundry Creditors", true);

    struct Posted
    {
        const char *what;
        FormDraft draft;
    };
    std::vector<Posted> drafts;
    drafts.push_back({"payment", accounting("Payment", named("Rent"), named("Cash"), "1500")});
    drafts.push_back({"receipt", accounting("Receipt", named("HDFC Bank"), debtor, "2500.50")});
    {
        FormDraft journal = accounting("Journal", debtor, named("Discount Received"), "700");
        // bills.first() needs a bill to be there, and line() adds one only for a bill-wise ledger,
        // so the debtor must be bill-wise.
        journal.entries[0].bills.first().billType = QStringLiteral("New Ref");
        journal.entries[0].bills.first().name = QStringLiteral("JV-VPS-1");
        drafts.push_back({"journal with a bill", journal});
    }
    {
        // Before tax the lines come to 3 x 101.37 = 304.11 and 1.5 x 249.99 = 374.985; with the
        // freight of 75.25 that is 754.345, which already falls between two paise.
        FormDraft sale = invoice("Sales", debtor, {itemLine(0, "3", "101.37"), itemLine(1, "1.5", "249.99")});
        ChargeLine freight(false);
        freight.ledger = named("Freight Inward");
        freight.amountText = QStringLiteral("75.25");
        sale.chargeLines = {freight};
        // Guards the case itself: if item prices or rates changed so that nothing was left to
        // round, the sale would still post but would no longer test the round-off line. The limit
        // lies just under half a paisa, so floating-point noise does not count as a delta.
        ASSERT_GT(std::fabs(VoucherTotals(sale, VoucherEntryPolicy::desktopForm()).roundOffDelta()), 0.004)
            << "the sale must need a round-off line";
        drafts.push_back({"intra-state sale", sale});
    }
    {
        FormDraft purchase = invoice("Purchase", creditor, {itemLine(1, "4", "180.55")});
        // Picks a state that differs from the company's: Karnataka, or Kerala when the company
        // itself is in Karnataka.
        purchase.placeOfSupply = QStringLiteral("Karnataka") == masters.companyState
                                     ? QStringLiteral("Kerala")
                                     : QStringLiteral("Karnataka");
        drafts.push_back({"inter-state purchase", purchase});
    }
    {
        FormDraft amountOnly = invoice("Sales", debtor, {});
        // With no item lines the invoice takes its value from the direct amount and its tax rate
        // from directGstRate.
        amountOnly.directAmountText = QStringLiteral("1234.56");
        amountOnly.directGstRate = 18;
        drafts.push_back({"amount-only sale", amountOnly});
    }

    static const QRegularExpression posted(QStringLiteral("^Posted to Tally\\. Voucher ID: \\d+$"));
    std::vector<std::pair<const char *, QString>> guids;
    for (const Posted &p : drafts) {
        const PostOutcome out = post(p.draft);
        ASSERT_EQ(out.kind, PostOutcome::Kind::Posted) << p.what << ": " << out.message.toStdString();
        EXPECT_TRUE(posted.match(out.message).hasMatch()) << p.what << ": " << out.message.toStdString();
        EXPECT_TRUE(out.resetsForm());
        const Json booked = importsOf(p.draft.remoteId);
        // Must be fatal, since booked[0] is read next; a size of 2 would mean that one post booked
        // two vouchers.
        ASSERT_EQ(booked.size(), 1u) << p.what;
        // Summed in whole paise, so no floating-point remainder can hide or fake a difference.
        // Debits and credits carry opposite signs: a payment of 1500 gives 150000 and -150000.
        // Item values stand on the inventory lines, so an invoice reaches zero only with both
        // lists added.
        qint64 sum = 0;
        for (const Json &l : booked[0]["ledger_lines"])
            sum += simPaise(l["amount"]);
        for (const Json &s : booked[0]["inventory_lines"])
            sum += simPaise(s["amount"]);
        EXPECT_EQ(sum, 0) << p.what << " does not balance as booked: " << booked[0].dump();
        guids.emplace_back(p.what, QString::fromStdString(booked[0]["guid"].get<std::string>()));
    }

    // One sync after all the posts has to bring in every voucher; the loop below then finds each
    // by the guid the simulator gave it.
    world().syncIncremental();
    for (const auto &[what, guid] : guids) {
        const Json lines = world().rows(
            QStringLiteral(
                "SELECT ledger_name, amount FROM {s}.voucher_ledger_entries WHERE voucher_guid = $1"),
            {guid});
        ASSERT_FALSE(lines.empty()) << what << " is not in the company schema";
        // Unlike the sum over the simulator's booking, this one takes ledger entries alone: in the
        // company schema they have to balance without the inventory lines.
        qint64 sum = 0;
        for (const Json &l : lines)
            sum += simPaise(l["amount"]);
        EXPECT_EQ(sum, 0) << what << ": " << lines.dump();
    }
}

TEST_P(VoucherPostSimBooks, RefusesWhatWouldBeWrittenUnbalancedAndSendsNothing)
{
    FormDraft d = draftOf("Journal");
    d.entries = {EntryModel(true), EntryModel(true), EntryModel(false)};
    // As typed the sides agree: 100.004 + 50.004 = 150.008. Rounded line by line they do not:
    // 100.00 + 50.00 = 150.00 against 150.01, hence the ₹0.01 in the message.
    line(d.entries[0], named("Rent"), "100.004");
    line(d.entries[1], named("Electricity Charges"), "50.004");
    line(d.entries[2], named("Outstanding Expenses"), "150.008");
    const Json before = world().simControl("GET", "/_sim/requests");
    // Remembers the last request's sequence number so that only later requests are examined. An
    // empty log has no last element to read, so it starts from 0.
    const int64_t since = before["requests"].empty() ? 0 : before["requests"].back()["seq"].get<int64_t>();
    const PostOutcome out = post(d);
    EXPECT_EQ(out.kind, PostOutcome::Kind::Refused);
    EXPECT_EQ(out.message,
              QStringLiteral("Debit and credit differ by ₹0.01 once rounded to paise — check the amounts."));
    const Json after = world().simControl("GET", "/_sim/requests?since=" + std::to_string(since));
    // Other requests may appear in the log; only one labelled as an import would show that the
    // refused draft was sent.
    for (const Json &r : after["requests"])
        EXPECT_EQ(r["label"].get<std::string>().find("Import"), std::string::npos) << r.dump();
    EXPECT_TRUE(importsOf(d.remoteId).empty());
}

// One scripted answer and the outcome expected for it. In each row of the table exactly one of
// reply and fault is set, and the other is JSON null.
struct ReplyCase
{
    const char *name;
    Json reply; // queued import reply; null: the fault below
    Json fault;
    bool success;
    const char *message; // the whole message, or its start when it ends in "…"
};

TEST_P(VoucherPostSimBooks, TallysVerdictsKeepTheDraft)
{
    const std::vector<ReplyCase> cases = {
        {"imported", Json{{"imported", 1}, {"lastvchid", "777"}}, nullptr, true,
         "Posted to Tally. Voucher ID: 777"},
        {"lineError", Json{{"created", 0}, {"errors", 1}, {"lineerror", "Ledger 'Nowhere' does not exist!"}},
         nullptr, false, "Ledger 'Nowhere' does not exist!"},
        {"errorCount", Json{{"created", 0}, {"errors", 2}}, nullptr, false, "Tally returned 2 error(s)"},
        {"http500", Json{{"body", "oops"}, {"status", 500}}, nullptr, false, "HTTP 500"},
        {"down", nullptr, Json{{"kind", "down"}, {"match", "Import"}}, false, "Network error: …"},
    };
    for (const ReplyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop, so each case has its own remote id and its count of bookings is
        // not mixed with another case's.
        const FormDraft d = accounting("Payment", named("Rent"), named("Cash"), "321");
        if (!c.reply.is_null())
            queueReply(c.reply);
        if (!c.fault.is_null())
            world().simControl("POST", "/_sim/faults", Json{{"faults", Json::array({c.fault})}});
        const PostOutcome out = post(d);
        // Faults go before the checks, because the resend further down must meet a working
        // simulator; in the "down" case it could not succeed otherwise.
        world().simControl("DELETE", "/_sim/faults");
        EXPECT_EQ(out.kind, c.success ? PostOutcome::Kind::Posted : PostOutcome::Kind::Rejected);
        EXPECT_EQ(out.resetsForm(), c.success);
        QString expected = QString::fromUtf8(c.message);
        if (expected.endsWith(QStringLiteral("…"))) {
            // The ellipsis is a single QChar, so chopping one leaves the prefix "Network error: ".
            // The rest of that text comes from the network layer and is not compared.
            expected.chop(1);
            EXPECT_TRUE(out.message.startsWith(expected)) << out.message.toStdString();
        } else {
            EXPECT_EQ(out.message, expected);
        }
        ASSERT_TRUE(out.result);
        EXPECT_TRUE(out.result->requestXml.contains(d.remoteId)) << "the post carried the draft's remote id";
        if (!c.success) {
            // The kept draft posts as it stands, with the same remote id, once Tally answers again.
            const PostOutcome again = post(d);
            EXPECT_EQ(again.kind, PostOutcome::Kind::Posted) << again.message.toStdString();
            // Exactly one booking after two posts also shows that the failed first attempt left
            // nothing in the books.
            EXPECT_EQ(importsOf(d.remoteId).size(), 1u);
        }
    }
}

TEST_P(VoucherPostSimBooks, ALostReplyIsFollowedByAnAlterNotASecondVoucher)
{
    const FormDraft d = accounting("Payment", named("Telephone Charges"), named("Cash"), "410");
    // Tally's reply waits until the app has given up on it (the minute only bounds the wait).
    world().simControl("POST", "/_sim/faults",
                       Json{{"faults", Json::array({Json{{"kind", "slow"},
                                                         {"match", "Import"},
                                                         {"count", 1},
                                                         {"delay_ms", 60000},
                                                         {"until_gone", true}}})}});
    // The app gives up after 500 ms, far below the delay of 60000 ms, so the reply cannot arrive
    // in time.
    const PostOutcome lost = post(d, std::chrono::milliseconds(500));
    EXPECT_EQ(lost.kind, PostOutcome::Kind::Rejected);
    EXPECT_TRUE(lost.message.startsWith(QStringLiteral("Network error: "))) << lost.message.toStdString();
    // Tally books the voucher once the app has gone.
    waitUntil([&] { return !importsOf(d.remoteId).empty(); }, std::chrono::seconds(60));
    ASSERT_EQ(importsOf(d.remoteId).size(), 1u);
    world().simControl("DELETE", "/_sim/faults");

    const PostOutcome again = post(d);
    // The resend finds the voucher under its remote id and alters it, so the reply reports nothing
    // created and the poster answers Rejected. That outcome does not mean the voucher is missing:
    // the books hold it once, marked "altered".
    EXPECT_EQ(again.kind, PostOutcome::Kind::Rejected);
    EXPECT_EQ(again.message, QStringLiteral("Voucher was not created")) << "Tally altered it";
    const Json booked = importsOf(d.remoteId);
    ASSERT_EQ(booked.size(), 1u);
    EXPECT_EQ(booked[0]["action"], "altered");
}

TEST_P(VoucherPostSimBooks, ASecondPressWhilePostingSendsNothing)
{
    const FormDraft d = accounting("Payment", named("Office Expenses"), named("Cash"), "99");
    world().simControl(
        "POST", "/_sim/faults",
        Json{{"faults",
              Json::array({Json{{"kind", "slow"}, {"match", "Import"}, {"count", 1}, {"delay_ms", 800}}})}});
    // Shared by both presses, since the guard is the state of one poster; it has to outlive the
    // first task, which is still running when the second begins.
    VoucherPoster poster;
    // A QCoro task runs at once up to its first suspension, so posting() is already true when
    // post() returns. The delay of 800 ms then keeps the import in flight during the second press.
    QCoro::Task<PostOutcome> first = poster.post(d, masters.rows, VoucherEntryPolicy::desktopForm());
    EXPECT_TRUE(poster.posting());
    const PostOutcome second = zuvo::waitFor(poster.post(d, masters.rows, VoucherEntryPolicy::desktopForm()));
    EXPECT_EQ(second.kind, PostOutcome::Kind::Ignored);
    // Only now is the first post awaited; the task is move-only, hence the std::move.
    const PostOutcome out = zuvo::waitFor(std::move(first));
    world().simControl("DELETE", "/_sim/faults");
    EXPECT_EQ(out.kind, PostOutcome::Kind::Posted) << out.message.toStdString();
    EXPECT_FALSE(poster.posting());
    EXPECT_EQ(importsOf(d.remoteId).size(), 1u);
}

TEST_P(VoucherPostSimBooks, TheRoundOffLedgerIsAMaster)
{
    const Json m = world().simControl(
        "GET", "/_sim/masters?company=" + QUrl::toPercentEncoding(world().companyName()).toStdString());
    // Counted rather than searched, so a duplicate master fails as well as a missing one. The last
    // check looks at the same ledger as the app's own masters present it.
    int found = 0;
    for (const Json &l : m["ledgers"])
        if (l["name"] == "Round Off") {
            ++found;
            EXPECT_EQ(l["parent"], "Indirect Expenses");
        }
    EXPECT_EQ(found, 1);
    EXPECT_EQ(named("Round Off").parent, QStringLiteral("Indirect Expenses"));
}

INSTANTIATE_TEST_SUITE_P(VoucherPostSimBooks, VoucherPostSimBooks, ::testing::ValuesIn(simReplyForms()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

} // namespace zuvo::test
