// The condensed ageing views folded from the bills as they are listed come out cell for cell as
// the same views made from every bill row: over many parties, two ledgers of one name, bills of one
// age told apart by number, credits and overpaid bills, bills with and without a due date, and ages
// across every band.
#include "reports/ageing/party_ageing_report.h"
#include "reports/ageing/rav_oze_age_bands.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

using FoldAgeing = zuvo::PartyAgeingReport;

const char kFoldFifo[] = "Payment-adjusted FIFO";
const char kFoldBillwise[] = "Tally bill-wise";
const char kFoldColumn[] = "Receivable Outstanding";
const QDate kFoldAsOn(2025, 3, 31);

// A fixed sequence, so that every run ages the same bills.
struct FoldDraw
{
    quint32 state;
    int next(int below)
    {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % quint32(below));
    }
};

std::vector<PartyAging> foldParties(quint32 seed, bool billwise)
{
    FoldDraw d{seed};
    std::vector<PartyAging> out;
    for (int i = 0; i < 40; ++i) {
        PartyAging p;
        // Two ledgers named "Asha Traders", far apart in the list, and one "asha traders".
        p.ledgerName = i == 3 || i == 31 ? QStringLiteral("Asha Traders")
                       : i == 17         ? QStringLiteral("asha traders")
                                         : QStringLiteral("Party %1").arg(39 - i, 2, 10, QLatin1Char('0'));
        p.groupName = i % 3 ? QStringLiteral("Sundry Debtors") : QStringLiteral("Debtors North");
        const int bills = 1 + d.next(9);
        for (int b = 0; b < bills; ++b) {
            AgingSlice s;
            const int age = d.next(6) == 0 ? 45 : d.next(950) - 40; // 45: bills of one age
            s.date = kFoldAsOn.addDays(-age);
            if (d.next(3))
                s.dueDate = s.date.addDays(5 * d.next(20));
            // Cents that do not add up exactly, so that the order of the sums shows.
            s.amount = (d.next(400000) + 1) / 100.0 + 0.1;
            if (d.next(7) == 0)
                s.amount = -s.amount; // a credit, or a bill paid beyond its amount
            if (d.next(25) == 0)
                s.amount = 0.004; // below a paisa: never listed
            s.reference = QStringLiteral("B/%1").arg(d.next(30));
            s.isOpening = !billwise && b == 0 && d.next(5) == 0;
            if (d.next(2))
                s.voucherGuid = QStringLiteral("g-%1-%2").arg(i).arg(b);
            p.slices.push_back(s);
            p.outstanding += s.amount;
        }
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace

struct CondensedCase
{
    const char *detail, *basis, *rule;
    qint64 n;
    bool noFifoBills; // the bands' terms then come from the bill-wise bills
};

class AgeingCondensedFolds : public ::testing::TestWithParam<CondensedCase>
{
};

TEST_P(AgeingCondensedFolds, EachCondensedViewIsTheViewOfEveryBillRow)
{
    const CondensedCase &c = GetParam();
    const std::vector<PartyAging> fifo = c.noFifoBills ? std::vector<PartyAging>() : foldParties(7, false);
    const std::vector<PartyAging> billwise = foldParties(11, true);
    const AgeingBillScope scope{QLatin1String(c.basis), c.n, {QStringLiteral("party 20")}, {}, {},
                                QLatin1String(c.rule)};
    const AgeingViewLabels labels{kFoldColumn, QStringLiteral("due date"), QStringLiteral("20250331"),
                                  QStringLiteral("all open"), QStringLiteral("all receivables")};
    const auto billRows = [&](const std::vector<PartyAging> &view, const char *name) {
        return FoldAgeing::_ageingBillRows(view, kFoldAsOn, scope.basis, scope.n, scope.exclude, {}, {},
                                           kFoldColumn, scope.rule, QLatin1String(name));
    };
    const Json fifoRows = billRows(fifo, kFoldFifo), billwiseRows = billRows(billwise, kFoldBillwise);
    ASSERT_GT(billwiseRows.size(), 20u); // every rule keeps bills of many parties

    const AgeingViewRows folded =
        FoldAgeing::_ageingCondensedViews(fifo, billwise, kFoldAsOn, scope, QLatin1String(c.detail), labels);

    Json rows = Json::array();
    for (const auto &[view, name] :
         {std::pair{&fifoRows, kFoldFifo}, std::pair{&billwiseRows, kFoldBillwise}}) {
        const QString v = QLatin1String(name);
        if (c.detail == std::string("party"))
            for (const Json &r : FoldAgeing::_ageingPartyRowsForView(*view, v, kFoldColumn))
                rows.push_back(r);
        else if (c.detail == std::string("summary"))
            rows.push_back(FoldAgeing::_ageingSummaryRow(*view, v, labels.basisLabel, labels.asOn,
                                                         kFoldColumn, labels.ruleLabel, labels.scopeLabel));
        else
            rows.push_back(FoldAgeing::_ageingBucketRow(*view, v, labels.scopeLabel, labels.basisLabel,
                                                        labels.asOn, kFoldColumn, labels.ruleLabel));
    }
    EXPECT_EQ(folded.rows, rows);
    const auto total = [](const Json &view) {
        double sum = 0;
        for (const Json &r : view)
            sum += r[kFoldColumn].get<double>();
        return sum;
    };
    EXPECT_EQ(folded.fifoTotal, total(fifoRows));
    EXPECT_EQ(folded.billTotal, total(billwiseRows));
    if (c.detail == std::string("party") && c.rule == std::string("all"))
        EXPECT_EQ(folded.ageBands,
                  RavOzeAgeBands::buildMeta(scope.basis, kFoldColumn, fifoRows, billwiseRows));
    else
        EXPECT_TRUE(folded.ageBands.is_null());
}

INSTANTIATE_TEST_SUITE_P(Views, AgeingCondensedFolds,
                         ::testing::Values(CondensedCase{"party", "due_date", "all", 0, false},
                                           CondensedCase{"party", "bill_date", "all", 0, false},
                                           CondensedCase{"party", "bill_date", "all", 0, true},
                                           CondensedCase{"party", "due_date", "over", 45, false},
                                           CondensedCase{"summary", "due_date", "all", 0, false},
                                           CondensedCase{"summary", "bill_date", "under", 90, false},
                                           CondensedCase{"buckets", "due_date", "all", 0, false},
                                           CondensedCase{"buckets", "bill_date", "at_least", 45, false}));

TEST(AgeingCondensedFolds, BillRowsComeByPartyOldestFirstThenByBillAcrossLedgersOfOneName)
{
    const std::vector<PartyAging> view = foldParties(7, false);
    const Json rows =
        FoldAgeing::_ageingBillRows(view, kFoldAsOn, QStringLiteral("due_date"), 0, {}, {}, {}, kFoldColumn,
                                    QStringLiteral("all"), QLatin1String(kFoldFifo));
    // The same rows in the order of the parties and their bills, sorted as one list.
    std::vector<Json> sorted;
    for (const PartyAging &p : view) {
        const Json own =
            FoldAgeing::_ageingBillRows({p}, kFoldAsOn, QStringLiteral("due_date"), 0, {}, {}, {},
                                        kFoldColumn, QStringLiteral("all"), QLatin1String(kFoldFifo));
        sorted.insert(sorted.end(), own.begin(), own.end());
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Json &a, const Json &b) {
        const QString pa = QString::fromStdString(a["Party"].get<std::string>()),
                      pb = QString::fromStdString(b["Party"].get<std::string>());
        if (pa != pb)
            return pa < pb;
        if (a["Age Days"] != b["Age Days"])
            return a["Age Days"].get<qint64>() > b["Age Days"].get<qint64>();
        return QString::fromStdString(a["Bill No."].get<std::string>()) <
               QString::fromStdString(b["Bill No."].get<std::string>());
    });
    EXPECT_EQ(rows, Json(sorted));
    qint64 asha = 0;
    for (const Json &r : rows)
        asha += r["Party"] == "Asha Traders";
    EXPECT_GT(asha, 2);
}

} // namespace zuvo::test
