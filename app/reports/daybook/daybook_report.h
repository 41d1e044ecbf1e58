#pragma once
// The day book: what the books hold for one business date or a short range, by voucher date. Five
// views (the list, a summary by base type, the ledgers that moved, cash and bank, the parties) over
// one set of day vouchers. The list, summary and party views keep every voucher entered for the
// date; the ledgers and cash & bank views report movement, so they keep only vouchers that post.
// Every failure answers "Daybook failed: …".

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <vector>

namespace zuvo {

class DaybookReport
{
public:
    explicit DaybookReport(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _daybook(AskZuvoDecoded decoded, QString companyGuid, QString toYmd);

    // Appends "WITH RECURSIVE vt_base …, gross …, day_vouchers …" to `sql` and its six arguments
    // (the company four times, then the day's start and end) to `args`.
    static void _writeDaybookCtes(QString &sql, Json &args, const QString &companyGuid, const QString &start,
                                  const QString &end);
    static AskZuvoResult _daybookEmpty(const AskZuvoBuiltinSpec &spec, const QString &dayLabel,
                                       const QString &dayLine);

    // One view of the day book, as data: what it selects and how its answer reads.
    struct View
    {
        const char *key; // the `_day_view` value; "" for the list
        const char *select;
        const char *titleLead;
        const char *titleTail;
        const char *rowNoun;
        const char *family;
        const char *x;
        const char *basis;
        QStringList valueColumns;
        QStringList texts;
        const char *totalLabelColumn;     // nullptr: no total row
        std::vector<const char *> summed; // the columns the total row adds
    };
    static const std::vector<View> &views();
    // The view a `_day_view` value picks, in any letter case; the list for anything else.
    static const View &viewFor(const QString &value);

private:
    QCoro::Task<Json> _q(QString sql, Json args);

    ReportContext &m_context;
};

} // namespace zuvo
