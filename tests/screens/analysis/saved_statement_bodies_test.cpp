// The saved statement bodies from their lines: the Trial Balance's Dr/Cr split and difference, the
// Profit and Loss sides and net result, the Balance Sheet's panels and highlights.
#include "screens/analysis/saved_statement_bodies.h"

#include <QVariantList>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

using namespace saved_bodies;

// A positive amount is a credit and a negative one a debit. With debit and credit left at 0, the
// statements have only this sign to go by.
Report line(const QString &name, double amount, double debit = 0, double credit = 0)
{
    Report r;
    r.name = name;
    r.amount = amount;
    r.debit = debit;
    r.credit = credit;
    return r;
}

// An empty or missing list yields an empty map, so the comparisons fail with a message instead of
// the test reading past the end.
QVariantMap firstRow(const QVariantMap &body, const char *list = "rows")
{
    return body[list].toList().value(0).toMap();
}

struct TbRowCase
{
    double debit, credit, amount;
    const char *debitText, *debitTone, *creditText, *creditTone, *balance, *tag, *tagTone;
};

class SavedStatementBodiesTbRow : public ::testing::TestWithParam<TbRowCase>
{
};

// A single line is enough, because the split, the balance and the tag are worked out for each row
// on its own.
TEST_P(SavedStatementBodiesTbRow, SplitsDebitAndCredit)
{
    const TbRowCase &c = GetParam();
    const QVariantMap row = firstRow(trialBalance({line("L", c.amount, c.debit, c.credit)}));
    EXPECT_EQ(row["debitText"].toString(), QString::fromUtf8(c.debitText));
    EXPECT_EQ(row["debitTone"], c.debitTone);
    EXPECT_EQ(row["creditText"].toString(), QString::fromUtf8(c.creditText));
    EXPECT_EQ(row["creditTone"], c.creditTone);
    EXPECT_EQ(row["balanceText"].toString(), QString::fromUtf8(c.balance));
    EXPECT_EQ(row["tag"], c.tag);
    EXPECT_EQ(row["tagTone"], c.tagTone);
}

// The amount's sign decides the side only when debit and credit are both zero: -1500 becomes a
// debit of 1,500.00, but with a stored debit of 100 the amount of -5000 is ignored. A balance of
// exactly zero is tagged Cr. A debit of 0.004 shows as a dash because it rounds to nothing, yet it
// is still tagged Dr, since the tag compares the unrounded values. Digits are grouped the Indian
// way, as in 12,34,567.50.
INSTANTIATE_TEST_SUITE_P(
    SavedStatementBodies, SavedStatementBodiesTbRow,
    ::testing::Values(TbRowCase{0, 0, -1500, "1,500.00", "red", "–", "muted", "₹1,500.00", "Dr", "red"},
                      TbRowCase{100, 0, -5000, "100.00", "red", "–", "muted", "₹100.00", "Dr", "red"},
                      TbRowCase{500, 500, 0, "500.00", "red", "500.00", "green", "₹0.00", "Cr", "green"},
                      TbRowCase{0, 0, 0, "–", "muted", "–", "muted", "₹0.00", "Cr", "green"},
                      TbRowCase{0.004, 0, 0, "–", "muted", "–", "muted", "₹0.00", "Dr", "red"},
                      TbRowCase{0, 0, 1234567.5, "–", "muted", "12,34,567.50", "green", "₹12,34,567.50", "Cr",
                                "green"}));

struct DiffCase
{
    double debit, credit;
    const char *warning;
};

class SavedStatementBodiesTbDifference : public ::testing::TestWithParam<DiffCase>
{
};

TEST_P(SavedStatementBodiesTbDifference, WarnsOnlyPastOnePaisa)
{
    const DiffCase &c = GetParam();
    // Debit and credit stand on separate lines, so the difference can come only from the totals of
    // the whole statement.
    const QVariantMap tb = trialBalance({line("A", 0, c.debit, 0), line("B", 0, 0, c.credit)});
    EXPECT_EQ(tb["warning"].toString(), QString::fromUtf8(c.warning));
}

