// The desktop ledger view of a long statement, built offscreen and timed to its first frame,
// against the same view of a 20-row statement in the same run. Rows and their measured cells
// are built only as they come into view, so the two should cost about the same: goal ratio <= 2.

#include "widgets/universal_drilldown/universal_drilldown_dialog_state.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zuvo;

namespace {

// Builds made-up ledger statements, times how long a newly made view takes to show each, and
// compares the medians. One engine and one compiled component serve all the timings, so a single
// untimed run pays the one-off costs before the measured ones begin. Each timing makes its own
// window, dialog state and view, so none starts from a view that was already built. Short and long
// statements take turns in the same loop, so a slow spell of the machine falls on both medians
// alike.
UniversalLedgerStatement statement(int rows)
{
    UniversalLedgerStatement s;
    s.companyGuid = QStringLiteral("bench-co");
    s.companyLabel = QStringLiteral("Bench Traders");
    s.ledgerName = QStringLiteral("Sharma Electricals");
    s.groupPath = {QStringLiteral("Current Assets"), QStringLiteral("Sundry Debtors")};
    s.period = std::make_shared<const UniversalDrilldownPeriod>(
        UniversalDrilldownPeriod{"20240401", "20250331", QStringLiteral("01-Apr-2024 to 31-Mar-2025")});
    s.openingBalance = -42500;
    s.dataAsOn = QDateTime::currentDateTime();
    double balance = s.openingBalance;
    // The opening and closing rows have no voucher id and zero amounts, so they stay out of the
    // totals; a statement of 20 vouchers has 22 rows.
    s.rows << UniversalLedgerRow{std::nullopt,
                                 "20240401",
                                 {},
                                 "Opening",
                                 "Opening Balance",
                                 0,
                                 0,
                                 balance,
                                 UniversalBalanceRowKind::opening};
    for (int i = 0; i < rows; ++i) {
        const bool sale = i % 3 != 0;
        const double amount = 1000 + (i * 7919) % 12345678;
        const double debit = sale ? amount : 0, credit = sale ? 0 : amount;
        // Debits pull the balance down: from -42500, row 0 is a receipt of 1000 and gives -41500,
        // then row 1 is a sale of 8919 and gives -50419.
        balance += credit - debit;
        s.totalDebits += debit;
        s.totalCredits += credit;
        // Months stay within 04 to 12 to fit the fixed year, and days within 28 to be valid in any
        // month. With 20 rows, row 10 gives 120 / 20 = 6 and so 20241011; row 15 gives 9, which
        // wraps back to month 04.
        const QString day = QStringLiteral("2024%1%2")
                                .arg(4 + (i * 12 / std::max(rows, 1)) % 9, 2, 10, QLatin1Char('0'))
                                .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        s.rows << UniversalLedgerRow{QStringLiteral("v%1").arg(i),
                                     day,
                                     QStringLiteral("INV/%1").arg(i),
                                     sale ? QStringLiteral("Sales") : QStringLiteral("Receipt"),
                                     QStringLiteral("Line %1 of the statement").arg(i),
                                     debit,
                                     credit,
                                     balance,
                                     UniversalBalanceRowKind::none};
    }
    s.closingBalance = balance;
    s.rows << UniversalLedgerRow{std::nullopt,
                                 "20250331",
                                 {},
                                 "Closing",
                                 "Closing Balance",
                                 0,
                                 0,
                                 balance,
                                 UniversalBalanceRowKind::closing};
    return s;
}

// Milliseconds from making the dialog's state to the first frame of its desktop view.
double timeToFirstFrame(QQmlEngine &engine, QQmlComponent &component, const UniversalLedgerStatement &s)
{
    QQuickWindow window;
    window.resize(1300, 860);
    bool drawn = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&drawn] { drawn = true; });
    // Started after the window exists, so the figure covers the state, the view and the showing,
    // but not the window's own construction.
    QElapsedTimer timer;
    timer.start();
    UniversalDrilldownDialogState state(s);
    // The state goes in as an initial property, so the view's bindings already have it when they
    // are first evaluated.
    QObject *made = component.createWithInitialProperties(
        {{QStringLiteral("dialogState"), QVariant::fromValue(&state)}}, engine.rootContext());
    auto *view = qobject_cast<QQuickItem *>(made);
    if (!view) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return -1;
    }
    view->setParentItem(window.contentItem());
    view->setSize(QSizeF(1300, 860));
    window.show();
    // Drawing needs the event loop, so events are pumped in slices of up to 5 ms until
    // frameSwapped sets the flag.
    while (!drawn)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // The visual parent does not own the view. Deleting it here also ends its use of the state,
    // which is a local and dies on return.
    delete view;
    return ms;
}

// Sorts its own copy and needs at least one value. For an even count it takes the upper middle
// one: of 4 runs, the third smallest.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform plugin when constructed; a
    // platform already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")).toUtf8());
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Times the drill-down's desktop ledger view to its first frame for a statement of N voucher rows and "
        "for one of 20 rows, and prints both and their ratio."));
    parser.addHelpOption();
    QCommandLineOption rowsOption(QStringLiteral("rows"),
                                  QStringLiteral("voucher rows of the long statement"), QStringLiteral("N"),
                                  QStringLiteral("20000"));
    QCommandLineOption runsOption(QStringLiteral("runs"),
                                  QStringLiteral("runs of each, the median is printed"), QStringLiteral("K"),
                                  QStringLiteral("5"));
    parser.addOptions({rowsOption, runsOption});
    parser.process(app);
    // Text that is not a number reads as 0 and is raised to 1, so median has a sample to pick.
    const int rows = std::max(1, parser.value(rowsOption).toInt());
    const int runs = std::max(1, parser.value(runsOption).toInt());

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(ZUVO_QML_IMPORT_DIR));
    QQmlComponent component(&engine);
    component.setData("import Zuvo\nLedgerDesktopView {}", QUrl(QStringLiteral("qrc:/bench/View.qml")));
    if (component.isError()) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    const UniversalLedgerStatement small = statement(20), large = statement(rows);
    timeToFirstFrame(engine, component, small); // types compiled, fonts loaded
    std::vector<double> smallRuns, largeRuns;
    for (int i = 0; i < runs; ++i) {
        smallRuns.push_back(timeToFirstFrame(engine, component, small));
        largeRuns.push_back(timeToFirstFrame(engine, component, large));
    }
    const double a = median(smallRuns), b = median(largeRuns);
    std::printf("rows 20: %.1f ms to first frame\n", a);
    std::printf("rows %d: %.1f ms to first frame\n", rows, b);
    std::printf("ratio %.2f (goal <= 2)\n", b / a);
    // Missing the goal shows only in the printed ratio; the exit code stays 0.
    return 0;
}
