// The sample-company sheet over scripted readiness answers and a fake clock: the preparing band,
// the one preparation request and the second look six seconds later, tiles that are not ready,
// opening and leaving, the compact counts, and the strip's two widths.

#include "services/session/demo_mode.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/snack_recorder.h"
#include "support/wait_until.h"
#include "widgets/demo_company_picker_state.h"

#include <QCoroFuture>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Runs the sample-company sheet on four replaced ports, so each test scripts the readiness answers
// and counts what the sheet asks for. The answers must be in place before a picker is built,
// because it asks for readiness without being told to. Some tests build the state object directly
// and watch its close signal, while others load the QML sheet and read the state from it. Time
// moves through the fake clock, and event passes then let the coroutines continue.
DemoStatus statusOf(int ready, int total)
{
    DemoStatus s;
    const QList<DemoCompany> &all = DemoCompany::all();
    // Rows stop at the shorter of total and the company list, while the two counts are stored as
    // given. So (2, 10) flags companies 0 and 1 ready, and (0, 0) gives no rows at all.
    for (int i = 0; i < total && i < all.size(); ++i)
        s.readiness.append({all[i].companyGuid, i < ready});
    s.readyCount = ready;
    s.totalCount = total;
    return s;
}

class DemoCompanyPicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock = &test::installFakeClock();
        DemoCompanyPickerState::Ports ports;
        ports.status = [this]() -> QCoro::Task<DemoStatus> {
            // The index stops at the last answer, which then repeats: with two answers, calls 0, 1
            // and 2 read entries 0, 1 and 1. With no answers the index is -1 and value() yields a
            // default status instead of failing.
            const DemoStatus s = answers.value(std::min<qsizetype>(statusCalls, answers.size() - 1));
            ++statusCalls;
            co_return s;
        };
        ports.requestSeed = [this]() -> QCoro::Task<bool> {
            ++seedCalls;
            co_return true;
        };
        ports.enter = [this](DemoCompany c) -> QCoro::Task<> {
            // Recorded before the gate and the failure, so an opening that hangs or throws still
            // shows up in the list.
            entered << c.key;
            // Without a gate the opening runs straight on; with one it stays suspended here until
            // the test finishes the promise.
            if (gate) {
                QFuture<void> opened = gate->future();
                co_await opened;
            }
            if (enterFails)
                throw std::runtime_error("SqliteException: disk I/O error");
        };
        ports.exit = [this]() -> QCoro::Task<> {
            ++exits;
            co_return;
        };
        DemoCompanyPickerState::setPortsForTest(ports);
    }
    void TearDown() override
    {
        // The ports capture this fixture, so they must go before it is destroyed. The demo mode is
        // shared state too and would otherwise carry over into the next test.
        DemoCompanyPickerState::setPortsForTest(std::nullopt);
        DemoMode::resetForTest();
    }
    void advance(std::chrono::milliseconds by)
    {
        clock->advance(by);
        // One pass may only resume a coroutine that queues more work, so several passes let such a
        // chain run out.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
    static QString keyAt(int i) { return DemoCompany::all().at(i).key; }

    test::FakeClock *clock = nullptr;
    QList<DemoStatus> answers;
    int statusCalls = 0, seedCalls = 0, exits = 0;
    bool enterFails = false;
    QStringList entered;
    std::unique_ptr<QPromise<void>> gate; // opening ends once it finishes
    test::SnackRecorder snacks;
};

