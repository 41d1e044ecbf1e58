// The drill-down dialog offscreen: its two forms and sizes, the loading and error states, retry,
// the pickers and their rules, rows without a voucher, and the view rules (FY label, months,
// breadcrumb, caveat time).

#include "drilldown_test_support.h"
#include "support/fast_animations.h"
#include "support/posted_events.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"
#include "widgets/snack_bar_queue.h"
#include "widgets/universal_drilldown/universal_drilldown.h"
#include "widgets/universal_drilldown/universal_drilldown_views.h"

#include <QQuickWindow>
#include <QTest>
#include <ctime>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// A ledger load makes three calls in a fixed order: master, opening balance, vouchers. The tests
// queue these three replies in that same order, and swapping two of them would hand a call a body
// it cannot read.
const QByteArray kMaster =
    R"({"ok":true,"data":{"ledger":{"name":"Acme Traders"},"groupPath":["Sundry Debtors"]}})";
const QByteArray kOpening = R"({"ok":true,"data":{"opening":1000}})";
// The only voucher carries an empty GUID, so the statement gets a real row that has nothing to
// open. The retry test relies on that.
const QByteArray kVouchers = R"({"ok":true,"data":{"vouchers":[
    {"voucher_guid":"","date":"20240405","voucher_type":"Sales","voucher_number":"S/1","amount":500,"debit":0,"credit":500}]}})";

// Fixture that runs the whole dialog in a QML window against a scripted server. A test queues
// replies, calls openLedger(), which fills `dialog` from a signal, and then waits with settledOn()
// before it reads the state or the items on screen.
class DrilldownDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Done before the QML is loaded and before any drill-down opens, so the first request
        // already meets the scripted server.
        scriptBackend(server);
        // The page's own snack bar host is named "host", while snack() looks for
        // "drilldownSnackHost". A message that landed on the page instead of the dialog would
        // therefore not satisfy these tests.
        root = harness.load(
            "import QtQuick\nimport Zuvo\nItem { anchors.fill: parent\n"
            "UniversalDrilldownLayer { anchors.fill: parent }\nSnackBarHost { objectName: \"host\" } }");
        ASSERT_NE(root, nullptr);
    }
    void TearDown() override { SessionPort::reset(); }

    void resize(int w, int h)
    {
        root->window()->resize(w, h);
        root->setSize(QSizeF(w, h));
        harness.settle(50);
    }
    // Opens a ledger drill-down and waits for the dialog's state.
    UniversalDrilldownDialogState *openLedger()
    {
        // Connected before the drill-down is shown, because the state is handed over by signal
        // during that call and is returned straight after it. The harness window is the context
        // object, so the connection ends with the window although the singleton lives on.
        QObject::connect(UniversalDrilldown::instance(), &UniversalDrilldown::dialogRequested,
                         harness.window(), [this](UniversalDrilldownDialogState *d) { dialog = d; });
        // The GUID is left out, so the ledger is asked for by name alone. "Question Bank" is the
        // origin text that the card shows as a label.
        showUniversalLedgerDrilldown({kDdCompany, QStringLiteral("Dd Traders"), std::nullopt,
                                      QStringLiteral("Acme Traders"), ddPeriod(),
                                      QStringLiteral("Question Bank")});
        return dialog.data();
    }
    // True only if the dialog still exists and has the wanted status after the extra settling
    // time, so a timeout and a destroyed dialog both give false. A status that already matches
    // ends the wait at once, so after a reload it waits for the new result only if the reload has
    // already changed the status.
    bool settledOn(const QString &status)
    {
        waitUntil([&] { return !dialog || dialog->status() == status; }, std::chrono::seconds(30));
        harness.settle(100);
        return dialog && dialog->status() == status;
    }
    // Reads the text the dialog's snack bar is showing now. The host is dereferenced without a
    // check, so call this only while the dialog is on screen.
    QString snack() const
    {
        return harness.find(QStringLiteral("drilldownSnackHost"))
            ->property("queue")
            .value<SnackBarQueue *>()
            ->text();
    }

    // Members are destroyed from the bottom up: the harness with its window goes before the server
    // and the books source that the dialog reads from. Keep the sources declared above the
    // harness.
    AwayBooksSource away;
    ScriptedHttpServer server;
    FastAnimations fast;
    QmlHarness harness{QmlHarness::Engine::Program};
    QQuickItem *root = nullptr;
    // A QPointer turns null when the dialog's state is deleted, which lets settledOn() stop
    // waiting for a dialog that has gone.
    QPointer<UniversalDrilldownDialogState> dialog;
};

