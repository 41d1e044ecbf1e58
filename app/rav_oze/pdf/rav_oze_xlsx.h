#pragma once
// An answer's rows as a workbook to share: the title, company and window above the table, the
// column names, one sheet row per answer row (numbers as numbers), and the answer's notes below.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"
#include "rav_oze/rav_oze_ctx.h"

#include <QByteArray>
#include <QStringList>

namespace zuvo {

class RavOzeXlsx
{
public:
    // Dates are yyyymmdd texts. Throws std::runtime_error "Excel encode returned null" when the
    // writer gives no bytes.
    static QByteArray build(const ComposedAnswer &answer, const RavOzeCtx &ctx, const QString &fromYmd,
                            const AskZuvoResult &result, const Json &rows, const QString &title,
                            const QString &toYmd);

    // Row keys that never show as columns in the workbook or the answer PDF.
    static const QStringList &hiddenExportColumns();
    // The first row's keys in order, less the hidden export columns; none for no rows.
    static QStringList exportColumns(const Json &rows);
};

} // namespace zuvo
