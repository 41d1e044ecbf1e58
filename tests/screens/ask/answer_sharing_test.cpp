// "SHARE THIS LIST": the workbook's file name, the file handed to the share sheet with its message,
// the text sent instead where files cannot be attached, one share at a time, and the rows of the
// selected ageing view.
#include "screens/ask/answer_screen_support.h"
#include "support/fake_plugins.h"
#include "support/pdf_pages.h"
#include "support/snack_recorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_sharing_test {

// Runs a question through a real answer screen state over canned rows, then drives its share state
// and checks what reached the fake "share" channel. ran() queues the rows before start() and
// returns once loading has ended, so a share always works on a finished result. The share writes a
// real file, and sharedPaths() reads its path back from the recorded call, so a test that shares
// removes that folder itself. Sharing finishes asynchronously, which is why the tests wait for
// busy() to become empty before they look at the calls or the snacks.
class AnswerSharingTest : public ::testing::Test
{
protected:
    // Gives every test a file share that succeeds; a test that wants a failure or a handler sets
    // its own reply over this one.
    void SetUp() override { share().answer("shareFiles", QStringList()); }
    std::unique_ptr<RavOzeAnswerScreenState> ran(Json rows, const QString &title = "Sales by customer",
                                                 AskZuvoDecoded d = questionOf("customer_wise_sales"))
    {
        // Assigned, not appended, so a second ran() in the same test starts with exactly one
        // attempt and never meets rows left from the first.
        fakes.attempts = {answered(std::move(rows))};
        auto s = std::make_unique<RavOzeAnswerScreenState>();
        s->setCtx(januaryCtx());
        s->setTitle(title);
        s->setDecoded(d);
        s->start();
        spinUntil([&] { return !s->loading(); });
        return s;
    }
    static Json sales()
    {
        return Json::array({{{"Customer", "Mehta Trading Co"}, {"Sales", 125000}},
                            {{"Customer", "Navrang Textiles"}, {"Sales", 48000}}});
    }
    FakeChannel &share() { return plugins.channel("share"); }
    QStringList sharedPaths(int call = 0)
    {
        // value() gives an empty entry when that call was never made, so the list comes back empty
        // and the caller's own check fails instead of an index running out of range.
        return share().calls.value(call).arguments.toMap().value("paths").toStringList();
    }

    AnswerScreenFakes fakes;
    // Built from fakes, so it has to stay declared after it.
    AnswerScreenPorts ports{fakes};
    FakePluginRegistry plugins;
    SnackRecorder snacks;
};

} // namespace answer_sharing_test

using namespace answer_sharing_test;

TEST(AnswerSharingNameTest, TheWorkbookNameReplacesReservedCharactersAndAlwaysFits)
{
    // A run of unwanted characters becomes one underscore: in the first title ": " gives a single
    // "_", just as "/" and "·" do. A title of blanks only still yields a name, "_". Control
    // characters such as 0 and 7 vanish without an underscore, while the tab and the newline count
    // as spacing and leave one.
    const std::pair<QString, QString> cases[] = {
        {"A/B: c·d", "A_B_c_d.xlsx"},
        {"   ", "_.xlsx"},
        {"Who owes me? <all> | \"now\"", "Who_owes_me_all_now_.xlsx"},
        {QString("Dues\tof\nMarch") + QChar(0) + QChar(7) + "!", "Dues_of_March!.xlsx"},
    };
    for (const auto &[title, name] : cases)
        EXPECT_EQ(RavOzeAnswerShareState::_xlsxFileName(title), name) << title.toStdString();
    // The limit is in UTF-8 bytes, not characters. The three titles take 300, 360 (120 characters
    // of three bytes) and 340 bytes (100 letters and 60 emoji of four). With five bytes going to
    // ".xlsx", 250 remain: 37 whole emoji after the 100 letters make 248, so the last name can
    // reach 253.
    for (const QString &longTitle : {QString(300, QChar('a')), QString(120, QChar(0x20B9)),
                                     QString(100, QChar('a')) + QString::fromUtf8("😀").repeated(60)}) {
        const QString name = RavOzeAnswerShareState::_xlsxFileName(longTitle);
        EXPECT_LE(name.toUtf8().size(), 255);
        // The lower bound catches a name cut far shorter than it has to be, which the upper bound
        // alone would let through.
        EXPECT_GT(name.toUtf8().size(), 245);
        EXPECT_TRUE(name.endsWith(".xlsx"));
        // An emoji is two QChars. A cut between them would leave a lone surrogate, which UTF-8
        // cannot carry, so the round trip would return a different string.
        EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name); // no half character left
    }
}