// Resizes one open dialog across the breakpoint: 719 wide gives the sheet, 720 the card. The
// drill-down is opened once, so the forms must swap around the same state.
TEST_F(DrilldownDialog, SheetBelow720AndTheCardAbove)
{
    // Queued before opening, since showing the dialog starts the load.
    server.script({{200, kMaster}, {200, kOpening}, {200, kVouchers}});
    resize(719, 800);
    openLedger();
    ASSERT_TRUE(dialog);
    harness.settle(100);
    // The origin label shows on the card even while loading; never on the sheet.
    QQuickItem *sheet = harness.item(QStringLiteral("drilldownSheet"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->width(), 719);
    // 94% of the window's height, here 752. The comparison allows a small difference because the
    // factor is not exact in binary.
    EXPECT_NEAR(sheet->height(), 0.94 * 800, 0.01);
    EXPECT_FALSE(harness.item(QStringLiteral("drilldownOriginLabel"))->isVisible());

    resize(720, 800);
    ASSERT_NE(harness.item(QStringLiteral("drilldownCard")), nullptr);
    EXPECT_TRUE(harness.item(QStringLiteral("drilldownOriginLabel"))->isVisible());
    EXPECT_EQ(harness.item(QStringLiteral("drilldownOriginLabel"))->property("text").toString(),
              QStringLiteral("Question Bank"));
    // The expected sizes follow the window less 64 in width and 48 in height, within limits. 1000
    // x 800 gives 936 x 752; 1500 x 1000 would give 1436 x 952 and is capped at 1300 x 860; a
    // height of 400 would give 352 and is raised to 420, taller than the window itself.
    const struct
    {
        int w, h, cardW, cardH;
    } sizes[] = {{1000, 800, 936, 752}, {1500, 1000, 1300, 860}, {720, 400, 656, 420}};
    for (const auto &s : sizes) {
        resize(s.w, s.h);
        // Looked up again after each resize, so the check does not depend on the same item
        // surviving a change of size.
        QQuickItem *card = harness.item(QStringLiteral("drilldownCard"));
        EXPECT_EQ(card->width(), s.cardW) << s.w;
        EXPECT_EQ(card->height(), s.cardH) << s.h;
    }
    ASSERT_TRUE(settledOn(QStringLiteral("ledger")));
    EXPECT_TRUE(harness.visibleTexts().contains(QStringLiteral("Acme Traders")));
    // The first ledger is the only entry in the history, so there is nowhere to go in either
    // direction.
    EXPECT_FALSE(dialog->canGoBack());
    EXPECT_FALSE(dialog->canGoForward());
}

TEST_F(DrilldownDialog, FailedLoadShowsTheFriendlySentenceAndRetryLoadsAgain)
{
    resize(1000, 800);
    // The body carries an internal message on purpose: "db down" must not turn up anywhere among
    // the visible texts.
    server.reply({500, R"({"ok":false,"error":{"code":"internal","message":"db down"}})"});
    openLedger();
    ASSERT_TRUE(settledOn(QStringLiteral("error")));
    EXPECT_TRUE(dialog->errorMessage().startsWith(QStringLiteral("Couldn’t open this breakdown. ")))
        << dialog->errorMessage().toStdString();
    const QStringList texts = harness.visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Could not open drilldown")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Retry")));
    EXPECT_FALSE(texts.join(QLatin1Char(' ')).contains(QStringLiteral("db down")));
    // Remembered rather than fixed, so the later counts measure just what the retry sends, however
    // many requests the failed load took.
    const qsizetype calls = server.requests().size();

    server.script({{200, kMaster}, {200, kOpening}, {200, kVouchers}});
    // Emits the button's signal directly, with no pointer event, so the result does not depend on
    // where the button lies.
    QMetaObject::invokeMethod(harness.find(QStringLiteral("drilldownErrorRetry")), "clicked");
    ASSERT_TRUE(settledOn(QStringLiteral("ledger")));
    EXPECT_EQ(server.requests().size(), calls + 3) << "one more load of the same ledger";
    // The failed load counts as well: one for opening, one for the retry.
    EXPECT_EQ(dialog->loadsStarted(), 2);

    // The one row has no GUID: it says so and opens nothing.
    dialog->openVoucher(QString());
    EXPECT_EQ(snack(), QStringLiteral("This row has no voucher reference to open."));
    // The count is unchanged from the check above, so the refusal happened without asking the
    // backend.
    EXPECT_EQ(server.requests().size(), calls + 3);
}

