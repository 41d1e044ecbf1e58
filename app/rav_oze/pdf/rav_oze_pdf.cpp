// The answer PDF's shared rules and the working paper.
#include "rav_oze/pdf/rav_oze_pdf.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/pdf/rav_oze_pdf_style.h"
#include "rav_oze/pdf/rav_oze_xlsx.h"
#include "reports/sql_fmt.h"
#include "services/exporters/pdf/pdf_document.h"
#include "services/exporters/pdf/pdf_table.h"
#include "utils/log.h"
#include "utils/text_match.h"

#include <QFile>
#include <QFontDatabase>
#include <QRegularExpression>
#include <set>

namespace zuvo {

using namespace rav_oze_pdf;

namespace {

// Null and the text "null" give an empty cell. Only real numbers in a money column get the money
// format; text in such a column takes the same label path as other columns.
QString wpCellText(const Json &row, const QString &column, bool money)
{
    const Json &v = cell(row, column);
    if (v.is_null())
        return {};
    if (money && v.is_number())
        return RavOzePdf::_money(v.get<double>());
    const QString text = valueText(v);
    if (text == QLatin1String("null"))
        return {};
    return SqlFmt::label(Json(text.toStdString()), column);
}

// tried is kept apart from family so that a failed load is remembered: tried with an empty family
// means the default face for the rest of the run.
struct WpAmountFont
{
    bool tried = false;
    QString family;
};

WpAmountFont &wpAmountFont()
{
    // Created on the first call and shared by all later builds in the process.
    static WpAmountFont font;
    return font;
}

QString wpLoadAmountFont()
{
    WpAmountFont &font = wpAmountFont();
    if (font.tried)
        return font.family;
    // Set before the load, so a build that starts meanwhile goes on with the default font.
    font.tried = true;
    // addApplicationFont() returns -1 on failure. That case and a font without families both end
    // in an empty list, so one check covers them.
    const int id = QFontDatabase::addApplicationFont(RavOzePdf::kAmountFontAsset);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        log::line(QStringLiteral("RAV Oze · amount font not loaded; answer PDFs use the default face"));
    else
        font.family = families.front();
    return font.family;
}

} // namespace

// A party statement needs the ageing report, a named party and a detail other than "on_account";
// anything else is internal. The report key is tested first, so the binds of other reports are not
// read at all.
RavOzePdfAudience RavOzePdf::audienceFor(const AskZuvoDecoded &decoded)
{
    const bool party =
        decoded.builtin.reportKey == QLatin1String("party_ageing_outstanding") &&
        !bindText(decoded.binds, "party").isEmpty() &&
        valueText(decoded.binds.value("_ageing_detail", Json())) != QLatin1String("on_account");
    return party ? RavOzePdfAudience::party : RavOzePdfAudience::internal;
}

// Turns em dashes and curly quotes into their ASCII forms. Other non-ASCII characters, such as the
// "·" separators and "•" bullets, pass through.
QString RavOzePdf::pdfSafe(QString text)
{
    text.replace(QStringLiteral("—"), QStringLiteral("-"));
    text.replace(QStringLiteral("’"), QStringLiteral("'"));
    text.replace(QStringLiteral("‘"), QStringLiteral("'"));
    text.replace(QStringLiteral("“"), QStringLiteral("\""));
    text.replace(QStringLiteral("”"), QStringLiteral("\""));
    return text;
}

QString RavOzePdf::_money(double value)
{
    // Always with paise: a column reads in one form, whole rupees beside amounts that have some.
    return pdfSafe(SqlFmt::moneyFixed(value));
}

// Forbidden characters first become spaces, then each run of whitespace becomes one underscore:
// "Sales: Q1/Q2 · North" ends as "Sales_Q1_Q2_North". In the reverse order the spaces left by the
// first step would stay in the name. The cut to 70 comes last, so callers add the extension
// themselves.
QString RavOzePdf::_safeName(const QString &text)
{
    QString name = text.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("rav_oze_answer");
    static const QRegularExpression unsafe(QStringLiteral("[<>:\"/\\\\|?*·]"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    name.replace(unsafe, QStringLiteral(" "));
    name.replace(spaces, QStringLiteral("_"));
    return name.left(70);
}

// The report's declared value columns win by exact name; otherwise the lower-cased name decides.
// "total" must be the whole name, so "Total Bills" does not match, while "Bill Amount" does. A
// match on a text column changes only its alignment, because wpCellText() formats numbers alone.
bool RavOzePdf::_moneyCol(const QString &name, const QStringList &valueColumns)
{
    if (valueColumns.contains(name))
        return true;
    const QString l = name.toLower();
    return l == QLatin1String("total") ||
           containsAny(l, {"outstanding", "amount", "sales", "value", "reconcile", "overdue 90"});
}

PdfTextStyle RavOzePdf::_amtStyle(const QString &font, double size)
{
    return style(size, true, Qt::black, font);
}

QStringList RavOzePdf::_columns(const Json &rows)
{
    QStringList columns = RavOzeXlsx::exportColumns(rows);
    if (!columns.contains(QStringLiteral("Group")))
        return columns;
    const QString first = columns.isEmpty() ? QString() : columns.front();
    std::set<QString> groups;
    // Total rows are skipped, since a blank or different Group on them would count as a second
    // group and keep a column that tells the reader nothing.
    for (const Json &row : rows)
        if (!valueText(cell(row, first)).toUpper().startsWith(QLatin1String("TOTAL")))
            groups.insert(cellText(row, QStringLiteral("Group")));
    // Also true when there are no groups at all, for instance when only total rows are present.
    if (groups.size() <= 1)
        columns.removeAll(QStringLiteral("Group"));
    return columns;
}

QString RavOzePdf::_rowCount(const Json &rows, const QStringList &columns)
{
    const QString first = columns.isEmpty() ? QString() : columns.front();
    qsizetype count = 0;
    for (const Json &row : rows)
        if (!_isTotalLabel(row, first))
            ++count;
    return QString::number(count) + (count == 1 ? QStringLiteral(" row") : QStringLiteral(" rows"));
}

QCoro::Task<QString> RavOzePdf::_loadAmountFont()
{
    // The work is plain code: g++ 12 lost a reference local's member across this coroutine's return.
    co_return wpLoadAmountFont();
}

// The parameters are taken by value because this is a coroutine: references to a caller's
// temporaries could dangle once it suspends at co_await.
QCoro::Task<RavOzePdfDoc> RavOzePdf::buildFor(ComposedAnswer answer, RavOzeCtx ctx, AskZuvoDecoded decoded,
                                              QString fromYmd, AskZuvoResult result, Json rows, QString title,
                                              QString toYmd)
{
    const RavOzePdfAudience audience = audienceFor(decoded);
    // Loaded before either document is built, as both set their amounts in this face. An empty
    // name means the default one.
    const QString font = co_await _loadAmountFont();
    if (audience == RavOzePdfAudience::party)
        co_return _partyStatement(answer, ctx, decoded, font, rows, toYmd);
    co_return _workingPaper(answer, ctx, fromYmd, result, rows, title, toYmd, font);
}

// Prints each incoming row in its given order, total rows included, under the answer's headline
// figure and above its explanation.
RavOzePdfDoc RavOzePdf::_workingPaper(const ComposedAnswer &answer, const RavOzeCtx &ctx,
                                      const QString &fromYmd, const AskZuvoResult &result, const Json &rows,
                                      const QString &title, const QString &toYmd, const QString &font)
{
    const QStringList columns = _columns(rows);
    // Runs parallel to columns: money[c] decides both the alignment and the number format of
    // column c.
    std::vector<bool> money;
    for (const QString &c : columns)
        money.push_back(_moneyCol(c, result.ui.valueColumns));

    PdfPageTheme theme;
    // More than six columns turn the A4 page to landscape by swapping its sides; six or fewer keep
    // the theme's default size.
    if (columns.size() > 6)
        theme.pageSize = QSizeF(PdfPageTheme::kA4Height, PdfPageTheme::kA4Width);
    theme.margins = QMarginsF(32, 32, 32, 28);

    std::vector<PdfBlockPtr> body;
    body.push_back(pdf::text(pdfSafe(title), style(15, true)));
    body.push_back(pdf::gap(2));
    QStringList subtitle{ctx.companyName, SqlFmt::window(fromYmd, toYmd, ctx.referenceYmd)};
    // A blank basis is left out, so the subtitle doesn't end in a dangling separator.
    if (const QString basis = result.ui.basis.trimmed(); !basis.isEmpty())
        subtitle << basis;
    body.push_back(pdf::text(pdfSafe(subtitle.join(QStringLiteral(" · "))), style(8.5, false, kMidGrey)));
    body.push_back(pdf::gap(10));
    if (!answer.hero.isEmpty()) {
        std::vector<PdfRow::Cell> line{PdfRow::natural(pdf::text(pdfSafe(answer.hero), _amtStyle(font, 20)))};
        if (!answer.heroUnit.isEmpty())
            line.push_back(PdfRow::natural(pdf::text(pdfSafe(answer.heroUnit), style(9, false, kMidGrey))));
        // The empty flexible cell takes up the spare width, which keeps the figure and its unit
        // together on the left.
        line.push_back(PdfRow::flex(pdf::empty()));
        body.push_back(pdf::row(std::move(line), 6, PdfRow::VAlign::bottom));
    }
    if (!answer.headline.isEmpty()) {
        body.push_back(pdf::gap(4));
        body.push_back(pdf::text(pdfSafe(answer.headline), style(9, false, Qt::black, font)));
    }
    body.push_back(pdf::gap(10));

    // With no rows the table gives way to a sentence, and the row count, meaning and notes still
    // follow.
    if (rows.empty()) {
        body.push_back(pdf::text(QStringLiteral("No rows in this window."), style(9, false, kMidGrey)));
    } else {
        std::vector<PdfTable::Column> widths;
        QStringList header;
        // Widths, header and cells all walk columns in the same order, which keeps each figure
        // under its own heading.
        for (int c = 0; c < columns.size(); ++c) {
            widths.push_back({-1, 1, money[size_t(c)] ? PdfAlign::right : PdfAlign::left});
            header << pdfSafe(columns[c]);
        }
        std::vector<PdfTable::Row> tableRows;
        tableRows.reserve(rows.size());
        for (const Json &row : rows) {
            PdfTable::Row r;
            for (int c = 0; c < columns.size(); ++c)
                r.cells << wpCellText(row, columns[c], money[size_t(c)]);
            // The size before the push is the zero-based index of this row, so the second, fourth
            // and later even rows are shaded.
            if (tableRows.size() % 2 == 1)
                r.background = kShade;
            tableRows.push_back(std::move(r));
        }
        PdfTable::Style ts;
        ts.header = style(8, true, Qt::white);
        ts.headerFill = kBand;
        ts.body = style(7.5, false, Qt::black, font);
        ts.gridWidth = 0.4;
        ts.gridColor = QColor(0xBD, 0xBD, 0xBD);
        ts.cellPadding = QMarginsF(5, 3, 5, 3);
        body.push_back(std::make_shared<PdfTable>(std::move(widths), header, std::move(tableRows), ts));
    }
    body.push_back(pdf::gap(4));
    // The count leaves total rows out although the table prints them: seven entries and one total
    // make eight lines and "7 rows".
    body.push_back(pdf::text(_rowCount(rows, columns) + QStringLiteral(" · export carries the full list"),
                             style(7.5, false, kLightGrey)));
    if (!answer.meaning.isEmpty()) {
        body.push_back(pdf::gap(10));
        // Captures font by reference, which holds because the lambda is used only inside this
        // function.
        const auto bullet = [&font](const QString &line) {
            return pdf::text(QStringLiteral("• ") + pdfSafe(line), style(8, false, kDarkGrey, font));
        };
        // The heading and its first line stay together: a heading never ends a page alone.
        body.push_back(pdf::column({pdf::text(QStringLiteral("What this means"), style(9, true)), pdf::gap(3),
                                    bullet(answer.meaning.front())}));
        // Starts at 1 because the first line was already placed together with the heading.
        for (qsizetype i = 1; i < answer.meaning.size(); ++i)
            body.push_back(bullet(answer.meaning[i]));
    }
    if (!answer.notes.isEmpty()) {
        body.push_back(pdf::gap(8));
        for (const QString &note : answer.notes)
            body.push_back(
                pdf::text(QStringLiteral("• ") + pdfSafe(note), style(7.5, false, kMidGrey, font)));
    }

    QString left = QStringLiteral("Internal working paper · from the Tally books");
    if (!ctx.dataEndYmd.isEmpty())
        left += QStringLiteral(" · books synced till ") + SqlFmt::date(ctx.dataEndYmd);
    // left is captured by value, so the footer keeps its own copy of the text and doesn't rely on
    // this function's local variable.
    const PdfDocument::Footer footer = [left](int page, int count) {
        const PdfTextStyle s = style(7.5, false, kLightGrey);
        return pdf::padded(
            pdf::row({PdfRow::flex(pdf::text(left, s)),
                      PdfRow::natural(pdf::text(QStringLiteral("Page ") + QString::number(page) +
                                                    QStringLiteral(" of ") + QString::number(count),
                                                s, PdfAlign::right))},
                     8),
            0, 6, 0, 0);
    };
    const PdfRendered rendered = PdfDocument(theme, std::move(body), footer).render(title);
    // Only the title passes through _safeName(), so the date and extension survive its
    // 70-character cut. The message gets a default-built decoded with zero count and total, as the
    // internal wording uses none of them.
    return {rendered.bytes,
            _safeName(title) + QLatin1Char('_') + SqlFmt::date(toYmd) + QStringLiteral(".pdf"),
            ravOzeShareMessage(answer, ctx, AskZuvoDecoded(), 0, toYmd, 0)};
}

} // namespace zuvo
