/*
 * Settles two column names against the visible columns, so a setting that names a hidden column
 * gives way to a visible one; with no visible columns both are empty.
 */
#include "rav_oze/composer/family_columns.h"

namespace zuvo {

QString labelColumnOf(const AskZuvoUiSpec &ui, const QStringList &cols)
{
    if (ui.x && cols.contains(*ui.x))
        return *ui.x;
    return cols.value(0);
}

QString measureColumnOf(const AskZuvoUiSpec &ui, const QStringList &cols)
{
    if (!ui.y.isEmpty() && cols.contains(ui.y.front()))
        return ui.y.front();
    if (!ui.valueColumns.isEmpty() && cols.contains(ui.valueColumns.front()))
        return ui.valueColumns.front();
    return cols.value(cols.size() - 1);
}

} // namespace zuvo
