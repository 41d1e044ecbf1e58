#pragma once
// The audit log: what arrived from Tally, by the time a sync saw it, from the trail the sync keeps
// beside the books (sync_runs, voucher_audit_events, voucher_snapshots). Six views: the event feed,
// the run log, backdated entries, deleted vouchers, field-wise alterations and a per-day heatmap.
// Every failure, a store without the trail included, answers "Audit log failed: …".

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <vector>

namespace zuvo {

class AuditLogReport
{
public:
    explicit AuditLogReport(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _auditLog(AskZuvoDecoded decoded, QString companyGuid);

    // The arrival window of a window key on the device's local date: "YYYY-MM-DD" bounds and label.
    struct Window
    {
        QString from;
        QString label;
        QString to;
    };
    static Window _auditWindow(const QString &key);

    // One view, as data: its select (after the shared event FROM) and how its answer reads.
    struct View
    {
        const char *key; // the `_audit_view` value; "" for the feed
        const char *select;
        const char *titleLead;
        const char *titleTail;
        const char *rowNoun;
        const char *family;
        const char *basis; // "{days}" stands for the backdated threshold
        const char *x;     // nullptr: none
        QStringList valueColumns;
        QStringList texts; // before the shared baseline, times and window lines
        bool sharedLines;  // false: the window line alone follows the texts
    };
    static const std::vector<View> &views();
    static const View &viewFor(const QString &value);

private:
    QCoro::Task<Json> _q(QString sql, Json args);

    ReportContext &m_context;
};

} // namespace zuvo
