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

} // namespace zuvo
