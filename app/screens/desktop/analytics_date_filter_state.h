#pragma once
// The dashboard's "Date Range" dialog: nine named presets fixed when it opens, a From/To pair, and
// the stored-date helpers the dashboard shares. Applying writes the dashboard's own range only.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

struct DatePreset
{
    QString name;
    QDate from, to;
};

// The presets in their order, for `today`.
QList<DatePreset> analyticsDatePresets(QDate today);
// yyyymmdd (eight characters without "-"), else an ISO-8601 date or date-time, else now.
QDateTime _parseTallyDate(const QString &text);
QString _formatToTallyDate(const QDate &date);
bool _sameDay(const QDate &a, const QDate &b);

class AnalyticsDateFilterState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList presets READ presets CONSTANT)
    Q_PROPERTY(QString selectedPreset READ selectedPreset NOTIFY changed)
    Q_PROPERTY(QDate fromDate READ fromDate NOTIFY changed)
    Q_PROPERTY(QDate toDate READ toDate NOTIFY changed)
    Q_PROPERTY(QString fromText READ fromText NOTIFY changed) // 01-Apr-2024
    Q_PROPERTY(QString toText READ toText NOTIFY changed)
    Q_PROPERTY(QString fyLine READ fyLine CONSTANT) // "FY: 01-Apr-2024 → 31-Mar-2025"

public:
    explicit AnalyticsDateFilterState(QObject *parent = nullptr);

    // The dialog's starting dates: the chosen range, else the company's dates, else today (yyyymmdd
    // or ISO texts; empty for none).
    Q_INVOKABLE void open(const QString &fromDate, const QString &toDate, const QString &startingFrom,
                          const QString &endingAt);

    QVariantList presets() const; // [{name}]
    QString selectedPreset() const { return m_selected; }
    QDate fromDate() const { return m_from; }
    QDate toDate() const { return m_to; }
    QString fromText() const;
    QString toText() const;
    QString fyLine() const;

    Q_INVOKABLE void choosePreset(const QString &name);
    Q_INVOKABLE void pickFrom(const QDate &date);
    Q_INVOKABLE void pickTo(const QDate &date);
    // `applied` with the two yyyymmdd texts, or the error snack bar and nothing written.
    Q_INVOKABLE bool apply();

    static inline const QString kOrderMessage = QStringLiteral("From date must be before To date");

signals:
    void changed();
    void applied(const QString &fromDate, const QString &toDate);

private:
    QDate m_today;
    QList<DatePreset> m_presets;
    QDate m_from, m_to;
    QString m_selected;
};

} // namespace zuvo
