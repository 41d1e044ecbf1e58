// The sync progress strip's lines and looks, the empty state and the shimmer.

#include "models/demo_company.h"
#include "services/sync/background_sync_service.h"
#include "state/app_state.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"
#include "widgets/shimmer_state.h"
#include "widgets/sync_progress_strip_state.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// One status to publish and what the strip should make of it. A null error leaves the status's
// error unset; percent is the whole number expected from the progress fraction.
struct LineCase
{
    double progress;
    bool running, completed;
    const char *name;
    const char *error;
    const char *line;
    SyncProgressStripState::Look look;
    int percent;
};

class SyncProgressStrip : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(SyncProgressStrip, LineLookAndPercent)
{
    const LineCase &c = GetParam();
    BackgroundSyncStatus s;
    s.percent = c.progress;
    s.running = c.running;
    s.completed = c.completed;
    s.companyName = QString::fromUtf8(c.name);
    if (c.error)
        s.error = QString::fromUtf8(c.error);
    // The look is worked out first and then handed to _line as its two flags, the same value
    // deciding both, so a wrong look also shows up as a wrong line.
    const auto look = SyncProgressStripState::lookOf(s);
    EXPECT_EQ(look, c.look);
    EXPECT_EQ(SyncProgressStripState::_line(s, look == SyncProgressStripState::Error,
                                            look == SyncProgressStripState::Finished),
              QString::fromUtf8(c.line));
    EXPECT_EQ(s.percentInt(), c.percent);
}

using L = SyncProgressStripState;
// The flags decide the look, not the progress: 1.0 while running still reads "Finishing up…", and
// an error wins over completed. A blank name is left out of the sentence. Progress outside 0 to 1
// is clamped, so -0.2 gives 0 and 1.7 gives 100.
INSTANTIATE_TEST_SUITE_P(
    Lines, SyncProgressStrip,
    ::testing::Values(
        LineCase{0.15, true, false, "Sharma", nullptr, "Syncing Sharma — Bringing your data across…",
                 L::Running, 15},
        LineCase{0.95, true, false, "Sharma", nullptr, "Syncing Sharma — Finishing up…", L::Running, 95},
        LineCase{1.0, true, false, "Sharma", nullptr, "Syncing Sharma — Finishing up…", L::Running, 100},
        LineCase{0.5, true, false, "   ", nullptr, "Syncing — Organising the records…", L::Running, 50},
        LineCase{1.0, false, true, " ", nullptr, "Sync finished", L::Finished, 100},
        LineCase{1.0, false, true, "Sharma", nullptr, "Sharma is up to date", L::Finished, 100},
        LineCase{0.3, false, false, "", "No network", "Sync stopped — No network", L::Error, 30},
        LineCase{1.0, false, true, "Sharma", "Denied", "Sync stopped for Sharma — Denied", L::Error, 100},
        LineCase{-0.2, true, false, "S", nullptr, "Syncing S — Getting your books ready…", L::Running, 0},
        LineCase{1.7, true, false, "S", nullptr, "Syncing S — Finishing up…", L::Running, 100}));

struct CompanyCase
{
    // Null leaves the run's guid unset, while "" sets an empty one; the rows expect both to count
    // as a run of no particular company.
    const char *runGuid;
    const char *selectedGuid; // nullptr: none selected
    bool running, completed;
    const char *error;
    SyncProgressStripState::Look look;
};

class SyncStripCompany : public ::testing::TestWithParam<CompanyCase>
{
};

// A finished or stopped run of another company than the selected one is not shown over it.
TEST_P(SyncStripCompany, FinishedAndStoppedRunsShowOverTheirOwnCompanyOnly)
{
    const CompanyCase &c = GetParam();
    BackgroundSyncStatus s;
    s.running = c.running;
    s.completed = c.completed;
    s.companyName = QStringLiteral("Gupta & Sons");
    if (c.runGuid)
        s.companyGuid = QString::fromUtf8(c.runGuid);
    if (c.error)
        s.error = QString::fromUtf8(c.error);
    std::optional<Company> selected;
    if (c.selectedGuid) {
        // The optional must hold a Company before its guid can be written; left empty, it stands
        // for no selection.
        selected = Company{};
        selected->company_guid = QString::fromUtf8(c.selectedGuid);
    }
    EXPECT_EQ(SyncProgressStripState::lookFor(s, selected), c.look);
}