// Three ways through the pickers on one open ledger: a cancelled period, an entity list that fails
// to load, and an applied period. Only the last may start a load, and loadsStarted() at the end
// proves it for all three.
TEST_F(DrilldownDialog, PickersCancelledOrClosedStartNothing)
{
    resize(1000, 800);
    server.script({{200, kMaster}, {200, kOpening}, {200, kVouchers}});
    openLedger();
    ASSERT_TRUE(settledOn(QStringLiteral("ledger")));

    dialog->changePeriod();
    harness.settle(100);
    QObject *cancel = harness.find(QStringLiteral("periodCancel"));
    ASSERT_NE(cancel, nullptr);
    QMetaObject::invokeMethod(cancel, "clicked");
    // Time for a load wrongly started by Cancel to show up before the count is read.
    harness.settle(300);
    EXPECT_EQ(dialog->loadsStarted(), 1);

    // The ledgers table is missing: the first options fail, the user hears so, no picker opens.
    booksSql({"DROP TABLE ledgers"});
    dialog->changeEntity();
    (void)waitUntil([&] { return !snack().isEmpty(); }, std::chrono::seconds(60));
    harness.settle();
    // Only the opening sentence is compared, which leaves the wording of the detail after it free.
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Couldn’t load the list."))) << snack().toStdString();
    EXPECT_EQ(harness.find(QStringLiteral("drilldownEntityPicker")), nullptr);

    // A period applied through the picker reloads, keeping the ledger.
    server.script({{200, kMaster}, {200, kOpening}, {200, kVouchers}});
    dialog->changePeriod();
    harness.settle(100);
    QObject *from = harness.find(QStringLiteral("periodFrom"));
    ASSERT_NE(from, nullptr);
    // Setting `text` from code does not emit textEdited in Qt Quick, which reserves that signal
    // for edits by the user. The test emits it itself so that the picker takes the new value.
    from->setProperty("text", QStringLiteral("01-04-2024"));
    QMetaObject::invokeMethod(from, "textEdited");
    QMetaObject::invokeMethod(harness.find(QStringLiteral("periodApply")), "clicked");
    ASSERT_TRUE(settledOn(QStringLiteral("ledger")));
    // Two, not three: the cancelled picker and the failed list added nothing. The dates applied
    // are the ones already in force, so Apply reloads even when the period stays the same.
    EXPECT_EQ(dialog->loadsStarted(), 2);
    EXPECT_EQ(dialog->current().entityName(), QStringLiteral("Acme Traders"));
    // Only the From field was edited; the end of the label comes from the To date the picker was
    // opened with.
    EXPECT_EQ(dialog->current().period()->label, QStringLiteral("01-Apr-2024 — 31-Mar-2025"));
}

