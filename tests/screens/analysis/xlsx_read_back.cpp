/*
 * Passes a workbook's bytes and a column limit to an embedded Python script and returns as JSON
 * what the script prints, so that tests can check a written sheet as openpyxl reads it.
 */
#include "xlsx_read_back.h"

#include "support/openpyxl_script.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// A blank cell is listed only when its font is bold. A fill counts only when it is solid, and a
// colour whose rgb is not a string comes out as null.
const char kReader[] = R"PY(
import datetime, json, sys, openpyxl
# A date cell as the sheet shows it.
shown = lambda v: v.strftime('%d-%b-%Y') if isinstance(v, datetime.datetime) else v
from openpyxl.utils import get_column_letter
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
columns = int(sys.argv[2])
cells = {}
for row in ws.iter_rows(min_row=1, max_row=ws.max_row, max_col=columns):
    for c in row:
        if c.value is None and not c.font.b:
            continue
        fill = c.fill.fgColor.rgb if c.fill and c.fill.fill_type == 'solid' else None
        color = c.font.color.rgb if c.font.color is not None else None
        cells[c.coordinate] = {'value': shown(c.value), 'bold': bool(c.font.b),
                               'fill': fill if isinstance(fill, str) else None,
                               'color': color if isinstance(color, str) else None}
widths = {}
for i in range(1, columns + 1):
    k = get_column_letter(i)
    if k in ws.column_dimensions and ws.column_dimensions[k].width is not None:
        widths[k] = ws.column_dimensions[k].width
print(json.dumps({'sheets': wb.sheetnames, 'cells': cells, 'widths': widths, 'rows': ws.max_row}))
)PY";

} // namespace

Json readXlsxBack(const QByteArray &bytes, int columns)
{
    // The limit travels as text because the script reads it from sys.argv[2], after the path.
    return runOpenpyxl(bytes, kReader, {QString::number(columns)});
}

} // namespace zuvo::test