TEST_F(DemoCompanyPicker, TheBandAndThePreparationRequestFollowReadiness)
{
    struct Case
    {
        int ready, total;
        QString band;
        int seeds, statusCallsAfterSixSeconds;
    };
    // With 0 of 10 ready the sheet asks for preparation and looks again; with 3 of 10 it shows the
    // band but does neither, as some companies are already there.
    const std::vector<Case> cases = {
        {0, 10,
         "Preparing sample books on the server (0 of 10 ready). This runs once — the rest appear shortly.", 1,
         2},
        {3, 10,
         "Preparing sample books on the server (3 of 10 ready). This runs once — the rest appear shortly.", 0,
         1},
        {10, 10, "", 0, 1},
        {0, 0, "", 0, 1}, // the server could not be asked: every company counts as ready
    };
    for (const Case &c : cases) {
        // The rows share one fixture, so the counters start again for each new picker.
        statusCalls = seedCalls = 0;
        // The second answer is still unready, so the end of the polling cannot be put down to
        // everything having become ready.
        answers = {statusOf(c.ready, c.total), statusOf(c.ready, c.total)};
        DemoCompanyPickerState picker;
        QCoreApplication::processEvents();
        EXPECT_FALSE(picker.checking());
        EXPECT_EQ(picker.bandText(), c.band) << c.ready << "/" << c.total;
        EXPECT_EQ(statusCalls, 1);
        // 5900 ms and then 200 ms more make 6100 ms, which brackets the six-second mark from both
        // sides.
        advance(std::chrono::milliseconds(5900));
        EXPECT_EQ(statusCalls, 1) << "no second look before six seconds";
        advance(std::chrono::milliseconds(200));
        EXPECT_EQ(seedCalls, c.seeds) << c.ready << "/" << c.total;
        EXPECT_EQ(statusCalls, c.statusCallsAfterSixSeconds) << c.ready << "/" << c.total;
        // A minute would hold ten more looks if the six-second one repeated itself.
        advance(std::chrono::seconds(60));
        EXPECT_EQ(statusCalls, c.statusCallsAfterSixSeconds) << "no further polling";
    }
}

TEST_F(DemoCompanyPicker, TilesNotReadyAreDimmedSayPreparingAndIgnoreTaps)
{
    answers = {statusOf(2, 10)};
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { width: 800; height: 900\n"
                     " DemoCompanyPicker { objectName: \"sheet\" } }"),
              nullptr);
    QMetaObject::invokeMethod(h.find("sheet"), "show");
    ASSERT_TRUE(zuvo::test::waitUntil([&] { return h.find("sheet")->property("opened").toBool(); },
                                      std::chrono::seconds(30)));
    // The QML sheet makes its own state object, so the test takes it from the property; the cast
    // gives null if the type differs.
    auto *picker =
        qobject_cast<DemoCompanyPickerState *>(h.find("sheet")->property("pickerState").value<QObject *>());
    ASSERT_NE(picker, nullptr);
    const QVariantList tiles = picker->tiles();
    ASSERT_EQ(tiles.size(), 10);
    for (int i = 0; i < tiles.size(); ++i) {
        const QVariantMap tile = tiles[i].toMap();
        const bool ready = i < 2;
        EXPECT_EQ(tile["ready"].toBool(), ready) << i;
        // Compared with the opposite of ready, so a ready tile that wrongly says it is preparing
        // fails as well.
        EXPECT_EQ(tile["stats"].toStringList().contains("preparing…"), !ready) << i;
        // A tile whose item is not found skips only the opacity check; the two checks on the state
        // above still cover it.
        if (QQuickItem *item = h.item("demoTile_" + keyAt(i)))
            EXPECT_DOUBLE_EQ(item->opacity(), ready ? 1.0 : 0.45) << i;
    }
    EXPECT_TRUE(h.visibleTexts().contains(picker->bandText()));
    // Only tiles 0 and 1 are ready. Selecting on the state directly shows that the refusal lives
    // there and not just in the tile's tap handling.
    picker->select(keyAt(5));
    QCoreApplication::processEvents();
    EXPECT_TRUE(entered.isEmpty()) << "a company still being prepared does not open";
    EXPECT_TRUE(picker->openingKey().isEmpty());
}

TEST_F(DemoCompanyPicker, OpeningClosesWithTrueAndNothingElseStartsMeanwhile)
{
    answers = {statusOf(10, 10)};
    // The port looks at the gate when it is called, so the promise has to exist and be started
    // before the selection.
    gate = std::make_unique<QPromise<void>>();
    gate->start();
    DemoCompanyPickerState picker;
    QSignalSpy closed(&picker, &DemoCompanyPickerState::closeRequested);
    QCoreApplication::processEvents();
    picker.select(keyAt(1));
    // No events run between the selection and this check, so the key must be set within select()
    // itself.
    EXPECT_EQ(picker.openingKey(), keyAt(1));
    // Both calls arrive while the first opening hangs at the gate and must be dropped, not queued:
    // afterwards there is one entry and no exit.
    picker.select(keyAt(2));
    picker.leave();
    gate->finish();
    zuvo::test::waitUntil([&] { return !closed.isEmpty(); }, std::chrono::seconds(30));
    EXPECT_EQ(entered, QStringList{keyAt(1)});
    EXPECT_EQ(exits, 0);
    ASSERT_EQ(closed.count(), 1);
    EXPECT_TRUE(closed.first().first().toBool());
}

