// Pictures of the renderer's views, light and dark, from fixture rows.
#include "rav_oze/openability/rav_oze_openability.h"
#include "rav_oze/renderer/rav_oze_row_list.h"
#include "support/qml_harness.h"

#include <QDir>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace renderer_pictures_test {

// Draws the answer renderer's views and the calculation sheet from made-up rows and saves each as
// a PNG, once light and once dark. The row builders feed take(), which puts a spec into a small
// QML page, lets an optional step change the view's state, and grabs the window. The tests check
// that a page loads and its picture is saved; how it looks is left to the eye. Nothing is drawn
// unless ZUVO_SCREENSHOT_DIR names a folder.
Json pictureCustomers(int n)
{
    static const char *names[] = {"SHARMA ELECTRICALS", "Mehta Trading Co", "Rao Distributors",
                                  "Shah & Co",          "Navrang Textiles", "Kiran Hardware",
                                  "Patel Agencies",     "Gupta Steel",      "Iyer Traders",
                                  "Bose & Sons",        "Das Enterprises",  "Joshi Paints"};
    Json rows = Json::array();
    // Values fall by 141250 a row, from 1850000 to 296250 at the twelfth, and Bills from 40 to 29.
    // Names repeat after twelve, and from the fifteenth row the value would be negative.
    for (int i = 0; i < n; ++i)
        rows.push_back(
            {{"Customer", names[i % 12]}, {"Sales Value", 1850000.0 - i * 141250.0}, {"Bills", 40 - i}});
    return rows;
}

Json pictureMonths()
{
    Json rows = Json::array();
    const double v[] = {420000, 515000, 0, 610000, 580000, 720000, 690000, 810000, 760000};
    // Index 0 is April and 8 is December, so m + 4 gives the month, padded as in 2024-04. June (m
    // = 2) is left out of the rows altogether, which leaves a gap in the series; its 0 in the list
    // only keeps the later months in place.
    for (int m = 0; m < 9; ++m)
        if (m != 2)
            rows.push_back(
                {{"Month", QString("2024-%1").arg(m + 4, 2, 10, QChar('0')).toStdString()}, {"Sales", v[m]}});
    return rows;
}

Json pictureRiskRows()
{
    Json rows = Json::array();
    const char *names[] = {"NAVRANG TEXTILES PVT LTD", "Mehta Trading Co", "Rao Distributors", "Shah & Co"};
    // From the first party to the last, outstanding falls from 480000 to 210000 and the part over
    // 90 days from 120000 to 30000. Only the first has terms; the others carry an empty text.
    for (int i = 0; i < 4; ++i)
        rows.push_back({{"Party", names[i]},
                        {"View", "Payment-adjusted FIFO"},
                        {"Outstanding", 480000 - i * 90000},
                        {"Terms", i == 0 ? "30 days" : ""},
                        {"Overdue 90+", 120000 - i * 30000},
                        {"Oldest Days", 210 - i * 30},
                        {"Bills", 6 - i},
                        {"Not due", 80000},
                        {"0-30", 120000 - i * 20000},
                        {"31-60", 90000 - i * 10000},
                        {"61-90", 70000 - i * 10000},
                        {"90+", 120000 - i * 30000}});
    return rows;
}

class RendererPictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
        // Skipping in SetUp() keeps the test bodies from running, so an ordinary run writes no
        // files.
        if (dir.isEmpty())
            GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
        QDir().mkpath(dir);
    }
    void take(const QString &name, QSize size, const Json &rows, const char *spec,
              const std::function<void(QmlHarness &)> &act = {}, const QByteArray &extra = {})
    {
        // Each theme gets its own harness, so whatever act toggled in the light picture is not
        // carried into the dark one.
        for (const bool dark : {false, true}) {
            QmlHarness h;
            // spec is pasted in as a JavaScript object, and the brackets round it matter: QML
            // reads bare braces after a colon as a block of statements. extra goes inside the
            // renderer element, so it can set that element's properties.
            QQuickItem *root = h.load(
                QByteArray("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\n"
                           "import Zuvo\nPane { id: page; Material.theme: ") +
                    (dark ? "Material.Dark" : "Material.Light") +
                    "; padding: 24\nproperty var rows\n"
                    "RavOzeAnswerRenderer { objectName: \"renderer\"; width: page.availableWidth; rows: "
                    "page.rows; "
                    "partyDrill: true; context: ({companyGuid: \"co\", companyName: \"Navrang Traders\", "
                    "fyStartYmd: \"20240401\", referenceYmd: \"20241214\"}); spec: (" +
                    spec + ")\n" + extra + " }\n}",
                {{"rows", QVariant::fromValue(RavOzeRowList::of(rows, 1))}});
            // Leaves take() only: the calling test goes on to its next picture.
            ASSERT_NE(root, nullptr);
            root->window()->resize(size);
            root->setSize(size);
            // The view must be built before act looks up its objects, and the longer wait after
            // act lets the change finish drawing before the grab.
            h.settle(200);
            if (act)
                act(h);
            h.settle(500);
            EXPECT_TRUE(h.grab().save(dir + "/" + name + (dark ? "-dark" : "") + ".png"));
        }
    }
    QString dir;
};

} // namespace renderer_pictures_test

