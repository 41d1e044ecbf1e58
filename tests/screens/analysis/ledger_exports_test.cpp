// The ledger statement's exports: the XML against its golden files byte for byte, the workbook
// read back with openpyxl, the file names, and the save, share and copy actions through the
// recording plug-in fakes.
#include "screens/analysis/indented_xml_writer.h"
#include "screens/analysis/ledger_exports.h"
#include "support/build_paths.h"
#include "support/fake_plugins.h"
#include "support/openpyxl_script.h"
#include "support/snack_recorder.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// Opened without text mode, so line endings are compared as they are stored. If the file cannot be
// opened the check fails and the result is empty.
QByteArray golden(const char *name)
{
    QFile file(QDir(fixturesDir()).filePath(QStringLiteral("ledger/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Opening 1000, then 1000 - 1500 = -500 and -500 + 200 = -300. The rows differ in form on purpose:
// a voucher number as a number and as text, one row without particulars or debit, and texts with
// markup, runs of blanks and control characters.
LedgerStatement twoRows()
{
    const Json rows = Json::array({Json{{"date", "20240415"},
                                        {"voucher_type", "Sales"},
                                        {"voucher_number", 12},
                                        {"particulars", "  Sales \t Account "},
                                        {"particulars_count", 2},
                                        {"narration", "Line one\nline\x01 two"},
                                        {"debit", 1500},
                                        {"credit", 0},
                                        {"voucher_guid", "g-1"}},
                                   Json{{"date", "20240502"},
                                        {"voucher_type", "Receipt"},
                                        {"voucher_number", "R/7"},
                                        {"narration", "Paid <cash> ]]> \"it's\" done\u0085 \u0080\u009f\x1f"},
                                        {"credit", 200.0},
                                        {"voucher_guid", ""}}});
    return LedgerStatement(1000, rows);
}

// The document holds a pointer to the statement and no copy, so the statement must outlive it.
// Callers pass a named one, not a temporary.
LedgerExportDoc docOf(const LedgerStatement &s, const char *ledger = "A/B  Traders")
{
    return LedgerExportDoc{QStringLiteral("Mehta & Sons"), QString::fromUtf8(ledger),
                           QStringLiteral("20240401"), QStringLiteral("20250331"), &s};
}

// Prints one JSON object with the sheet names, the cells by coordinate, the widths of A to G and
// the row count. Cells without a value are left out unless they are bold, and a colour that is not
// given as a plain RGB text is read as none.
const char kReader[] = R"PY(
import datetime, json, sys, openpyxl
# A date cell as the sheet shows it.
shown = lambda v: v.strftime('%d-%b-%Y') if isinstance(v, datetime.datetime) else v
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
cells = {}
for row in ws.iter_rows(min_row=1, max_row=ws.max_row, max_col=7):
    for c in row:
        if c.value is None and not c.font.b:
            continue
        fill = c.fill.fgColor.rgb if c.fill and c.fill.fill_type == 'solid' else None
        color = c.font.color.rgb if c.font.color is not None else None
        fill = fill if isinstance(fill, str) else None
        color = color if isinstance(color, str) else None
        cells[c.coordinate] = {'value': shown(c.value), 'bold': bool(c.font.b), 'size': c.font.sz,
                               'fill': fill, 'color': color}
widths = {k: ws.column_dimensions[k].width for k in 'ABCDEFG'}
print(json.dumps({'sheets': wb.sheetnames, 'cells': cells, 'widths': widths, 'rows': ws.max_row}))
)PY";

Json readBack(const QByteArray &bytes)
{
    return runOpenpyxl(bytes, kReader);
}

TEST(LedgerExportsTest, TheXmlMatchesItsGoldenFiles)
{
    const LedgerStatement s = twoRows();
    EXPECT_EQ(ledger_exports::_buildXml(docOf(s)).toUtf8(), golden("two_rows.xml"));

    // The second golden file covers a negative opening and a statement without any rows.
    const LedgerStatement none(-250.5, Json::array());
    LedgerExportDoc empty = docOf(none, "Cash");
    EXPECT_EQ(ledger_exports::_buildXml(empty).toUtf8(), golden("no_rows.xml"));
}

TEST(LedgerExportsTest, TextRulesKeepTheDocumentWellFormed)
{
    struct Case
    {
        const char *in;
        const char *out;
    };
    // Runs of blanks shrink to one space and the ends are trimmed. A ">" is escaped only where it
    // would complete "]]>", and quotes stay as they are. Control characters that XML 1.0 forbids
    // are dropped, while U+007F, U+0084 and U+0086 become character references and U+0085 passes
    // through. The literal with \x1f is split because the "b" after it would otherwise be read as
    // one more hex digit.
    const Case cases[] = {{"  a \r\n\t b  ", "a b"},
                          {"R&D <x> y>z", "R&amp;D &lt;x> y>z"},
                          {"]]>", "]]&gt;"},
                          {"a\x01\x08\x0e\x1f"
                           "b",
                           "ab"},
                          {"\x0b\x0c", ""},
                          {"\u007f\u0084\u0085\u0086", "&#x7F;&#x84;\u0085&#x86;"},
                          {"'\"", "'\""}};
    for (const Case &c : cases)
        EXPECT_EQ(IndentedXmlWriter::escapedText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(LedgerExportsTest, TheWorkbookHoldsTheStatementUnderItsHeader)
{
    const LedgerStatement s = twoRows();
    // The bytes are read back by a separate library, so a fault shared by a writer and its own
    // reader cannot hide.
    const Json book = readBack(ledger_exports::_buildExcelBytes(docOf(s)));
    EXPECT_EQ(book["sheets"], Json::array({"Ledger"}));
    const Json &c = book["cells"];
    EXPECT_EQ(c["A1"]["value"], "Mehta & Sons");
    EXPECT_TRUE(c["A1"]["bold"].get<bool>());
    EXPECT_EQ(c["A1"]["size"], 13);
    EXPECT_EQ(c["A3"]["value"], "Period: 01-Apr-2024 to 31-Mar-2025");
    // Opening and closing are stored as signed numbers, not as the Dr and Cr texts of the screen,
    // so the sheet can calculate with them.
    EXPECT_EQ(c["B4"]["value"], 1000);
    EXPECT_EQ(c["B5"]["value"], -300);
    const char *headers[] = {"A7", "B7", "C7", "D7", "E7", "F7", "G7"};
    const char *names[] = {"Date", "Particulars", "Vch Type", "Vch No.", "Debit", "Credit", "Balance"};
    // Row 7 holds the headings, white on a solid blue fill. The colours are read as eight hex
    // digits with the alpha first.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(c[headers[i]]["value"], names[i]);
        EXPECT_EQ(c[headers[i]]["color"], "FFFFFFFF");
        EXPECT_EQ(c[headers[i]]["fill"], "FF1A6FD8");
    }
    EXPECT_EQ(c["A8"]["value"], "15-Apr-2024");
    EXPECT_EQ(c["B8"]["value"], "Sales \t Account") << "the cell trims only the ends";
    // Searching backwards from position 0 can only match at the start, so this is a test for the
    // prefix. The control characters at the end of the narration are left out of the comparison.
    EXPECT_EQ(c["B9"]["value"].get<std::string>().rfind("Paid <cash> ]]> \"it's\" done", 0), 0u)
        << "no particulars: the narration";
    EXPECT_EQ(c["G8"]["value"], -500);
    // The total follows directly after the last row. Vouchers start at row 8, so two of them put
    // it on row 10, and none puts it on row 8.
    EXPECT_EQ(c["A10"]["value"], "Total (2 txns)");
    EXPECT_EQ(c["E10"]["value"], 1500);
    EXPECT_EQ(c["F10"]["value"], 200);
    EXPECT_EQ(c["G10"]["value"], -300);
    EXPECT_EQ(c["G10"]["fill"], "FFF3F4F6");
    // The set widths are the least; a column grows to what it holds ("Total (2 txns)" in bold).
    EXPECT_GE(book["widths"]["B"].get<double>(), 32);
    EXPECT_GE(book["widths"]["A"].get<double>(), 14 * 1.1);

    const LedgerStatement none(75, Json::array());
    const Json empty = readBack(ledger_exports::_buildExcelBytes(docOf(none)));
    EXPECT_EQ(empty["cells"]["A8"]["value"], "Total (0 txns)");
    // Without rows the total's balance is the opening itself.
    EXPECT_EQ(empty["cells"]["G8"]["value"], 75);
}

TEST(LedgerExportsTest, FileNamesKeepOnlySafeCharacters)
{
    const LedgerStatement s = twoRows();
    // The slash turns into one "_" and so do the two blanks together, and the period follows as
    // From and To.
    EXPECT_EQ(ledger_exports::_safeFilename(docOf(s), "xml"), "A_B_Traders_20240401_20250331.xml");
    // Readable: one "_" for each run of blanks and signs, "&" as "and", any script's letters kept.
    const struct
    {
        // The cases also cover the ends: signs at the start or end leave no "_" behind, so "Ltd."
        // gives "Ltd". A hyphen stays, and a name with nothing usable in it, such as "***", is
        // replaced by "Ledger".
        const char *ledger, *file;
    } names[] = {
        {"R&D  Ltd.", "R_and_D_Ltd_20240401_20250331.xlsx"},
        {"Bhat & Sons", "Bhat_and_Sons_20240401_20250331.xlsx"},
        {"  Cash-in-hand (Main) ", "Cash-in-hand_Main_20240401_20250331.xlsx"},
        {"शर्मा ट्रेडर्स", "शर्मा_ट्रेडर्स_20240401_20250331.xlsx"},
        {"C:\\x/y*?<>|\"", "C_x_y_20240401_20250331.xlsx"},
        {"***", "Ledger_20240401_20250331.xlsx"},
    };
    for (const auto &n : names)
        EXPECT_EQ(ledger_exports::_safeFilename(docOf(s, n.ledger), "xlsx"), QString::fromUtf8(n.file))
            << n.ledger;
    // The subject is plain text and no file name, so the slash and both blanks of the ledger name
    // stay.
    EXPECT_EQ(ledger_exports::shareSubject(docOf(s)), "A/B  Traders — Ledger (01-Apr-2024 to 31-Mar-2025)");
}

// The statement is a member so that the documents made from it, which only point to it, stay valid
// for the whole test, including while an export is awaited.
class LedgerExportsTestActions : public ::testing::Test
{
protected:
    FakePluginRegistry plugins;
    SnackRecorder snacks;
    QTemporaryDir folder;
    LedgerStatement statement = twoRows();
};

TEST_F(LedgerExportsTestActions, SavingWritesWhatWasSavedAndCancellingSaysNothing)
{
    FakeChannel &picker = plugins.channel("file_picker");
    // An empty answer stands for a dialog closed without a choice.
    picker.answer("saveFile", QVariant());
    zuvo::waitFor(ledger_exports::saveXml(docOf(statement)));
    EXPECT_TRUE(snacks.shown.isEmpty()) << "a cancelled dialog is no failure";

    // An old file of exactly the new size: the new bytes replace it.
    const QByteArray bytes = ledger_exports::_buildXml(docOf(statement)).toUtf8();
    const QString path = folder.filePath("old.xml");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Same length but other content: a save that judged the file by its size alone would leave the
    // x bytes in place, and the comparison below would fail.
    old.write(QByteArray(bytes.size(), 'x'));
    old.close();
    picker.answer("saveFile", path);
    zuvo::waitFor(ledger_exports::saveXml(docOf(statement)));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);
    // One message in all, which also shows that the cancelled save before it added none.
    ASSERT_EQ(snacks.shown.size(), 1);
    EXPECT_EQ(snacks.shown[0], "plain: Saved to " + path);
    const QVariantMap asked = picker.calls.back().arguments.toMap();
    EXPECT_EQ(asked["dialogTitle"], "Save A/B  Traders as XML");
    EXPECT_EQ(asked["fileName"], "A_B_Traders_20240401_20250331.xml");
    EXPECT_EQ(asked["allowedExtensions"].toStringList(), QStringList{"xml"});
    EXPECT_EQ(asked["bytes"].toByteArray(), bytes) << "the host's dialog is handed the bytes";

    // The picker's failure must end as a message to the user and not as an exception out of the
    // awaited task.
    picker.failWith("saveFile", "Request timed out");
    zuvo::waitFor(ledger_exports::saveExcel(docOf(statement)));
    EXPECT_TRUE(snacks.shown.last().startsWith("plain: Couldn’t save this. "))
        << snacks.shown.last().toStdString();
}

// Shares the same XML twice and then the workbook. The first two have the same file name, so only
// separate folders keep one share from overwriting the other.
TEST_F(LedgerExportsTestActions, EachShareWritesIntoAPrivateFolderOfItsOwn)
{
    FakeChannel &share = plugins.channel("share");
    QStringList folders;
    QList<QByteArray> contents;
    // Runs while the share call is in progress and reads the file right there, so the test does
    // not depend on the file still existing once the call has returned.
    share.answerWith("shareFiles", [&](const QVariant &arguments) {
        const QString path = arguments.toMap()["paths"].toStringList().value(0);
        folders << QFileInfo(path).absolutePath();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        contents << file.readAll();
        // Masks the folder's permissions down to read and write for group and others and expects
        // nothing to remain.
        EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() &
                      (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions());
        return QVariant(QStringList{path});
    });
    zuvo::waitFor(ledger_exports::shareXml(docOf(statement)));
    zuvo::waitFor(ledger_exports::shareXml(docOf(statement)));
    zuvo::waitFor(ledger_exports::shareExcel(docOf(statement)));
    ASSERT_EQ(folders.size(), 3);
    EXPECT_NE(folders[0], folders[1]);
    EXPECT_EQ(contents[0], ledger_exports::_buildXml(docOf(statement)).toUtf8());
    // A workbook is a zip archive, and those begin with the letters PK.
    EXPECT_TRUE(contents[2].startsWith("PK"));
    // The share sheet gets the same file name as a save, with a MIME type that follows the format.
    const QVariantMap asked = share.calls[0].arguments.toMap();
    EXPECT_EQ(QFileInfo(asked["paths"].toStringList().value(0)).fileName(),
              "A_B_Traders_20240401_20250331.xml");
    EXPECT_EQ(asked["mimeTypes"].toStringList(), QStringList{"application/xml"});
    EXPECT_EQ(asked["subject"], "A/B  Traders — Ledger (01-Apr-2024 to 31-Mar-2025)");
    EXPECT_EQ(share.calls[2].arguments.toMap()["mimeTypes"].toStringList(),
              QStringList{"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"});
    EXPECT_EQ(snacks.shown, (QStringList{"plain: Shared A_B_Traders_20240401_20250331.xml",
                                         "plain: Shared A_B_Traders_20240401_20250331.xml",
                                         "plain: Shared A_B_Traders_20240401_20250331.xlsx"}))
        << "each share says so";
}

TEST_F(LedgerExportsTestActions, CopyPutsTheXmlOnTheClipboard)
{
    // The copy goes into a local string in place of the system clipboard, so the test neither
    // needs nor changes the real one.
    auto ports = ledger_exports::defaultPorts();
    QString copied;
    ports.copyText = [&](QString text) { copied = text; };
    ledger_exports::setPortsForTest(ports);
    zuvo::waitFor(ledger_exports::copyXml(docOf(statement)));
    // Reset as soon as the copy is done, since the lambda refers to a local of this test.
    ledger_exports::setPortsForTest(std::nullopt);
    EXPECT_EQ(copied.toUtf8(), golden("two_rows.xml"));
    EXPECT_EQ(snacks.shown, QStringList{"plain: XML copied to clipboard"});
}

} // namespace

} // namespace zuvo::test
