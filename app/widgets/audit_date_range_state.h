#pragma once
// The phone's date-range dialog: ten ready-made periods around the Indian financial year and a
// picked from/to pair, checked before it is handed back. It stores nothing.

#include <QDate>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <qqmlintegration.h>

namespace zuvo {

struct DateRangePreset
{
    QString label;
    QDate from;
    QDate to;
};

class AuditDateRangeState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QDate fyEnd READ fyEnd WRITE setFyEnd NOTIFY changed)
    Q_PROPERTY(QDate initialFrom MEMBER m_initialFrom NOTIFY changed)
    Q_PROPERTY(QDate initialTo MEMBER m_initialTo NOTIFY changed)
    Q_PROPERTY(QDate from READ from NOTIFY changed)
    Q_PROPERTY(QDate to READ to NOTIFY changed)
    Q_PROPERTY(QString fromText READ fromText NOTIFY changed)
    Q_PROPERTY(QString toText READ toText NOTIFY changed)
    Q_PROPERTY(QString selectedPreset READ selectedPreset NOTIFY changed)
    Q_PROPERTY(QVariantList presets READ presetsForQml NOTIFY changed)
    Q_PROPERTY(QString fyText READ fyText NOTIFY changed)

public:
    explicit AuditDateRangeState(QObject *parent = nullptr);
    void classBegin() override {}
    void componentComplete() override { reset(); }

    QDate fyEnd() const { return m_fyEnd; }
    void setFyEnd(QDate end);
    QDate fyStart() const;
    QDate from() const { return m_from; }
    QDate to() const { return m_to; }
    QString fromText() const { return dialogDate(m_from); }
    QString toText() const { return dialogDate(m_to); }
    QString selectedPreset() const { return m_selected; }
    QString fyText() const;
    QVariantList presetsForQml() const;

    // The table for `today`, in the dialog's order.
    static QList<DateRangePreset> presets(QDate today, QDate fyEnd);
    // 1 Apr 2025.
    static QString dialogDate(QDate date);

    // Back to the initial pair and the preset it matches.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void selectPreset(const QString &label);
    Q_INVOKABLE void pickFrom(const QDate &date);
    Q_INVOKABLE void pickTo(const QDate &date);
    // "" when the pair is good, else the message to show.
    Q_INVOKABLE QString check() const;

    static inline const QString kOrderError = QStringLiteral("From date must be before To date");

signals:
    void changed();

private:
    QDate today() const;
    QDate m_fyEnd;
    QDate m_initialFrom;
    QDate m_initialTo;
    QDate m_from;
    QDate m_to;
    QString m_selected;
};

} // namespace zuvo
