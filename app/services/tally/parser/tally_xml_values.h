#pragma once
// The rules by which single values are read out of Tally replies, shared by every reply parser.
// Readers never fail: text they cannot read gives their default (empty, absent, 0 or false).

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <pugixml.hpp>
#include <vector>

namespace zuvo {

class TallyXmlValues
{
public:
    // No Tally reply nests this deep; a deeper one is refused before any walk.
    static constexpr int kMaxDepth = 256;
    static constexpr const char *kTooDeep = "Tally reply too deeply nested";

    // Parses a reply; character references to control characters ("&#4;") are decoded, not refused.
    // False when the text is not well-formed XML (error() then says why). A reply nested deeper than
    // kMaxDepth throws TallyXmlParseException(kTooDeep) whatever the caller does with malformed ones.
    static bool load(pugi::xml_document &document, const QString &reply, QString *error = nullptr);
    static bool load(pugi::xml_document &document, QByteArrayView utf8, QString *error = nullptr);
    // As load(), parsing the text where it lies: data must outlive the document.
    static pugi::xml_parse_result loadInPlace(pugi::xml_document &document, char *data, size_t size);
    // Throws TallyXmlParseException(malformedText(what, …)) instead of returning false: a reply that
    // is not one whole document (cut short, blank, broken) is never read as fewer records.
    static void loadOrThrow(pugi::xml_document &document, QByteArrayView utf8, const QString &what);
    // "Malformed Tally XML in the <what> reply: <why> at offset <offset>".
    static QString malformedText(const QString &what, const QString &why, qint64 offset);
    // Throws TallyXmlParseException(kTooDeep) when the tree below node is deeper than kMaxDepth.
    static void requireDepth(const pugi::xml_node &node);

    // Every element of that name below node (node itself excluded), in document order.
    static std::vector<pugi::xml_node> all(const pugi::xml_node &node, const char *name);
    // As all(), but not inside a DESC element: a reply's description carries counters named like
    // the records (CMPINFO/STOCKITEM), which are not records.
    static std::vector<pugi::xml_node> allInData(const pugi::xml_node &node, const char *name);
    // Direct child elements of that name, in document order.
    static std::vector<pugi::xml_node> children(const pugi::xml_node &node, const char *name);
    // All text and character data below the node, in document order.
    static QString innerText(const pugi::xml_node &node);
    // The NAME (or RESERVEDNAME) attribute when present, even empty; else the child's text.
    static QString masterName(const pugi::xml_node &node, const char *tag = "NAME");
    // Trimmed inner texts of every element `item` below child `list`, empty ones left out.
    static QStringList textsBelow(const pugi::xml_node &list, const char *item);

    // Trimmed, without Tally's reserved-value marker U+0004 ("&#4; Applicable" reads "Applicable").
    static QString getElementText(const pugi::xml_node &element, const char *tag);
    static std::optional<QString> getElementTextOrNull(const pugi::xml_node &element, const char *tag);
    // For names, numbers and references: as getElementTextOrNull, and Tally's reserved
    // "&#4; Not Applicable" is absent.
    static std::optional<QString> getReferenceOrNull(const pugi::xml_node &element, const char *tag);
    static QString getReference(const pugi::xml_node &element, const char *tag);
    // The text without U+0004, trimmed.
    static QString withoutMarker(QString text);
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
