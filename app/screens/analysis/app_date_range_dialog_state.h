#pragma once
// The desktop analysis screens' date-range dialog: the ten ready-made periods of the phone's
// dialog, computed from the clock each time they are read, and a From/To pair picked by hand. The
// marked preset is worked out from the two dates, never stored; Apply checks their order.

#include "widgets/audit_date_range_state.h"

#include <QDate>
#include <QObject>
#include <QVariantList>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class AppDateRangeDialogState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDate initialFrom READ initialFrom WRITE setInitialFrom NOTIFY changed)
    Q_PROPERTY(QDate initialTo READ initialTo WRITE setInitialTo NOTIFY changed)
    Q_PROPERTY(int windowWidth READ windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(bool twoColumns READ twoColumns NOTIFY changed)
    Q_PROPERTY(QDate from READ from NOTIFY changed)
    Q_PROPERTY(QDate to READ to NOTIFY changed)
    Q_PROPERTY(QString fromText READ fromText NOTIFY changed)
    Q_PROPERTY(QString toText READ toText NOTIFY changed)
    Q_PROPERTY(QString selectedPreset READ selectedPreset NOTIFY changed)
    Q_PROPERTY(QVariantList presets READ presetsForQml NOTIFY changed)
    Q_PROPERTY(QVariantList presetRows READ presetRows NOTIFY changed)
    Q_PROPERTY(QVariantMap widePreset READ widePreset NOTIFY changed)
    Q_PROPERTY(QString fyText READ fyText NOTIFY changed)

public:
    explicit AppDateRangeDialogState(QObject *parent = nullptr);

    QDate initialFrom() const { return m_initialFrom; }
    void setInitialFrom(QDate date);
    QDate initialTo() const { return m_initialTo; }
    void setInitialTo(QDate date);
    int windowWidth() const { return m_windowWidth; }
    void setWindowWidth(int width);
    bool twoColumns() const { return m_windowWidth >= 600; }

    // The dates being edited: the initial ones until the user changes them.
    QDate from() const { return m_from.value_or(m_initialFrom); }
    QDate to() const { return m_to.value_or(m_initialTo); }
    QString fromText() const { return dialogDate(from()); }
    QString toText() const { return dialogDate(to()); }
    QString selectedPreset() const;
    QString fyText() const;
    // [{label, selected}] in table order.
    QVariantList presetsForQml() const;
    // The narrow layout: every preset but the last, two to a row ([{label, selected}, …]).
    QVariantList presetRows() const;
    // The narrow layout's last preset, across the full width.
    QVariantMap widePreset() const;

    static QList<DateRangePreset> _buildPresets(QDate today);
    // 01-04-2024.
    static QString dialogDate(QDate date);

    Q_INVOKABLE void selectPreset(const QString &label);
    Q_INVOKABLE void pickFrom(const QDate &date);
    Q_INVOKABLE void pickTo(const QDate &date);
    // "" when the pair may be handed back, else the message to show.
    Q_INVOKABLE QString apply() const;

signals:
    void changed();

private:
    static QDate today();
    QDate m_initialFrom, m_initialTo;
    std::optional<QDate> m_from, m_to;
    int m_windowWidth = 1024;
};

} // namespace zuvo
