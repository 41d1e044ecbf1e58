// An answer shared as a workbook and as a working paper: a long ageing-like answer (figures and
// texts mixed) built with RavOzeXlsx and RavOzePdf, each against a baseline measured in the same
// run: the same cells written with XlsxWorkbook alone, and the same cell texts drawn with QPainter
// on a QPdfWriter at fixed positions. The working paper prints every row, so a long answer must
// still share in reasonable time.
//
//   bench_answer_exports [--rows 5000] [--columns 7] [--out DIR]

#include "rav_oze/pdf/rav_oze_pdf.h"
#include "rav_oze/pdf/rav_oze_xlsx.h"
#include "reports/sql_fmt.h"
#include "services/exporters/xlsx_workbook.h"
#include "utils/wait_for.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdio>

using namespace zuvo;

namespace {

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Party, bill, dates and age as texts and numbers, the rest amounts: as a bill-wise ageing answer.
Json ageingRows(int rows, int columns)
{
    static const char *names[] = {"Party", "Bill No.", "Bill Date", "Due Date", "Age Days", "Outstanding"};
    Json out = Json::array();
    for (int r = 0; r < rows; ++r) {
        Json row = Json::object();
        for (int c = 0; c < columns; ++c) {
            const std::string name = c < 6 ? names[c] : "Amount " + std::to_string(c - 5);
            switch (c) {
            case 0:
                row[name] = "Party " + std::to_string(r % 240 + 1) + " Traders Pvt Ltd";
                break;
            case 1:
                row[name] = "S/" + std::to_string(10000 + r);
                break;
            case 2:
            case 3:
                row[name] =
                    "2025" + std::string(r % 9 + 1 < 10 ? "0" : "") + std::to_string(r % 9 + 1) + "15";
                break;
            case 4:
                row[name] = (r * 7) % 400 - 20;
                break;
            default:
                row[name] = 1000.5 + (r * 37 % 100000) + c;
            }
        }
        row["voucher_guid"] = "v-" + std::to_string(r);
        out.push_back(std::move(row));
    }
    return out;
}

QStringList columnsOf(const Json &rows)
{
    return RavOzeXlsx::exportColumns(rows);
}

QByteArray baselineXlsx(const Json &rows)
{
    const QStringList columns = columnsOf(rows);
    XlsxWorkbook book(QStringLiteral("Sheet1"));
    int r = 0;
    for (const Json &row : rows) {
        for (int c = 0; c < columns.size(); ++c) {
            const Json &v = row[columns[c].toStdString()];
            if (v.is_number())
                book.number(r, c, v.get<double>());
            else
                book.text(r, c, QString::fromStdString(v.get<std::string>()));
        }
        ++r;
    }
    return book.encode();
}

QByteArray baselinePdf(const Json &rows)
{
    const QStringList columns = columnsOf(rows);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(columns.size() > 6 ? QPageLayout::Landscape : QPageLayout::Portrait);
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPointSizeF(7.5);
        painter.setFont(font);
        const double width = writer.pageLayout().paintRectPoints().width();
        const double height = writer.pageLayout().paintRectPoints().height();
        const double step = 13, colWidth = width / std::max<qsizetype>(1, columns.size());
        double y = step;
        for (const Json &row : rows) {
            if (y > height - step) {
                writer.newPage();
                y = step;
            }
            for (int c = 0; c < columns.size(); ++c) {
                const Json &v = row[columns[c].toStdString()];
                const QString text = v.is_number() ? RavOzePdf::_money(v.get<double>())
                                                   : QString::fromStdString(v.get<std::string>());
                painter.drawText(QPointF(c * colWidth, y), text);
            }
            y += step;
        }
    }
    return buffer.data();
}

void save(const QString &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(QDir(dir).filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts need a GUI application, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Times an answer's workbook and working paper against plain writers.");
    parser.addHelpOption();
    QCommandLineOption rowsOption("rows", "Answer rows.", "n", "5000");
    QCommandLineOption columnsOption("columns", "Columns shown (6 and more read as an ageing answer).", "n",
                                     "7");
    QCommandLineOption outOption("out", "Folder for answer.xlsx and answer.pdf.", "dir", QDir::tempPath());
    parser.addOption(rowsOption);
    parser.addOption(columnsOption);
    parser.addOption(outOption);
    parser.process(app);
    const int rowCount = std::max(0, parser.value(rowsOption).toInt());
    const int columns = std::clamp(parser.value(columnsOption).toInt(), 1, 20);
    const QString out = parser.value(outOption);
    QDir().mkpath(out);

    const Json rows = ageingRows(rowCount, columns);
    const RavOzeCtx ctx{"co-bench", "Bench Traders", "20250401", "20251214", "20251213"};
    ComposedAnswer answer;
    answer.hero = SqlFmt::money(1234567.5);
    answer.heroUnit = "to collect";
    answer.headline = "Receivables stand at the figure above across the parties listed.";
    answer.notes = {"Days late count from each bill's due date."};
    AskZuvoResult result;
    result.ui.valueColumns = {"Outstanding"};
    std::printf("answer: %d rows x %d columns\n", rowCount, int(columnsOf(rows).size()));

    // Warm the amount font and both writers once, outside the timings.
    const QString amountFont = zuvo::waitFor(RavOzePdf::_loadAmountFont());
    std::printf("amount font: %s\n", amountFont.isEmpty() ? "the default face" : qPrintable(amountFont));
    baselinePdf(ageingRows(20, columns));
    baselineXlsx(ageingRows(20, columns));

    QElapsedTimer t;
    t.start();
    const QByteArray xlsx = RavOzeXlsx::build(answer, ctx, "20250401", result, rows, "Bills due", "20251214");
    const double xlsxMs = msSince(t);
    t.restart();
    const QByteArray xlsxBase = baselineXlsx(rows);
    const double xlsxBaseMs = msSince(t);

    t.restart();
    const RavOzePdfDoc pdf = zuvo::waitFor(RavOzePdf::buildFor(answer, ctx, AskZuvoDecoded(), "20250401",
                                                               result, rows, "Bills due", "20251214"));
    const double pdfMs = msSince(t);
    t.restart();
    const QByteArray pdfBase = baselinePdf(rows);
    const double pdfBaseMs = msSince(t);

    save(out, "answer.xlsx", xlsx);
    save(out, "answer.pdf", pdf.bytes);
    std::printf("answer.xlsx: %.1f ms (%lld bytes); XlsxWorkbook alone: %.1f ms (%lld bytes)\n", xlsxMs,
                qlonglong(xlsx.size()), xlsxBaseMs, qlonglong(xlsxBase.size()));
    std::printf("answer.pdf: %.1f ms (%lld bytes); QPainter at fixed positions: %.1f ms (%lld bytes)\n",
                pdfMs, qlonglong(pdf.bytes.size()), pdfBaseMs, qlonglong(pdfBase.size()));
    std::printf("xlsx ratio %.2f (goal <= 1.5)\n", xlsxMs / std::max(0.001, xlsxBaseMs));
    std::printf("pdf ratio %.2f (goal <= 4)\n", pdfMs / std::max(0.001, pdfBaseMs));
    std::printf("written to %s\n", qPrintable(QDir(out).absolutePath()));
    return 0;
}