TEST_F(DemoCompanyPicker, AFailedOpeningKeepsTheSheetUsableAndSaysWhy)
{
    answers = {statusOf(10, 10)};
    enterFails = true;
    DemoCompanyPickerState picker;
    QSignalSpy closed(&picker, &DemoCompanyPickerState::closeRequested);
    QCoreApplication::processEvents();
    picker.select(keyAt(0));
    QCoreApplication::processEvents();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(picker.openingKey().isEmpty());
    // Fatal on purpose, since last() on an empty list is not allowed.
    ASSERT_FALSE(snacks.shown.isEmpty());
    // Only the start is compared, up to the full stop after the company name; the wording of the
    // reason is left open.
    EXPECT_TRUE(
        snacks.shown.last().startsWith("plain: Couldn’t open " + DemoCompany::all().at(0).name + ". "))
        << snacks.shown.last().toStdString();
    // Leaving is refused during an opening, so its success here shows that the failure cleared
    // that state.
    picker.leave(); // and the controls work again
    QCoreApplication::processEvents();
    EXPECT_EQ(exits, 1);
    ASSERT_EQ(closed.count(), 1);
    EXPECT_TRUE(closed.first().first().toBool());
}

TEST_F(DemoCompanyPicker, ClosingTheSheetAnyOtherWayAnswersFalse)
{
    answers = {statusOf(10, 10)};
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { id: host; width: 800; height: 900\n property var "
                     "answers: []\n"
                     " DemoCompanyPicker { objectName: \"sheet\"; onFinished: (r) => host.answers = "
                     "host.answers.concat([r]) } }"),
              nullptr);
    QObject *sheet = h.find("sheet");
    QMetaObject::invokeMethod(sheet, "show");
    ASSERT_TRUE(
        zuvo::test::waitUntil([&] { return sheet->property("opened").toBool(); }, std::chrono::seconds(30)));
    QMetaObject::invokeMethod(sheet, "close");
    // The answer follows the end of the closing slide, however long the machine takes over it.
    ASSERT_TRUE(zuvo::test::waitUntil([&] { return !h.root()->property("answers").toList().isEmpty(); },
                                      std::chrono::seconds(30)));
    // The handler appends each answer, so comparing the whole list also catches a second one,
    // which would read [false, false].
    EXPECT_EQ(h.root()->property("answers").toList(), QVariantList{false});
}

TEST_F(DemoCompanyPicker, CountsInCompactForm)
{
    // Below 1000 the number stays as it is, 9740 becomes 9.74 and is cut to one decimal, and from
    // 10000 on only whole thousands remain, so 12113 gives 12k.
    const std::vector<std::pair<qint64, const char *>> cases = {
        {0, "0"}, {999, "999"}, {1000, "1.0k"}, {9740, "9.7k"}, {10000, "10k"}, {12113, "12k"}};
    for (const auto &[count, text] : cases)
        EXPECT_EQ(DemoCompanyPickerState::compactCount(count), QString::fromUtf8(text)) << count;
}

TEST_F(DemoCompanyPicker, TheStripIsShortBelow620AndTheBannerFrom620)
{
    const DemoCompany sample = DemoCompany::all().at(0);
    DemoMode::isActiveNotifier().setValue(sample);
    // 619 and 620 lie on either side of the switch, so moving it by a single pixel fails one of
    // the rows.
    for (const auto &[width, text] :
         std::vector<std::pair<int, QString>>{{619, sample.name + " · sample data"},
                                              {620, DemoMode::bannerText()},
                                              {900, DemoMode::bannerText()}}) {
        test::QmlHarness h{test::QmlHarness::Engine::Program};
        ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { DemoModeScope { width: " +
                         QByteArray::number(width) + "; height: 400; screen: Component { Item {} } } }"),
                  nullptr);
        h.settle();
        EXPECT_TRUE(h.item("sampleDataStrip")->isVisible());
        EXPECT_EQ(h.item("sampleDataStripText")->property("text").toString(), text) << width;
    }
    // The width stays at 900, where the strip was visible a moment ago, so it is the ended demo
    // mode that hides it.
    DemoMode::isActiveNotifier().setValue(std::nullopt);
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    ASSERT_NE(
        h.load("import QtQuick\nimport Zuvo\nDemoModeScope { width: 900; height: 400; screen: Component { "
               "Item {} } }"),
        nullptr);
    EXPECT_FALSE(h.item("sampleDataStrip")->isVisible());
}

} // namespace
