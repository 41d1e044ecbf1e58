// The voucher modal: its two layouts and where the summary goes on each, and its four actions:
// the workbook one says it is not wired, the three others build the PDF and hand it to the share
// channel, and a failed build or share always ends in a message.

#include "platform/plugin_channels.h"
#include "support/fake_plugins.h"
#include "support/fast_animations.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"
#include "widgets/snack_bar_queue.h"
#include "widgets/universal_drilldown/universal_drilldown.h"

#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Builds a sales invoice with as many summary cells as asked. The last cell alone gets the true
// flag and the accent tone: with 3 cells, cells 0 and 1 are neutral and cell 2 is accented. With 0
// the summary stays empty, and with 1 the single cell is also the last.
VoucherDetail voucher(int summaryCells)
{
    VoucherDetail d;
    d.kind = VoucherKind::salesInvoice;
    d.number = QStringLiteral("INV/104");
    d.statusChips = {{QStringLiteral("Posted"), VoucherTone::positive}};
    d.subtitle = QStringLiteral("Sales · Mehta Trading Co");
    d.identifiers = {{QStringLiteral("Date"), QStringLiteral("12-Apr-2024")}};
    for (int i = 0; i < summaryCells; ++i)
        d.summary << VoucherSummaryCell{QStringLiteral("Cell %1").arg(i), QStringLiteral("₹%1").arg(i),
                                        i == summaryCells - 1,
                                        i == summaryCells - 1 ? VoucherTone::accent : VoucherTone::neutral};
    // The tests hand these labels to onAction() as plain strings, so a label changed here must
    // change there too.
    d.actions = {{QStringLiteral("PDF"), QStringLiteral("picture_as_pdf")},
                 {QStringLiteral("Excel"), QStringLiteral("grid_on")},
                 {QStringLiteral("WhatsApp"), QStringLiteral("chat")},
                 {QStringLiteral("Email"), QStringLiteral("mail")}};
    return d;
}

// Holds one window with the drilldown layer and a snack bar host, plus a fake share channel that
// records what it is given. Members are destroyed in reverse order, so the task handle goes first
// and the harness next, while the plugin registry outlives both.
class VoucherModalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = harness.load("import QtQuick\nimport Zuvo\nItem { anchors.fill: parent\n"
                            "UniversalDrilldownLayer { anchors.fill: parent }\n"
                            "SnackBarHost { objectName: \"host\" } }");
        ASSERT_NE(root, nullptr);
        // The tests read messages from the queue of this host, so without it there would be
        // nothing to check; SetUp() stops here when it is null.
        queue = harness.find(QStringLiteral("host"))->property("queue").value<SnackBarQueue *>();
        ASSERT_NE(queue, nullptr);
        // Each shareFiles call is answered with success and its paths are appended to shared,
        // which makes the size of that list the number of files handed over. The failure test
        // later sets a failing answer for the same method.
        registry.channel(QString::fromLatin1(channels::kShare))
            .answerWith(QStringLiteral("shareFiles"), [this](const QVariant &arguments) {
                shared << arguments.toMap().value(QStringLiteral("paths")).toStringList();
                return QVariant(true);
            });
    }
    // Sizes the window and the root item together, then lets the harness settle, so a test can
    // look at the layout straight after the call.
    void resize(int w, int h)
    {
        root->window()->resize(w, h);
        root->setSize(QSizeF(w, h));
        harness.settle(50);
    }
    // Opens the modal over the layer; it closes with the harness.
    void open(VoucherDetail detail)
    {
        // showVoucherModal() returns a task, and the fixture keeps it so that the handle lives on
        // after open() returns.
        running.emplace(
            showVoucherModal(std::move(detail), QStringLiteral("dd-co"), QStringLiteral("Dd Traders")));
        harness.settle(200);
    }
    // A modal state whose PDF build does as told, counted.
    enum class Build
    {
        document,
        none,
        error
    };
    // Replaces the state's PDF builder with one whose outcome is fixed by how: a small document,
    // an empty optional or an exception. The lambda holds the fixture's pointer, so the state must
    // not be used after the fixture is gone.
    void build(VoucherModalState &state, Build how)
    {
        state.setPdfBuilder(
            [this, how](VoucherDetail, QString, QString) -> QCoro::Task<std::optional<VlPdfDoc>> {
                // Counted before the outcome is chosen, so a build that throws or gives nothing
                // counts as well.
                ++builds;
                // Thrown inside a coroutine, the exception is kept in the task and reaches whoever
                // awaits it, which is how a failing report engine would appear to the state.
                if (how == Build::error)
                    throw std::runtime_error("the report engine failed");
                if (how == Build::none)
                    co_return std::nullopt;
                co_return VlPdfDoc{QByteArrayLiteral("%PDF-1.4 voucher"),
                                   QStringLiteral("Sales_Invoice_INV-104.pdf")};
            });
    }
    // Waits for up to 30 seconds and drops the result of the wait. A timeout is therefore not a
    // failure by itself, and the callers check the same condition again afterwards.
    void settleUntil(const std::function<bool()> &done) { waitUntil(done, std::chrono::seconds(30)); }

    // Declared before the harness so that the fake channels are there when the QML engine starts
    // and still there when it is torn down.
    FakePluginRegistry registry;
    FastAnimations fast;
    QmlHarness harness{QmlHarness::Engine::Program};
    QQuickItem *root = nullptr;
    SnackBarQueue *queue = nullptr;
    // The paths from all share calls of one test, in the order they came.
    QStringList shared;
    int builds = 0;
    // Empty until open() is called; the tests that drive a VoucherModalState directly never fill
    // it.
    std::optional<QCoro::Task<>> running;
};

