#pragma once
// The phone's product tour: which of its pages show, the page in view, Next (on to the sign-in
// after the last page) and the height that keeps every card's lower edge at one place.

#include "screens/onboarding/mobile/mobile_onboarding_flow_state.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <qqmlintegration.h>

namespace zuvo {

class MobTourStepState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::MobileOnboardingFlowState *flow MEMBER m_flow NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount WRITE setPageCount NOTIFY changed)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY changed)
    Q_PROPERTY(bool onLastPage READ onLastPage NOTIFY changed)
    // [{title, text}] of the pages that show.
    Q_PROPERTY(QVariantList pages READ pages NOTIFY changed)

public:
    explicit MobTourStepState(QObject *parent = nullptr);

    int pageCount() const { return m_pageCount; }
    void setPageCount(int count);
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);
    bool onLastPage() const { return m_currentIndex >= m_pageCount - 1; }
    QVariantList pages() const;

    // The card band's least height for a pager `pagerHeight` high: what the copy of two title
    // lines and three text lines leaves below the top margin and the gap, within 0..410.
    Q_INVOKABLE static double bandFor(double pagerHeight);

    // The sign-in step on the last page; otherwise true: the pager moves one page on.
    Q_INVOKABLE bool next();
    Q_INVOKABLE void skip();

signals:
    void changed();

private:
    QPointer<MobileOnboardingFlowState> m_flow;
    int m_pageCount = 5;
    int m_currentIndex = 0;
};

} // namespace zuvo
