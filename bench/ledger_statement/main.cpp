// The ledger statement at size: one ledger's N vouchers (default 20,000), each figure printed with
// its reference from the same run.
// - "view ratio": from the reply to the first frame of the statement's month list, against the same
//   for 20 rows (goal at most 2: the months and running balances stay linear and the list builds
//   only what it shows);
// - "xml ratio": the XML export against the same elements written by pugixml's indenting writer
//   (goal at most 2);
// - "xlsx ratio": the workbook export against XlsxWorkbook writing the same cells alone (goal at
//   most 1.5).
//
//   bench_ledger_statement [--vouchers 20000] [--runs 5]

#include "screens/analysis/ledger_detail_screen_state.h"
#include "screens/analysis/ledger_exports.h"
#include "services/exporters/xlsx_workbook.h"
#include "utils/period_label.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

using namespace zuvo;

namespace {

// Builds n made-up vouchers for the year from April 2024. The same n gives the same rows, so runs
// can be compared.
Json rowsOf(int n)
{
    Json rows = Json::array();
    const char *types[] = {"Sales", "Receipt", "Journal", "Payment"};
    for (int i = 0; i < n; ++i) {
        // Spreads the rows evenly over twelve months in rising order: with n = 20, rows 0 and 1
        // fall in month 0 and row 19 in month 11 (228 / 20).
        const int month = i * 12 / std::max(n, 1);
        // The day offset stays within 0 to 26, so no row spills into the next month. Inside a
        // month the dates start over every 27 rows, so the rows are sorted by month but not by
        // day.
        const QDate date = QDate(2024, 4, 1).addMonths(month).addDays(i % 27);
        // Every third row is a credit: row 3 credits 753.50, row 4 debits 1004.25. The other side
        // is 0, never both filled.
        const bool debit = i % 3 != 0;
        // Every fifth row has empty particulars, and each narration holds an ampersand and angle
        // brackets, so the XML writers have escaping to do on every voucher.
        rows.push_back({{"date", date.toString("yyyyMMdd").toStdString()},
                        {"voucher_type", types[i % 4]},
                        {"voucher_number", "V/" + std::to_string(i)},
                        {"particulars", i % 5 ? "Sales Account" : ""},
                        {"particulars_count", 1 + i % 3},
                        {"narration", "Being goods sold & delivered <" + std::to_string(i) + ">"},
                        {"debit", debit ? 1000.25 + i : 0.0},
                        {"credit", debit ? 0.0 : 750.5 + i},
                        {"voucher_guid", "guid-" + std::to_string(i)}});
    }
    return rows;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper of the
// two middle values (the third of four). The vector must not be empty; main() keeps runs at 1 or
// more for that.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds from the reply to the first frame that shows the month list.
double viewMs(QQmlEngine &engine, QQuickWindow &window, const Json &rows)
{
    LedgerDetailScreenState::Ports ports;
    // Both ports answer without waiting on anything, so the time measured is the screen's own work
    // and not a database's or network's. The opening balance is the same 1000 that main() gives
    // its statement.
    ports.opening = [](QString, QString, QString) -> QCoro::Task<double> { co_return 1000.0; };
    // The reply as it arrives, parsed already: the timing starts when it is handed over.
    auto reply = std::make_shared<Json>(rows);
    // Moves the rows out, so the port has one full reply to give. Each viewMs() call makes its own
    // copy of the rows before the timer starts, which keeps the copying out of the figure.
    ports.vouchers = [reply](QString, QString, QString, QString) -> QCoro::Task<Json> {
        Json handed = std::move(*reply);
        co_return handed;
    };
    ports.uncaught = [](std::exception_ptr) {};
    // The ports must be in place before create(), as the screen may ask for its data as soon as it
    // exists. They are taken away again once the time is read.
    LedgerDetailScreenState::setPortsForTest(ports);
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
        "LedgerDetailScreen { companyGuid: 'g'; companyName: 'Bench Traders'; ledgerName: 'Cash'; "
        "from: '20240401'; to: '20250331' }",
        QUrl(QStringLiteral("qrc:/bench/Statement.qml")));
    // Starts after the QML text has been handed to the component, so the figure covers creating
    // the page, handling the reply, layout and the first frame.
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QObject> object(component.create());
    auto *page = qobject_cast<QQuickItem *>(object.get());
    // A page that fails to load ends the whole bench, so an error can't pass for a very fast view.
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    // The visual parent puts the page in the window's scene but doesn't own it. The unique_ptr
    // does, and destroys the page on return, after the time has been taken.
    page->setParentItem(window.contentItem());
    page->setSize(window.size());
    bool framed = false;
    const auto connection = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { framed = true; });
    // The event loop has to turn here, since the window's updates are delivered through it; each
    // round is limited to 5 ms before the flag is looked at again.
    while (!framed)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // The lambda holds a reference to the local flag, and the window outlives this call, so the
    // connection must go before the function returns.
    QObject::disconnect(connection);
    LedgerDetailScreenState::setPortsForTest(std::nullopt);
    return ms;
}

