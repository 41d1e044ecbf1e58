#pragma once
// The number texts of a finished workbook's sheet, set after the writer: libxlsxwriter prints every
// number with 16 significant digits, so 84589.01 reads back as 84589.00999999999 in any reader of
// the sheet; the workbook keeps the shortest text of each number it wrote and puts it in place.

#include <QByteArray>
#include <functional>
#include <map>

namespace zuvo::xlsx_cell_texts {

// "B15" for row 14, column 1 (both from zero).
QByteArray cellName(int row, int column);

// The sheet XML with the <v> of each numeric cell named in `texts` replaced by its text.
QByteArray replaceValues(const QByteArray &sheetXml, const std::map<QByteArray, QByteArray> &texts);

// The zip archive with the entry named `entry` rewritten by `rewrite`, every other entry copied as it
// was. Empty when the archive cannot be read or the entry is missing.
QByteArray rewriteEntry(const QByteArray &zip, const QByteArray &entry,
                        const std::function<QByteArray(const QByteArray &)> &rewrite);

} // namespace zuvo::xlsx_cell_texts
