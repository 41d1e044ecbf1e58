/*
 * Checks the stock item report that XmlExportService writes and the path it picks for the file, by
 * comparing the text with a stored document and the path with the temporary folder.
 */
#include "services/exporters/xml_export_service.h"
#include "support/test_env.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zuvo;

TEST(XmlExportService, MatchesTheGoldenDocumentByteForByte)
{
    const Json items =
        json::parse(test::readFixture(QStringLiteral("tally_vouchers/stock_items_export.json")));
    const QByteArray expected = test::readFixture(QStringLiteral("tally_vouchers/stock_items_export.xml"));
    // The company name holds an ampersand and angle brackets, so the comparison also covers their
    // escaping in the attribute.
    EXPECT_EQ(XmlExportService::generateStockItemsXml(QStringLiteral("A&B <Traders>"), items).toStdString(),
              expected.toStdString());
}

TEST(XmlExportService, EmptyListGivesOnlyTheReportElement)
{
    EXPECT_EQ(XmlExportService::generateStockItemsXml(QStringLiteral("A&B"), Json::array()),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<StockReport company=\"A&amp;B\">\n"
                         "</StockReport>\n"));
}

TEST(XmlExportService, SharedFileStaysDirectlyInTheTemporaryFolder)
{
    const QString temp = QFileInfo(QDir::tempPath()).absoluteFilePath();
    struct Case
    {
        const char *company;
        const char *fileName;
    };
    // Spaces, slashes and backslashes become underscores while dots stay, so "../../etc/cron.d/x"
    // turns into one file name beginning ".._.._etc" and names no parent folder.
    const Case cases[] = {
        {"Sharma Traders", "Sharma_Traders_stock_items.xml"},
        {"A/B Co.", "A_B_Co._stock_items.xml"},
        {"..", ".._stock_items.xml"},
        {"../../etc/cron.d/x", ".._.._etc_cron.d_x_stock_items.xml"},
        {"..\\..\\win", ".._.._win_stock_items.xml"},
    };
    for (const Case &c : cases) {
        const QFileInfo path(XmlExportService::stockItemsXmlPath(QString::fromUtf8(c.company)));
        EXPECT_EQ(path.fileName(), QString::fromUtf8(c.fileName)) << c.company;
        EXPECT_EQ(QFileInfo(path.absolutePath()).absoluteFilePath(), temp) << c.company;
    }
}
