// The voucher walk: which lines count, in which order, where it stops and where a year changes.
#include "reports/stock/stock_data_exception.h"
#include "screens/analysis/stock_voucher_walk.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// The walk takes these in a fixed order: purchase, sales, debit note, credit note.
const QStringList kPurchase = {"Purchase"}, kSales = {"Sales"}, kDebit = {"Debit Note"},
                  kCredit = {"Credit Note"};

// The defaults describe an ordinary untracked line of 1 unit for 10, so a case spells out only
// what it is about.
struct Movement
{
    const char *godown;
    const char *voucher;
    qint64 key;
    const char *date;
    const char *type;
    double quantity = 1;
    double amount = 10;
    const char *tracking = "Not Applicable";
};

// Files the movements by godown under a single batch, keeping their order within each godown; that
// order decides between equal keys. Every line is marked inward, even a sale, as these tests look
// only at which lines are counted.
StockDirectoryEntry entryOf(std::initializer_list<Movement> movements)
{
    StockDirectoryEntry entry;
    for (const Movement &m : movements) {
        StockTransaction t;
        t.voucherGuid = QString::fromLatin1(m.voucher);
        t.voucherId = m.key;
        t.voucherDate = QString::fromLatin1(m.date);
        t.voucherNumber = t.voucherGuid;
        t.godownName = QString::fromLatin1(m.godown);
        t.voucherType = QString::fromLatin1(m.type);
        t.quantity = m.quantity;
        t.amount = m.amount;
        t.isInward = true;
        t.trackingNumber = QString::fromLatin1(m.tracking);
        entry[t.godownName][QStringLiteral("Primary Batch")].push_back(t);
    }
    return entry;
}

// "year:<start>" for each year change and "<godown>/<voucher>" for each counted line.
QStringList trace(const StockDirectoryEntry &entry, const char *asOn,
                  StockVoucherWalk::Mode mode = StockVoucherWalk::Mode::Full)
{
    QStringList out;
    StockVoucherWalk walk(entry, {kPurchase, kSales, kDebit, kCredit}, mode);
    walk.run(
        QString::fromLatin1(asOn), [&](const QString &fy) { out << QStringLiteral("year:") + fy; },
        [&](const StockVoucherWalk::Line &l) { out << l.godown + QLatin1Char('/') + l.txn.voucherGuid; });
    return out;
}

} // namespace

TEST(StockVoucherWalk, FinancialYearStart)
{
    // The year starts on 1 April, so 15 January 2024 belongs to the year from 20230401. Only the
    // year and month digits are needed: "202412" is enough, and a stray character after the day
    // does no harm.
    const std::pair<const char *, const char *> cases[] = {
        {"20240401", "20240401"}, {"20250331", "20240401"}, {"20250401", "20250401"},
        {"20240115", "20230401"}, {"202412", "20240401"},   {"20241231x", "20240401"}};
    for (const auto &[date, start] : cases)
        EXPECT_EQ(StockVoucherWalk::getFinancialYearStartDate(QString::fromLatin1(date)),
                  QString::fromLatin1(start))
            << date;
    // Each of these is too short or has something other than a digit among its first six
    // characters.
    for (const char *bad : {"", "2024", "2024-04-01", "20a40401"})
        EXPECT_THROW(StockVoucherWalk::getFinancialYearStartDate(QString::fromLatin1(bad)),
                     StockDataException)
            << bad;
}

TEST(StockVoucherWalk, EqualKeysKeepTheFilingOrderAndAVoucherIsTakenWhole)
{
    // Null keys read as 0: the lines keep the order they were filed in, godown by godown.
    const auto entry = entryOf({{"A", "v2", 0, "20240502", "Purchase"},
                                {"A", "v1", 0, "20240501", "Purchase"},
                                {"B", "v3", 0, "20240503", "Purchase"},
                                {"B", "v2", 0, "20240502", "Purchase"}});
    // All keys are 0, so A's lines come first as filed and v2 leads. Its line in B is pulled
    // forward to keep the voucher whole, then v1 and v3 follow, although v1 has the earliest date.
    EXPECT_EQ(trace(entry, "20250331"), (QStringList{"A/v2", "B/v2", "A/v1", "B/v3"}));
}

