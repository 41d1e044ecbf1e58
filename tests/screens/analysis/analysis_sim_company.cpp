/*
 * Puts one simulated company behind five screen states, so that tests of different analysis
 * screens agree on which company is selected. Each state keeps a test port set of its own, so
 * installing goes class by class: take the defaults, replace the company port, hand the set back.
 * Clearing passes std::nullopt to the same five classes, which means a state added to one function
 * belongs in the other too.
 */
#include "analysis_sim_company.h"

#include "screens/analysis/bill_wise_outstanding_screen_state.h"
#include "screens/analysis/ledger_list_screen_state.h"
#include "screens/analysis/profit_loss_screen_state.h"
#include "screens/analysis/report_view_screen_state.h"
#include "screens/analysis/voucher_list_screen_state.h"

namespace zuvo::test {

void installSimCompanyPorts(const SimBooksWorld &world)
{
    const SqlRow row{{"company_guid", world.companyGuid()},
                     {"company_name", world.companyName()},
                     {"starting_from", QStringLiteral("2024-04-01")},
                     {"ending_at", QString()}};
    // The row is captured by value, so the installed ports hold no reference to the world they
    // were made from.
    const auto company = [row]() -> QCoro::Task<std::optional<SqlRow>> {
        std::optional<SqlRow> copy = row;
        co_return copy;
    };
    auto pnl = ProfitLossScreenState::defaultPorts();
    pnl.selectedCompany = company;
    // An exception that reaches this port is dropped without a trace.
    pnl.uncaught = [](std::exception_ptr) {};
    ProfitLossScreenState::setPortsForTest(pnl);
    auto list = LedgerListScreenState::defaultPorts();
    list.selectedCompany = company;
    LedgerListScreenState::setPortsForTest(list);
    auto saved = ReportViewScreenState::defaultPorts();
    saved.selectedCompany = company;
    ReportViewScreenState::setPortsForTest(saved);
    auto vouchers = VoucherListScreenState::defaultPorts();
    vouchers.selectedCompany = company;
    VoucherListScreenState::setPortsForTest(vouchers);
    auto bills = BillWiseOutstandingScreenState::defaultPorts();
    bills.selectedCompany = company;
    BillWiseOutstandingScreenState::setPortsForTest(bills);
}

void clearSimCompanyPorts()
{
    ProfitLossScreenState::setPortsForTest(std::nullopt);
    LedgerListScreenState::setPortsForTest(std::nullopt);
    ReportViewScreenState::setPortsForTest(std::nullopt);
    VoucherListScreenState::setPortsForTest(std::nullopt);
    BillWiseOutstandingScreenState::setPortsForTest(std::nullopt);
}

} // namespace zuvo::test