// Closes a dialog while its options are still loading and checks that the late result opens no
// picker. The state is used directly, without a window.
TEST(DrilldownDialogState, ClosedWhileOptionsLoadOpensNoPicker)
{
    const AwayBooksSource away;
    booksSql({"INSERT INTO stock_items (id, company_guid, stock_item_guid, name) VALUES (1, 'dd-co', 's', "
              "'Cable')"});
    UniversalDrilldownDialogState state(UniversalDrilldownEntry::stock(stockRequest(QStringLiteral("Cable"))),
                                        nullptr);
    int closedPickers = 0;
    QObject::connect(&state, &UniversalDrilldownDialogState::entityPickerRequested, [&] { ++closedPickers; });
    // The order matters: the options must be under way when close() comes, or there would be no
    // late result to ignore.
    state.changeEntity();
    state.close();

    // The open dialog's options load behind the closed one's on the books copy's one worker, so
    // its picker marks the moment the closed dialog's options have landed too.
    UniversalDrilldownDialogState open(UniversalDrilldownEntry::stock(stockRequest(QStringLiteral("Cable"))),
                                       nullptr);
    int pickers = 0;
    QObject::connect(&open, &UniversalDrilldownDialogState::entityPickerRequested, [&] { ++pickers; });
    open.changeEntity();
    QTRY_COMPARE_WITH_TIMEOUT(pickers, 1, 30000);
    // Delivers whatever is still posted to the closed state, so the zero below is not just a
    // result that has yet to arrive.
    zuvo::test::runPostedEvents();
    EXPECT_EQ(closedPickers, 0);
}

// Follows one choice from the search to the new load: the entity changes, while the period and the
// origin text carry over.
TEST(DrilldownDialogState, EntityPickerSearchesAndAChoiceKeepsThePeriod)
{
    const AwayBooksSource away;
    booksSql({"INSERT INTO stock_items (id, company_guid, stock_item_guid, name, parent) VALUES (1, 'dd-co', "
              "'s1', "
              "'Cable', 'Wires'), (2, 'dd-co', 's2', 'Abacus', ''), (3, 'dd-co', 's3', 'Drum', '')"});
    // June alone, unlike the default period of a full year, so a period that was reset instead of
    // kept would be noticed.
    const auto period = ddPeriod(QStringLiteral("20240601"), QStringLiteral("20240630"));
    UniversalDrilldownDialogState state(
        UniversalDrilldownEntry::stock(stockRequest(QStringLiteral("Cable"), QStringLiteral("s1"), period)),
        nullptr);
    QPointer<DrilldownEntityPickerState> picker;
    QObject::connect(&state, &UniversalDrilldownDialogState::entityPickerRequested,
                     [&](DrilldownEntityPickerState *p) { picker = p; });
    state.changeEntity();
    QTRY_VERIFY_WITH_TIMEOUT(picker, 30000);
    EXPECT_EQ(picker->title(), QStringLiteral("Open stock item"));
    EXPECT_EQ(picker->optionList().size(), 3);
    picker->setSearch(QStringLiteral("a"));
    picker->setSearch(QStringLiteral("ab")); // a burst restarts the delay: one load
    // "ab" stands at the start of Abacus and inside Cable, but not in Drum. The list is sorted by
    // name, so index 0 is Abacus although Cable was inserted first.
    QTRY_COMPARE_WITH_TIMEOUT(picker->optionList().size(), 2, 30000);
    EXPECT_EQ(picker->optionList().first().name, QStringLiteral("Abacus"));
    // Taken just before the choice, so the next check counts only the load that the choice starts.
    // That load is counted before choose() returns.
    const int loads = state.loadsStarted();
    picker->choose(0);
    EXPECT_EQ(state.loadsStarted(), loads + 1);
    EXPECT_EQ(state.current().entityName(), QStringLiteral("Abacus"));
    EXPECT_EQ(state.current().entityGuid(), QStringLiteral("s2"));
    // Compares the pointers: the very same period object is passed on, not an equal copy.
    EXPECT_EQ(state.current().period().get(), period.get());
    EXPECT_EQ(state.current().originText(), QStringLiteral("Question Bank"));
    // The choice's load reads the books copy: it ends here, not in the next test's copy.
    QTRY_VERIFY_WITH_TIMEOUT(state.status() != QStringLiteral("loading"), 30000);
}

