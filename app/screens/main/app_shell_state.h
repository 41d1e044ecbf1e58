#pragma once
// The frame around the signed-in application: the tabs of its desktop or mobile face, the tab
// shown, and the company the mobile face shows (it follows the application state).

#include <QObject>
#include <QVariantList>
#include <qqmlintegration.h>

namespace zuvo {

class AppShellState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isMobile READ isMobile WRITE setIsMobile NOTIFY isMobileChanged)
    Q_PROPERTY(
        QVariantList destinations READ destinations NOTIFY isMobileChanged) // [{label, icon, description}]
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(bool hasCompany READ hasCompany NOTIFY hasCompanyChanged)
    Q_PROPERTY(bool askVisible READ askVisible NOTIFY askVisibleChanged)
    // The shown company's GUID, or "none": the phone's company tabs are rebuilt when it changes.
    Q_PROPERTY(QString companyKey READ companyKey NOTIFY hasCompanyChanged)

public:
    explicit AppShellState(QObject *parent = nullptr);

    bool isMobile() const { return m_isMobile; }
    void setIsMobile(bool mobile);
    QVariantList destinations() const;
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    bool hasCompany() const { return m_hasCompany; }
    QString companyKey() const { return m_companyKey; }
    // The company shown; empty for none.
    void setCompanyGuid(const QString &guid);
    // The "Ask Zuvo" button: only with a company, only on Home.
    bool askVisible() const { return m_isMobile && m_hasCompany && m_currentIndex == 0; }

    // Switches to the tab of this face labelled `label`; a label the face lacks changes nothing.
    Q_INVOKABLE bool goToTab(const QString &label);
    // "Dashboard" for Home, else the label itself.
    Q_INVOKABLE static QString noCompanyTitle(const QString &label);
    // After the companies of the workspace were fetched: reload them from the local database.
    Q_INVOKABLE void handleCompaniesChanged();

signals:
    void isMobileChanged();
    void currentIndexChanged();
    void hasCompanyChanged();
    void askVisibleChanged();

private:
    bool m_isMobile = false;
    int m_currentIndex = 0;
    bool m_hasCompany = false;
    QString m_companyKey = QStringLiteral("none");
    QString m_deckGuid; // the last selected company offered its insight decks

    void followSelectedCompany();
    // On the phone the decks open by themselves the first time a company is chosen on the device.
    void openDeckIfFirstTime();
};

} // namespace zuvo
