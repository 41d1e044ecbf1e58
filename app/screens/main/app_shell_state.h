#pragma once
// The frame around the signed-in application: the tabs of its desktop or mobile face, the tab
// shown, and whether the mobile face has a company to show.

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
    Q_PROPERTY(bool hasCompany READ hasCompany WRITE setHasCompany NOTIFY hasCompanyChanged)
    Q_PROPERTY(bool askVisible READ askVisible NOTIFY askVisibleChanged)

public:
    using QObject::QObject;

    bool isMobile() const { return m_isMobile; }
    void setIsMobile(bool mobile);
    QVariantList destinations() const;
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    bool hasCompany() const { return m_hasCompany; }
    void setHasCompany(bool has);
    // The "Ask Zuvo" button: only with a company, only on Home.
    bool askVisible() const { return m_isMobile && m_hasCompany && m_currentIndex == 0; }

    // Switches to the tab of this face labelled `label`; a label the face lacks changes nothing.
    Q_INVOKABLE bool goToTab(const QString &label);
    // "Dashboard" for Home, else the label itself.
    Q_INVOKABLE static QString noCompanyTitle(const QString &label);

signals:
    void isMobileChanged();
    void currentIndexChanged();
    void hasCompanyChanged();
    void askVisibleChanged();

private:
    bool m_isMobile = false;
    int m_currentIndex = 0;
    bool m_hasCompany = false;
};

} // namespace zuvo
