#pragma once
// The phone's Analytics tab: a fixed menu of every analysis screen in three sections, the same rows
// as the desktop Analytics tab, each voucher register with the icon of its kind. It loads nothing.

#include <QObject>
#include <QVariantList>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class MobileAnalyticsMenu : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // [{title, rows: [{title, subtitle, icon, route, arguments}]}]
    Q_PROPERTY(QVariantList sections READ sections CONSTANT)

public:
    static MobileAnalyticsMenu *create(QQmlEngine *, QJSEngine *);
    static QVariantList sections();
    // The icon of a register by its Tally type name; any other name gets the receipt's.
    static QString _iconForVoucher(const QString &label);

    // Pushes the row's screen as a new page; the page's result is not awaited.
    Q_INVOKABLE static void _open(const QString &route, const QVariantMap &arguments);

private:
    using QObject::QObject;
};

} // namespace zuvo
