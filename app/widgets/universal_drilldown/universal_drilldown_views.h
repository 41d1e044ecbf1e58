#pragma once
// The drill-down's view rules that hold no state: the financial-year label, the month-by-month
// stock summary, the breadcrumb, the picker's date reader, the caveat line, the shell's size, and
// the loaded records as the QML views draw them.

#include "widgets/universal_drilldown/universal_drilldown_models.h"

#include <QDate>
#include <QSizeF>
#include <QVariantMap>
#include <optional>

namespace zuvo::drilldown {

struct StockMonthCell
{
    QString monthKey; // yyyymm
    double inwardQty = 0;
    double outwardQty = 0;
    double closingQty = 0;
    double closingValue = 0;
    double closingRate = 0;
};

// A window narrower than this gets the phone's sheet.
inline constexpr double kMobileBelow = 720;

QString fyLabel(const UniversalDrilldownPeriod &period);
QList<StockMonthCell> aggregateStockMonths(const UniversalStockItemMovement &movement);
QString breadcrumb(const QStringList &names);
// yyyyMMdd, yyyy-MM-dd or dd-MM-yyyy around white space; out-of-range days and months roll over.
std::optional<QDate> parseTallyDate(const QString &text);
QString normalizeDateInput(const QString &text);
QString caveatLine(const QDateTime &dataAsOn);
// The card on a desktop window, the sheet on a phone, for a window of `window` logical pixels.
QSizeF shellSize(QSizeF window, bool mobile);

// The texts the views show, made once per load; the rows come as list models of their own.
QVariantMap ledgerView(const UniversalLedgerStatement &statement);
QVariantMap stockView(const UniversalStockItemMovement &movement);

} // namespace zuvo::drilldown