// The reference for the XML ratio: builds the whole tree in memory, then writes it out. Its
// elements have to stay in step with those of the export, or the ratio compares unequal work.
// doc.statement must not be null.
std::string pugiXml(const LedgerExportDoc &doc)
{
    const LedgerStatement &s = *doc.statement;
    pugi::xml_document xml;
    auto decl = xml.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    auto root = xml.append_child("LEDGER");
    // The value is stored raw; pugixml escapes it when the tree is saved.
    const auto text = [](pugi::xml_node parent, const char *name, const std::string &value) {
        parent.append_child(name).text().set(value.c_str());
    };
    // Two fixed decimals, so 750.5 is written as 750.50.
    const auto num = [](double v) { return QString::number(v, 'f', 2).toStdString(); };
    text(root, "COMPANY", doc.companyName.toStdString());
    text(root, "LEDGERNAME", doc.ledgerName.toStdString());
    text(root, "FROMDATE", doc.fromDate.toStdString());
    text(root, "TODATE", doc.toDate.toStdString());
    text(root, "OPENINGBALANCE", num(s.opening()));
    text(root, "CLOSINGBALANCE", num(s.closing()));
    text(root, "TOTALDEBIT", num(s.total("debit")));
    text(root, "TOTALCREDIT", num(s.total("credit")));
    text(root, "TXNCOUNT", std::to_string(s.rows().size()));
    auto txns = root.append_child("TRANSACTIONS");
    for (const Json &row : s.rows()) {
        auto v = txns.append_child("VOUCHER");
        text(v, "DATE", LedgerStatement::text(row, "date").toStdString());
        text(v, "VOUCHERTYPE", LedgerStatement::text(row, "voucher_type").toStdString());
        text(v, "VOUCHERNUMBER", LedgerStatement::text(row, "voucher_number").toStdString());
        text(v, "PARTICULARS", LedgerStatement::text(row, "particulars").trimmed().toStdString());
        text(v, "NARRATION", LedgerStatement::text(row, "narration").trimmed().toStdString());
        text(v, "DEBIT", num(LedgerStatement::amount(row, "debit")));
        text(v, "CREDIT", num(LedgerStatement::amount(row, "credit")));
        text(v, "BALANCE", num(LedgerStatement::balanceOf(row)));
        text(v, "VOUCHERGUID", LedgerStatement::text(row, "voucher_guid").toStdString());
    }
    std::ostringstream out;
    xml.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
}

