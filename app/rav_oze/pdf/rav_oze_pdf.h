#pragma once
// The answer on screen as a PDF to share, by audience: a statement of outstanding bills addressed
// to one party, or the business's own working paper of the answer's rows. Each build gives the
// bytes, the file name and the covering message; the amount font is loaded once per run.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"
#include "rav_oze/rav_oze_ctx.h"
#include "services/exporters/pdf/pdf_blocks.h"

#include <QByteArray>
#include <QCoroTask>
#include <QStringList>

namespace zuvo {

enum class RavOzePdfAudience
{
    party,
    internal
};

struct RavOzePdfDoc
{
    QByteArray bytes;
    QString fileName;
    QString message;
};

class RavOzePdf
{
public:
    // Errors of the writer or of the rows reach the caller.
    static QCoro::Task<RavOzePdfDoc> buildFor(ComposedAnswer answer, RavOzeCtx ctx, AskZuvoDecoded decoded,
                                              QString fromYmd, AskZuvoResult result, Json rows, QString title,
                                              QString toYmd);
    static RavOzePdfAudience audienceFor(const AskZuvoDecoded &decoded);
    static QString pdfSafe(QString text);
    // The working paper's columns: the export columns, less a "Group" that holds one group.
    static QStringList _columns(const Json &rows);

    static RavOzePdfDoc _workingPaper(const ComposedAnswer &answer, const RavOzeCtx &ctx,
                                      const QString &fromYmd, const AskZuvoResult &result, const Json &rows,
                                      const QString &title, const QString &toYmd, const QString &font);
    static RavOzePdfDoc _partyStatement(const ComposedAnswer &answer, const RavOzeCtx &ctx,
                                        const AskZuvoDecoded &decoded, const QString &font, const Json &rows,
                                        const QString &toYmd);
    static bool _moneyCol(const QString &name, const QStringList &valueColumns);
    static PdfTextStyle _amtStyle(const QString &font, double size);
    static QString _money(double value);
    static QString _safeName(const QString &text);
    // "7 rows": the rows a reader counts, the total rows (first column "TOTAL…") left out.
    static QString _rowCount(const Json &rows, const QStringList &columns);
    // The amount font's family, or empty when its asset cannot be loaded (tried once a run).
    static QCoro::Task<QString> _loadAmountFont();

    static inline const QString kAmountFontAsset = QStringLiteral(":/Zuvo/assets/fonts/amount_mono.ttf");
};

// The covering message of a shared answer PDF; billCount and total matter only for a party.
QString ravOzeShareMessage(const ComposedAnswer &answer, const RavOzeCtx &ctx, const AskZuvoDecoded &decoded,
                           int billCount, const QString &asOnYmd, double total);

} // namespace zuvo