using namespace renderer_pictures_test;

TEST_F(RendererPictures, CalcSheet)
{
    AskZuvoResult result;
    result.ui.valueColumns = {"Amount"};
    ComposedAnswer answer;
    answer.hero = "₹4,86,500";
    answer.heroUnit = "expenses this year";
    answer.heroValue = 486500;
    // The five ledgers add up to the total: 240000 + 120000 + 46500 + 52000 + 28000 = 486500, the
    // same as heroValue and the hero text. Change them together.
    const Json rows = Json::array({{{"Ledger", "Salaries"}, {"Amount", 240000}},
                                   {{"Ledger", "Office Rent"}, {"Amount", 120000}},
                                   {{"Ledger", "Electricity"}, {"Amount", 46500}},
                                   {{"Ledger", "Freight Outward"}, {"Amount", 52000}},
                                   {{"Ledger", "Telephone"}, {"Amount", 28000}},
                                   {{"Ledger", "TOTAL"}, {"Amount", 486500}}});
    const RavOzeCtx ctx{"co", "Navrang Traders", "20240401", "20241214", "20241213"};
    const auto sheet = RavOzeOpenability::showHeroCalcSheet(answer, ctx, result, rows);
    ASSERT_TRUE(sheet);
    // take() builds its page round the answer renderer, so the sheet, a view of its own, gets a
    // loop here.
    for (const bool dark : {false, true}) {
        QmlHarness h;
        QQuickItem *root =
            h.load(QByteArray("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\n"
                              "import Zuvo\nPane { id: page; property var sheet; Material.theme: ") +
                       (dark ? "Material.Dark" : "Material.Light") +
                       "\nLabel { text: \"₹4,86,500\"; font.pixelSize: 28; font.bold: true }\n"
                       "RavOzeCalcSheetView { sheet: page.sheet; dark: " +
                       (dark ? "true" : "false") + " }\n}",
                   {{"sheet", sheet->toVariant(ctx)}});
        ASSERT_NE(root, nullptr);
        root->window()->resize(QSize(600, 700));
        root->setSize(QSize(600, 700));
        // The sheet has to be opened before it can be grabbed, and the wait that follows is for
        // the opening to finish.
        QMetaObject::invokeMethod(h.find("ravOzeCalcSheet"), "open");
        h.settle(800);
        EXPECT_TRUE(h.grab().save(dir + "/answer-calc-sheet" + (dark ? "-dark" : "") + ".png"));
    }
}

