// Real answers of the simulator's synced books through the whole answer page, served by the backend
// stand-in: a receivables list in both ageing views with its reconciliation, share row and verdict,
// one party's bills with their tie badge, and a customer ranking with its basis line and PDF.
#include "reports/sql_fmt.h"
#include "screens/ask/answer_page_support.h"
#include "screens/ask/answer_standin_support.h"
#include "screens/ask/rav_oze_answer_ageing.h"
#include "support/fake_plugins.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cmath>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_screen_sim_books_test {

// Every text cell of the workbook's first sheet.
const char kCells[] = R"PY(
import datetime, json, sys, openpyxl
# A date cell as the sheet shows it.
shown = lambda v: v.strftime('%d-%b-%Y') if isinstance(v, datetime.datetime) else v
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([str(shown(c.value)) for row in ws.iter_rows() for c in row if c.value is not None]))
)PY";

// Runs a program to its end, within a minute, and returns what it printed. A non-zero exit fails
// the test and shows the program's error output, but the text is still returned, so callers go on
// with whatever there was.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class AnswerScreenSimBooks : public AnswerStandinBooks
{
protected:
    // The base fixture is set up first. The fake channel then gets a reply for shareFiles, so that
    // a share has something to finish on.
    void SetUp() override
    {
        AnswerStandinBooks::SetUp();
        plugins.channel("share").answer("shareFiles", QStringList());
    }
    RavOzeAnswerScreenState *open(AnswerPage &page, const QString &title, const AskZuvoDecoded &decoded)
    {
        return page.open(title, decoded, ctx, {1280, 4000},
                         120000); // tall: the share row and verdict in view
    }
    // Each step of the chain gives an empty value when its input is missing, so a share that never
    // happened yields an empty path and fails the caller's file check instead of crashing here.
    QString sharedFile(int call)
    {
        return plugins.channel("share")
            .calls.value(call)
            .arguments.toMap()
            .value("paths")
            .toStringList()
            .value(0);
    }
    // Blank names and total rows are left out, because they are not parties to be looked for in a
    // shared file.
    static QStringList parties(const Json &rows)
    {
        QStringList out;
        for (const Json &row : rows) {
            const QString name = RavOzeAnswerAgeing::bindText(row, "Party").trimmed();
            if (!name.isEmpty() && !RavOzeAnswerRunState::_isTotalRow(Json(name.toStdString())))
                out << name;
        }
        return out;
    }

    FakePluginRegistry plugins;
};

} // namespace answer_screen_sim_books_test

using namespace answer_screen_sim_books_test;

TEST_F(AnswerScreenSimBooks, AReceivablesListInBothViewsExplainsItselfSharesItsViewAndTakesAVerdict)
{
    AnswerPage h;
    RavOzeAnswerScreenState *s = open(h, "Who owes me", receivables());
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->message().isEmpty()) << s->message().toStdString();
    // The reference points into the run's own result and is used through the whole test, so
    // nothing in between may start the run again.
    const AskZuvoResult &r = *s->run()->_result();
    ASSERT_TRUE(s->ageing()->_hasAgeingToggle(r)) << r.rows.front().dump();
    EXPECT_EQ(h.visible("headlineCard"), s->cards()->showHeadline() ? 1 : 0);

    // Where the number comes from: the story cards of the "reco" map, else the why-it-differs line.
    const bool recoMap = r.meta.contains("reco") && r.meta["reco"].is_object();
    const double fifo = s->ageing()->_ageingViewTotal(r, RavOzeAnswerAgeing::kFifo);
    const double tally = s->ageing()->_ageingViewTotal(r, RavOzeAnswerAgeing::kBillWise);
    // The story cards and the line exclude each other. Without the cards, the line is required
    // only when Tally's total is positive and at least one rupee away from the FIFO total: 1000
    // against 1000.99 asks for nothing.
    if (recoMap) {
        EXPECT_EQ(h.visible("whyDiffers"), 0);
    } else if (tally > 0 && std::abs(tally - fifo) >= 1) {
        ASSERT_EQ(h.visible("whyDiffers"), 1);
        EXPECT_EQ(h.shown("whyDiffersTitle")->property("text").toString(),
                  "Why it differs from Tally's " + SqlFmt::moneyAbbr(tally) + " open bills");
    }
    EXPECT_EQ(h.visible("shareRow"), 1);
    EXPECT_NE(h.shown("basisLine"), nullptr);

    // Each view shares its own parties.
    for (const QString &view : {RavOzeAnswerAgeing::kFifo, RavOzeAnswerAgeing::kBillWise}) {
        SCOPED_TRACE(view.toStdString());
        // The view is chosen before the expected names are read, because _ageingViewRows() follows
        // the selected view.
        s->ageing()->selectView(view);
        h.h.settle(50);
        const QStringList expected = parties(s->ageing()->_ageingViewRows(r));
        ASSERT_FALSE(expected.isEmpty());
        // The number of calls so far is the index the next call will have: 0 for the first view
        // and 1 for the second.
        const int call = int(plugins.channel("share").calls.size());
        h.click("share_Excel");
        // busy() is empty again once the share has ended, and only then is the recorded path read.
        spinUntil([&] { return s->share()->busy().isEmpty(); }, 60000);
        const QString path = sharedFile(call);
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        // The workbook is read by a separate program that prints its cells as a JSON list of
        // strings, so the check covers the file as written, not the data it was made from.
        const Json cells =
            json::parse(run("/usr/bin/python3", {"-c", QString::fromLatin1(kCells), path}).toUtf8());
        QStringList texts;
        for (const Json &c : cells)
            texts << QString::fromStdString(c.get<std::string>());
        for (const QString &party : expected)
            EXPECT_TRUE(texts.contains(party)) << party.toStdString();
        // Each share leaves its file in a folder, which is removed whole once it has been read.
        QDir(QFileInfo(path).path()).removeRecursively();
    }

    // "Yes, correct" reaches the stand-in under the run's event.
    const QString event = s->run()->_eventUuid();
    ASSERT_FALSE(event.isEmpty());
    h.click("verdict_helpful");
    h.h.settle(50);
    EXPECT_EQ(h.shown("verdictThanks")->property("text").toString(), "Thanks — noted as correct.");
    // The verdict is sent in the background, so the queue is drained before the database is asked.
    // The query is then repeated until a row for this event appears or the wait runs out.
    spinUntil([] { return AskTelemetry::pending() == 0; }, 60000);
    Json stored;
    spinUntil(
        [&] {
            const auto rows = world().rows("SELECT payload::text AS payload FROM backend.ask_verdicts "
                                           "WHERE event_uuid = $1",
                                           {event});
            if (!rows.empty())
                stored = Json::parse(rows.front()["payload"].get<std::string>());
            return !rows.empty();
        },
        30000);
    EXPECT_EQ(stored.value("eventUuid", std::string()), event.toStdString());
    EXPECT_EQ(stored.value("verdict", std::string()), "helpful");
}

