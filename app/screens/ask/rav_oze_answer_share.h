#pragma once
// "SHARE THIS LIST" (state.share): the answer's PDF (WhatsApp, Email, PDF) or workbook (Excel),
// written to a fresh temporary folder and handed to the share sheet with a message and a subject;
// where files cannot be attached, the message alone goes as text. One share at a time.

#include "utils/json.h"

#include <QObject>
#include <QRectF>
#include <QVariantMap>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

struct RavOzeAnswerCore;

class RavOzeAnswerShareState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The answer screen owns its share row.")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString busy READ busy NOTIFY changed) // the label of the share in progress, or ""

public:
    explicit RavOzeAnswerShareState(RavOzeAnswerCore &core);

    bool shown() const;
    QString busy() const;
    Json _shareRows() const;
    // The title as a workbook's file name: the reserved characters and runs of white space as "_",
    // control characters dropped, within 255 bytes with ".xlsx".
    static QString _xlsxFileName(const QString &title);

    // The anchor is the screen's box in global coordinates; an empty one when it has none.
    Q_INVOKABLE void shareXlsx(const QRectF &anchor);
    Q_INVOKABLE void sharePdf(const QString &label, const QRectF &anchor, const QString &subject = {});

    static inline const QString kXlsxMime =
        QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    static inline const QString kPdfMime = QStringLiteral("application/pdf");
    static inline const QString kNoRows = QStringLiteral("Nothing to share yet — this answer has no rows.");
    static inline const QString kXlsxFailed =
        QStringLiteral("Could not build the Excel file for this answer. Try again.");
    static inline const QString kPdfFailed =
        QStringLiteral("Could not build the PDF for this answer. Try again, or use Excel.");
    static inline const QString kTextInstead =
        QStringLiteral("This device cannot attach files — sent the summary as text instead.");
    static inline const QString kNoShareSheet = QStringLiteral("Could not open the share screen. Try again.");

signals:
    void changed();

private:
    void setBusy(const QString &label);
    void endBusy(bool) { setBusy(QString()); }
    void toast(const QString &message);
    void start(const QString &label, const QRectF &anchor, const QString &subject);
    RavOzeAnswerCore &m_c;
};

} // namespace zuvo
