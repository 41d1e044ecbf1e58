#pragma once
// The local report engine: answers the built-in report keys from the books copy with SQLite's SQL.
// `run` maps the question's report key to its family through a fixed table; keys only pick methods,
// every value reaches SQL as a bound argument. Keys whose method is not built on this device answer
// the not-available result, never made-up figures.

#include "models/ask/ask_zuvo_result.h"
#include "reports/ageing/party_ageing_report.h"
#include "reports/audit_log/audit_log_report.h"
#include "reports/cash_flow/cash_flow_report.h"
#include "reports/customer_book/customer_book_report.h"
#include "reports/customer_profile/customer_profile_report.h"
#include "reports/daybook/daybook_report.h"
#include "reports/gst_books/gst_books_report.h"
#include "reports/items/item_reports.h"
#include "reports/ledger_lens/ledger_lens_reports.h"
#include "reports/payments/payment_receipt_report.h"
#include "reports/profit_loss/profit_loss_report.h"
#include "reports/pulse/business_pulse_report.h"
#include "reports/rate_lens/rate_lens_report.h"
#include "reports/report_books.h"
#include "reports/report_context.h"
#include "reports/returns/returns_reports.h"
#include "reports/sales_purchase/sales_purchase_reports.h"
#include "reports/statements/balance_sheet_report.h"
#include "reports/statements/stock_valuation_report.h"
#include "reports/tds_check/tds_check_report.h"
#include "reports/trends/trend_reports.h"

#include <QCoroTask>
#include <QString>
#include <vector>

namespace zuvo {

class AskZuvoBuiltinReports
{
public:
    // The engine reads the books through `books`, which outlives it.
    explicit AskZuvoBuiltinReports(ReportBooks &books);
    // The families hold the engine's own context: a copy would share the original's.
    AskZuvoBuiltinReports(const AskZuvoBuiltinReports &) = delete;
    AskZuvoBuiltinReports &operator=(const AskZuvoBuiltinReports &) = delete;

    QCoro::Task<AskZuvoResult> run(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                   QString fromYmd);

    // The queries of this engine's most recent run, in order (emptied as each run starts).
    const std::vector<AskZuvoCapturedQuery> &lastQueries() const { return m_context.queries(); }
    // The capture callback the engine's owner hands its stock valuer: appends to lastQueries.
    void captureQuery(const QString &sql, const Json &args) { m_context.captureQuery(sql, args); }

    // What `run` hands a route: the question, the company and the window.
    struct Call
    {
        AskZuvoDecoded decoded;
        QString companyGuid;
        QString toYmd;
        QString fromYmd;
    };
    // One row of the dispatch table: a key and the call it runs. `method` and `arguments` name that
    // call for readers and the table's test; `run` never reads them.
    struct Route
    {
        const char *key;
        const char *method;
        const char *arguments; // "D, G, T, F" and the fixed arguments, as the call passes them
        bool built;
        QCoro::Task<AskZuvoResult> (*call)(AskZuvoBuiltinReports &engine, const Call &call);
    };
    static const std::vector<Route> &routes();
    static const Route *routeFor(const QString &key);

    static AskZuvoResult notAvailable();

private:
    ReportContext m_context;
    SalesPurchaseReports m_salesPurchase;
    TrendReports m_trends;
    ItemReports m_items;
    ReturnsReports m_returns;
    PaymentReceiptReport m_payments;
    BusinessPulseReport m_pulse;
    LedgerLensReports m_ledgerLens;
    PartyAgeingReport m_ageing;
    CashFlowReport m_cashFlow;
    CustomerBookReport m_customerBook;
    ProfitLossReport m_profitLoss;
    GstBooksReport m_gstBooks;
    RateLensReport m_rateLens;
    BalanceSheetReport m_balanceSheet;
    StockValuationReport m_stockValuation;
    CustomerProfileReport m_customerProfile;
    TdsCheckReport m_tdsCheck;
    DaybookReport m_daybook;
    AuditLogReport m_auditLog;
};

} // namespace zuvo
