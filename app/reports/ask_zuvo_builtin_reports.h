#pragma once
// The local report engine: answers the built-in report keys from the books copy with SQLite's SQL.
// `run` picks one report method by the question's report key from a fixed table; keys only pick methods,
// every value reaches SQL as a bound argument. Keys whose method is not built on this device answer
// the not-available result, never made-up figures.

#include "database/local_database.h"
#include "models/ask/ask_zuvo_result.h"
#include "reports/fifo_aging.h"
#include "reports/report_books.h"

#include <QCoroTask>
#include <QDate>
#include <QSet>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace zuvo {

class AskZuvoBuiltinReports
{
public:
    // The engine reads the books through `books`, which outlives it.
    explicit AskZuvoBuiltinReports(ReportBooks &books);

    QCoro::Task<AskZuvoResult> run(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                   QString fromYmd);

    // The queries of this engine's most recent run, in order (emptied as each run starts).
    std::vector<AskZuvoCapturedQuery> lastQueries;
    // The capture callback the engine hands its stock valuer: appends to lastQueries.
    void captureQuery(const QString &sql, const Json &args) { lastQueries.push_back({sql, args}); }

    // One row of the dispatch table: the method a key reaches and what `run` passes it.
    struct Route
    {
        const char *key;
        const char *method;
        const char *arguments; // "D, G, T, F" and the fixed arguments, as run passes them
        bool built;
    };
    static const std::vector<Route> &routes();
    static const Route *routeFor(const QString &key);

    static AskZuvoResult notAvailable();

    // Query and bind helpers.
    QCoro::Task<Json> _q(std::shared_ptr<LocalDatabase> db, QString sql, Json args);
    static QString _bindString(const AskZuvoDecoded &d, const QString &key, const QString &fallback);
    static qint64 _bindInt(const AskZuvoDecoded &d, const QString &key, qint64 fallback);

    // Date, number and text helpers.
    static std::optional<QString> _validYmd(const std::optional<QString> &text);
    static std::optional<QDate> _parseYmd(const QString &text);
    static QString _prettyDate(const QString &text);
    static QString _prettyMonth(const QString &text);
    static QString _fyStartFor(const QString &ymd);
    static QString _shiftYmdYear(const QString &text, int years);
    static std::optional<double> _pctChange(double current, double base);
    static double _round2(double x);
    static qint64 _toInt(const Json &value);
    static Json _trimToN(const AskZuvoDecoded &d, const Json &rows);
    static std::optional<QString> spec0(const AskZuvoDecoded &d);
    static QString _resolvedEntityName(const AskZuvoDecoded &d);
    static QString _resolvedLedgerNameForBuiltin(const AskZuvoDecoded &d);
    static std::vector<AskZuvoRelated> _basisRelated(const AskZuvoDecoded &d, bool basisIsTaxable);
    // The cell-to-number rule of the local reports.
    static double _cellNumber(const Json &value);

    struct KindPeriod
    {
        QString from;
        QString mainGroup;
        QString label;
        QString sign;
        QString to;
    };
    static KindPeriod _kindPeriod(const AskZuvoDecoded &d, const QString &toYmd, bool purchase,
                                  const QString &fromYmd);

    // The live-voucher test of the accounting reports, on the vouchers alias `v`.
    static QString liveVoucherSql(const QString &alias = QStringLiteral("v"));