TEST(StockVoucherWalk, ATakenLineAfterTheDateEndsTheWalk)
{
    // Keys set the order, so v2 is met second and its date is past the closing date. The walk ends
    // there instead of skipping it, and v3 is not reached even though its own date would qualify.
    const auto entry = entryOf({{"A", "v1", 1, "20240501", "Purchase"},
                                {"A", "v2", 2, "20250410", "Purchase"},
                                {"A", "v3", 3, "20240601", "Purchase"}});
    EXPECT_EQ(trace(entry, "20250331"), (QStringList{"A/v1"}));
}

TEST(StockVoucherWalk, YearChangesBetweenTakenVouchersOnly)
{
    const auto entry = entryOf({{"A", "v1", 1, "20250331", "Purchase"},
                                {"A", "v2", 2, "20250401", "Sales Order"}, // skipped: no year change
                                {"A", "v3", 3, "20250402", "Physical Stock"},
                                {"A", "v4", 4, "20250403", "physical stock"},
                                {"A", "v5", 5, "20280101", "Purchase"}});
    // "Physical Stock" in exactly this spelling adds no line, while the lower-case text of v4
    // does. The jump from April 2025 to January 2028 gives one year change, to 20270401, and none
    // for the year between.
    EXPECT_EQ(trace(entry, "20291231"),
              (QStringList{"A/v1", "year:20250401", "A/v4", "year:20270401", "A/v5"}));
    // By amounts the same lines count, but no year change is reported.
    EXPECT_EQ(trace(entry, "20291231", StockVoucherWalk::Mode::AmountsOnly),
              (QStringList{"A/v1", "A/v4", "A/v5"}));
}

TEST(StockVoucherWalk, TrackedLinesOfTheFourListsAndZeroNotesDoNotCount)
{
    // Tracking excludes a line only if its type is in one of the four lists: the sale with DN-4
    // drops out, the receipt note with GRN-1 stays. A credit or debit note drops out only if
    // quantity and amount are both zero, so c2 with its 25 counts. A stock journal with nothing in
    // it counts as well.
    const auto entry = entryOf({{"A", "p1", 1, "20240501", "Purchase", 1, 10, "Not Applicable"},
                                {"A", "p2", 2, "20240502", "Purchase", 1, 10, ""},
                                {"A", "p3", 3, "20240503", "Sales", 1, 10, "DN-4"},
                                {"A", "r1", 4, "20240504", "Receipt Note", 1, 10, "GRN-1"},
                                {"A", "c1", 5, "20240505", "Credit Note", 0, 0},
                                {"A", "c2", 6, "20240506", "Credit Note", 0, 25},
                                {"A", "d1", 7, "20240507", "Debit Note", 0, 0},
                                {"A", "j1", 8, "20240508", "Stock Journal", 0, 0}});
    // An empty tracking number is how the sync stores an untracked line: it counts.
    EXPECT_EQ(trace(entry, "20250331"), (QStringList{"A/p1", "A/p2", "A/r1", "A/c2", "A/j1"}));
    // By amounts every line of a taken voucher counts.
    EXPECT_EQ(trace(entry, "20250331", StockVoucherWalk::Mode::AmountsOnly).size(), 8);
}

TEST(StockVoucherWalk, AnUnreadableDateFailsTheFullWalkOnly)
{
    // The seven characters still compare as text, and "2024-05" sorts before 20250331, so the line
    // is not cut off by the closing date. The full walk fails on working out its financial year,
    // which the walk by amounts does not need.
    const auto entry = entryOf({{"A", "v1", 1, "2024-05", "Purchase"}});
    EXPECT_THROW(trace(entry, "20250331"), StockDataException);
    EXPECT_EQ(trace(entry, "20250331", StockVoucherWalk::Mode::AmountsOnly), (QStringList{"A/v1"}));
}

} // namespace zuvo::test
