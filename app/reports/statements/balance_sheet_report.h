#pragma once
// The balance sheet as on a date: the statement of heads, the ledger and group lists, the lenses on
// the ledger list, two dates side by side and the bank position. Every view stands on one fetch per
// date (_bsFetchAndClassify, two queries); the views only filter, group and lay the rows out. A
// refusal or a failure answers the empty result with its text; nothing is thrown.

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"
#include "reports/statements/balance_sheet_fetch.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace zuvo {

class BalanceSheetReport
{
public:
    explicit BalanceSheetReport(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _balanceSheet(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                             QString fromYmd);

    // Filters are the bind readers' texts (trimmed, lower case), empty for none.
    QCoro::Task<statements::_BsFetchResult> _bsFetchAndClassify(QString asOnYmd, QString companyGuid,
                                                                QString periodStart, QString groupFilter,
                                                                QString ledgerSearch, bool reversalsOnly,
                                                                QString side);

    // The closing stock as on `asOn` and the Profit & Loss A/c: `book` (the A/c's own ledgers'
    // balance before the period and what was posted to them within it) and the profit of every
    // period before `periodStart` and of the period to `asOn`.
    QCoro::Task<statements::_BsStatementFigures> _bsStatementFigures(std::shared_ptr<LocalDatabase> db,
                                                                     QString companyGuid, QString periodStart,
                                                                     QString asOn,
                                                                     statements::_BsProfitAndLoss book);

    // The settled binds and dates of one question.
    struct Options
    {
        QString view, side, groupFilter, ledgerSearch, activity, sort;
        qint64 topN = 0;
        bool reversalsOnly = false, withMovement = false, zeroOnly = false, bank = false;
        QString asOn, periodStart;
        std::optional<QString> compareTo;
        bool movementColumns() const;
    };
    static Options _bsOptions(const AskZuvoDecoded &decoded, const QString &toYmd, const QString &fromYmd);
    // The first refusal that applies, or none.
    static std::optional<QString> _bsRefusal(const AskZuvoDecoded &decoded, const Options &o);

    // The layouts of one date, from its fetched rows.
    static AskZuvoResult _bsSingleDate(const AskZuvoDecoded &decoded, const Options &o,
                                       const statements::_BsFetchResult &f);
    static AskZuvoResult _bsBankView(const AskZuvoDecoded &decoded, const QString &asOn,
                                     const statements::_BsFetchResult &f);
    // The two dates side by side; fetches the compare date itself.
    QCoro::Task<AskZuvoResult> _bsCompare(AskZuvoDecoded decoded, QString companyGuid, Options o,
                                          statements::_BsFetchResult p1);

private:
    ReportContext &m_context;
};

} // namespace zuvo
