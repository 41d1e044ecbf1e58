#pragma once
// Party ageing: the bill rows of both views (FIFO and bill-wise), their condensed views, the
// reconciliation with the books and the drills behind them.

#include "models/ask/ask_zuvo_result.h"
#include "reports/ageing/ageing_bill_folds.h"
#include "reports/ageing/fifo_aging.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zuvo {

// Which bills of a view a question lists: its parties, exclusions, basis and age rule.
struct AgeingBillScope
{
    QString basis;
    qint64 n = 0;
    QSet<QString> exclude;
    QString singleParty;
    QSet<QString> partySet;
    QString rule;
};

// The labels the condensed views carry.
struct AgeingViewLabels
{
    QString amountColumn, basisLabel, asOn, ruleLabel, scopeLabel;
};

// A view's rows with each view's total and, for the party view under the rule "all", the age bands.
struct AgeingViewRows
{
    Json rows;
    double fifoTotal = 0, billTotal = 0;
    Json ageBands;
};

class PartyAgeingReport
{
public:
    explicit PartyAgeingReport(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _partyAgeingOutstanding(AskZuvoDecoded decoded, QString companyGuid,
                                                       QString toYmd, QString runFromYmd);

    // The pure stages of the views, each tested alone.
    static Json _ageingBillRows(const std::vector<PartyAging> &parties, QDate asOn, const QString &basis,
                                qint64 n, const QSet<QString> &exclude, const QString &singleParty,
                                const QSet<QString> &partySet, const QString &amountColumn,
                                const QString &rule, const QString &view);
    // Each bill of the scope in the bill view's order (by party, oldest first, then bill), sorted one
    // party name at a time, so that no list of every bill is made.
    static void _forEachAgeingBill(const std::vector<PartyAging> &parties, QDate asOn,
                                   const AgeingBillScope &scope,
                                   const std::function<void(const AgeingBill &)> &take);
    // The summary, party or bucket view ("summary", "party", "buckets") of both views, folded from
    // the bills as they are listed: the bills are many, their rows are never made.
    static AgeingViewRows _ageingCondensedViews(const std::vector<PartyAging> &fifo,
                                                const std::vector<PartyAging> &billwise, QDate asOn,
                                                const AgeingBillScope &scope, const QString &detail,
                                                const AgeingViewLabels &labels);
    static QString _ageRuleLabel(const QString &rule, qint64 n);
    static Json _ageingTotalRow(const Json &rows, const QString &amountColumn, const QString &view);
    static QString _ageingBandLabel(qint64 ageDays);
    static Json _ageingSummaryRow(const Json &rows, const QString &view, const QString &basisLabel,
                                  const QString &asOn, const QString &amountColumn, const QString &ruleLabel,
                                  const QString &scopeLabel);
    static Json _ageingPartyRowsForView(const Json &rows, const QString &view, const QString &amountColumn);
    static Json _ageingBucketRow(const Json &rows, const QString &view, const QString &scope,
                                 const QString &basisLabel, const QString &asOn, const QString &amountColumn,
                                 const QString &ruleLabel);
    static Json _ageingBucketRowsByParty(const Json &fifo, const Json &billwise, const QString &basisLabel,
                                         const QString &asOn, const QString &amountColumn,
                                         const QStringList &names, const QString &ruleLabel);
    // The open bills and the unmatched money of one on-account query's rows.
    static AskZuvoResult _onAccountResult(const Json &rows, const AskZuvoDecoded &decoded, QDate asOn,
                                          bool payables, const QString &asOnYmd);

    static QStringList _resolvedLedgerNamesForBuiltin(const AskZuvoDecoded &decoded);
    static qint64 _daysBetween(QDate from, QDate to);
    static const QStringList &_ageingBandLabels();

private:
    static bool _matchesAgeRule(qint64 ageDays, const QString &rule, qint64 n);
    QCoro::Task<std::optional<QString>> _inferLedgerAgeingSide(QString companyGuid, QString ledgerName);
    // Book opening and movement by voucher-type root of one party, into meta "reco" and "reco_ties".
    QCoro::Task<> _ageingReco(QString companyGuid, QString party, QString fromYmd, QString asOnYmd,
                              double fifoTotal, std::shared_ptr<Json> meta);

    QCoro::Task<Json> _addTermsColumn(Json rows, QString companyGuid);

    QCoro::Task<AskZuvoResult> _ageingPosition(QDate asOn, QString companyGuid, AskZuvoDecoded decoded,
                                               QString asOnYmd);
    QCoro::Task<AskZuvoResult> _ageingOnAccountItems(QDate asOn, QString companyGuid, AskZuvoDecoded decoded,
                                                     bool payables, QString asOnYmd);
    QCoro::Task<AskZuvoResult> _ageingMovementVouchers(QString companyGuid, AskZuvoDecoded decoded,
                                                       QString fromYmd, QString singleParty, QString asOnYmd);
    QCoro::Task<AskZuvoResult> _ageingAdvances(QString companyGuid, AskZuvoDecoded decoded, bool payables,
                                               QString asOnYmd);

    ReportContext &m_context;
};

} // namespace zuvo