// The reference for the workbook ratio: the cells go straight to XlsxWorkbook, so what the export
// costs beyond that shows in the ratio. A cell added to the export belongs here too.
QByteArray plainWorkbook(const LedgerExportDoc &doc)
{
    const LedgerStatement &s = *doc.statement;
    XlsxWorkbook book(QStringLiteral("Ledger"));
    book.text(0, 0, doc.companyName);
    book.text(1, 0, doc.ledgerName);
    book.text(2, 0, QStringLiteral("Period"));
    book.number(3, 1, s.opening());
    book.number(4, 1, s.closing());
    // The voucher rows begin at row 7, below the heading cells in rows 0 to 4.
    int r = 7;
    for (const Json &row : s.rows()) {
        book.text(r, 0, LedgerStatement::text(row, "date"));
        book.text(r, 1, LedgerStatement::text(row, "particulars"));
        book.text(r, 2, LedgerStatement::text(row, "voucher_type"));
        book.text(r, 3, LedgerStatement::text(row, "voucher_number"));
        book.number(r, 4, LedgerStatement::amount(row, "debit"));
        book.number(r, 5, LedgerStatement::amount(row, "credit"));
        book.number(r, 6, LedgerStatement::balanceOf(row));
        ++r;
    }
    return book.encode();
}

// Times each round by itself and gives the median, so a single slow round, such as a cold first
// one, doesn't set the figure when there are three or more.
template <typename F> double timedMs(int runs, F work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

void ratio(const char *name, double ours, double reference, double goal)
{
    // The floor keeps a reference of 0 ms from dividing by zero. 30 ms against 20 ms prints 1.50,
    // and a ratio equal to the goal still counts as ok.
    const double r = ours / std::max(reference, 1e-6);
    std::printf("%-11s %8.2f  (%.1f ms against %.1f ms; goal <= %.1f) %s\n", name, r, ours, reference, goal,
                r <= goal ? "ok" : "OVER");
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the application object is built, so this has to come first. A
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "The ledger statement's view, XML and workbook at size, each against its reference.");
    parser.addHelpOption();
    parser.addOption({"vouchers", "Rows of the one ledger (default 20000).", "n", "20000"});
    parser.addOption({"runs", "Runs of each measure; the median is printed (default 5).", "n", "5"});
    parser.process(app);
    // Text that is no number converts to 0 and is raised to 1, as are negative values.
    const int n = std::max(1, parser.value("vouchers").toInt());
    const int runs = std::max(1, parser.value("runs").toInt());

    const Json rows = rowsOf(n), few = rowsOf(20);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(ZUVO_QML_IMPORT_DIR));
    QQuickWindow window;
    window.resize(1280, 800);
    window.show();
    viewMs(engine, window, few); // warms the module and the scene graph
    std::vector<double> big, small;
    // Small and big take turns, so a slow spell of the machine falls on both sides of the ratio.
    for (int i = 0; i < runs; ++i) {
        small.push_back(viewMs(engine, window, few));
        big.push_back(viewMs(engine, window, rows));
    }
    std::printf("ledger_statement: %d vouchers, median of %d runs\n", n, runs);

    ratio("view ratio", median(big), median(small), 2.0);

    // The document keeps only a pointer to this statement, which therefore has to outlive every
    // export below.
    const LedgerStatement statement(1000.0, rows);
    const LedgerExportDoc doc{QStringLiteral("Bench Traders & Co"), QStringLiteral("Cash"),
                              QStringLiteral("20240401"), QStringLiteral("20250331"), &statement};
    // Adding up the output sizes puts every result to use. The exit code is 1 only when all
    // outputs were empty; a ratio over its goal is printed but doesn't change it.
    size_t sink = 0;
    const double xml = timedMs(runs, [&] { sink += size_t(ledger_exports::_buildXml(doc).toUtf8().size()); });
    const double pugi = timedMs(runs, [&] { sink += pugiXml(doc).size(); });
    ratio("xml ratio", xml, pugi, 2.0);
    const double xlsx = timedMs(runs, [&] { sink += size_t(ledger_exports::_buildExcelBytes(doc).size()); });
    const double plain = timedMs(runs, [&] { sink += size_t(plainWorkbook(doc).size()); });
    ratio("xlsx ratio", xlsx, plain, 1.5);
    return sink == 0 ? 1 : 0;
}