// A mismatch hides only runs that have ended: with run "g" and selection "s", finished and failed
// are hidden but running still shows. When either side names no company there is nothing to
// mismatch, so a finished run shows. The last row has no flag and no error, so there is nothing to
// report.
INSTANTIATE_TEST_SUITE_P(Companies, SyncStripCompany,
                         ::testing::Values(CompanyCase{"g", "g", false, true, nullptr, L::Finished},
                                           CompanyCase{"g", "s", false, true, nullptr, L::Hidden},
                                           CompanyCase{"g", "s", false, false, "No network", L::Hidden},
                                           CompanyCase{"g", "g", false, false, "No network", L::Error},
                                           CompanyCase{"g", "s", true, false, nullptr, L::Running},
                                           CompanyCase{"g", nullptr, false, true, nullptr, L::Finished},
                                           CompanyCase{"", "s", false, true, nullptr, L::Finished},
                                           CompanyCase{nullptr, "s", false, true, nullptr, L::Finished},
                                           CompanyCase{"g", "s", false, false, nullptr, L::Hidden}));

// Being invisible is not enough for a parent that sizes itself by implicitHeight; that must be 0
// too, or an empty gap would remain.
TEST(SyncProgressStripScreen, IdleTakesNoHeight)
{
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    ASSERT_NE(h.load("import Zuvo\nSyncProgressStrip { width: 400 }"), nullptr);
    EXPECT_EQ(h.root()->implicitHeight(), 0);
    EXPECT_FALSE(h.root()->isVisible());
}

// A strip placed by a layout, as the set-up wizard places it, that appears when a sync starts:
// at every percentage the spinner and the percentage stand inside the line, at its two ends.
TEST(SyncProgressStripScreen, ASyncThatStartsShowsTheSpinnerAndPercentInsideTheLine)
{
    // The service is one instance for the whole process, so an idle status is published before
    // loading to clear whatever an earlier test left.
    auto &status = BackgroundSyncService::instance().status();
    status.publish(BackgroundSyncStatus{});
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    ASSERT_NE(h.load("import QtQuick\nimport QtQuick.Layouts\nimport Zuvo\n"
                     "ColumnLayout { width: 800; spacing: 0; SyncProgressStrip { Layout.fillWidth: true }"
                     " Item { Layout.fillWidth: true; implicitHeight: 100 } }"),
              nullptr);
    h.settle();
    QQuickItem *strip = h.item("syncProgressStrip");
    ASSERT_NE(strip, nullptr);
    ASSERT_FALSE(strip->isVisible());
    // The values run from the shortest text, "0%", to the widest, "100%". Each round starts from a
    // hidden strip, so the layout is tested at the moment the strip appears and not only when its
    // text changes.
    for (const double progress : {0.0, 0.07, 0.38, 1.0}) {
        SCOPED_TRACE(progress);
        BackgroundSyncStatus running;
        running.running = true;
        running.percent = progress;
        running.companyName = QStringLiteral("Shree Ganesh Traders");
        status.publish(running);
        h.settle();
        ASSERT_TRUE(strip->isVisible());
        const qreal line = strip->property("lineHeight").toReal();
        QQuickItem *spinner = h.item("syncStripSpinner");
        QQuickItem *percent = h.item("syncStripPercent");
        ASSERT_NE(spinner, nullptr);
        ASSERT_NE(percent, nullptr);
        // Both rectangles are mapped into the strip's coordinates, because an item's own x and y
        // are relative to its direct parent.
        const QRectF s = spinner->mapRectToItem(strip, spinner->boundingRect());
        const QRectF p = percent->mapRectToItem(strip, percent->boundingRect());
        // Rounding matters because 0.07 * 100 is slightly more than 7 in floating point; qRound
        // brings it back to 7.
        EXPECT_EQ(percent->property("text").toString(),
                  QString::number(qRound(progress * 100)) + QLatin1Char('%'));
        for (const QRectF &r : {s, p}) {
            EXPECT_GE(r.top(), 0);
            EXPECT_LE(r.bottom(), line);
            // Being inside the line is not enough: each centre must also lie within 1 pixel of the
            // line's middle.
            EXPECT_NEAR(r.center().y(), line / 2, 1.0);
        }
        EXPECT_NEAR(s.left(), 16, 0.5);
        EXPECT_NEAR(p.right(), strip->width() - 8, 1.5);
        // A layout short of space could squeeze the text and still pass the position checks; a
        // width no less than the implicit one shows it has its full room.
        EXPECT_GE(percent->width(), percent->property("implicitWidth").toReal() - 0.5);
        // Going back to idle hides the strip for the next round and leaves the shared service idle
        // after the last.
        status.publish(BackgroundSyncStatus{});
        h.settle();
    }
}

