// The pending page's list: a silent refresh with the same vouchers changes rows in place (the scroll
// position stays), any other list replaces them; the model keeps the standard shape throughout.

#include "screens/vouchers/mobile/pending_voucher_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

PendingVoucherRow row(const char *id, const char *status)
{
    PendingVoucherRow r;
    r.remote_id = QString::fromLatin1(id);
    r.status = QString::fromLatin1(status);
    r.payload.date = QStringLiteral("20250405");
    r.payload.entries = {{QStringLiteral("a"), true, 40.5, {}},
                         {QStringLiteral("b"), true, 2.0, {}},
                         {QStringLiteral("c"), false, 42.5, {}}};
    return r;
}

TEST(PendingVoucherList, SameVouchersChangeInPlaceOtherListsReset)
{
    PendingVoucherListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    model.setRows({row("a", "queued"), row("b", "queued")});
    EXPECT_EQ(resets.count(), 1);
    model.setRows({row("a", "queued"), row("b", "fetched")});
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.front().at(0).toModelIndex().row(), 1);
    EXPECT_EQ(model.data(model.index(1), PendingVoucherListModel::StatusLabelRole),
              QStringLiteral("FETCHED"));
    EXPECT_EQ(model.data(model.index(1), PendingVoucherListModel::CanCancelRole), false);

    model.setRows({row("c", "queued"), row("a", "queued"), row("b", "fetched")});
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(0), PendingVoucherListModel::AmountTextRole), QStringLiteral("₹ 42.50"));
    EXPECT_EQ(model.data(model.index(0), PendingVoucherListModel::EntriesTextRole),
              QStringLiteral("2 Dr • 1 Cr"));
    model.setRows({});
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(PendingVoucherList, TallyIdAndReasonShowOnlyForTheirStatus)
{
    PendingVoucherListModel model;
    PendingVoucherRow posted = row("p", "posted"), failed = row("f", "failed"), stale = row("s", "queued");
    posted.tally_voucher_id = QStringLiteral("77");
    failed.error_message = QStringLiteral("Ledger missing");
    // A voucher sent back after an earlier outcome keeps its old columns; a queued card shows neither.
    stale.tally_voucher_id = QStringLiteral("12");
    stale.error_message = QStringLiteral("old");
    model.setRows({posted, failed, stale});
    const auto at = [&](int r, int role) { return model.data(model.index(r), role).toString(); };
    EXPECT_EQ(at(0, PendingVoucherListModel::TallyVoucherIdRole), QStringLiteral("77"));
    EXPECT_EQ(at(1, PendingVoucherListModel::ErrorMessageRole), QStringLiteral("Ledger missing"));
    EXPECT_EQ(at(2, PendingVoucherListModel::TallyVoucherIdRole), QString());
    EXPECT_EQ(at(2, PendingVoucherListModel::ErrorMessageRole), QString());
    EXPECT_EQ(at(0, PendingVoucherListModel::DateLabelRole), QStringLiteral("05-Apr-2025"));
}

} // namespace

// The card's amount is grouped in lakhs like every other amount on the phone.
TEST(PendingVoucherList, AmountTextGroupsInLakhs)
{
    const struct
    {
        std::vector<double> debits;
        const char *text;
    } cases[] = {
        {{1192.6}, "₹ 1,192.60"},
        {{999999999999.0}, "₹ 9,99,99,99,99,999.00"},
        {{100000.0, 23456.7}, "₹ 1,23,456.70"},
        {{999.0}, "₹ 999.00"},
    };
    for (const auto &c : cases) {
        VoucherQueuePayload payload;
        for (double d : c.debits)
            payload.entries.push_back({QStringLiteral("dr"), true, d, {}});
        payload.entries.push_back({QStringLiteral("cr"), false, 1.0, {}});
        EXPECT_EQ(PendingVoucherListModel::amountText(payload), QString::fromUtf8(c.text));
    }
}

// An invoice's card counts and totals the lines Tally books: its stock lines post through one sales
// or purchase ledger line opposite the party, which the queued entries leave to the items (or
// share with a part no stock line carries).
TEST(PendingVoucherList, InvoiceCardCountsTheLedgerThatCarriesTheStock)
{
    const struct
    {
        bool sales;
        bool directPart; // 100.00 of the subtotal on the sales ledger itself
        const char *entries;
        const char *amount;
    } cases[] = {
        {true, false, "1 Dr • 3 Cr", "₹ 1,192.80"},
        {false, false, "3 Dr • 1 Cr", "₹ 1,192.80"},
        {true, true, "1 Dr • 3 Cr", "₹ 1,297.80"},
        {false, true, "3 Dr • 1 Cr", "₹ 1,297.80"},
    };
    for (const auto &c : cases) {
        VoucherQueuePayload payload;
        payload.party_ledger_guid = QStringLiteral("party");
        payload.sales_ledger_guid = QStringLiteral("sales");
        payload.items = {{QStringLiteral("rice"), QString(), 10, 113.58},
                         {QStringLiteral("dal"), QString(), 1, 0.2}};
        const double tax = c.directPart ? 30.90 : 28.40;
        payload.entries = {{QStringLiteral("party"), c.sales, c.directPart ? 1297.80 : 1192.80, {}},
                           {QStringLiteral("cgst"), !c.sales, tax, {}},
                           {QStringLiteral("sgst"), !c.sales, tax, {}}};
        if (c.directPart)
            payload.entries.push_back({QStringLiteral("sales"), !c.sales, 100.0, {}});
        EXPECT_EQ(PendingVoucherListModel::entriesText(payload), QString::fromUtf8(c.entries)) << c.sales;
        EXPECT_EQ(PendingVoucherListModel::amountText(payload), QString::fromUtf8(c.amount)) << c.sales;
    }
}