    // Sales and purchase value and trend.
    QCoro::Task<AskZuvoResult> _salesPurchaseValue(AskZuvoDecoded d, QString g, QString t, QString f);
    QCoro::Task<AskZuvoResult> _periodTrend(AskZuvoDecoded d, QString g, QString t, bool purchase, QString f);
    // Rankings and voucher lists.
    QCoro::Task<AskZuvoResult> _dimensionRanking(AskZuvoDecoded d, QString g, QString t, QString dimension,
                                                 bool purchase, QString f,
                                                 QString grain = QStringLiteral("pincode"));
    QCoro::Task<AskZuvoResult> _voucherWise(AskZuvoDecoded d, QString g, QString t, bool purchase, QString f);
    QCoro::Task<AskZuvoResult> _vendorWisePurchase(AskZuvoDecoded d, QString g, QString t, QString f);
    // Item analyses.
    QCoro::Task<AskZuvoResult> _itemFactAnalysis(AskZuvoDecoded d, QString g, QString t, QString mode,
                                                 bool purchase, QString f);
    QCoro::Task<AskZuvoResult> _itemQtyRate(AskZuvoDecoded d, QString g, QString t, bool purchase, QString f);
    QCoro::Task<AskZuvoResult> _itemsForTopCustomers(AskZuvoDecoded d, QString g, QString t, QString f);
    QCoro::Task<AskZuvoResult> _itemBills(AskZuvoDecoded d, QString g, QString t, QString f);

    // Comparisons of two periods, two parties and two items.
    QCoro::Task<AskZuvoResult> _comparePeriods(AskZuvoDecoded d, QString g, QString t, bool purchase,
                                               QString f);
    QCoro::Task<AskZuvoResult> _compareParties(AskZuvoDecoded d, QString g, QString t, QString f);
    QCoro::Task<AskZuvoResult> _compareItems(AskZuvoDecoded d, QString g, QString t, QString f);
    static std::pair<QString, QString> _twoEntities(const AskZuvoDecoded &d);
    // Returns measured apart: summary, by item, by party.
    QCoro::Task<AskZuvoResult> _returnsSummary(AskZuvoDecoded d, QString g, QString t, QString f);
    QCoro::Task<AskZuvoResult> _returnsByItem(AskZuvoDecoded d, QString g, QString t, QString f);
    QCoro::Task<AskZuvoResult> _returnsByParty(AskZuvoDecoded d, QString g, QString t, QString f);

    // Payment and receipt line facts and their views. The filtered facts point into the fetched rows,
    // which outlive them: the rows of a window are many and wide.
    using PrFacts = std::vector<const Json *>;
    QCoro::Task<AskZuvoResult> _paymentReceiptLineFact(AskZuvoDecoded d, QString g, QString t, QString f);
    QCoro::Task<Json> _paymentReceiptFactRows(std::shared_ptr<LocalDatabase> db, QString g, QString typeLabel,
                                              QString from, QString to);
    static AskZuvoPaymentReceiptSpec _paymentReceiptEffectiveSpec(const AskZuvoPaymentReceiptSpec &spec,
                                                                  const QString &ledgerName);
    static QString _paymentReceiptRole(const AskZuvoPaymentReceiptSpec &spec);
    static PrFacts _paymentReceiptFilteredRows(const Json &facts, const AskZuvoPaymentReceiptSpec &spec,
                                               const QString &ledgerName, bool forceAllLines = false);
    static QString _paymentReceiptGroupValue(const Json &fact, const AskZuvoPaymentReceiptSpec &spec);
    static QString _paymentReceiptGroupColumn(const AskZuvoPaymentReceiptSpec &spec);
    static QString _paymentReceiptGroupLabel(const AskZuvoPaymentReceiptSpec &spec);
    static Json _paymentReceiptGroupedRows(const PrFacts &facts, const AskZuvoPaymentReceiptSpec &spec,
                                           const QString &valueColumn);
    static Json _paymentReceiptGroupedFlowRows(const PrFacts &facts, const AskZuvoPaymentReceiptSpec &spec);
    static Json _paymentReceiptMonthlyFlowRows(const PrFacts &facts, const QString &from, const QString &to);
    static qint64 _paymentReceiptVoucherCount(const PrFacts &facts);
    static double _paymentReceiptSum(const PrFacts &facts);
    static QString _paymentReceiptBasis(const QString &typeLabel, const AskZuvoPaymentReceiptSpec &spec,
                                        const QString &ledgerName);
    static QStringList _paymentReceiptKpiMeasures();
    static QStringList _paymentReceiptChartMeasures();
    static QStringList _monthKeysBetween(const QString &from, const QString &to);
    static QString _monthLabel(const QString &key);
    static QString _safeLabel(const QString &text, const QString &fallback);
    // The chosen view shaped from the window's line facts (and the prior window's, for a comparison).
    static AskZuvoResult _paymentReceiptView(const AskZuvoDecoded &d, const AskZuvoPaymentReceiptSpec &spec,
                                             const QString &ledgerName, const QString &from,
                                             const QString &to, const Json &facts, const Json &priorFacts);

