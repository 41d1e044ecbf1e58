#pragma once
// The report sync: Tally's own Balance Sheet, Profit and Loss and Trial Balance over every financial
// year since the books start and every month of the previous and current financial year, stored
// as report lines in the cloud.

#include "services/cloud/aws_sync_service.h"

#include <QDate>
#include <functional>
#include <vector>

namespace zuvo {

class TallyService;

class ReportSyncService
{
public:
    struct _Period
    {
        QDate from;
        QDate to;
    };
    // One parsed line of a report reply.
    struct Line
    {
        QString name;
        double amount = 0.0;
        double debit = 0.0;
        double credit = 0.0;
        bool isSub = false;
    };
    // Asks Tally for one report ("BalanceSheet", "ProfitLoss" or "TrialBalance") of a company over
    // from..to (yyyymmdd) and returns the reply text.
    using Fetch =
        std::function<QCoro::Task<QString>(QString type, QString company, QString from, QString to)>;
    // Turns a reply into lines; the label is the stored type text.
    using Parse = std::function<std::vector<Line>(const QString &reply, const QString &label)>;

    ReportSyncService(TallyService &tally, Parse parse, AwsSyncService &cloud = AwsSyncService::instance());
    ReportSyncService(Fetch fetch, Parse parse, AwsSyncService &cloud = AwsSyncService::instance());

    // The number of lines built; 0 when the books start does not read as a date.
    QCoro::Task<int> syncReports(QString companyGuid, QString companyName, QString booksStart);
    // What the last syncReports stored, what the cloud refused and which reports Tally did not give.
    const CloudWriteResult &lastWrite() const { return m_lastWrite; }

    static std::vector<_Period> _buildPeriods(const QDate &start, const QDate &today);
    static QList<QDate> _fyMonthFirsts(int year);
    static QString _ymd(const QDate &date);
    static std::optional<QDate> _tryParse(const QString &text);

    static const QStringList &types(); // stored texts, in order

private:
    Fetch m_fetch;
    Parse m_parse;
    AwsSyncService &m_cloud;
    CloudWriteResult m_lastWrite;
};

} // namespace zuvo
