// The local inbox table: what a claimed row stores, that a known remote id is never overwritten,
// the orders of the two lists, the outcome marks, and that each user sees only their own rows.

#include "database/database_helper.h"
#include "services/vouchers/local_voucher_inbox_service.h"
#include "support/fake_clock.h"
#include "support/inbox_fakes.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

using namespace zuvo;
namespace sample = zuvo::test::inbox;

namespace {

// The tests reach the real table through the singleton and steer time only through the fake clock,
// so expected timestamps follow from the start time plus 1.5 seconds for each save.
class LocalVoucherInbox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The odd milliseconds are there to show that stored times keep them.
        clock = &test::installFakeClock(QDateTime(QDate(2024, 4, 15), QTime(10, 5, 9, 123)));
    }

    // The clock moves after the row is stored. The first row therefore carries 10:05:09.123, the
    // second 10:05:10.623, and anything marked after a single save also gets 10:05:10.623.
    void save(const QString &remoteId, const QString &user = QStringLiteral("41"),
              Json payload = sample::invoiceJson())
    {
        zuvo::waitFor(inbox().saveFetched(sample::claimed(payload, remoteId, user)));
        clock->advance(std::chrono::milliseconds(1500));
    }
    static LocalVoucherInboxService &inbox() { return LocalVoucherInboxService::instance(); }
    static std::vector<LocalInboxVoucher> all(const QString &user = QStringLiteral("41"))
    {
        return zuvo::waitFor(inbox().listAll(user));
    }
    static QStringList ids(const std::vector<LocalInboxVoucher> &rows)
    {
        QStringList out;
        for (const LocalInboxVoucher &r : rows)
            out << r.remote_id;
        return out;
    }

    test::FakeClock *clock = nullptr;
};

TEST_F(LocalVoucherInbox, AClaimedRowIsStoredPendingWithItsDebitTotal)
{
    EXPECT_EQ(zuvo::waitFor(inbox().counts(QStringLiteral("41"))), (InboxCounts{0, 0, 0}));
    save(QStringLiteral("rid-a"));
    Json creditsOnly = sample::invoiceJson();
    // The party's line was the debit of the invoice. With it turned to credit and the items gone,
    // no debit is left and the total must be 0.
    creditsOnly["entries"][0]["is_debit"] = false;
    creditsOnly["items"] = Json::array();
    save(QStringLiteral("rid-b"), QStringLiteral("41"), creditsOnly);
    // A purchase's stock posts on the debit side through the purchase ledger, which the entries
    // leave to the items: the total is the party's, never the taxes alone.
    Json purchase = sample::invoiceJson();
    purchase["entries"] = Json::parse(R"([
        {"ledger_guid": "l-party", "is_debit": false, "amount": 1180.0, "bill_allocations": []},
        {"ledger_guid": "l-cgst", "is_debit": true, "amount": 90.0, "bill_allocations": []},
        {"ledger_guid": "l-sgst", "is_debit": true, "amount": 90.0, "bill_allocations": []}])");
    // The debits among these entries add up to only 90 + 90 = 180, whereas the party's credit is
    // 1180.
    save(QStringLiteral("rid-c"), QStringLiteral("41"), purchase);

    auto rows = all();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].remote_id, "rid-c");
    EXPECT_EQ(rows[0].total_amount, 1180.0);
    // The list is newest first, so dropping rid-c leaves rid-b at index 0 and rid-a at index 1.
    rows.erase(rows.begin());
    const LocalInboxVoucher &a = rows[1];
    EXPECT_EQ(a.remote_id, "rid-a");
    EXPECT_EQ(a.company_guid, "co-1");
    EXPECT_EQ(a.total_amount, 1180.0);
    EXPECT_EQ(a.voucher_date, "20240415");
    EXPECT_EQ(a.local_status, "pending");
    // This is the start time unchanged, as rid-a was stored before the clock first moved.
    EXPECT_EQ(a.fetched_at, "2024-04-15T10:05:09.123");
    EXPECT_EQ(a.written_at, std::nullopt);
    // The payload is written as JSON and parsed again, and must come back equal to the one that
    // was claimed.
    EXPECT_EQ(a.payload, VoucherQueuePayload::fromJson(sample::invoiceJson()));
    EXPECT_EQ(rows[0].total_amount, 0.0);
    // The first count is the pending rows, and a row with a zero total is counted like any other.
    EXPECT_EQ(zuvo::waitFor(inbox().counts(QStringLiteral("41"))), (InboxCounts{3, 0, 0}));
}

TEST_F(LocalVoucherInbox, AKnownRemoteIdIsNeverOverwritten)
{
    save(QStringLiteral("rid-a"));
    // The row is moved out of pending first, so that an overwrite would show as a status reset and
    // a lost Tally id.
    zuvo::waitFor(inbox().markSuccess(QStringLiteral("rid-a"), QStringLiteral("77")));
    const LocalInboxVoucher before = all().at(0);

    // The second save differs in payload and comes 1.5 seconds later, so a replaced row would also
    // give itself away by its content, total or fetch time. The save itself must not raise an
    // error.
    save(QStringLiteral("rid-a"), QStringLiteral("41"), sample::journalJson(5));
    const auto after = all();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].local_status, "success");
    EXPECT_EQ(after[0].tally_voucher_id, "77");
    EXPECT_EQ(after[0].fetched_at, before.fetched_at);
    EXPECT_EQ(after[0].payload, before.payload);
    EXPECT_EQ(after[0].total_amount, 1180.0);
}