INSTANTIATE_TEST_SUITE_P(
    SavedStatementBodies, SavedStatementBodiesTbDifference,
    ::testing::Values(DiffCase{10000, 9999.995, ""}, DiffCase{10000, 9999.99, ""},
                      DiffCase{10000, 9999.98, "Trial Balance not matching! Difference: 0.02"},
                      DiffCase{0.1 + 0.2, 0.3, ""},
                      DiffCase{1500, 1000, "Trial Balance not matching! Difference: 500.00"}));

TEST(SavedStatementBodies, TrialBalanceTotalsBothForms)
{
    // The totals add up the split sides, not the raw amounts: the debit of 1,510.00 is 1,500 taken
    // from the sign of Cash plus the 10 stored on the third line, whose amount is 0.
    const QVariantMap tb = trialBalance({line("Cash", -1500), line("Capital", 1500), line("Sub", 0, 10, 0)});
    EXPECT_EQ(tb["totalDebit"], "1,510.00");
    EXPECT_EQ(tb["totalCredit"], "1,500.00");
    EXPECT_EQ(tb["mTotalDebit"], "₹1,510.00");
    EXPECT_EQ(tb["mTotalCredit"], "₹1,500.00");
    // No lines give zero totals and no warning, since both sides are equal.
    const QVariantMap empty = trialBalance({});
    EXPECT_TRUE(empty["rows"].toList().isEmpty());
    EXPECT_EQ(empty["totalDebit"], "0.00");
    EXPECT_EQ(empty["warning"], "");
}

// Keeps the order of the rows, so the checks cover sorting and the place of the closing line as
// well as the names.
QStringList names(const QVariant &rows)
{
    QStringList out;
    for (const QVariant &r : rows.toList())
        out << r.toMap()["name"].toString();
    return out;
}

// Expenses are 50,000 + 10,000 = 60,000 against an income of 100,000. The profit of 40,000 is
// added as the last row on the expense side, which brings both sides to 1,00,000.00.
TEST(SavedStatementBodies, ProfitLossClosesWithTheNetResult)
{
    const QList<Report> lines{line("Sales", 100000), line("Purchase", -50000), line("Rent", -10000),
                              line("Nil", 0)};
    const QVariantMap wide = profitLossWide(lines, "G", "20240401", "20250331");
    EXPECT_EQ(names(wide["left"]), (QStringList{"Purchase", "Rent", "Nett Profit"}));
    EXPECT_EQ(wide["left"].toList().last().toMap()["amount"], "40,000.00");
    EXPECT_EQ(names(wide["right"]), (QStringList{"Sales", "Nil"})); // a zero line is income here
    EXPECT_EQ(wide["leftTotal"], "1,00,000.00");
    EXPECT_EQ(wide["rightTotal"], "1,00,000.00");

    const QVariantMap narrow = profitLossNarrow(lines);
    EXPECT_EQ(narrow["netLabel"], "Net Profit");
    EXPECT_EQ(narrow["netText"], "₹40,000.00");
    EXPECT_EQ(narrow["netTone"], "green");
    EXPECT_EQ(names(narrow["income"]), QStringList{"Sales"}); // and missing from the narrow form
    EXPECT_EQ(names(narrow["expenses"]), (QStringList{"Purchase", "Rent"}));
}

