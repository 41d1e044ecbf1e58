#pragma once
// The date-range sheet's rules: the typed form of a date (dd-mm-yyyy) and how a typed text is read,
// the four presets, Apply's checks and where the calendar starts. The sheet itself shows them.

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <qqmlintegration.h>
#include <utility>

namespace zuvo {

// 6 August 2026 gives "06-08-2026".
QString onbTypedDate(QDate date);
// Eight digits read year first, else day, month and year split at "-", "/", "." or blanks (a year
// under 100 is in the 2000s); none for anything else or a day that does not exist.
std::optional<QDate> onbParseTypedDate(const QString &text);

struct OnbDatePreset
{
    QString label;
    QDate from, to;
};

class OnbDateSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fromText READ fromText WRITE setFromText NOTIFY changed)
    Q_PROPERTY(QString toText READ toText WRITE setToText NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QStringList presetLabels READ presetLabels NOTIFY changed)
    Q_PROPERTY(QDate firstDate READ firstDate NOTIFY changed)
    Q_PROPERTY(QDate lastDate READ lastDate NOTIFY changed)

public:
    explicit OnbDateSheetState(QObject *parent = nullptr);
    OnbDateSheetState(QDate firstDate, QDate initialFrom, QDate initialTo, QDate lastDate, QDate today,
                      QObject *parent = nullptr);

    // Starts afresh from the caller's dates each time the sheet opens.
    Q_INVOKABLE void open(QDate firstDate, QDate initialFrom, QDate initialTo, QDate lastDate, QDate today);
    QString errorText() const { return m_error.value_or(QString()); }
    QStringList presetLabels() const;
    QDate firstDate() const { return m_firstDate; }
    QDate lastDate() const { return m_lastDate; }
    Q_INVOKABLE void choosePreset(int index);
    Q_INVOKABLE QDate calendarStartFor(bool fromField) const;
    Q_INVOKABLE void pick(bool fromField, QDate date);
    // Closes with `applied` on a good pair, else shows the message.
    Q_INVOKABLE bool tryApply();

    static std::optional<QDate> _valid(int year, int month, int day);
    static QDate _quarterStart(QDate date);
    // "This month", "Last month", "This quarter" and "Last 6 months" as on `today`.
    static QList<OnbDatePreset> presets(QDate today);

    const QString &fromText() const { return m_from; }
    const QString &toText() const { return m_to; }
    const std::optional<QString> &error() const { return m_error; }

    // Typing: only digits, "-", "/", "." and blanks, at most 10 characters; any change clears the
    // message.
    void setFromText(const QString &text);
    void setToText(const QString &text);
    void applyPreset(const OnbDatePreset &preset);
    // The calendar's start for a field's text: the date it names or initialTo, pulled into range.
    QDate calendarStart(const QString &fieldText) const;
    void picked(bool fromField, QDate date);
    // The range, or none with the message set.
    std::optional<std::pair<QDate, QDate>> apply();

    static QString typedInput(const QString &text);

signals:
    void changed();
    void applied(QDate from, QDate to);

private:
    QDate m_firstDate, m_initialTo, m_lastDate, m_today;
    QString m_from, m_to;
    std::optional<QString> m_error;
};

} // namespace zuvo
