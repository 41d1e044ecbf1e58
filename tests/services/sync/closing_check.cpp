/*
 * Compares the month-end stock closing in a company's cloud schema with the books' summary, month
 * by month. For each month two aggregate queries go through the caller's exec, one for godowns and
 * one for items, and a shared helper checks the row count and the total value of each.
 */
#include "closing_check.h"

#include <cmath>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

void expectTable(const QString &what, const PgResult &cloud, qint64 rows, qint64 valuePaise,
                 const QString &end)
{
    EXPECT_EQ(cloud.text(0, 0).toLongLong(), rows) << what.toStdString() << " " << end.toStdString();
    // Amounts are compared in paise without their sign, with one paisa of slack per expected row:
    // 12 rows may differ by 12 paise, no rows by nothing.
    EXPECT_NEAR(double(std::llround(cloud.text(0, 1).toDouble() * 100)), double(std::llabs(valuePaise)),
                double(rows))
        << what.toStdString() << " " << end.toStdString();
}

} // namespace

void expectClosingEqualsBooks(const QString &schema, const Json &books,
                              const std::function<PgResult(const QString &)> &exec)
{
    const Json &months = books["stock_closing"];
    // With no months the loop would check nothing and pass.
    ASSERT_FALSE(months.empty());
    for (const Json &month : months) {
        const QString end = QString::fromStdString(month["month_end"].get<std::string>());
        expectTable(QStringLiteral("godown closing"),
                    exec(QStringLiteral("SELECT COUNT(*), COALESCE(ABS(SUM(amount)), 0) FROM ") + schema +
                         QStringLiteral(".godown_stock_closing WHERE as_on_date = '") + end + "'"),
                    month["godown_rows"].get<qint64>(), month["godown_value_paise"].get<qint64>(), end);
        expectTable(QStringLiteral("item closing"),
                    exec(QStringLiteral("SELECT COUNT(*), COALESCE(ABS(SUM(closing_value)), 0) FROM ") +
                         schema + QStringLiteral(".stock_item_closing_balance WHERE closing_date = '") + end +
                         "'"),
                    month["item_rows"].get<qint64>(), month["item_value_paise"].get<qint64>(), end);
    }
}

} // namespace zuvo::test