    // Business pulse: daily, giveaways, records, bill size and the voucher lists behind them.
    QCoro::Task<AskZuvoResult> _businessPulse(AskZuvoDecoded d, QString g, QString t, QString f);
    QCoro::Task<AskZuvoResult> _pulseDaily(std::shared_ptr<LocalDatabase> db, AskZuvoDecoded d, QString g,
                                           QString t);
    QCoro::Task<AskZuvoResult> _pulseGiveaways(std::shared_ptr<LocalDatabase> db, AskZuvoDecoded d, QString g,
                                               QString t, QString f);
    QCoro::Task<AskZuvoResult> _pulseRecords(std::shared_ptr<LocalDatabase> db, AskZuvoDecoded d, QString g);
    QCoro::Task<AskZuvoResult> _pulseBillSize(std::shared_ptr<LocalDatabase> db, AskZuvoDecoded d, QString g,
                                              QString t);
    QCoro::Task<AskZuvoResult> _pulseVouchers(std::shared_ptr<LocalDatabase> db, AskZuvoDecoded d, QString g,
                                              QString t);
    static AskZuvoResult _pulseDetailResult(const AskZuvoDecoded &d, const Json &rows, const QString &title,
                                            const QString &basis);
    static void _writePulseSalesCtes(QString &sql, Json &args, const QString &g, const QString &from,
                                     const QString &to);
    static AskZuvoDecoded _pulseDrill(const QString &from, const QString &title, const QString &to,
                                      const QString &kind = QString());
    static QString _pulseMonthStart(const QString &ymd);
    static QString _pulseMonthEnd(const QString &ymd);
    static QString _pulsePrevMonthStart(const QString &ymd);
    static QString _pulseMonthLabel(const QString &ymd);
    static qint64 _pulseDaysInclusive(const QString &from, const QString &to);
    // The bill-size change text of a current figure against an earlier one ("+20.0%", "—").
    static QString _pulsePct(double current, double earlier);

    // Ledger lens: one ledger's summary, statement, movement by voucher type and by counter ledger,
    // and its open bills. The ledger is found by the binds "_ledger_guid" and "_ledger_name".
    QCoro::Task<QString> _llResolveLedger(std::shared_ptr<LocalDatabase> db, QString g, QString name);
    QCoro::Task<AskZuvoResult> _ledgerSummary(AskZuvoDecoded d, QString g, QString t, QString f);
    QCoro::Task<AskZuvoResult> _ledgerStatement(AskZuvoDecoded d, QString g, QString t, QString f);
    QCoro::Task<AskZuvoResult> _ledgerMovementByType(AskZuvoDecoded d, QString g, QString t, QString f);
    QCoro::Task<AskZuvoResult> _ledgerMovementPivot(AskZuvoDecoded d, QString g, QString t, QString f);
    QCoro::Task<AskZuvoResult> _billwiseOutstandingDetail(AskZuvoDecoded d, QString g, QString t);

