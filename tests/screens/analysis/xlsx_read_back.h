#pragma once
// A workbook's bytes read back with openpyxl: its sheet names, every cell of the first sheet up to
// a column with its value, boldness and font and fill colours, the column widths and the last row.

#include "utils/json.h"

#include <QByteArray>

namespace zuvo::test {

// {sheets: [...], cells: {"A1": {value, bold, fill, color}}, widths: {"A": w}, rows: n}
Json readXlsxBack(const QByteArray &bytes, int columns = 10);

} // namespace zuvo::test
