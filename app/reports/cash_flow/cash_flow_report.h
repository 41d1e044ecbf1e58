#pragma once
// The cash-flow statement of a window: money in and out by head and where each money account
// stands, the bridge from profit to cash, the AS-3 statements, what the money was for (through the
// bills each payment settled), and the drills behind them. Every view reads the legs of the window
// (each line of each voucher that moved money) and the balances of the money ledgers. The views
// catch nothing: a failing query fails the engine's run. Their pure stages are the free functions
// of cash_flow_core.h, cash_flow_statements.h, cash_flow_natures.h and cash_flow_drills.h.
//
// Two company-wide lookups (each ledger's reserved group, the opening bills) are cached per company
// for the life of this object and never refreshed. That is sound only because every caller makes one
// engine per question (the app's answer, the stand-in's engine host, the ledger-statement PDF, the
// tests and the bench): keep it so, so that no engine outlives a refresh of the books copy.

#include "models/ask/ask_zuvo_result.h"
#include "reports/cash_flow/cash_flow_core.h"
#include "reports/cash_flow/cash_flow_records.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

namespace zuvo {

class CashFlowReport
{
public:
    explicit CashFlowReport(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _cashFlow(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                         QString fromYmd);

    // The views, each over the company, the window and the scope.
    QCoro::Task<AskZuvoResult> _cfIdentity(AskZuvoDecoded decoded, QString companyGuid, QString from,
                                           QString scope, QString to);
    QCoro::Task<AskZuvoResult> _cfBridge(AskZuvoDecoded decoded, QString companyGuid, QString from,
                                         QString scope, QString to);
    QCoro::Task<AskZuvoResult> _cfActivity(AskZuvoDecoded decoded, QString companyGuid, QString from,
                                           QString scope, QString to);
    QCoro::Task<AskZuvoResult> _cfIndirect(AskZuvoDecoded decoded, QString companyGuid, QString from,
                                           QString scope, QString to);
    QCoro::Task<AskZuvoResult> _cfNature(AskZuvoDecoded decoded, QString companyGuid, QString from,
                                         QString scope, QString to, QString view);
    QCoro::Task<AskZuvoResult> _cfPartyVouchers(AskZuvoDecoded decoded, QString companyGuid, QString from,
                                                QString scope, QString to);
    QCoro::Task<AskZuvoResult> _cfBucketParties(AskZuvoDecoded decoded, QString companyGuid, QString from,
                                                QString scope, QString to);
    QCoro::Task<AskZuvoResult> _cfTransfers(AskZuvoDecoded decoded, QString companyGuid, QString from,
                                            QString scope, QString to);
    QCoro::Task<AskZuvoResult> _cfMonths(AskZuvoDecoded decoded, QString companyGuid, QString from,
                                         QString scope, QString to);

    // The reads.
    // The window's ledger legs of its money vouchers, whole (for checks), or folded into the split as
    // they are read: with their counter legs kept (for checks), or each handed to `onLeg` and not
    // kept, the transfer vouchers and their legs kept only when `transferLegs` (every view).
    QCoro::Task<Json> _cfFetchLegs(QString companyGuid, QString from, QString scope, QString to);
    QCoro::Task<_CfProcessed> _cfFoldLegs(QString companyGuid, QString from, QString scope, QString to);
    QCoro::Task<_CfProcessed> _cfWalkLegs(QString companyGuid, QString from, QString scope, QString to,
                                          cash_flow::_CfLegSink onLeg, bool transferLegs = false);
    QCoro::Task<Json> _cfBalances(QString companyGuid, QString from, QString scope, QString to);
    QCoro::Task<Json> _cfBookDeltas(QString companyGuid, QString from, QString scope, QString to);
    // The window's bill allocations of the counter legs named in `legKeys` (voucher GUID | upper-cased
    // leg name), kept as they are read: the window's other allocations are not held.
    QCoro::Task<Json> _cfWindowPartyVba(QString companyGuid, QString from, QString to, QSet<QString> legKeys);
    QCoro::Task<Json> _cfPartyVba(QString companyGuid, QString from, QString party, QString to);
    // The New Ref source lines of the bills named in `bills` (upper-cased party | trimmed bill), read
    // at each call; the opening bills and the reserved map are cached per company (see above).
    QCoro::Task<CfRows> _cfNewRefSourceLegs(QString companyGuid, QSet<QString> bills);
    QCoro::Task<QSet<QString>> _cfOpeningBillKeys(QString companyGuid);
    QCoro::Task<CfRows> _cfLedgerReservedMap(QString companyGuid);

    // Every view's assumptions: the question's own, then the window, the transfers, the signs and
    // the dates.
    static QStringList _cfAssumptions(const AskZuvoDecoded &decoded, const QString &from, const QString &to,
                                      const QString &scope);

    // The allocation of the window's counter legs to natures (the first steps of _cfNature), whole.
    QCoro::Task<std::vector<_CfAlloc>> _cfAllocations(QString companyGuid, QString from, QString scope,
                                                      QString to, std::shared_ptr<_CfProcessed> processed);
    // The same allocations page by page: the window is read in runs of whole days of about
    // `foldPageVouchers` vouchers, and each page's counter legs and then their allocations go to the
    // sinks before the next page is read.
    QCoro::Task<> _cfWalkAllocations(QString companyGuid, QString from, QString scope, QString to,
                                     cash_flow::_CfLegSink onLeg,
                                     std::function<void(const _CfAlloc &)> onAlloc);
    // The allocations of the counter legs `legs` of the vouchers dated `from` .. `to`.
    QCoro::Task<> _cfPageAllocations(QString companyGuid, QString from, QString to,
                                     std::shared_ptr<const std::vector<_CfCounterLeg>> legs,
                                     std::function<void(const _CfAlloc &)> out);

    // For checks: every view reads its legs whole first (as _cfFetchLegs), and the nature views in
    // pages of this many vouchers.
    bool wholeReads = false;
    int foldPageVouchers = 50000;

private:
    QCoro::Task<Json> _cfQuery(QString sql, Json args);
    static QString _cfLegsSql(const QString &companyGuid, const QString &from, const QString &scope,
                              const QString &to, Json &args);

    ReportContext &m_context;
    std::map<QString, CfRows> reservedByCompany;
    std::map<QString, QSet<QString>> openingBillsByCompany;
};

} // namespace zuvo
