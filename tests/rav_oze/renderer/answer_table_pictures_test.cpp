// Pictures of the answer table when ZUVO_SCREENSHOT_DIR names a folder (scripts/screenshots): a wide
// bill-ageing table, the tight table at 900 wide, a paged list with its row menu open, and the
// "What was off?" sheet, each light and dark, drawn from fixture rows.
#include "rav_oze/renderer/answer_table_support.h"
#include "screens/ask/ask_reason_sheet.h"
#include "support/qml_harness.h"

#include <QDir>
#include <QImage>
#include <QQuickWindow>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_table_pictures_test {

Json billAgeingRows()
{
    Json rows = Json::array();
    const struct
    {
        const char *party, *bill, *billDate, *dueDate;
        // Days from the due date to 14 December 2024, the reference date in kTable: a due date of
        // 7 September gives 98, and 31 December, still ahead, gives -17. CN/6 has no due date, so
        // its -3 is simply set.
        int age;
        double amount;
    } bills[] = {{"Sharma Electricals", "INV/104", "20240412", "20240512", 216, 118000},
                 {"Sharma Electricals", "INV/131", "20240808", "20240907", 98, 64900.5},
                 {"Sharma Electricals", "INV/171", "20241018", "20241117", 27, 30480},
                 {"Sharma Electricals", "CN/6", "20241102", "", -3, -5900},
                 {"Mehta Trading Co", "INV/118", "20240701", "20240731", 136, 212400},
                 {"Mehta Trading Co", "INV/166", "20240912", "20241012", 63, 47200},
                 {"Mehta Trading Co", "INV/190", "20241201", "20241231", -17, 35400}};
    for (const auto &b : bills)
        rows.push_back(Json{{"Party", b.party},
                            {"Bill No.", b.bill},
                            {"voucher_guid", std::string("v-") + b.bill},
                            {"Bill Date", b.billDate},
                            {"Due Date", b.dueDate},
                            {"Age Days", b.age},
                            {"Outstanding", b.amount},
                            {"View", "Payment-adjusted FIFO"}});
    return rows;
}

// Returns n customers and a total row. Names repeat after twelve with a number added, so index 12
// is "Sharma Electricals 2". Sales and share fall with each row and stay above zero up to index
// 30; an n over 31 would draw negative figures.
Json customerRows(int n)
{
    static const char *names[] = {"Sharma Electricals", "Mehta Trading Co", "Rao Distributors",
                                  "Shah & Co",          "Navrang Textiles", "Kiran Hardware",
                                  "Patel Agencies",     "Gupta Steel",      "Iyer Traders",
                                  "Bose & Sons",        "Das Enterprises",  "Joshi Paints"};
    Json rows = Json::array();
    for (int i = 0; i < n; ++i)
        rows.push_back(
            Json{{"Customer", std::string(names[i % 12]) + (i >= 12 ? " " + std::to_string(i / 12 + 1) : "")},
                 {"Invoices", 40 - i},
                 {"Sales Value", 1850000.0 - i * 61250.5},
                 {"Share %", 18.4 - i * 0.6}});
    // Fixed figures, not sums of the rows above, so they stay the same for any n.
    rows.push_back(
        Json{{"Customer", "TOTAL"}, {"Invoices", 999}, {"Sales Value", 28450000.0}, {"Share %", 100}});
    return rows;
}

class AnswerTablePictures : public ::testing::Test
{
protected:
    // Skipping here also keeps the test body from running, so an ordinary run without the variable
    // opens no window and writes no file.
    void SetUp() override
    {
        dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
        QDir().mkpath(dir);
    }
    // Wraps body in a themed Pane with the id "page", sets props on it, runs act if given, and
    // saves the picture as name.png or name-dark.png. A failed load returns from this call alone,
    // so the remaining pictures are still tried.
    void take(const QString &name, bool dark, QSize size, const QByteArray &body, const QVariantMap &props,
              const std::function<void(QmlHarness &)> &act = {})
    {
        QmlHarness h;
        QQuickItem *root =
            h.load(QByteArray("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\n"
                              "import Zuvo\nPane { id: page; Material.theme: ") +
                       (dark ? "Material.Dark" : "Material.Light") +
                       "; Material.accent: \"#1A6FD8\"; padding: 24\n"
                       "property var rows\nproperty real viewportWidth: -1\n" +
                       body + "\n}",
                   props);
        ASSERT_NE(root, nullptr);
        // The viewport widths passed in follow from this size less the 24 of padding on both
        // sides: 1280 - 48 = 1232, 900 - 48 = 852 and 1180 - 48 = 1132. Change them together.
        root->window()->resize(size);
        root->setSize(size);
        // Lets the layout finish before act looks up items by name; the longer wait after it lets
        // menus and sheets finish opening.
        h.settle(200);
        if (act)
            act(h);
        h.settle(700);
        EXPECT_TRUE(h.grab().save(dir + QLatin1Char('/') + name +
                                  (dark ? QStringLiteral("-dark") : QString()) + QStringLiteral(".png")));
    }
    QString dir;
};

// Reads page.rows and page.viewportWidth, so it works only inside the Pane that take() builds.
// Both amount columns are listed because the bill rows and the customer rows each have one of
// them.
const QByteArray kTable =
    "RavOzePagedTable { width: page.availableWidth; rows: page.rows; viewportWidth: page.viewportWidth; "
    "valueColumns: [\"Outstanding\", \"Sales Value\"]; partyDrill: true; "
    "context: ({companyGuid: \"co\", companyName: \"Navrang Traders\", fyStartYmd: \"20240401\", "
    "referenceYmd: "
    "\"20241214\"}) }";

TEST_F(AnswerTablePictures, WideTightPagedAndTheReasonSheet)
{
    for (const bool dark : {false, true}) {
        take("answer-table-wide", dark, QSize(1280, 520), kTable,
             {{"rows", QVariant::fromValue(RavOzeRowList::of(billAgeingRows(), 1))},
              {"viewportWidth", 1232.0}});
        // A long text in every row asks for more width than the narrower window has, which forces
        // the tight layout.
        Json wide = billAgeingRows();
        for (Json &row : wide)
            row["Remarks"] = "Follow up with the accounts desk before the month closes";
        take("answer-table-tight", dark, QSize(900, 560), kTable,
             {{"rows", QVariant::fromValue(RavOzeRowList::of(wide, 1))}, {"viewportWidth", 852.0}});
        // 23 customers and the total make 24 rows, enough for the list to be paged. The click on
        // rowSelector opens the menu before the picture is taken.
        take("answer-table-paged", dark, QSize(1180, 760), kTable,
             {{"rows", QVariant::fromValue(RavOzeRowList::of(customerRows(23), 1))},
              {"viewportWidth", 1132.0}},
             [](QmlHarness &h) { QMetaObject::invokeMethod(h.find("rowSelector"), "clicked"); });
        take("answer-reason-sheet", dark, QSize(720, 640), "AskReasonSheetHost { anchors.fill: parent }", {},
             [](QmlHarness &h) {
                 // The host has to be up before the sheet is asked for.
                 h.settle(100);
                 auto task = showAskReasonSheet(); // left open for the picture
                 h.settle(500);
                 // The chip and the note are filled in if found; if one is missing, the picture is
                 // still taken without it.
                 if (QObject *chip = h.find("reason_wrong_period"))
                     QMetaObject::invokeMethod(chip, "clicked");
                 if (QObject *note = h.find("reasonNote"))
                     note->setProperty("text", "March sales are missing from the total");
             });
    }
}

} // namespace answer_table_pictures_test

} // namespace zuvo::test
