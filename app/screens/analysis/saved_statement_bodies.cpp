/*
 * Turns the lines of a saved statement into the maps the QML forms show. Each body function walks
 * its list once, adds raw doubles to its totals and formats the texts from them, so totals come
 * from unrounded amounts. The sign carries the meaning: a negative amount is a debit, an expense
 * or, on a line without a side, an asset. Tests on balances and differences pass through pastNoise
 * first, so floating-point residue neither flips a tag nor raises a warning. The functions share
 * no state.
 */
#include "screens/analysis/saved_statement_bodies.h"

#include "utils/amount_formatter.h"

#include <QVariantList>
#include <cmath>

namespace zuvo::saved_bodies {

namespace {

const QString kRed = QStringLiteral("red");
const QString kGreen = QStringLiteral("green");
const QString kMuted = QStringLiteral("muted");
const QString kPlain = QStringLiteral("plain");
const QString kDash = QStringLiteral("–");

struct DrCr
{
    double debit = 0, credit = 0;
};

// Stored debit and credit figures win; the signed amount is used when both are zero. An amount of
// -500 becomes debit 500, and 500 becomes credit 500.
DrCr split(const Report &r)
{
    if (r.debit != 0 || r.credit != 0)
        return {r.debit, r.credit};
    if (r.amount < 0)
        return {-r.amount, 0};
    return {0, r.amount};
}

// Less than half a paisa on either side of zero shows as a dash: 0.004 does, 0.005 does not.
bool isDash(double v)
{
    return pastNoise(std::abs(v)) < 0.005;
}

// Allows a gap of one paisa. 100.01 - 100.00 comes out slightly above 0.01 in doubles, and the
// rounding brings it back to 0.01, so no warning follows; a gap of 0.02 gives one.
bool differs(double a, double b)
{
    return pastNoise(std::abs(a - b)) > 0.01;
}

QString plain(double v)
{
    return AmountFormatter::formatIndian(v);
}

QVariantMap side(const Report &r)
{
    return {{"name", r.name}, {"kind", r.kind.value_or(QString())}, {"amount", plain(std::abs(r.amount))}};
}

bool isProfitAndLoss(const QString &name)
{
    const QString upper = name.toUpper();
    return upper.contains(QStringLiteral("PROFIT & LOSS")) ||
           upper.contains(QStringLiteral("PROFIT AND LOSS"));
}

// "₹1,200.00", or "-₹1,200.00" for a head that runs against its side.
QString signedMoney(double value)
{
    // The magnitude is formatted apart from the sign, so the minus stands before the rupee sign.
    // Residue such as -1e-12 rounds to zero and gets no minus.
    return pastNoise(value) < 0 ? QStringLiteral("-") + money(-value) : money(value);
}

struct SheetLine
{
    // Points into the list given to balanceSheet, so a SheetLine must not outlive that list.
    const Report *line;
    double shown; // on its side's own sign: positive as the side counts it
};

QVariantMap panel(const QString &title, const QList<SheetLine> &rows, double total)
{
    QVariantList out;
    // "pl" is tested before "first": when the Profit & Loss A/c leads the panel, no row gets the
    // "first" style.
    for (qsizetype i = 0; i < rows.size(); ++i)
        out << QVariantMap{{"name", rows[i].line->name},
                           {"amount", signedMoney(rows[i].shown)},
                           {"style", isProfitAndLoss(rows[i].line->name) ? QStringLiteral("pl")
                                     : i == 0                            ? QStringLiteral("first")
                                                                         : kPlain}};
    return {{"title", title}, {"rows", out}, {"total", signedMoney(total)}};
}

} // namespace

// Rounding keeps the sign, so signed balances can be passed as well as magnitudes.
double pastNoise(double magnitude)
{
    return std::round(magnitude * 1e9) / 1e9;
}

QString money(double value)
{
    return QStringLiteral("₹") + plain(value);
}

QVariantMap trialBalance(const QList<Report> &lines)
{
    QVariantList rows;
    double totalDr = 0, totalCr = 0;
    for (const Report &r : lines) {
        const DrCr v = split(r);
        // Both figures of a line count towards the totals, not its balance: debit 300 with credit
        // 100 adds 300 and 100, while the row shows a balance of 200 Dr.
        totalDr += v.debit;
        totalCr += v.credit;
        // A zero balance, or one that is zero past the noise, is tagged Cr.
        const bool cr = pastNoise(v.credit - v.debit) >= 0;
        rows << QVariantMap{
            {"name", r.name},
            {"kind", r.kind.value_or(QString())},
            {"debitText", isDash(v.debit) ? kDash : plain(v.debit)},
            {"debitTone", isDash(v.debit) ? kMuted
                          : v.debit > 0   ? kRed
                                          : kPlain},
            {"creditText", isDash(v.credit) ? kDash : plain(v.credit)},
            {"creditTone", isDash(v.credit) ? kMuted
                           : v.credit > 0   ? kGreen
                                            : kPlain},
            {"balanceText", money(std::abs(v.credit - v.debit))},
            {"tag", cr ? QStringLiteral("Cr") : QStringLiteral("Dr")},
            {"tagTone", cr ? kGreen : kRed},
            {"mDebitText", isDash(v.debit) ? kDash : money(v.debit)},
            {"mDebitTone", isDash(v.debit) ? kMuted : kRed},
            {"mCreditText", isDash(v.credit) ? kDash : money(v.credit)},
            {"mCreditTone", isDash(v.credit) ? kMuted : kGreen},
        };
    }
    const double diff = std::abs(totalDr - totalCr);
    return {{"rows", rows},
            {"totalDebit", plain(totalDr)},
            {"totalCredit", plain(totalCr)},
            {"mTotalDebit", money(totalDr)},
            {"mTotalCredit", money(totalCr)},
            {"warning", differs(totalDr, totalCr)
                            ? QStringLiteral("Trial Balance not matching! Difference: ") + plain(diff)
                            : QString()}};
}

QVariantMap profitLossWide(const QList<Report> &lines, const QString &companyGuid, const QString &startDate,
                           const QString &endDate)
{
    QVariantList left, right;
    double expenses = 0, income = 0;
    // A zero amount lands on the right, where it shows as a row without changing the total.
    for (const Report &r : lines) {
        if (r.amount < 0) {
            left << side(r);
            expenses += std::abs(r.amount);
        } else {
            right << side(r);
            income += std::abs(r.amount);
        }
    }
    // The closing line goes on the lighter side so that both totals agree. Income 1000 and
    // expenses 700 give a net of 300: "Nett Profit" 300 joins the left, and both sides total 1000.
    // A net of half a paisa or less adds no line.
    const double net = income - expenses;
    if (pastNoise(std::abs(net)) > 0.005) {
        Report closing;
        closing.company_guid = companyGuid;
        closing.start_date = startDate;
        closing.end_date = endDate;
        closing.type = ReportType::profitLoss;
        closing.name = net > 0 ? QStringLiteral("Nett Profit") : QStringLiteral("Nett Loss");
        closing.amount = std::abs(net);
        (net > 0 ? left : right) << side(closing);
        (net > 0 ? expenses : income) += std::abs(net);
    }
    return {{"left", left}, {"right", right}, {"leftTotal", plain(expenses)}, {"rightTotal", plain(income)}};
}

// Unlike the wide form, zero lines are left out and the net is returned as its own label and text
// instead of a closing row. A net of zero reads "Net Profit".
QVariantMap profitLossNarrow(const QList<Report> &lines)
{
    QVariantList income, expenses;
    double net = 0;
    for (const Report &r : lines) {
        if (r.amount > 0)
            income << QVariantMap{{"name", r.name}, {"amount", money(r.amount)}};
        else if (r.amount < 0)
            expenses << QVariantMap{{"name", r.name}, {"amount", money(-r.amount)}};
        net += r.amount;
    }
    const bool profit = pastNoise(net) >= 0;
    return {{"netLabel", profit ? QStringLiteral("Net Profit") : QStringLiteral("Net Loss")},
            {"netText", money(std::abs(net))},
            {"netTone", profit ? kGreen : kRed},
            {"income", income},
            {"expenses", expenses}};
}

QVariantMap balanceSheet(const QList<Report> &lines)
{
    // A line stands on its group's side (the sync stores it as the kind), the Profit & Loss A/c with
    // the liabilities, a loss lowering them; a line of an older sync without a side goes by its sign.
    QList<SheetLine> liabilities, assets;
    double liab = 0, asset = 0;
    for (const Report &r : lines) {
        // A missing kind becomes an empty string, which matches neither side, so the name decides
        // next and the sign last; a zero amount then falls to the liabilities.
        const QString kind = r.kind.value_or(QString());
        const bool onAssets = kind == QLatin1String("Assets")        ? true
                              : kind == QLatin1String("Liabilities") ? false
                              : isProfitAndLoss(r.name)              ? false
                                                                     : r.amount < 0;
        if (onAssets) {
            // Asset balances are negative in the lines, so the sign is flipped: -500 shows as 500
            // and adds 500 to the total, while a +100 line marked "Assets" shows with a minus and
            // lowers it.
            assets << SheetLine{&r, -r.amount};
            asset -= r.amount;
        } else {
            liabilities << SheetLine{&r, r.amount};
            liab += r.amount;
        }
    }
    return {{"liabilities", panel(QStringLiteral("Liabilities"), liabilities, liab)},
            {"assets", panel(QStringLiteral("Assets"), assets, asset)},
            {"warning", differs(liab, asset) ? QStringLiteral("Difference: ") + money(std::abs(liab - asset))
                                             : QString()}};
}

} // namespace zuvo::saved_bodies