TEST(DrilldownPeriodPicker, ReadsThreeFormsAndRefusesTheRest)
{
    // The accepted rows write the same two dates in different forms, one with blanks around it,
    // and must all read as 20240401. Slashes, a two-digit year and an empty field are refused with
    // the format hint. Two readable dates in the wrong order get a message of their own.
    const struct
    {
        const char *from, *to, *error;
    } cases[] = {
        {"2024-04-01", "20250331", ""},
        {"01-04-2024", "20250331", ""},
        {" 20240401 ", "31-03-2025", ""},
        {"2024/04/01", "20250331", "Use yyyyMMdd, yyyy-MM-dd or dd-MM-yyyy."},
        {"240401", "20250331", "Use yyyyMMdd, yyyy-MM-dd or dd-MM-yyyy."},
        {"", "20250331", "Use yyyyMMdd, yyyy-MM-dd or dd-MM-yyyy."},
        {"20250331", "20240401", "From date cannot be after To date."},
    };
    for (const auto &c : cases) {
        // A new picker for each row, so an error from the row before cannot carry over.
        DrilldownPeriodPickerState picker;
        picker.setFromText(QString::fromUtf8(c.from));
        picker.setToText(QString::fromUtf8(c.to));
        const bool ok = picker.submit();
        EXPECT_EQ(picker.error(), QString::fromUtf8(c.error)) << c.from;
        EXPECT_EQ(ok, QByteArray(c.error).isEmpty()) << c.from;
        if (ok) {
            EXPECT_EQ(picker.result()->fromDate, QStringLiteral("20240401")) << c.from;
            EXPECT_EQ(picker.result()->label, QStringLiteral("01-Apr-2024 — 31-Mar-2025"));
        }
    }
    // A period of one day is valid: only a From date later than the To date is refused.
    DrilldownPeriodPickerState same;
    same.setFromText(QStringLiteral("20240401"));
    same.setToText(QStringLiteral("20240401"));
    EXPECT_TRUE(same.submit());
    // Parts out of range roll over instead of failing: 31 April becomes 1 May, day 0 the last day
    // of the month before, and month 13 January of the next year.
    EXPECT_EQ(drilldown::parseTallyDate(QStringLiteral("20240431")), QDate(2024, 5, 1));
    EXPECT_EQ(drilldown::parseTallyDate(QStringLiteral("20240400")), QDate(2024, 3, 31));
    EXPECT_EQ(drilldown::parseTallyDate(QStringLiteral("20241301")), QDate(2025, 1, 1));
}

