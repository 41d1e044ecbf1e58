#pragma once
// The rules by which single values are read out of Tally replies, shared by every reply parser.
// Readers never fail: text they cannot read gives their default (empty, absent, 0 or false).

#include <QString>
#include <QStringList>
#include <optional>
#include <pugixml.hpp>
#include <vector>

namespace zuvo {

class TallyXmlValues
{
public:
    // Parses a reply; character references to control characters ("&#4;") are decoded, not refused.
    // False when the text is not well-formed XML (error() then says why).
    static bool load(pugi::xml_document &document, const QString &reply, QString *error = nullptr);
    // Throws TallyXmlParseException instead of returning false.
    static void loadOrThrow(pugi::xml_document &document, const QString &reply);

    // Every element of that name below node (node itself excluded), in document order.
    static std::vector<pugi::xml_node> all(const pugi::xml_node &node, const char *name);
    // Direct child elements of that name, in document order.
    static std::vector<pugi::xml_node> children(const pugi::xml_node &node, const char *name);
    // All text and character data below the node, in document order.
    static QString innerText(const pugi::xml_node &node);
    // The NAME (or RESERVEDNAME) attribute when present, even empty; else the child's text.
    static QString masterName(const pugi::xml_node &node, const char *tag = "NAME");
    // Trimmed inner texts of every element `item` below child `list`, empty ones left out.
    static QStringList textsBelow(const pugi::xml_node &list, const char *item);

    static QString getElementText(const pugi::xml_node &element, const char *tag);
    static std::optional<QString> getElementTextOrNull(const pugi::xml_node &element, const char *tag);
    static QString cleanValue(const QString &text);

    static std::optional<double> parseTallyAmountOrNull(const std::optional<QString> &text);
    static std::optional<double> parseAmountToken(const QString &text);
    static double parseFormattedNumber(const std::optional<QString> &text);
    static double tallyNum(const std::optional<QString> &text);
    static double parseQuantity(const QString &text);
    static double parseRate(const QString &text);
    static bool parseBool(const std::optional<QString> &text);
    static std::optional<bool> parseBoolOrNull(const std::optional<QString> &text);
    static qint64 parseInt(const std::optional<QString> &text);
    static std::optional<qint64> parseIntOrNull(const std::optional<QString> &text);

    // Plain decimal reading ("1200.50"); absent for anything else, including inf and nan.
    static std::optional<double> readDecimal(const QString &text);
};

} // namespace zuvo
