/*
 * Builds the menu rows from the desktop dashboard's static lists and hands a chosen row's route
 * and arguments to the app navigator. The rows are put together again on each call, and only the
 * account books are altered, since the icon of a voucher register depends on the `kind` in its
 * arguments. QML gets the one instance through the create function.
 */
#include "screens/mobile/mobile_analytics_menu.h"

#include "models/voucher_register_kind.h"
#include "screens/desktop/analytics_dashboard_state.h"
#include "screens/main/app_navigator.h"

#include <QQmlEngine>

using namespace Qt::StringLiterals;

namespace zuvo {

MobileAnalyticsMenu *MobileAnalyticsMenu::create(QQmlEngine *, QJSEngine *)
{
    static MobileAnalyticsMenu *menu = new MobileAnalyticsMenu;
    // The static pointer keeps this object for later calls, so the engine must not delete it.
    QQmlEngine::setObjectOwnership(menu, QQmlEngine::CppOwnership);
    return menu;
}

QString MobileAnalyticsMenu::_iconForVoucher(const QString &label)
{
    static const QHash<QString, QString> icons = {
        {u"Payment"_s, u"account_balance_wallet"_s},
        {u"Receipt"_s, u"receipt_long"_s},
        {u"Contra"_s, u"swap_horiz"_s},
        {u"Sales"_s, u"point_of_sale"_s},
        {u"Purchase"_s, u"shopping_cart"_s},
        {u"Journal"_s, u"menu_book"_s},
        {u"Debit Note"_s, u"remove_circle_outline"_s},
        {u"Credit Note"_s, u"add_circle_outline"_s},
    };
    return icons.value(label, u"receipt_long"_s);
}

QVariantList MobileAnalyticsMenu::sections()
{
    QVariantList books = AnalyticsDashboardState::accountBooks();
    for (QVariant &row : books) {
        QVariantMap r = row.toMap();
        if (r[u"route"_s] == u"voucherList"_s)
            r[u"icon"_s] = _iconForVoucher(r[u"arguments"_s].toMap()[u"kind"_s].toString());
        // `toMap` gave a copy, so the new icon reaches the list only by assigning it back.
        row = r;
    }
    return {
        QVariantMap{{u"title"_s, u"Financial Reports"_s},
                    {u"rows"_s, AnalyticsDashboardState::financialReports()}},
        QVariantMap{{u"title"_s, u"Account Books"_s}, {u"rows"_s, books}},
        QVariantMap{{u"title"_s, u"Other Reports"_s}, {u"rows"_s, AnalyticsDashboardState::otherReports()}}};
}

void MobileAnalyticsMenu::_open(const QString &route, const QVariantMap &arguments)
{
    AppNavigator::instance()->push(route, arguments);
}

} // namespace zuvo
