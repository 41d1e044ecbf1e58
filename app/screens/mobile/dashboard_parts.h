#pragma once
// The Home tab's parts that bind on their own: the range with its date dialog (dash.range) and the
// launch actions, guide and cards (dash.launch). Both read and act on DashboardScreenState.

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <qqmlintegration.h>

namespace zuvo {

class DashboardScreenState;

class DashboardRangeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Home tab owns its range.")
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)
    Q_PROPERTY(QString fromText READ fromText NOTIFY changed)
    Q_PROPERTY(QString toText READ toText NOTIFY changed)
    Q_PROPERTY(QDate rangeStart READ rangeStart NOTIFY changed)
    Q_PROPERTY(QDate rangeEnd READ rangeEnd NOTIFY changed)
    Q_PROPERTY(QDate fyEnd READ fyEnd NOTIFY changed)
    Q_PROPERTY(QDate lastSelectableDate READ lastSelectableDate NOTIFY changed)

public:
    explicit DashboardRangeState(DashboardScreenState &dashboard);

    QString rangeText() const;
    QString fromText() const;
    QString toText() const;
    QDate rangeStart() const;
    QDate rangeEnd() const;
    QDate fyEnd() const;
    QDate lastSelectableDate() const;

    // The date dialog's answer.
    Q_INVOKABLE void applyRange(const QDate &start, const QDate &end);

signals:
    void changed();

private:
    DashboardScreenState &m_dashboard;
};

class DashboardLaunchState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Home tab owns its launch actions.")
    Q_PROPERTY(QVariantList quickActions READ quickActions CONSTANT)
    Q_PROPERTY(QString guideIntro READ guideIntro NOTIFY changed)
    Q_PROPERTY(QVariantList guideEntries READ guideEntries CONSTANT)
    Q_PROPERTY(QVariantList launchCards READ launchCards CONSTANT)

public:
    explicit DashboardLaunchState(DashboardScreenState &dashboard);

    static QVariantList quickActions();
    QString guideIntro() const;
    static QVariantList guideEntries();
    static QVariantList launchCards();

    // The launch card's deck action: the decks, or "Select a company first".
    Q_INVOKABLE void openOnboardingDeck();

signals:
    void changed();

private:
    DashboardScreenState &m_dashboard;
};

} // namespace zuvo
