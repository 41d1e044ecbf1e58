#pragma once
// The simulator's own Profit and Loss "Sales Accounts" over a window: the figure the deck's net sales
// must equal.

#include "support/sim_books_world.h"
#include "utils/date_utils.h"

#include <QDate>
#include <gtest/gtest.h>

namespace zuvo::test {

inline double simSalesAccounts(const SimBooksWorld &world, QDate from, QDate to)
{
    for (const TallyReportLine &line :
         world.statement(QStringLiteral("ProfitLoss"), dateToString(from), dateToString(to)))
        if (!line.isSub && line.name == QLatin1String("Sales Accounts"))
            return line.amount;
    ADD_FAILURE() << "no Sales Accounts line";
    return 0;
}

} // namespace zuvo::test
