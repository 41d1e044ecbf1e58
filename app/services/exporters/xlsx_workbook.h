#pragma once
// One-sheet XLSX workbooks over libxlsxwriter: text and number cells by zero-based row and column,
// bold, italic, font size, font and fill colours, column widths, and the file's bytes. Sheets come
// in the house style of an accounts office: amounts shown with two decimals in lakh-crore grouping,
// quantities and counts grouped the same way, dates as real dates shown dd-Mmm-yyyy, the table's
// header row frozen and printed on every page, columns wide enough for what they hold, and the
// sheet printed one page wide on A4 (landscape when wide). Formats only show a value; every value
// is written as it is given.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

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

// How the number cells of a column are shown.
enum class XlsxNumbers
{
    general,  // as the spreadsheet shows any number
    amount,   // 11,02,632.11 and -500.00
    balance,  // 600.00 Dr below zero, 7,800.00 Cr otherwise, as the statements show balances
    quantity, // 1,250 or 12.500: three decimals only when the value has a fraction
    count,    // 1,250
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

    // The number cells of `column` shown as `kind` (general until set); a cell's own style still
    // gives its font and fill.
    void numbers(int column, XlsxNumbers kind);
    // A real date cell shown dd-Mmm-yyyy.
    void date(int row, int column, const QDate &date, const Style &style = {});
    // A date for a text that reads as one (20250115, 2025-01-15); otherwise `fallback` as text.
    void dateOr(int row, int column, const QString &ymd, const QString &fallback, const Style &style = {});
    static QDate dateOf(const QString &ymd);
    // The table's header row: frozen under the title block, printed atop every page, and where the
    // column widths start to fit what the columns hold.
    void header(int row, const QStringList &titles, const Style &style);
    // Number format codes, for a value of this size and sign.
    static QString formatCode(XlsxNumbers kind, double value);

    // The workbook's bytes; empty when the writer produced none. The workbook is closed after.
    QByteArray encode();

private:
    lxw_format *format(const Style &style, const QString &numberFormat = {});
    lxw_format *numberFormat(int row, int column, double value, const Style &style);
    void fit(int column, double width);
    void note(int row, int column, double width);
    void layOut();

    struct Folder;
    std::unique_ptr<Folder> m_folder;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    std::map<std::tuple<bool, bool, double, std::optional<quint32>, std::optional<quint32>, QString>,
             lxw_format *>
        m_formats;
    std::map<int, XlsxNumbers> m_numbers;
    std::map<QByteArray, QByteArray>
        m_numberTexts; // by cell name ("B15"): the text each number is written as
    std::vector<double> m_setWidths, m_fitWidths;
    std::vector<std::tuple<int, int, double>> m_beforeHeader; // cells written before the header row was known
    int m_headerRow = -1;
    int m_lastRow = -1, m_lastColumn = -1;
};

} // namespace zuvo
