/*
 * Writes a stock report as XML text in one string and names the temporary files such reports are
 * stored in. Each value is looked up under a list of accepted keys, turned into text and escaped,
 * and element() then puts it between its tags. Texts and numbers differ in what an absent value
 * gives: nothing for the one, 0 for the other. No state is kept between calls, and nothing is
 * written to disk here.
 */
#include "xml_export_service.h"

#include "services/tally/tally_xml_writer.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <charconv>
#include <initializer_list>
#include <string>

namespace zuvo {

namespace {

// The five XML specials, as in every request text we write.
std::string escape(const std::string &text)
{
    return TallyXmlWriter::escape(QString::fromStdString(text)).toStdString();
}

// The shortest decimal that reads back to the same double, with at least one decimal place.
std::string realText(double value)
{
    // Fixed notation can need over 300 characters: the largest double has 309 digits before the
    // point, and the smallest ones need over 320 places after it.
    std::array<char, 400> buffer{};
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::string out = ec == std::errc() ? std::string(buffer.data(), end) : std::to_string(value);
    // A whole value comes out without a point, so 1250.0 gives 1250 and the suffix is put back
    // here, while 12.5 stays as it is. inf and nan contain letters and get no suffix.
    if (out.find_first_not_of("-0123456789") == std::string::npos)
        out += ".0";
    return out;
}

std::string textForm(const Json &value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_float())
        return realText(value.get<double>());
    return value.dump(); // integers as their digits, flags as true/false
}

// A member that is missing or null counts as absent.
const Json *present(const Json &item, std::initializer_list<const char *> keys)
{
    if (!item.is_object())
        return nullptr;
    // The order of the keys is their priority. An empty text still counts as present, so a
    // stock_group of "" is taken and group is not looked at.
    for (const char *key : keys) {
        const auto it = item.find(key);
        if (it != item.end() && !it->is_null())
            return &*it;
    }
    return nullptr;
}

std::string textElement(const Json &item, std::initializer_list<const char *> keys)
{
    const Json *value = present(item, keys);
    return value ? escape(textForm(*value)) : std::string();
}

std::string numberElement(const Json &item, std::initializer_list<const char *> keys)
{
    const Json *value = present(item, keys);
    if (!value)
        return "0";
    if (value->is_number())
        return textForm(*value);
    return escape(textForm(*value));
}

void element(std::string &out, const char *tag, const std::string &content)
{
    // The content goes in as it is, so callers must escape it first.
    out += "    <";
    out += tag;
    out += '>';
    out += content;
    out += "</";
    out += tag;
    out += ">\n";
}

} // namespace

QByteArray XmlExportService::generateStockItemsXml(const QString &companyName, const Json &items)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<StockReport company=\"" + escape(companyName.toStdString()) + "\">\n";
    // Anything but a list gives a report with no StockItem, and an entry that is not a map gives
    // one with empty texts and zeros.
    if (items.is_array()) {
        for (const Json &item : items) {
            out += "  <StockItem>\n";
            element(out, "Name", textElement(item, {"name"}));
            element(out, "Group", textElement(item, {"stock_group", "group", "parent"}));
            element(out, "Quantity", numberElement(item, {"quantity"}));
            element(out, "Rate", numberElement(item, {"rate"}));
            element(out, "Value", numberElement(item, {"closing_value", "closing_balance"}));
            out += "  </StockItem>\n";
        }
    }
    out += "</StockReport>\n";
    return QByteArray::fromStdString(out);
}

QString XmlExportService::stockItemsFileName(const QString &companyName, const QString &extension)
{
    QString name = companyName;
    for (QChar &c : name)
        if (c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    return name + QStringLiteral("_stock_items.") + extension;
}

QString XmlExportService::stockItemsPath(const QString &companyName, const QString &extension)
{
    return QDir(QDir::tempPath()).filePath(stockItemsFileName(companyName, extension));
}

QString XmlExportService::stockItemsXmlPath(const QString &companyName)
{
    return stockItemsPath(companyName, QStringLiteral("xml"));
}

} // namespace zuvo
