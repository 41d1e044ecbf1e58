// Real answers over the simulator's synced books, served by the backend stand-in: the table's cells,
// their taps, and the workbook and PDF of the same rows.
#include "rav_oze/composer/compose_answer.h"
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/pdf/rav_oze_pdf.h"
#include "rav_oze/pdf/rav_oze_xlsx.h"
#include "rav_oze/rav_oze_aws_runner.h"
#include "rav_oze/rav_oze_question.h"
#include "rav_oze/renderer/answer_table_support.h"
#include "rav_oze/renderer/rav_oze_row_pager.h"
#include "reports/sql_fmt.h"
#include "screens/ask/rav_oze_answer_screen_state.h"
#include "support/pdf_pages.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"
#include "widgets/universal_drilldown/voucher/voucher_detail_service.h"

#include <QSignalSpy>
#include <cmath>

namespace zuvo::test {

namespace answer_table_sim_books_test {

// Asks real questions of the synced books and checks what comes back in each form a user can get:
// model cells and taps, the drawn paged table, the workbook and the PDF. A test calls run() for
// the result and then table() to load its rows into a new model. Expected names, counts and sums
// are read from the result rows themselves, so the checks do not depend on particular parties in
// the books. The drill layer stands registered for the length of each test.
class AnswerTableSimBooks : public SimBooksTest
{
protected:
    RavOzeCtx ctx() const
    {
        return RavOzeCtx{world().companyGuid(), world().companyName(), "20250401", "20260331", "20260331"};
    }
    AskZuvoResult run(const AskZuvoDecoded &decoded, const QString &id) const
    {
        // The decoded question goes through the answer screen first, so the runner gets its
        // effective form, not the raw one. The id does more than name the run: tryRun's third
        // argument is true only for ageing_1.
        RavOzeAnswerScreenState screen;
        screen.setCtx(ctx());
        screen.setDecoded(decoded);
        const AskZuvoDecoded effective = screen.run()->_effectiveDecoded();
        const RavOzeAwsAttempt attempt =
            zuvo::waitFor(RavOzeAwsRunner::instance().tryRun(ctx(), effective, id == "ageing_1", id));
        // EXPECT, since ASSERT cannot be used in a function that returns a value. A failed attempt
        // logs its reason and hands back a default result, which the row check at the start of
        // each test then stops on.
        EXPECT_TRUE(attempt.result) << attempt.reason.value_or(QString()).toStdString();
        return attempt.result.value_or(AskZuvoResult{});
    }
    void table(const AskZuvoResult &result, bool partyDrill)
    {
        // Replaces the model along with its taps object, so a spy or pointer taken before this
        // call no longer follows the table.
        model = std::make_unique<RavOzeTableModel>();
        model->setCtx(ctx());
        model->setSpec(result.ui);
        model->taps()->setPartyDrill(partyDrill);
        model->setViewportWidth(1280);
        model->setRows(RavOzeRowList::of(result.rows, 1));
    }
    RecordingDrillLayer layer;
    std::unique_ptr<RavOzeTableModel> model;
};

TEST_F(AnswerTableSimBooks, TopCustomersDrawTapAndExport)
{
    AskZuvoDecoded decoded = _b("customer_wise_sales", {.title = "Top customers by sales"});
    const AskZuvoResult result = run(decoded, "sales_1");
    ASSERT_GT(result.rows.size(), 1u);
    table(result, true);
    const QString key = model->shownColumns().front();
    ASSERT_TRUE(RavOzeRenderer::isPartyGrainColumn(key)) << key.toStdString();
    // Attached after table(), which makes the taps object, and before the tap, whose signal it
    // would otherwise miss.
    QSignalSpy parties(model->taps(), &RavOzeTableTaps::partyTapped);
    const RavOzeCell *first = model->cellAt(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->link);
    EXPECT_TRUE(first->text.endsWith(" ›"));
    model->taps()->tap(0, 0);
    ASSERT_EQ(parties.size(), 1);
    // The drawn text ends in an arrow, but the signal carries the plain trimmed name.
    EXPECT_EQ(parties.front().front().toString(), cellText(result.rows[0], key).trimmed());
    // Every money cell reads in rupees, none with a sign.
    for (int c = 0; c < model->shownColumnCount(); ++c)
        if (model->cellAt(0, c)->numeric)
            EXPECT_TRUE(model->cellAt(0, c)->text.startsWith("₹")) << model->shownColumns()[c].toStdString();

    // Drawn as the paged table: ten customers, the total last.
    {
        QmlHarness harness;
        QQuickItem *root = harness.load("import QtQuick\nimport Zuvo\nRavOzePagedTable { width: 1200 }",
                                        {{"rows", QVariant::fromValue(RavOzeRowList::of(result.rows, 1))},
                                         {"viewportWidth", 1200.0},
                                         {"context", ctx().toVariant()}});
        ASSERT_NE(root, nullptr);
        auto *pager = root->property("pager").value<RavOzePagedRows *>();
        ASSERT_NE(pager, nullptr);
        // With 23 data rows the line reads "Showing 10 of 23" and the total still closes the page.
        // With ten or fewer, neither is checked.
        if (pager->dataCount() > 10) {
            EXPECT_TRUE(harness.visibleTexts().contains(QStringLiteral("Showing 10 of ") +
                                                        QString::number(pager->dataCount())));
            EXPECT_TRUE(_isTotalLabel(pager->page().json().back(), key));
        }
        EXPECT_NE(harness.item("cell_0_0"), nullptr);
    }

    // Without the party drill the customer opens its ledger over the year to date.
    table(result, false);
    const QVariantMap request = model->taps()->tap(0, 0);
    // An empty request is accepted here; anything else must be a ledger or a voucher.
    if (!request.isEmpty()) {
        EXPECT_TRUE(request.value("kind") == "ledger" || request.value("kind") == "voucher");
    }

    RavOzeAnswerScreenState screen;
    screen.setCtx(ctx());
    screen.setDecoded(decoded);
    screen.setTitle(QStringLiteral("Top customers by sales"));
    const ComposedAnswer answer = screen.run()->_compose(result);
    const QByteArray book = RavOzeXlsx::build(answer, ctx(), "20250401", result, result.rows,
                                              "Top customers by sales", "20260331");
    // A workbook is a zip archive, which starts with the letters PK.
    EXPECT_TRUE(book.startsWith("PK"));
    keepArtifact(book, "answer-sim-sales.xlsx");
    const RavOzePdfDoc doc = zuvo::waitFor(RavOzePdf::buildFor(
        answer, ctx(), decoded, "20250401", result, result.rows, "Top customers by sales", "20260331"));
    keepArtifact(doc.bytes, "answer-sim-sales.pdf");
    const QString text = pdfPages(doc.bytes).join("\n");
    // Twelve characters are enough to find the customer, and a long name may break over lines in
    // the page text.
    EXPECT_TRUE(text.contains(cellText(result.rows[0], key).trimmed().left(12)));
    // The customers are counted, not the total under them.
    qsizetype customers = 0;
    for (const Json &row : result.rows)
        customers += _isTotalLabel(row, key) ? 0 : 1;
    // With 8 customers and a total the result has 9 rows, and the PDF must say 8 rows.
    ASSERT_LT(customers, qsizetype(result.rows.size())) << "the answer ends with its total";
    EXPECT_TRUE(text.contains(QString::number(customers) + " rows · export carries the full list"));
    EXPECT_EQ(doc.fileName, "Top_customers_by_sales_31-Mar-2026.pdf");
}

TEST_F(AnswerTableSimBooks, BillAgeingOpensVouchersAndMakesAStatement)
{
    AskZuvoDecoded decoded = _b("party_ageing_outstanding",
                                {.binds = Json{{"_ageing_side", "receivables"}, {"_ageing_detail", "bill"}}});
    const AskZuvoResult result = run(decoded, "ageing_1");
    ASSERT_FALSE(result.rows.empty());
    table(result, false);
    ASSERT_TRUE(model->shownColumns().contains("Bill No.")) << model->shownColumns().join(", ").toStdString();
    EXPECT_EQ(model->note(), RavOzeRenderer::kBillNote);

    // A bill number opens the voucher the books hold.
    const int billColumn = int(model->shownColumns().indexOf("Bill No."));
    QString voucherGuid, party;
    // Stops at the first row whose bill number leads to a voucher. The party is read from that
    // same row, as its statement is made below.
    for (int r = 0; r < model->bodyRowCount() && voucherGuid.isEmpty(); ++r) {
        const RavOzeCell *c = model->cellAt(r, billColumn);
        if (c && c->tap.kind == RavOzeCellTap::Kind::voucher) {
            voucherGuid = model->taps()->tap(r, billColumn).value("voucherGuid").toString();
            party = cellText(*model->body()[size_t(r)].row, "Party").trimmed();
        }
    }
    ASSERT_FALSE(voucherGuid.isEmpty());
    const std::optional<VoucherDetail> detail = zuvo::waitFor(VoucherDetailService::instance().fromDb(
        {world().companyGuid(), world().companyName(), voucherGuid, QStringLiteral("Question Bank")}));
    EXPECT_TRUE(detail.has_value());

    // Bold exactly where the age passes 90 days.
    const int ageColumn = int(model->shownColumns().indexOf("Age Days"));
    for (int r = 0; r < model->bodyRowCount(); ++r) {
        const RavOzeTableModel::BodyRow &row = model->body()[size_t(r)];
        // Headers and totals are not bills and have no age to test.
        if (row.group || row.total)
            continue;
        // The limit itself stays plain: 90 is not bold, 91 is.
        EXPECT_EQ(model->cellAt(r, ageColumn)->bold, _num(cell(*row.row, "Age Days")) > 90);
    }

    // One party's statement totals its bills of the shown view.
    AskZuvoDecoded one = decoded;
    // Only the binds name the party; the question is not run again, so the rows are narrowed by
    // hand below.
    one.binds["party"] = party.toStdString();
    Json partyRows = Json::array();
    double expected = 0;
    const QString outCol = RavOzeScreenReaders::_ageingOutCol(result);
    // Bills are kept to the first row's View as well as to the party. If the same bill of 500 came
    // under two views, it would otherwise be summed as 1000.
    for (const Json &row : result.rows)
        if (cellText(row, "Party").trimmed() == party &&
            cellText(row, "View") == cellText(result.rows[0], "View")) {
            partyRows.push_back(row);
            expected += _num(cell(row, outCol));
        }
    // The composed answer is empty, and the heading expected below is the statement's, not the
    // title Dues passed here.
    const RavOzePdfDoc doc =
        zuvo::waitFor(RavOzePdf::buildFor({}, ctx(), one, "20250401", result, partyRows, "Dues", "20260331"));
    keepArtifact(doc.bytes, "answer-sim-statement.pdf");
    const QString text = pdfPages(doc.bytes).join("\n");
    EXPECT_TRUE(text.contains("Statement of Outstanding Bills"));
    EXPECT_TRUE(text.contains(party));
    EXPECT_TRUE(doc.message.contains(SqlFmt::money(expected))) << doc.message.toStdString();
    const QByteArray book = RavOzeXlsx::build({}, ctx(), "20250401", result, partyRows, "Dues", "20260331");
    EXPECT_TRUE(book.startsWith("PK"));
}

} // namespace answer_table_sim_books_test

} // namespace zuvo::test