TEST_F(AnswerScreenSimBooks, OnePartysBillsTieToItsLedgerInTheFifoView)
{
    AnswerPage list;
    RavOzeAnswerScreenState *all = open(list, "Who owes me", receivables());
    ASSERT_NE(all, nullptr);
    const QStringList names = parties(all->ageing()->_ageingViewRows(*all->run()->_result()));
    ASSERT_FALSE(names.isEmpty());

    // The first party with two or more open bills.
    for (const QString &party : names) {
        // Each party gets a page of its own, so a badge can't be left over from the party before.
        AnswerPage h;
        RavOzeAnswerScreenState *s =
            open(h, party + " · pending bills",
                 receivables({{"party", party.toStdString()}, {"_ageing_detail", "bill"}}));
        ASSERT_NE(s, nullptr);
        // An empty badge means that this party has too few bills to tie up, so the search moves on
        // to the next.
        const QVariantMap badge = s->cards()->tieBadge();
        if (badge.isEmpty())
            continue;
        const AskZuvoResult &r = *s->run()->_result();
        const std::optional<Json> bills = s->cards()->_singlePartyAgeBills();
        ASSERT_TRUE(bills);
        const QString out = RavOzeScreenReaders::_ageingOutCol(r);
        // Amounts are added without their sign, so a negative bill raises the sum instead of
        // lowering it. The badge must turn red only when the sum is more than 0.01 away from the
        // ledger: 1000.00 against 1000.02 is red, against 1000.005 it is not.
        double sum = 0;
        for (const Json &bill : *bills)
            sum += std::abs(RavOzeScreenReaders::_numOf(bill.value(out.toStdString(), Json())));
        const double ledger = RavOzeScreenReaders::_numOf(r.meta.value("fifo_total", Json()));
        EXPECT_EQ(badge["red"].toBool(), std::abs(sum - ledger) > 0.01) << sum << " vs " << ledger;
        EXPECT_TRUE(badge["text"].toString().contains(SqlFmt::money(sum)))
            << badge["text"].toString().toStdString();
        ASSERT_NE(h.shown("tieBadge"), nullptr);
        EXPECT_EQ(h.shown("tieBadge")->property("text").toString(), badge["text"].toString());
        // In the bill-wise view the badge must not be red. An absent badge passes too, since a
        // missing key reads as false.
        s->ageing()->selectView(RavOzeAnswerAgeing::kBillWise);
        EXPECT_FALSE(s->cards()->tieBadge()["red"].toBool());
        return;
    }
    // Reached only when every party was passed over. The test then reports itself as skipped, so
    // that it does not pass without having checked anything.
    GTEST_SKIP() << "no party of the simulator has two open bills";
}

TEST_F(AnswerScreenSimBooks, ACustomerRankingNamesItsBasisAndSharesItsPdf)
{
    AnswerPage h;
    RavOzeAnswerScreenState *s =
        open(h, "Top customers by sales", _b("customer_wise_sales", {.title = "Top customers by sales"}));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->message().isEmpty()) << s->message().toStdString();
    // Only the start of the line is compared, which leaves the end of the window free to follow
    // the context's date.
    const QString basis = h.shown("basisLine")->property("text").toString();
    EXPECT_TRUE(basis.startsWith("Invoice value · incl. GST · This FY (01-Apr-2025 to "))
        << basis.toStdString();

    h.click("share_PDF");
    spinUntil([&] { return s->share()->busy().isEmpty(); }, 60000);
    // The registry belongs to the fixture and is new for each test, so this share is call 0.
    const QString path = sharedFile(0);
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(QFileInfo(path).dir().dirName().startsWith("rav_oze_pdf"));
    EXPECT_EQ(plugins.channel("share").calls[0].arguments.toMap()["mimeTypes"].toStringList(),
              QStringList{"application/pdf"});
    // The final dash sends the text to standard output, which run() returns, and -layout keeps the
    // words placed as on the page.
    const QString text = run("pdftotext", {"-layout", path, "-"});
    // The first cell of the first row is taken as the customer's name, which rests on the row
    // keeping its columns in order.
    const Json &first = s->run()->_result()->rows.front();
    const QString customer = json::textForm(first.begin().value()).trimmed();
    // Only the first twelve characters are looked for, so a long name that is wrapped or cut
    // further along in the PDF still matches.
    EXPECT_TRUE(text.contains(customer.left(12))) << customer.toStdString();
    QDir(QFileInfo(path).path()).removeRecursively();
}

} // namespace zuvo::test