// A loss closes the other side: 250.50 of expense less 100 of income puts 150.50 under the income,
// and both sides come to 250.50.
TEST(SavedStatementBodies, ProfitLossLossAndBreakEven)
{
    const QVariantMap loss = profitLossWide({line("Sales", 100), line("Rent", -250.5)}, "G", "", "");
    EXPECT_EQ(names(loss["right"]), (QStringList{"Sales", "Nett Loss"}));
    EXPECT_EQ(loss["right"].toList().last().toMap()["amount"], "150.50");
    EXPECT_EQ(loss["rightTotal"], "250.50");
    EXPECT_EQ(profitLossNarrow({line("Sales", 100), line("Rent", -250.5)})["netLabel"], "Net Loss");

    // 0.1 + 0.2 - 0.3 leaves a tiny remainder in doubles. It must count as zero, or the wide form
    // would gain a profit row of 0.00. The left side therefore holds Rent alone, and the narrow
    // form calls the zero result a profit.
    const QList<Report> even{line("Sales", 0.1 + 0.2), line("Rent", -0.3)};
    EXPECT_EQ(profitLossWide(even, "G", "", "")["left"].toList().size(), 1);
    const QVariantMap narrow = profitLossNarrow(even);
    EXPECT_EQ(narrow["netLabel"], "Net Profit");
    EXPECT_EQ(narrow["netText"], "₹0.00");
    EXPECT_EQ(profitLossNarrow({})["netLabel"], "Net Profit");
}

TEST(SavedStatementBodies, BalanceSheetPanelsAndHighlights)
{
    // The liabilities come to 500 + 1000 - 300 = 1,200, which matches the assets. The
    // profit-and-loss name is recognised with "&" as well as with "and", whatever its case.
    // Negative zero is not less than zero, so Cash-in-Hand counts as a credit and stays with the
    // liabilities.
    const QVariantMap bs = balanceSheet({line("Profit & Loss A/c", 500), line("Capital Account", 1000),
                                         line("Fixed Assets", -1200), line("Net profit and loss", -300),
                                         line("Cash-in-Hand", -0.0)});
    const QVariantList liab = bs["liabilities"].toMap()["rows"].toList();
    const QVariantList assets = bs["assets"].toMap()["rows"].toList();
    // Without a stored side a line goes by its sign, a profit-and-loss line always with the liabilities.
    EXPECT_EQ(names(liab),
              (QStringList{"Profit & Loss A/c", "Capital Account", "Net profit and loss", "Cash-in-Hand"}));
    EXPECT_EQ(liab[0].toMap()["style"], "pl"); // green even as the first row
    EXPECT_EQ(liab[1].toMap()["style"], "plain");
    EXPECT_EQ(liab[2].toMap()["style"], "pl");
    // A debit among the liabilities keeps its minus sign, placed before the rupee sign, because it
    // lowers that panel's total.
    EXPECT_EQ(liab[2].toMap()["amount"], "-₹300.00");
    // The first row of a panel has its own style unless it is a profit-and-loss line. Capital
    // Account is second in its panel and so is plain.
    EXPECT_EQ(assets[0].toMap()["style"], "first");
    EXPECT_EQ(assets[0].toMap()["amount"], "₹1,200.00");
    EXPECT_EQ(bs["liabilities"].toMap()["total"], "₹1,200.00");
    EXPECT_EQ(bs["assets"].toMap()["total"], "₹1,200.00");
    EXPECT_EQ(bs["warning"], "");
}

// Sharma Traders' sheet as Tally shows it: Fixed Assets written down past their cost (a credit) stay
// with the assets and lower them, the year's loss stays with the liabilities and lowers them.
struct SheetCase
{
    const char *name;
    double amount;
    const char *kind; // "" for a line of a sync that stored no side
    const char *panel, *shown;
};

// One parameter is a whole sheet and not a single line, because the totals and the warning make
// sense only over all the lines together.
class SavedStatementBodiesSheetSides : public ::testing::TestWithParam<std::vector<SheetCase>>
{
};