TEST_F(VoucherModalTest, CardFrom720AndTheSheetBelow)
{
    // 720 is the narrowest width that gets the card and 719 the widest that gets the sheet. The
    // modal stays open across the resize, so this also checks that an open modal changes its
    // layout and drops the card.
    resize(720, 800);
    open(voucher(2));
    EXPECT_NE(harness.item(QStringLiteral("voucherModalCard")), nullptr);
    resize(719, 800);
    EXPECT_NE(harness.item(QStringLiteral("voucherModalSheet")), nullptr);
    EXPECT_EQ(harness.item(QStringLiteral("voucherModalCard")), nullptr);
    // The label must still exist on the sheet, since it is looked up and asked for its visibility;
    // it is hidden, not removed.
    EXPECT_FALSE(harness.item(QStringLiteral("voucherOrigin"))->isVisible())
        << "no origin label on the phone";
}

TEST_F(VoucherModalTest, WhereTheSummaryGoesOnEachLayout)
{
    // Each row gives a number of cells, a window size, whether the strip shows and how many cells
    // are visible. No cells or one cell give no strip, and two are enough for it. Five cells are
    // cut to 4 on the wide window and to 3 on the narrow one.
    const struct
    {
        int cells;
        QSize window;
        bool strip;
        int shown;
    } cases[] = {{0, {1000, 800}, false, 0}, {0, {390, 844}, false, 0}, {1, {390, 844}, false, 0},
                 {2, {390, 844}, true, 2},   {5, {1000, 800}, true, 4}, {5, {390, 844}, true, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.cells << " cells at " << c.window.width());
        // A fresh harness for each case keeps the items of an earlier modal out of the counts
        // below, which go through h and not through the fixture's harness.
        QmlHarness h{QmlHarness::Engine::Program};
        QQuickItem *r = h.load("import QtQuick\nimport Zuvo\nItem { anchors.fill: parent\n"
                               "UniversalDrilldownLayer { anchors.fill: parent } }");
        ASSERT_NE(r, nullptr);
        r->window()->resize(c.window);
        r->setSize(c.window);
        // The task is declared after h and so is destroyed before it, at the end of each round.
        auto task = showVoucherModal(voucher(c.cells), QStringLiteral("dd-co"), QStringLiteral("Dd Traders"));
        h.settle(200);
        // There can be several strips or cells with the same object name, some of them hidden. The
        // strip counts as shown when one of them is visible, and cells are counted by visibility,
        // not by existence.
        bool strip = false;
        int shown = 0;
        for (QQuickItem *s : h.items(QStringLiteral("voucherSummaryStrip")))
            strip = strip || s->isVisible();
        for (QQuickItem *cell : h.items(QStringLiteral("voucherSummaryCell")))
            shown += cell->isVisible() ? 1 : 0;
        EXPECT_EQ(strip, c.strip);
        EXPECT_EQ(shown, c.shown);
        // Widths under 720 use the sheet, which has the large voucher number. It shows only when
        // there are no cells at all: with one cell both the strip and the number are hidden. Its
        // font size is the same in either case.
        if (c.window.width() < 720) {
            QQuickItem *number = h.item(QStringLiteral("voucherHeroNumber"));
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->isVisible(), c.cells == 0);
            EXPECT_EQ(number->property("font").value<QFont>().pixelSize(), 20);
        }
        // The modal is closed through its QML method before h is destroyed, so that no case ends
        // with its modal still open.
        QMetaObject::invokeMethod(h.find(QStringLiteral("universalVoucherModal")), "close");
        h.settle(50);
    }
}

