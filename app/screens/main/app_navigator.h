#pragma once
// Named routes of the root application: screens ask for a route by name, the root application
// maps the name to its screen. Keeps screens free of each other's files.

#include "decks/onb_deck_navigator.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class AppNavigator : public QObject, public OnbDeckNavigator
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY currentRouteChanged)
    // How many screens are stacked; a screen with one beneath it may offer a way back.
    Q_PROPERTY(int depth READ depth NOTIFY depthChanged)
    // The face this run shows: the phone's (ZUVO_FACE=phone, as `scripts/run --phone` starts it) or
    // the desktop's.
    Q_PROPERTY(bool phoneFace READ phoneFace CONSTANT)

public:
    static AppNavigator *instance();
    static AppNavigator *create(QQmlEngine *, QJSEngine *);

    QString currentRoute() const { return m_currentRoute; }
    int depth() const { return m_depth; }
    bool phoneFace() const { return m_phoneFace; }

    // Replaces every screen with `route`.
    Q_INVOKABLE void replace(const QString &route, const QVariantMap &properties = {});
    // Opens `route` on top of the current screen.
    Q_INVOKABLE void push(const QString &route, const QVariantMap &properties = {});
    // Puts `route` in the place of the screen on top.
    Q_INVOKABLE void replaceTop(const QString &route, const QVariantMap &properties = {});
    // Closes the screen on top; the screen beneath it hears `result` through screenClosed.
    Q_INVOKABLE void pop(const QVariant &result = {});
    QCoro::Task<> pushUntilClosed(QString route, QVariantMap properties) override;
    // The root application reports what it shows.
    Q_INVOKABLE void setCurrentRoute(const QString &route);
    Q_INVOKABLE void setDepth(int depth);
    // A stand-in page records the route it stands for and the arguments it was opened with.
    Q_INVOKABLE void recordPlaceholder(const QString &route, const QVariantMap &arguments);
    // [{route, arguments}] in the order the stand-ins were opened.
    QVariantList placeholdersOpened() const { return m_placeholders; }
    void resetForTest() { m_placeholders.clear(); }

signals:
    void currentRouteChanged();
    void replaceRequested(const QString &route, const QVariantMap &properties);
    void depthChanged();
    void pushRequested(const QString &route, const QVariantMap &properties);
    void replaceTopRequested(const QString &route, const QVariantMap &properties);
    void popRequested();
    void screenClosed(const QVariant &result);

private:
    explicit AppNavigator(QObject *parent = nullptr);
    QString m_currentRoute;
    int m_depth = 0;
    const bool m_phoneFace;
    QVariantList m_placeholders;
};

} // namespace zuvo