    // Party ageing: the bill rows of both views, their condensed views and the drills.
    QCoro::Task<AskZuvoResult> _partyAgeingOutstanding(AskZuvoDecoded d, QString g, QString t, QString f);
    static QStringList _resolvedLedgerNamesForBuiltin(const AskZuvoDecoded &d);
    static Json _ageingBillRows(const std::vector<PartyAging> &parties, QDate asOn, const QString &basis,
                                qint64 n, const QSet<QString> &exclude, const QString &singleParty,
                                const QSet<QString> &partySet, const QString &amountColumn,
                                const QString &rule, const QString &view);
    static bool _matchesAgeRule(qint64 d, const QString &rule, qint64 n);
    static QString _ageRuleLabel(const QString &rule, qint64 n);
    static qint64 _daysBetween(QDate a, QDate b);
    static Json _ageingTotalRow(const Json &rows, const QString &amountColumn, const QString &view);
    static QString _ageingBandLabel(qint64 ageDays);
    static const QStringList &_ageingBandLabels();
    QCoro::Task<std::optional<QString>> _inferLedgerAgeingSide(QString g, QString ledgerName);
    // Book opening and movement by voucher-type root of one party, into meta "reco" and "reco_ties".
    QCoro::Task<> _ageingReco(QString g, QString party, QString fromYmd, QString asOnYmd, double fifoTotal,
                              std::shared_ptr<Json> meta);

    static Json _ageingSummaryRows(const Json &fifo, const Json &billwise, const QString &basisLabel,
                                   const QString &asOn, const QString &amountColumn, const QString &ruleLabel,
                                   const QString &scopeLabel);
    static Json _ageingSummaryRow(const Json &rows, const QString &view, const QString &basisLabel,
                                  const QString &asOn, const QString &amountColumn, const QString &ruleLabel,
                                  const QString &scopeLabel);
    static Json _ageingPartyRows(const Json &fifo, const Json &billwise, const QString &amountColumn);
    static Json _ageingPartyRowsForView(const Json &rows, const QString &view, const QString &amountColumn);
    static Json _ageingBucketRows(const Json &fifo, const Json &billwise, const QString &basisLabel,
                                  const QString &asOn, const QString &amountColumn, const QString &ruleLabel,
                                  const QString &scopeLabel);
    static Json _ageingBucketRow(const Json &rows, const QString &view, const QString &scope,
                                 const QString &basisLabel, const QString &asOn, const QString &amountColumn,
                                 const QString &ruleLabel);
    static Json _ageingBucketRowsByParty(const Json &fifo, const Json &billwise, const QString &basisLabel,
                                         const QString &asOn, const QString &amountColumn,
                                         const QStringList &names, const QString &ruleLabel);
    QCoro::Task<Json> _addTermsColumn(Json rows, QString g);

    QCoro::Task<AskZuvoResult> _ageingPosition(QDate asOn, QString g, AskZuvoDecoded d, QString asOnYmd);
    QCoro::Task<AskZuvoResult> _ageingOnAccountItems(QDate asOn, QString g, AskZuvoDecoded d, bool payables,
                                                     QString asOnYmd);
    QCoro::Task<AskZuvoResult> _ageingMovementVouchers(QString g, AskZuvoDecoded d, QString fromYmd,
                                                       QString singleParty, QString asOnYmd);
    QCoro::Task<AskZuvoResult> _ageingAdvances(QString g, AskZuvoDecoded d, bool payables, QString asOnYmd);
    // The open bills and the unmatched money of one on-account query's rows.
    static AskZuvoResult _onAccountResult(const Json &rows, const AskZuvoDecoded &d, QDate asOn,
                                          bool payables, const QString &asOnYmd);

private:
    // The WITH clause naming the kind's main and tax trees, the scope and the counted vouchers;
    // binds ?1 company, ?2 main group name, ?3 from, ?4 to and, with a party, ?5 the party.
    static QString kindCtes(bool withParty);
    static AskZuvoResult failedResult(const QString &title, const QString &format, const QString &notice);
    static QString errorOf(std::exception_ptr error);

    ReportBooks &m_db;
};

} // namespace zuvo
