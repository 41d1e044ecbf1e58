// The one pass in day order hands each item's vouchers over in the order its own walk takes them: by
// voucher key, a voucher's lines by the godown and batch the item first met, and an item whose keys
// go back across days is named and handed over no further.
#include "reports/stock/stock_voucher_runs.h"
#include "screens/analysis/stock_voucher_walk.h"

#include <gtest/gtest.h>
#include <map>

namespace zuvo::test {

namespace {

// One stock line as the day-ordered pass meets it. Without a batch given, the line belongs to the
// batch with the empty name.
struct DayLine
{
    const char *item;
    const char *voucher;
    qint64 key;
    const char *date;
    const char *godown;
    const char *batch = "";
};

struct RunsCase
{
    const char *name;
    std::vector<DayLine> lines; // in day order: date, voucher, line
    // Items expected to be dropped, listed in name order, since they are compared with a sorted
    // list.
    std::vector<const char *> outOfOrder;
};

// Quantity and amount are fixed at 1 because the cases are about order alone; lineText tells the
// lines apart by voucher, godown and batch.
StockTransaction txnOf(const DayLine &l)
{
    StockTransaction t;
    t.voucherGuid = QString::fromLatin1(l.voucher);
    t.voucherId = l.key;
    t.voucherDate = QString::fromLatin1(l.date);
    t.voucherNumber = t.voucherGuid;
    t.godownName = QString::fromLatin1(l.godown);
    t.voucherType = QStringLiteral("Stock Journal");
    t.batchName = QString::fromLatin1(l.batch);
    t.quantity = 1;
    t.amount = 1;
    return t;
}

QString lineText(const StockTransaction &t)
{
    return t.voucherGuid + QLatin1Char('/') + t.godownName + QLatin1Char('/') + t.batchName;
}

const QStringList kNone;

class StockVoucherRunsCases : public ::testing::TestWithParam<RunsCase>
{
};

// The expected order is not written out by hand: the same lines are filed into one entry per item,
// and StockVoucherWalk over that entry gives the order the runs must match.
TEST_P(StockVoucherRunsCases, HandsOverEachItemsVouchersInItsOwnWalksOrder)
{
    const RunsCase &c = GetParam();
    std::map<QString, QStringList> handed;
    std::map<QString, int> vouchers;
    StockVoucherRuns runs([](const StockTransaction &t) { return t.batchName; },
                          [&](const QString &item, const std::vector<const StockTransaction *> &lines) {
                              // Counts calls, not lines. Compared below with the number of
                              // distinct vouchers, it shows a voucher split over two calls even
                              // when the lines come in the right order.
                              ++vouchers[item];
                              for (const StockTransaction *t : lines) {
                                  EXPECT_EQ(t->voucherGuid, lines.front()->voucherGuid);
                                  // The text is copied during the call, so the test does not
                                  // depend on how long the line pointers stay valid.
                                  handed[item] << lineText(*t);
                              }
                          });
    std::map<QString, StockDirectoryEntry> entries;
    for (const DayLine &l : c.lines) {
        const QString item = QString::fromLatin1(l.item);
        runs.add(item, txnOf(l));
        entries[item][QString::fromLatin1(l.godown)][QString::fromLatin1(l.batch)].push_back(txnOf(l));
    }
    // Vouchers of one day may arrive with their keys out of order, so the last day can only be
    // settled once the input is known to have ended. The results are read after this.
    runs.finish();

    QStringList late;
    for (const char *item : c.outOfOrder)
        late << QString::fromLatin1(item);
    QStringList named = runs.outOfOrder().values();
    named.sort();
    EXPECT_EQ(named, late);
    for (const auto &[item, entry] : entries) {
        // A dropped item may have had earlier vouchers handed over before its key went back, so
        // its lines cannot be held against a full walk.
        if (late.contains(item))
            continue;
        SCOPED_TRACE(item.toStdString());
        QStringList walked;
        QSet<QString> seen;
        // The type lists are empty and the mode counts every line of a taken voucher. The date of
        // all nines sorts after every date in the cases, so the walk runs to its end.
        StockVoucherWalk walk(entry, {kNone, kNone, kNone, kNone}, StockVoucherWalk::Mode::AmountsOnly);
        walk.run(
            QStringLiteral("99999999"), [](const QString &) {},
            [&](const StockVoucherWalk::Line &l) {
                walked << lineText(l.txn);
                seen.insert(l.txn.voucherGuid);
            });
        EXPECT_EQ(handed[item], walked);
        EXPECT_EQ(vouchers[item], seen.size());
    }
}

// In the godown and batch case, item A meets Back/b2, Front with no batch, Back/b1, then Front/x.
// Its v2 is therefore handed over as Back/b2, Back/b1, Front, Front/x, not as the lines arrived.
// Going back is judged per item: A falls from 50 to 40 and is dropped, while B goes from 50 to 60
// and carries on. An equal key on a later day counts as going back too, yet within one day it is
// allowed.
const RunsCase kRunsCases[] = {
    {"KeysInDayOrder",
     {{"A", "v1", 10, "20240401", "Main"},
      {"B", "v1", 10, "20240401", "Main"},
      {"A", "v2", 20, "20240402", "Main"},
      {"B", "v3", 30, "20240403", "Main"}},
     {}},
    {"KeysOutOfOrderWithinADay",
     {{"A", "v2", 12, "20240401", "Main"},
      {"A", "v1", 11, "20240401", "Main"},
      {"A", "v3", 20, "20240402", "Main"}},
     {}},
    {"AVouchersLinesByTheGodownAndBatchFirstMet",
     {{"A", "v1", 10, "20240401", "Back", "b2"},
      {"A", "v1", 10, "20240401", "Front"},
      {"A", "v2", 20, "20240402", "Front"},
      {"A", "v2", 20, "20240402", "Back", "b1"},
      {"A", "v2", 20, "20240402", "Back", "b2"},
      {"A", "v2", 20, "20240402", "Front", "x"}},
     {}},
    {"AKeyGoingBackAcrossDaysDropsTheItemAlone",
     {{"A", "v1", 50, "20240401", "Main"},
      {"B", "v1", 50, "20240401", "Main"},
      {"A", "v2", 40, "20240402", "Main"},
      {"B", "v3", 60, "20240403", "Main"},
      {"A", "v4", 70, "20240404", "Main"}},
     {"A"}},
    {"AnEqualKeyOnALaterDayDropsTheItem",
     {{"A", "v1", 0, "20240401", "Main"}, {"A", "v2", 0, "20240402", "Main"}},
     {"A"}},
    {"TwoVouchersOfOneKeyInADayStayApart",
     {{"A", "v1", 0, "20240401", "Back"},
      {"A", "v2", 0, "20240401", "Front"},
      {"A", "v2", 0, "20240401", "Back"}},
     {}},
};

// The case names become test names, so they must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Runs, StockVoucherRunsCases, ::testing::ValuesIn(kRunsCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

} // namespace zuvo::test