TEST_F(AnswerSharingTest, TheWorkbookGoesToTheShareSheetWithItsMessageAndSubject)
{
    // Long enough that the file name must be shortened, while the subject is still expected to be
    // the live title.
    const QString title = QString(300, QChar('x'));
    auto s = ran(sales(), title);
    ASSERT_TRUE(s->share()->shown());
    // The rectangle reaches the plugin as the "origin" map; its width of 300 is checked below.
    s->share()->shareXlsx(QRectF(10, 20, 300, 400));
    spinUntil([&] { return s->share()->busy().isEmpty(); });
    ASSERT_EQ(share().calls.size(), 1);
    EXPECT_EQ(share().calls[0].method, "shareFiles");
    const QVariantMap args = share().calls[0].arguments.toMap();
    EXPECT_EQ(args["mimeTypes"].toStringList(), QStringList{RavOzeAnswerShareState::kXlsxMime});
    EXPECT_EQ(args["subject"].toString(), s->periods()->_liveTitle());
    EXPECT_FALSE(args["text"].toString().isEmpty());
    EXPECT_EQ(args["origin"].toMap()["width"].toDouble(), 300);
    const QFileInfo file(sharedPaths().value(0));
    ASSERT_TRUE(file.exists()); // kept after the share
    EXPECT_TRUE(file.dir().dirName().startsWith("rav_oze_xlsx"));
    EXPECT_LE(file.fileName().toUtf8().size(), 255);
    QFile f(file.filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A workbook is a ZIP archive, and those begin with the letters PK.
    EXPECT_TRUE(f.read(2) == "PK");
    EXPECT_TRUE(snacks.shown.isEmpty());
    file.dir().removeRecursively();
}

TEST_F(AnswerSharingTest, WithoutFileSharingTheSummaryGoesAsTextOrTheShareSheetFails)
{
    // Files are refused in both cases. In the first the text goes through and the user is told
    // that text was sent instead; in the second the text fails as well and the message is that
    // there is no share sheet.
    const struct
    {
        bool textFails;
        QString toast;
    } cases[] = {{false, RavOzeAnswerShareState::kTextInstead},
                 {true, RavOzeAnswerShareState::kNoShareSheet}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.toast.toStdString());
        // The channel and the recorder live as long as the test, so without clearing them the
        // second case would count four calls and two snacks.
        share().calls.clear();
        snacks.shown.clear();
        share().failWith("shareFiles", "no attachments here");
        if (c.textFails)
            share().failWith("shareText", "no share sheet");
        else
            share().answer("shareText", QStringLiteral("copied"));
        auto s = ran(sales());
        s->share()->sharePdf("WhatsApp", {});
        spinUntil([&] { return s->share()->busy().isEmpty(); });
        // The refused shareFiles is recorded too: it is call 0 and the text that replaces it is
        // call 1.
        ASSERT_EQ(share().calls.size(), 2);
        EXPECT_EQ(share().calls[1].method, "shareText");
        EXPECT_FALSE(share().calls[1].arguments.toMap()["text"].toString().isEmpty());
        EXPECT_EQ(snacks.shown, QStringList{"plain: " + c.toast});
        // The PDF was written before the plugin refused it, so its folder exists even though no
        // file was shared; the path comes from call 0.
        QDir(QFileInfo(sharedPaths().value(0)).path()).removeRecursively();
    }
}

