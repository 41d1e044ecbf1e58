#pragma once
// The run context of the selected company for the Ask pages: its name, today, the financial year
// that today falls in and the date its books run to.

#include "database/sqlite_connection.h"
#include "rav_oze/rav_oze_ctx.h"

#include <QCoroTask>
#include <optional>

namespace zuvo {

// None when no company is selected or its row has no GUID.
QCoro::Task<std::optional<RavOzeCtx>> ravOzeLoadCtx();
// The context of a company row as on a day (yyyymmdd).
std::optional<RavOzeCtx> ravOzeCtxOfRow(const SqlRow &row, const QDate &today);
// The day the books were synced till (yyyymmdd), as an answer's workbook and PDF say it: the day of
// the last sync when known; else the last voucher's date, never past today (a post-dated voucher is
// synced ahead of its day); empty when neither is known.
QString ravOzeBooksSyncedTill(const QString &lastVoucherYmd, const std::optional<QDateTime> &lastSync,
                              const QDate &today);

} // namespace zuvo
