#pragma once
// GST as the company's own books carry it: where each GST ledger stands as on a date by tax head,
// the movement month by month (charged, claimed, paid, adjusted by journal), and the voucher lines
// behind one head, month or side. No portal return is read. Nothing is caught here: a failing query
// fails the engine's run.

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_context.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo {

class GstBooksReport
{
public:
    explicit GstBooksReport(ReportContext &context) : m_context(context) {}

    QCoro::Task<AskZuvoResult> _gstBooks(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                         QString fromYmd);
    QCoro::Task<AskZuvoResult> _gstPosition(AskZuvoDecoded decoded, QString asOn, QString companyGuid);
    QCoro::Task<AskZuvoResult> _gstMonthly(AskZuvoDecoded decoded, QString to, QString companyGuid,
                                           QString from);
    QCoro::Task<AskZuvoResult> _gstVouchersDetail(AskZuvoDecoded decoded, QString to, QString companyGuid,
                                                  QString from);

    // The related question's decoded form: the binds copied, the view set when given, the other
    // four set when given and removed otherwise, and the title replaced.
    struct GstDecodeValues
    {
        std::optional<QString> detail, head, month, side, view;
    };
    static AskZuvoDecoded _gstDecode(const AskZuvoDecoded &decoded, const QString &title,
                                     const GstDecodeValues &values);
    // "<name>(gg) AS (...)": the group tree of `group` with four arguments appended.
    static void _writeGstTreeCte(QString &sql, Json &args, const QString &companyGuid, const char *name,
                                 const char *group);
    // dtGrp, mvG and mvN of the position, with six arguments appended.
    static void _writeGstBalanceCtes(QString &sql, Json &args, const QString &asOn,
                                     const QString &companyGuid);
    // The tax head of a GST ledger's name; the fixed order of the heads.
    static QString _gstHead(const QString &ledgerName);
    static const QStringList &_gstHeads();

private:
    ReportContext &m_context;
};

} // namespace zuvo