TEST_F(AnswerSharingTest, WhileTheWorkbookIsPreparingNoOtherShareStarts)
{
    auto s = ran(sales());
    QString busyMeanwhile;
    qsizetype callsMeanwhile = 0;
    // The handler runs inside the first share's plugin call, the moment when busy() is still set.
    // It tries a share of the other kind and one of the same kind, since the lock must hold for
    // both.
    share().answerWith("shareFiles", [&](const QVariant &) {
        busyMeanwhile = s->share()->busy();
        s->share()->sharePdf("Email", {}, "Mail subject");
        s->share()->shareXlsx({});
        callsMeanwhile = share().calls.size();
        return QVariant();
    });
    s->share()->shareXlsx({});
    spinUntil([&] { return s->share()->busy().isEmpty(); });
    EXPECT_EQ(busyMeanwhile, "Excel");
    // The one call is the outer share itself, recorded before its handler ran.
    EXPECT_EQ(callsMeanwhile, 1);
    // Still one after the first share has ended, so the refused shares were dropped and not queued
    // for later.
    EXPECT_EQ(share().calls.size(), 1);
    QDir(QFileInfo(sharedPaths().value(0)).path()).removeRecursively();
}

TEST_F(AnswerSharingTest, TheBillWiseViewExportsOnlyItsOwnRowsAndNoRowsSharesNothing)
{
    const Json rows =
        Json::array({{{"View", "Payment-adjusted FIFO"}, {"Party", "Mehta"}, {"Outstanding", 900}},
                     {{"View", "Tally bill-wise"}, {"Party", "Mehta"}, {"Outstanding", 1200}},
                     {{"View", "Tally bill-wise"}, {"Party", "Navrang"}, {"Outstanding", 300}}});
    auto s = ran(rows, "Dues", questionOf("party_ageing_outstanding"));
    // Before any view is chosen the rows are already narrowed to one view: one of the three rows,
    // not all of them.
    EXPECT_EQ(s->share()->_shareRows().size(), 1u);
    s->ageing()->selectView("Tally bill-wise");
    const Json shared = s->share()->_shareRows();
    ASSERT_EQ(shared.size(), 2u);
    for (const Json &row : shared)
        EXPECT_EQ(row["View"], "Tally bill-wise");

    auto empty = ran(Json::array());
    EXPECT_FALSE(empty->share()->shown());
    // The share state is not shown without rows, but a direct call must refuse as well. Nothing is
    // waited for here, so the refusal and its snack have to come before any asynchronous step.
    empty->share()->shareXlsx({});
    EXPECT_TRUE(share().calls.isEmpty());
    EXPECT_EQ(snacks.shown, QStringList{"plain: " + RavOzeAnswerShareState::kNoRows});
}

// The workbook and the PDF say the day the books were synced till (the port's), and the
// context's date only when that cannot be read.
TEST_F(AnswerSharingTest, TheFilesSayTheDateTheBooksWereSyncedTill)
{
    // The third case has a readable date and a failing lookup, so finding 15-Jan-2025 there shows
    // that the failure, not an empty value, leads back to the context's date.
    const struct
    {
        const char *lastVoucher;
        bool fails;
        const char *shown;
    } cases[] = {{"20241231", false, "books synced till 31-Dec-2024"},
                 {"", false, "books synced till 15-Jan-2025"},
                 {"20241231", true, "books synced till 15-Jan-2025"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown + std::string(c.fails ? " (lookup fails)" : ""));
        fakes.booksSyncedTill = QString::fromLatin1(c.lastVoucher);
        fakes.booksSyncedTillFails = c.fails;
        for (const bool pdf : {false, true}) {
            // Keeps index 0 in sharedPaths() pointing at this round's file and not at the one
            // already deleted.
            share().calls.clear();
            auto s = ran(sales());
            if (pdf)
                s->share()->sharePdf("WhatsApp", {});
            else
                s->share()->shareXlsx({});
            spinUntil([&] { return s->share()->busy().isEmpty(); });
            const QString path = sharedPaths().value(0);
            ASSERT_FALSE(path.isEmpty());
            QString text;
            if (pdf) {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                text = pdfPages(f.readAll()).join('\n');
            } else {
                QProcess unzip;
                // Text cells of a workbook are kept in this archive member; -p prints it to
                // standard output, so nothing is unpacked to disk. The machine running the test
                // needs the unzip command.
                unzip.start("unzip", {"-p", path, "xl/sharedStrings.xml"});
                ASSERT_TRUE(unzip.waitForFinished(30000));
                text = QString::fromUtf8(unzip.readAllStandardOutput());
            }
            EXPECT_TRUE(text.contains(QLatin1String(c.shown)))
                << (pdf ? "PDF: " : "workbook: ") << text.toStdString();
            QDir(QFileInfo(path).path()).removeRecursively();
        }
    }
}

} // namespace zuvo::test
