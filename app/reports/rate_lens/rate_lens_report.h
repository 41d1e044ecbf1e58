#pragma once
// The rate lens: the rates at which the company buys and sells its stock items. One-item views (the
// latest rates, every priced line, the monthly trend) read one side; the two item-wise views pair
// each item's average selling rate with its average buying rate in one shared unit. A period with
// no stock transactions widens to the books' last twelve months. Any failure becomes the lens's own
// failure result.

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace zuvo {

// One item traded on both sides in one shared unit; nothing rounded.
struct RatePair
{
    QString item;
    QString unit;
    double avgSell = 0;
    double avgBuy = 0;
    double spread = 0;
    double spreadPct = 0;
    double qtySold = 0;
    double sellValue = 0;
    double spreadRs = 0;
};

// The pairing of both sides' aggregates.
struct RatePairing
{
    std::vector<RatePair> paired;
    int oneSided = 0;
    int mixed = 0;
};

class RateLensReport
{
public:
    explicit RateLensReport(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _rateLens(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                         QString fromYmd);

    // The follow-up question of a chip: the view set, the detail and the month set or removed, the
    // item and the side set when given, and the title replaced.
    static AskZuvoDecoded _rateDecode(const AskZuvoDecoded &decoded, const QString &title,
                                      const QString &view,
                                      const std::optional<QString> &detail = std::nullopt,
                                      const std::optional<QString> &item = std::nullopt,
                                      const std::optional<QString> &month = std::nullopt,
                                      const std::optional<QString> &side = std::nullopt);
    static std::vector<AskZuvoRelated> _rateItemDrillChips(const AskZuvoDecoded &decoded,
                                                           const QString &item);

    static QString _rateYmdMinusMonths(const QString &ymd);
    static int _rateMonthsBetween(const QString &from, const QString &to);
    static QString _rateMonthLabel(const QString &ym);
    static QString _rateSideWord(const QString &side);
    static QString _rateRs(double amount);

    QCoro::Task<QString> _rateResolveItem(std::shared_ptr<LocalDatabase> db, QString companyGuid,
                                          AskZuvoDecoded decoded, QString side, QString from, QString to);
    static AskZuvoResult _rateNoData(const AskZuvoDecoded &decoded, const QString &side, const QString &from,
                                     const QString &item, const QString &to);

    // The one-item views.
    QCoro::Task<AskZuvoResult> _rateLastRateView(AskZuvoDecoded decoded, std::shared_ptr<LocalDatabase> db,
                                                 QString companyGuid, QString from, QString to, QString side,
                                                 QString item);
    QCoro::Task<AskZuvoResult> _rateLinesDetail(AskZuvoDecoded decoded, std::shared_ptr<LocalDatabase> db,
                                                QString companyGuid, QString from, QString to, QString side,
                                                QString item);
    QCoro::Task<AskZuvoResult> _rateTrendView(AskZuvoDecoded decoded, std::shared_ptr<LocalDatabase> db,
                                              QString companyGuid, QString from, QString to, QString side,
                                              QString item);

    // The item-wise views.
    QCoro::Task<Json> _rateSideAgg(std::shared_ptr<LocalDatabase> db, QString companyGuid, QString reserved,
                                   QString sign, QString from, QString to);
    QCoro::Task<AskZuvoResult> _rateSpreadView(AskZuvoDecoded decoded, std::shared_ptr<LocalDatabase> db,
                                               QString companyGuid, QString from, QString to, QString view);
    // Pairs the two sides' aggregate rows.
    static RatePairing _ratePair(const Json &salesRows, const Json &purchaseRows);
    static AskZuvoResult _rateBelowBuy(const AskZuvoDecoded &decoded, const std::vector<RatePair> &paired,
                                       int oneSided, int mixed, const QString &from, const QString &to);
    static AskZuvoResult _rateSpreadRank(const AskZuvoDecoded &decoded, const std::vector<RatePair> &paired,
                                         int oneSided, int mixed, const QString &from, const QString &to);

private:
    QCoro::Task<Json> _rateQuery(std::shared_ptr<LocalDatabase> db, QString sql, Json args);
    // The line query of the last-rate view and the line detail.
    QCoro::Task<Json> _rateLines(std::shared_ptr<LocalDatabase> db, QString companyGuid, QString from,
                                 QString to, QString side, QString item, bool latestOnly, QString month);

    ReportContext &m_context;
};

} // namespace zuvo
