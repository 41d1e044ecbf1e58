#pragma once
// One-sheet XLSX workbooks over libxlsxwriter: text and number cells by zero-based row and column,
// bold, italic, font size, font and fill colours, column widths, and the file's bytes.

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace zuvo {

struct XlsxCellStyle
{
    bool bold = false;
    bool italic = false;
    double size = 0;              // points; 0 keeps the default
    std::optional<quint32> color; // 0xRRGGBB
    std::optional<quint32> fill;  // 0xRRGGBB, solid
};

class XlsxWorkbook
{
public:
    using Style = XlsxCellStyle;

    explicit XlsxWorkbook(const QString &sheetName);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook &) = delete;
    XlsxWorkbook &operator=(const XlsxWorkbook &) = delete;

    void text(int row, int column, const QString &text, const Style &style = {});
    // Read at 15 significant digits first: a sum's binary noise (754816.6400000001) is not written.
    void number(int row, int column, double value, const Style &style = {});
    // A rupee amount, rounded to the paisa.
    void amount(int row, int column, double value, const Style &style = {});
    void blank(int row, int column, const Style &style);
    void columnWidth(int column, double width);

    // The workbook's bytes; empty when the writer produced none. The workbook is closed after.
    QByteArray encode();

private:
    lxw_format *format(const Style &style);

    struct Folder;
    std::unique_ptr<Folder> m_folder;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    std::map<std::tuple<bool, bool, double, std::optional<quint32>, std::optional<quint32>>, lxw_format *>
        m_formats;
};

} // namespace zuvo
