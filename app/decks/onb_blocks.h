#pragma once
// QML's door to the building blocks' plain rules: a ledger name's display case, the row-count
// menu's button and entries, the change chip's look and the hero figure's size.

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class OnbBlocks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static OnbBlocks *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static QString displayCase(const QString &name);
    Q_INVOKABLE static bool rowCountWorthShowing(int totalRows);
    Q_INVOKABLE static QString rowCountButton(int totalRows, int shownRows);
    // Each entry: value (-1 for all), label and current.
    Q_INVOKABLE static QVariantList rowCountEntries(int totalRows, int shownRows);
    // visible, tone, arrowUp and text of a change in percent (null or undefined: none).
    Q_INVOKABLE static QVariantMap deltaLook(const QVariant &changePct, int family);
    Q_INVOKABLE static double heroSize(double screenWidth);

private:
    OnbBlocks() = default;
};

} // namespace zuvo