TEST(DrilldownViewRules, FinancialYearMonthsBreadcrumbAndCaveat)
{
    // The year is named after the April it starts in, so 15 January 2024 belongs to 23-24. An end
    // before 31 March, or a start after 1 April, adds "(YTD)". A span of two full years takes the
    // name of the first, and an unreadable start falls back to the period's own label.
    const struct
    {
        const char *from, *to, *label;
    } fy[] = {{"20240401", "20250331", "FY 24-25"},
              {"20240401", "20241231", "FY 24-25 (YTD)"},
              {"20240115", "20240331", "FY 23-24 (YTD)"},
              {"20230401", "20250331", "FY 23-24"},
              {"x", "20250331", "own label"}};
    for (const auto &c : fy)
        EXPECT_EQ(drilldown::fyLabel(
                      {QString::fromUtf8(c.from), QString::fromUtf8(c.to), QStringLiteral("own label")}),
                  QString::fromUtf8(c.label));

    UniversalStockItemMovement m;
    auto line = [](const char *date, double in, double out, double qty, double value) {
        UniversalStockMovementRow r;
        r.date = QString::fromUtf8(date);
        r.inwardQty = in;
        r.outwardQty = out;
        r.runningQty = qty;
        r.runningValue = value;
        return r;
    };
    UniversalStockMovementRow opening;
    opening.kind = UniversalBalanceRowKind::opening;
    opening.date = QStringLiteral("20240401");
    // The June line stands before the May lines to show that the cells are ordered by month, not
    // by the rows' order. The last line's date is too short to hold a month and makes no cell.
    m.rows = {opening,
              line("20240405", 10, 0, 10, 1000),
              line("20240610", 0, 2, 8, 800),
              line("20240512", 5, 0, 15, 1500),
              line("20240520", 0, 1, 14, 1400),
              line("2024", 1, 0, 1, 1)};
    // Rate first, then value: 99 times the May quantity of 14 is 1386, against a running value of
    // 1400.
    m.monthEndClosing.insert(QStringLiteral("202405"), {99, 1386});
    const QList<drilldown::StockMonthCell> cells = drilldown::aggregateStockMonths(m);
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0].monthKey, QStringLiteral("202406"));
    EXPECT_EQ(cells[1].monthKey, QStringLiteral("202405"));
    EXPECT_EQ(cells[2].monthKey, QStringLiteral("202404"));
    EXPECT_EQ(cells[1].inwardQty, 5);
    EXPECT_EQ(cells[1].outwardQty, 1);
    // The running quantity of the last May row: 15 after the inward 5, then 14 after the outward
    // 1.
    EXPECT_EQ(cells[1].closingQty, 14);
    EXPECT_EQ(cells[1].closingValue, 1386) << "Tally's month-end closing wins";
    EXPECT_EQ(cells[1].closingRate, 99);
    // April has no month-end figure, so its rate is worked out from the running balance: 1000 over
    // 10.
    EXPECT_EQ(cells[2].closingRate, 100);

    // Each part is trimmed and empty ones are dropped before joining, so no separator is left
    // without a name beside it.
    EXPECT_EQ(
        drilldown::breadcrumb({QStringLiteral(" Current Assets "), QString(), QStringLiteral("Debtors")}),
        QStringLiteral("Current Assets › Debtors"));
    EXPECT_EQ(drilldown::breadcrumb({QStringLiteral("  ")}), QStringLiteral("—"));

    // The caveat's time is India's whatever the machine's zone.
    const QByteArray zone = qgetenv("TZ");
    // With the process in UTC, 04:30 UTC is also the local time. The expected 10:00 can then come
    // only from the shift of five and a half hours to India's time.
    qputenv("TZ", "UTC");
    tzset();
    const QDateTime asOn(QDate(2024, 4, 5), QTime(4, 30), Qt::UTC);
    EXPECT_TRUE(drilldown::caveatLine(asOn.toLocalTime())
                    .startsWith(QStringLiteral("Generated from Tally data as on 05-Apr-2024 10:00 IST.")))
        << drilldown::caveatLine(asOn.toLocalTime()).toStdString();
    // The zone belongs to the whole process, so it is put back for later tests. The check above is
    // an EXPECT, which lets a failing run reach this line too.
    qputenv("TZ", zone);
    tzset();
}

TEST(DrilldownViewRules, StatementMetaWithoutGstinAndPan)
{
    UniversalLedgerStatement s;
    s.period = ddPeriod();
    // Only the opening and closing rows, neither of which counts as a voucher, hence "0 vouchers"
    // below.
    s.rows = {{std::nullopt,
               "20240401",
               {},
               "Opening",
               "Opening Balance",
               0,
               0,
               0,
               UniversalBalanceRowKind::opening},
              {std::nullopt,
               "20250331",
               {},
               "Closing",
               "Closing Balance · 0 vouchers in period",
               0,
               0,
               0,
               UniversalBalanceRowKind::closing}};
    const QVariantMap view = drilldown::ledgerView(s);
    // With no GSTIN and no PAN the list simply has fewer entries, with no blank ones in their
    // place.
    EXPECT_EQ(view.value(QStringLiteral("meta")).toStringList(),
              (QStringList{QStringLiteral("01-Apr-2024 to 31-Mar-2025"), QStringLiteral("FY 24-25"),
                           QStringLiteral("0 vouchers")}));
}

} // namespace