// The stored side picks the panel and the sign then decides how the amount is shown. Assets are
// shown with the sign reversed: a debit of -4001194.48 appears as ₹40,01,194.48, and a credit of
// 30532 as -₹30,532.00.
TEST_P(SavedStatementBodiesSheetSides, EachLineStandsOnItsGroupsSide)
{
    QList<Report> lines;
    for (const SheetCase &c : GetParam()) {
        Report r = line(c.name, c.amount);
        // The kind is set only when the case gives one, so the other lines keep the state of a
        // Report that was never given a side.
        if (*c.kind)
            r.kind = QString::fromUtf8(c.kind);
        lines << r;
    }
    const QVariantMap bs = balanceSheet(lines);
    // Both maps are keyed by the line's name, so names must be unique within a sheet or one row
    // would hide another.
    QMap<QString, QString> shown, panelOf;
    for (const char *panel : {"liabilities", "assets"})
        for (const QVariant &row : bs[panel].toMap()["rows"].toList()) {
            shown[row.toMap()["name"].toString()] = row.toMap()["amount"].toString();
            panelOf[row.toMap()["name"].toString()] = QString::fromUtf8(panel);
        }
    for (const SheetCase &c : GetParam()) {
        // A line that reached neither panel looks up as an empty text, so a dropped row fails here
        // too.
        EXPECT_EQ(panelOf[c.name], c.panel) << c.name;
        EXPECT_EQ(shown[c.name], c.shown) << c.name;
    }
    // Both sheets are built to the same totals. In the first, the liabilities are 93,40,171.48
    // less the loss of 53,69,509.00, and the assets are 40,01,194.48 less 30,532.00; each gives
    // 39,70,662.48.
    EXPECT_EQ(bs["liabilities"].toMap()["total"], "₹39,70,662.48");
    EXPECT_EQ(bs["assets"].toMap()["total"], "₹39,70,662.48");
    EXPECT_EQ(bs["warning"], "");
}

INSTANTIATE_TEST_SUITE_P(
    SavedStatementBodies, SavedStatementBodiesSheetSides,
    ::testing::Values(
        std::vector<SheetCase>{
            {"Capital Account", 3000000, "Liabilities", "liabilities", "₹30,00,000.00"},
            {"Loans (Liability)", 3340953.91, "Liabilities", "liabilities", "₹33,40,953.91"},
            {"Current Liabilities", 2999217.57, "Liabilities", "liabilities", "₹29,99,217.57"},
            {"Fixed Assets", 30532, "Assets", "assets", "-₹30,532.00"},
            {"Current Assets", -4001194.48, "Assets", "assets", "₹40,01,194.48"},
            {"Profit & Loss A/c", -5369509.00, "", "liabilities", "-₹53,69,509.00"}},
        // A company's own primary group of the liabilities' nature with a debit balance.
        std::vector<SheetCase>{
            {"Capital Account", 9340171.48, "Liabilities", "liabilities", "₹93,40,171.48"},
            {"Partners' Drawings", -1000000, "Liabilities", "liabilities", "-₹10,00,000.00"},
            {"Current Assets", -3970662.48, "Assets", "assets", "₹39,70,662.48"},
            {"Profit & Loss A/c", -4369509.00, "", "liabilities", "-₹43,69,509.00"}}));

TEST(SavedStatementBodies, BalanceSheetDifferenceBeyondOnePaisa)
{
    // The limit is the same as in the Trial Balance: a gap of 0.01 is accepted and one of 0.02 is
    // reported, here with a rupee sign and a shorter text.
    EXPECT_EQ(balanceSheet({line("Capital", 1000.01), line("Cash", -1000)})["warning"], "");
    EXPECT_EQ(balanceSheet({line("Capital", 1000.02), line("Cash", -1000)})["warning"], "Difference: ₹0.02");
    // Both panels are present even without lines, each with its title and a zero total.
    const QVariantMap empty = balanceSheet({});
    EXPECT_EQ(empty["liabilities"].toMap()["title"], "Liabilities");
    EXPECT_EQ(empty["assets"].toMap()["total"], "₹0.00");
}

} // namespace

} // namespace zuvo::test