TEST(SyncProgressStripScreen, AStoppedSyncOffersRetryWhichRunsThatCompanyAgain)
{
    auto &service = BackgroundSyncService::instance();
    // A stopped run shows over its own company only: none is selected here, whatever an earlier
    // test selected (the company fetch's purge moves the selection).
    AppState::setSelectedCompany(std::nullopt);
    // Whatever stops the second run (here: no signed-in user may sync) ends it at once, so the
    // run is seen without Tally or the cloud.
    const DemoCompany sample = DemoCompany::all().at(0);
    // Neither running nor completed is set, so the error alone makes this a stopped run. It is
    // published before the strip loads, and Retry is therefore there from the start.
    BackgroundSyncStatus stopped;
    stopped.companyName = sample.name;
    stopped.companyGuid = sample.companyGuid;
    stopped.error = QStringLiteral("Couldn’t reach Tally");
    service.status().publish(stopped);
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    ASSERT_NE(h.load("import Zuvo\nSyncProgressStrip { width: 600 }"), nullptr);
    QQuickItem *retry = h.item("syncStripRetry");
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisible());
    // Keeps every status the retried run publishes, since the last one alone could not show that
    // the whole run stayed with one company.
    QList<BackgroundSyncStatus> seen;
    // The root item is the connection's context, so the connection ends with the harness. The
    // service outlives the test, and without a context its next change would call a lambda whose
    // list is gone.
    QObject::connect(&service.status(), &ValueNotifierBase::changed, h.root(),
                     [&] { seen << service.status().value(); });
    // Emits the button's signal directly, with no mouse position involved. The wait then needs at
    // least one status and a last one that is not running; an empty list means the run has not
    // reported yet.
    QMetaObject::invokeMethod(retry, "clicked");
    (void)zuvo::test::waitUntil([&] { return !seen.isEmpty() && !seen.last().running; },
                                std::chrono::seconds(60));
    h.settle();
    ASSERT_FALSE(seen.isEmpty()) << "Retry started no run";
    EXPECT_FALSE(seen.last().running);
    // The old error is still the service's value when Retry is pressed, so only a different one
    // proves that the new run ended with its own report.
    EXPECT_NE(seen.last().error, stopped.error) << "the retried run did not report";
    for (const BackgroundSyncStatus &status : seen)
        EXPECT_EQ(status.companyGuid, sample.companyGuid) << "the run went to another company";
    // A stopped run stays on show until it is acknowledged; this is what hides the strip again.
    service.acknowledge();
    h.settle();
    EXPECT_FALSE(h.root()->isVisible());
}

TEST(EmptyStateShimmer, NoActionNoButtonAndALongMessageScrolls)
{
    // The message is 400 words, 2000 characters, far more than 300 pixels of height can hold at
    // this width. The content must then grow taller than the view, so that it can scroll rather
    // than be cut.
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    ASSERT_NE(h.load("import Zuvo\nEmptyState { width: 400; height: 300; title: \"T\"; message: \"" +
                     QByteArray("word ").repeated(400) + "\" }"),
              nullptr);
    h.settle();
    EXPECT_FALSE(h.item("emptyStateAction")->isVisible());
    EXPECT_EQ(h.item("emptyStateAction")->property("Layout.topMargin").toDouble(), 0);
    EXPECT_GT(h.root()->property("contentHeight").toDouble(), 300);
}

TEST(EmptyStateShimmer, BandAndNoAnimationOutlivesItsShimmer)
{
    // From 0 to 1 both ends move inward by 2: the band runs from -3 to 3 at first, 6 wide, and
    // from -1 to 1 at the end, 2 wide.
    EXPECT_DOUBLE_EQ(ShimmerState::bandBegin(0), -3);
    EXPECT_DOUBLE_EQ(ShimmerState::bandEnd(0), 3);
    EXPECT_DOUBLE_EQ(ShimmerState::bandBegin(1), -1);
    EXPECT_DOUBLE_EQ(ShimmerState::bandEnd(1), 1);
    // The counter is shared by all shimmers, so the checks compare with its value at the start
    // rather than with zero.
    const int before = ShimmerState::runningCount();
    {
        // The block destroys the harness, and the shimmer with it, before the last check. A count
        // still one higher there would mean an animation kept running without its item.
        test::QmlHarness h{test::QmlHarness::Engine::Program};
        ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nShimmer { Rectangle { width: 100; height: 20 } }"),
                  nullptr);
        EXPECT_EQ(ShimmerState::runningCount(), before + 1);
    }
    EXPECT_EQ(ShimmerState::runningCount(), before);
}

TEST(EmptyStateShimmer, RecoveryScreenIsAnEmptyStateWithItsReset)
{
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    ASSERT_NE(h.load("import Zuvo\nDbCorruptScreen {}"), nullptr);
    // Finding the shared empty state inside the screen shows that it is reused, here with its
    // action present, unlike the case without one above.
    ASSERT_NE(h.find("emptyState"), nullptr);
    EXPECT_TRUE(h.item("resetButton")->isVisible());
    EXPECT_TRUE(h.visibleTexts().contains("Reset local data"));
}

} // namespace
