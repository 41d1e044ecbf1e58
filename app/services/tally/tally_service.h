#pragma once
// Every read from Tally: one XML request text posted to Tally's XML server, the reply text back.
// In "capture" mode replies are also stored on disk; in "replay" mode stored replies answer
// without contacting Tally. Holds no state: any number of instances behave alike.

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <chrono>

namespace zuvo {

class TallyService
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{30'000};

    // Throws TallyUnreachableException (nothing listens), TallyStatusException ("Tally error: " +
    // status) or TallyHttpError (time-out, broken reply).
    QCoro::Task<QString> getTallyData(QString request, std::chrono::milliseconds timeout = kDefaultTimeout);

    // Masters, companies and saved reports; each returns Tally's reply text unchanged.
    QCoro::Task<QString> getAllGroups(QString companyName, qint64 alterId);
    QCoro::Task<QString> getAllLedgers(QString companyName, qint64 alterId, QString fromDate, QString toDate);
    QCoro::Task<QString> getAllStockItems(QString companyName, qint64 alterId);
    QCoro::Task<QString> getAllStockGroups(QString companyName, qint64 alterId);
    QCoro::Task<QString> getAllGodowns(QString companyName, qint64 alterId);
    QCoro::Task<QString> getVoucherTypes(QString companyName, qint64 alterId);
    QCoro::Task<QString> getCompanies();
    QCoro::Task<QString> getTrialBalance(QString companyName, QString fromDate, QString toDate);
    QCoro::Task<QString> getProfitAndLoss(QString companyName, QString fromDate, QString toDate);
    QCoro::Task<QString> getBalanceSheet(QString companyName, QString fromDate, QString toDate);

    // "2024-04-01" -> "20240401"; only "-" is removed.
    static QString toTallyDate(const QString &date);
    // Strict UTF-8, else lenient with U+FFFD in place of bad sequences; never fails.
    static QString decodeTally(const QByteArray &bytes);
};

} // namespace zuvo
