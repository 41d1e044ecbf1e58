/*
 * Finds items by object name through the harness and acts only on visible ones, while engine
 * warnings flow into a list the caller owns, which must outlive the harness's window.
 */
#include "support/screen_probe.h"

#include <QQmlEngine>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test {

void collectWarnings(QmlHarness &h, QStringList &warnings)
{
    // Tied to the harness's window, not to the engine: the program's engine outlives the test and its
    // list.
    QObject::connect(&h.engine(), &QQmlEngine::warnings, h.window(),
                     [&warnings](const QList<QQmlError> &list) {
                         for (const QQmlError &e : list)
                             warnings << e.toString();
                     });
}

bool showsItem(const QmlHarness &h, const QString &objectName)
{
    for (QQuickItem *i : h.items(objectName))
        if (i->isVisible())
            return true;
    return false;
}

void clickItem(QmlHarness &h, const QString &objectName, int settleMs)
{
    QQuickItem *item = nullptr;
    // No break, so the last match wins: of visible A, visible B and hidden C, B is clicked.
    for (QQuickItem *i : h.items(objectName))
        if (i->isVisible())
            item = i;
    // Ends only this function; the caller runs on unless it checks for a fatal failure.
    ASSERT_NE(item, nullptr) << objectName.toStdString();
    const QPointF c = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, c.toPoint());
    h.settle(settleMs);
}

} // namespace zuvo::test