TEST_F(RendererPictures, Views)
{
    take("answer-kpi", QSize(900, 260),
         Json::array({{{"Period", "FY 2024-25"}, {"Sales", 28450000}, {"Bills", 412}}}),
         "{format: \"kpi\", title: \"Sales at a glance\", basis: \"Invoice value\"}");
    take("answer-ranked", QSize(900, 1000), pictureCustomers(12),
         "{format: \"bar\", title: \"Top customers by sales\", basis: \"Invoice value\", rowNoun: "
         "\"customer\", "
         "valueColumns: [\"Sales Value\"]}");
    take("answer-ranked-table", QSize(900, 700), pictureCustomers(12),
         "{format: \"bar\", title: \"Top customers by sales\", basis: \"Invoice value\", rowNoun: "
         "\"customer\", valueColumns: [\"Sales Value\"]}",
         [](QmlHarness &h) {
             // The ranked list hangs off the view model as a plain QObject and is called by name.
             // The name is looked up at run time, so it has to follow any renaming there.
             QMetaObject::invokeMethod(h.find("answerViewModel")->property("rankedList").value<QObject *>(),
                                       "toggleTable");
         });
    Json parties = Json::array();
    for (const Json &r : pictureRiskRows())
        parties.push_back({{"Party", r["Party"]},
                           {"Outstanding", r["Outstanding"]},
                           {"Overdue 90+", r["Overdue 90+"]},
                           {"Oldest Days", r["Oldest Days"]},
                           {"Bills", r["Bills"]}});
    // Sums of the four parties: 480000 + 390000 + 300000 + 210000 = 1380000, and likewise 300000
    // overdue and 18 bills. Oldest Days is left out, as ages do not add up. The figures are typed
    // in, so they must follow any change to pictureRiskRows().
    parties.push_back({{"Party", "TOTAL"}, {"Outstanding", 1380000}, {"Overdue 90+", 300000}, {"Bills", 18}});
    // 552 is the page width of 600 less its padding of 24 on both sides. The open key is the Party
    // text of the second row, whose outstanding of 390000 the bills in the panel add up to.
    take("answer-cards", QSize(600, 900), parties,
         "{format: \"table\", title: \"Receivables by party\", basis: \"As on 14-Dec-2024\"}", {},
         "viewportWidth: 552; expansionColumn: \"Party\"; openKeys: [\"Mehta Trading Co\"]\n"
         "expansionPanel: Component { Column { property string key; spacing: 4\n"
         "  Label { text: \"3 open bills\"; font.bold: true }\n"
         "  Label { text: \"INV-0412 · 14-Jun-2024 · ₹1,60,000 · 183 days\" }\n"
         "  Label { text: \"INV-0488 · 02-Aug-2024 · ₹1,10,000 · 134 days\" }\n"
         "  Label { text: \"INV-0533 · 21-Oct-2024 · ₹1,20,000 · 54 days\" } } }");
    take("answer-trend-line", QSize(900, 420), pictureMonths(),
         "{format: \"line\", title: \"Month-wise sales\", x: \"Month\", valueColumns: [\"Sales\"]}");
    take("answer-trend-column", QSize(900, 420), pictureMonths(),
         "{format: \"line\", title: \"Month-wise sales\", x: \"Month\", valueColumns: [\"Sales\"]}",
         [](QmlHarness &h) {
             // Q_ARG has to name the parameter's type, here bool, for the call to be matched.
             QMetaObject::invokeMethod(h.find("answerViewModel")->property("chart").value<QObject *>(),
                                       "column", Q_ARG(bool, true));
         });
    // Net Amount is the difference without its sign, and Net Side tells the direction: in May
    // 410000 - 598000 gives 188000 with Cr. The spec's y names only Receipt and Payment.
    const Json flows = Json::array({{{"Month", "2024-04"},
                                     {"Receipt", 640000},
                                     {"Payment", 512000},
                                     {"Net Amount", 128000},
                                     {"Net Side", "Dr"}},
                                    {{"Month", "2024-05"},
                                     {"Receipt", 410000},
                                     {"Payment", 598000},
                                     {"Net Amount", 188000},
                                     {"Net Side", "Cr"}},
                                    {{"Month", "2024-06"},
                                     {"Receipt", 720000},
                                     {"Payment", 300000},
                                     {"Net Amount", 420000},
                                     {"Net Side", "Dr"}}});
    take("answer-grouped", QSize(900, 360), flows,
         "{format: \"grouped_bar\", title: \"Receipts & payments by month\", x: \"Month\", y: [\"Receipt\", "
         "\"Payment\"]}");
    // Delta is This less Prior, and Change % is Delta over Prior: 600000 / 6400000 is 9.375
    // percent, written 9.38. Total adds the two rows above it, 7000000 + 1260000 = 8260000.
    const Json compare = Json::array(
        {{{"Component", "Taxable Value"},
          {"This", 7000000},
          {"Prior", 6400000},
          {"Delta", 600000},
          {"Change %", 9.38}},
         {{"Component", "GST"}, {"This", 1260000}, {"Prior", 1152000}, {"Delta", 108000}, {"Change %", 9.38}},
         {{"Component", "Total"},
          {"This", 8260000},
          {"Prior", 7552000},
          {"Delta", 708000},
          {"Change %", 9.38}}});
    const char *compareSpec = "{format: \"compare\", title: \"Sales · this FY vs last FY\", valueColumns: "
                              "[\"This\", \"Prior\", \"Delta\"]}";
    take("answer-compare", QSize(1280, 300), compare, compareSpec);
    // The same rows and spec again; only the window size differs, 600 wide instead of 1280.
    take("answer-compare-cards", QSize(600, 560), compare, compareSpec);
    // The buckets make up the total, 80000 + 120000 + 45000 + 0 + 30000 = 275000, and 61-90 stands
    // at zero to show an empty one.
    take("answer-bucket-table", QSize(700, 460),
         Json::array({{{"Party", "Navrang Textiles"},
                       {"Parties", 1},
                       {"Not due", 80000},
                       {"0-30", 120000},
                       {"31-60", 45000},
                       {"61-90", 0},
                       {"91-120", 30000},
                       {"Total", 275000}}}),
         "{format: \"table\"}");
    take("answer-risk", QSize(900, 760), pictureRiskRows(),
         "{format: \"ranked_risk\", valueColumns: [\"Outstanding\"]}", [](QmlHarness &h) {
             // Toggles the first party, the only one with terms, before the picture is taken.
             QMetaObject::invokeMethod(h.find("answerViewModel")->property("riskList").value<QObject *>(),
                                       "toggle", Q_ARG(int, 0));
         });
}

} // namespace zuvo::test