TEST_F(LocalVoucherInbox, PendingListsOldestFirstWithFailedRowsAndAllListsNewestFirst)
{
    save(QStringLiteral("rid-old"));
    save(QStringLiteral("rid-posted"));
    save(QStringLiteral("rid-new"));
    // Both marks are made after the last save. rid-old still comes first among the pending rows,
    // so the order follows the fetch time and not the time of the mark.
    zuvo::waitFor(inbox().markFailed(QStringLiteral("rid-old"), QStringLiteral("HTTP 500")));
    zuvo::waitFor(inbox().markSuccess(QStringLiteral("rid-posted"), std::nullopt));

    // A failed row stays in this list so that the next write can try it again, while a posted row
    // leaves it.
    EXPECT_EQ(ids(zuvo::waitFor(inbox().listPending(QStringLiteral("41")))),
              QStringList({"rid-old", "rid-new"}));
    EXPECT_EQ(ids(all()), QStringList({"rid-new", "rid-posted", "rid-old"}));
    // The counts split what listPending joins: that list holds two rows, but one counts as pending
    // and the other as failed.
    EXPECT_EQ(zuvo::waitFor(inbox().counts(QStringLiteral("41"))), (InboxCounts{1, 1, 1}));
}

TEST_F(LocalVoucherInbox, OutcomeMarksKeepOrClearWhatTheyShould)
{
    save(QStringLiteral("rid-a"));
    zuvo::waitFor(inbox().markFailed(QStringLiteral("rid-a"), QStringLiteral("first try")));
    // The row has an error text at this point, which success must clear.
    zuvo::waitFor(inbox().markSuccess(QStringLiteral("rid-a"), QStringLiteral("T-9")));
    LocalInboxVoucher r = all().at(0);
    EXPECT_EQ(r.local_status, "success");
    EXPECT_EQ(r.error_message, std::nullopt);
    // The single save moved the clock from 10:05:09.123 by 1500 ms, and the marks do not move it.
    EXPECT_EQ(r.written_at, "2024-04-15T10:05:10.623");

    // A failure after a post keeps Tally's id.
    zuvo::waitFor(inbox().markFailed(QStringLiteral("rid-a"), QStringLiteral("again")));
    r = all().at(0);
    EXPECT_EQ(r.local_status, "failed");
    // Keeping the id preserves the link to the voucher that Tally already holds.
    EXPECT_EQ(r.tally_voucher_id, "T-9");
    EXPECT_EQ(r.error_message, "again");

    // Success without an id replaces the stored T-9 with nothing, whereas a failure leaves it in
    // place.
    zuvo::waitFor(inbox().markSuccess(QStringLiteral("rid-a"), std::nullopt));
    EXPECT_EQ(all().at(0).tally_voucher_id, std::nullopt);
    // An unknown remote id changes nothing and is no error.
    zuvo::waitFor(inbox().markFailed(QStringLiteral("rid-none"), QStringLiteral("x")));
    EXPECT_EQ(all().size(), 1u);
}

TEST_F(LocalVoucherInbox, EachUserSeesOnlyTheirOwnRows)
{
    save(QStringLiteral("rid-mine"));
    // The second user's row is newer, so a missing user filter would put it first in the full list
    // and raise the pending count to 2.
    save(QStringLiteral("rid-theirs"), QStringLiteral("52"));
    EXPECT_EQ(ids(all()), QStringList({"rid-mine"}));
    EXPECT_EQ(ids(zuvo::waitFor(inbox().listPending(QStringLiteral("41")))), QStringList({"rid-mine"}));
    EXPECT_EQ(zuvo::waitFor(inbox().counts(QStringLiteral("41"))), (InboxCounts{1, 0, 0}));
    EXPECT_EQ(ids(all(QStringLiteral("52"))), QStringList({"rid-theirs"}));
}

TEST_F(LocalVoucherInbox, TheTableIsMadeAgainAfterTheLocalStoreIsReset)
{
    save(QStringLiteral("rid-a"));
    // The inbox object lives on through the reset. If it remembered having made its table and did
    // not check again, the calls below would fail.
    zuvo::waitFor(DatabaseHelper::instance().resetLocalData());
    // Reading straight after the reset, before any save, must give an empty list and not an error.
    EXPECT_TRUE(all().empty());
    save(QStringLiteral("rid-b"));
    EXPECT_EQ(ids(all()), QStringList({"rid-b"}));
}

TEST_F(LocalVoucherInbox, AStoredPayloadThatNoLongerReadsFailsTheListsButNotTheCounts)
{
    save(QStringLiteral("rid-a"));
    auto db = zuvo::waitFor(DatabaseHelper::instance().database());
    // The stored text is changed by SQL because saveFetched takes a typed row. It is still valid
    // JSON, but its date is a number, which the payload reader refuses. The statement has no WHERE
    // and hits each row, here just one.
    zuvo::waitFor(
        db->execute(QStringLiteral("UPDATE cloud_fetched_vouchers SET payload_json = '{\"date\": 5}'")));
    // One unreadable row fails the whole list, since each payload is parsed while the rows are
    // read.
    EXPECT_ANY_THROW(all());
    // Counting needs only the status, so the broken payload goes unnoticed and the row still
    // counts as pending.
    EXPECT_EQ(zuvo::waitFor(inbox().counts(QStringLiteral("41"))), (InboxCounts{1, 0, 0}));
}

} // namespace