TEST_F(VoucherModalTest, TheWorkbookActionSaysItIsNotWiredAndBuildsNothing)
{
    // The state is driven directly, with no modal on screen; its messages still arrive in the
    // queue of the fixture's host.
    VoucherModalState state(voucher(1), QStringLiteral("dd-co"), QStringLiteral("Dd Traders"));
    // The builder that would succeed is installed here, so the zero count below shows that the
    // action never asked for a document, not that a build failed.
    build(state, Build::document);
    QStringList labels;
    // actions() gives a list of variant maps; the labels must come out in the order in which
    // voucher() put them in.
    for (const QVariant &a : state.actions())
        labels << a.toMap().value(QStringLiteral("label")).toString();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("PDF"), QStringLiteral("Excel"), QStringLiteral("WhatsApp"),
                                   QStringLiteral("Email")}));
    state.onAction(QStringLiteral("Excel"));
    harness.settle(100);
    EXPECT_EQ(queue->text(), QStringLiteral("Excel export is not wired yet — PDF is."));
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(shared.isEmpty());
}

TEST_F(VoucherModalTest, PdfWhatsAppAndEmailBuildThePdfAndHandItToTheShareChannel)
{
    VoucherModalState state(voucher(1), QStringLiteral("dd-co"), QStringLiteral("Dd Traders"));
    build(state, Build::document);
    // One state serves all three actions, so builds and shares add up: 1 after PDF, 2 after
    // WhatsApp and 3 after Email. Equal counts show that each action builds its own document and
    // shares it once.
    int expected = 0;
    for (const char *action : {"PDF", "WhatsApp", "Email"}) {
        SCOPED_TRACE(action);
        state.onAction(QLatin1String(action));
        ++expected;
        settleUntil([&] { return shared.size() == expected; });
        EXPECT_EQ(builds, expected);
        ASSERT_EQ(shared.size(), expected);
        // Only the end of the path is compared, since the folder the file is written to is not
        // part of the rule.
        EXPECT_TRUE(shared.last().endsWith(QStringLiteral("/Sales_Invoice_INV-104.pdf")))
            << shared.last().toStdString();
    }
}

TEST_F(VoucherModalTest, AFailedBuildOrShareNeverLeavesTheModalSilent)
{
    // A builder that throws and one that returns no document must lead to the same message, and in
    // neither case may a file reach the share channel.
    for (const Build how : {Build::error, Build::none}) {
        VoucherModalState state(voucher(1), QStringLiteral("dd-co"), QStringLiteral("Dd Traders"));
        build(state, how);
        state.onAction(QStringLiteral("PDF"));
        settleUntil(
            [&] { return queue->text() == QLatin1String("Could not build the PDF from the synced books."); });
        EXPECT_EQ(queue->text(), QStringLiteral("Could not build the PDF from the synced books."));
        EXPECT_TRUE(shared.isEmpty());
    }
    // From here the share call fails while the build succeeds, so the message has to come from the
    // second step.
    registry.channel(QString::fromLatin1(channels::kShare))
        .failWith(QStringLiteral("shareFiles"), QStringLiteral("no share sheet"));
    VoucherModalState state(voucher(1), QStringLiteral("dd-co"), QStringLiteral("Dd Traders"));
    build(state, Build::document);
    state.onAction(QStringLiteral("Email"));
    // Only the beginning of the message is fixed, which leaves the rest of its wording free.
    settleUntil([&] { return queue->text().startsWith(QStringLiteral("Couldn’t share the PDF")); });
    EXPECT_TRUE(queue->text().startsWith(QStringLiteral("Couldn’t share the PDF")))
        << queue->text().toStdString();
}

} // namespace
