/*
 * Loads Tally XML into pugixml trees and turns the text of their elements into strings, numbers
 * and flags. Every loader runs requireDepth() right after parsing, even when the parse failed, so
 * that later walks meet only trees within kMaxDepth. Searches and text gathering share one
 * iterative walk, nextInWalk(). The element readers trim text and remove Tally's marker character,
 * and the parsers take the resulting strings. Loaders report trouble by result or exception,
 * whereas the value parsers answer unreadable input with null, zero or false. Amounts marked as
 * debits come out negative.
 */
#include "services/tally/parser/tally_xml_values.h"

#include "services/tally/parser/tally_xml_parse_exception.h"

#include <QRegularExpression>
#include <cmath>
#include <cstring>

namespace zuvo {

namespace {

QString fromUtf8(const char *text)
{
    return QString::fromUtf8(text);
}

// CDATA counts as text as well, so a value reads the same whichever way it was written.
bool isText(const pugi::xml_node &node)
{
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// The next node of a depth-first walk below root (root itself excluded); descend = false passes over
// the children of node. depth follows the walk.
pugi::xml_node nextInWalk(const pugi::xml_node &root, pugi::xml_node node, bool descend, int &depth)
{
    // The walk follows sibling and parent links instead of recursing, so even a tree too deep to
    // accept can be measured without using up the call stack.
    if (descend)
        if (const pugi::xml_node child = node.first_child()) {
            // Callers start with depth 0 at root, which puts root's children at 1.
            ++depth;
            return child;
        }
    // Climbs until some ancestor has a next sibling. The loop stops at root without looking at
    // root's own siblings, which keeps the walk inside the subtree; the null node returned then
    // ends the caller's loop.
    while (node != root) {
        if (const pugi::xml_node sibling = node.next_sibling())
            return sibling;
        node = node.parent();
        --depth;
    }
    return {};
}

// Appends matches in document order. The walk also goes on below a match, so an element nested in
// another of the same name is found too, after the outer one.
void collect(const pugi::xml_node &root, const char *name, bool skipDesc, std::vector<pugi::xml_node> &out)
{
    int depth = 0;
    for (pugi::xml_node n = nextInWalk(root, root, true, depth); n;) {
        bool descend = true;
        if (n.type() == pugi::node_element) {
            // Passing over DESC means that nothing beneath it is visited, so elements of the
            // wanted name in there are not taken for data.
            if (skipDesc && std::strcmp(n.name(), "DESC") == 0)
                descend = false;
            else if (std::strcmp(n.name(), name) == 0)
                out.push_back(n);
        }
        n = nextInWalk(root, n, descend, depth);
    }
}

// Tally's blank markers and control characters.
QString stripControls(QString text)
{
    // The form with the semicolon has to go first; the other way round, a stray ";" would be left
    // in the text.
    text.remove(QStringLiteral("&#4;"));
    text.remove(QStringLiteral("&#4"));
    QString out;
    out.reserve(text.size());
    // Tabs and line breaks fall in this range too and are removed, not turned into blanks.
    for (const QChar c : text)
        if (c.unicode() > 0x1F)
            out += c;
    return out.trimmed();
}

QString describe(const pugi::xml_parse_result &result)
{
    return QStringLiteral("Malformed Tally XML: %1 at offset %2")
        .arg(QString::fromUtf8(result.description()))
        .arg(result.offset);
}

bool isBlank(QByteArrayView utf8)
{
    for (const char c : utf8)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    return true;
}

} // namespace

// Malformed XML gives false, with the reason in error if the caller passed one, but a tree that is
// too deep throws even here.
bool TallyXmlValues::load(pugi::xml_document &document, QByteArrayView utf8, QString *error)
{
    const pugi::xml_parse_result result =
        document.load_buffer(utf8.data(), size_t(utf8.size()), pugi::parse_default, pugi::encoding_utf8);
    // A reply cut off deep down is refused for its depth too: no walk may meet that tree.
    requireDepth(document);
    if (result)
        return true;
    if (error)
        *error = describe(result);
    return false;
}

// pugixml rewrites the buffer while parsing and leaves the tree pointing into it, so data must
// stay alive and untouched as long as document is used. The result is returned, not thrown, which
// lets the caller translate the offset first.
pugi::xml_parse_result TallyXmlValues::loadInPlace(pugi::xml_document &document, char *data, size_t size)
{
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(data, size, pugi::parse_default, pugi::encoding_utf8);
    requireDepth(document);
    return result;
}

// The temporary UTF-8 bytes need to last only for this call, because load_buffer parses a copy of
// its own.
bool TallyXmlValues::load(pugi::xml_document &document, const QString &reply, QString *error)
{
    return load(document, QByteArrayView(reply.toUtf8()), error);
}

QString TallyXmlValues::malformedText(const QString &what, const QString &why, qint64 offset)
{
    return QStringLiteral("Malformed Tally XML in the %1 reply: %2 at offset %3").arg(what, why).arg(offset);
}

void TallyXmlValues::loadOrThrow(pugi::xml_document &document, QByteArrayView utf8, const QString &what)
{
    const pugi::xml_parse_result result =
        document.load_buffer(utf8.data(), size_t(utf8.size()), pugi::parse_default, pugi::encoding_utf8);
    // Checked before the parse result, so a reply that is both cut off and too deep is refused for
    // its depth.
    requireDepth(document);
    if (result && document.document_element())
        return;
    // A blank reply (or one of nothing but a prolog) loads without error and is no document either.
    const QString why = result          ? QStringLiteral("no document element")
                        : isBlank(utf8) ? QStringLiteral("blank reply")
                                        : QString::fromUtf8(result.description());
    // A parse that succeeded has no error position, so the end of the input is given instead.
    throw TallyXmlParseException(
        malformedText(what, why, result ? utf8.size() : result.offset).toStdString());
}

// Counts every node, text included, with the children of root at depth 1, and throws at the first
// one beyond kMaxDepth.
void TallyXmlValues::requireDepth(const pugi::xml_node &root)
{
    int depth = 0;
    for (pugi::xml_node n = nextInWalk(root, root, true, depth); n; n = nextInWalk(root, n, true, depth))
        if (depth > kMaxDepth)
            throw TallyXmlParseException(kTooDeep);
}

// Searches all levels below node; children() is the one to use where only direct children may
// match.
std::vector<pugi::xml_node> TallyXmlValues::all(const pugi::xml_node &node, const char *name)
{
    std::vector<pugi::xml_node> out;
    collect(node, name, false, out);
    return out;
}

std::vector<pugi::xml_node> TallyXmlValues::allInData(const pugi::xml_node &node, const char *name)
{
    std::vector<pugi::xml_node> out;
    collect(node, name, true, out);
    return out;
}

std::vector<pugi::xml_node> TallyXmlValues::children(const pugi::xml_node &node, const char *name)
{
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node child = node.child(name); child; child = child.next_sibling(name))
        if (child.type() == pugi::node_element)
            out.push_back(child);
    return out;
}

// Joins the text of the whole subtree in document order, so the content "a<b>c</b>d" gives "acd".
// Nothing is trimmed here; callers do that.
QString TallyXmlValues::innerText(const pugi::xml_node &node)
{
    const pugi::xml_node first = node.first_child();
    if (!first)
        return {};
    if (!first.next_sibling() && isText(first)) // the usual leaf: one run of text, read in place
        return fromUtf8(first.value());
    QString out;
    int depth = 0;
    for (pugi::xml_node n = first; n; n = nextInWalk(node, n, true, depth))
        if (isText(n))
            out += fromUtf8(n.value());
    return out;
}

// Text without the marker comes back exactly as it was, untrimmed. Where the marker is removed,
// the blank that may have stood beside it goes as well.
QString TallyXmlValues::withoutMarker(QString text)
{
    if (!text.contains(QChar(0x0004)))
        return text;
    text.remove(QChar(0x0004));
    return text.trimmed();
}

// An attribute that is present wins even when its value is empty; the child element is read only
// when there is no such attribute.
QString TallyXmlValues::masterName(const pugi::xml_node &node, const char *tag)
{
    if (const pugi::xml_attribute attribute = node.attribute(tag))
        return withoutMarker(fromUtf8(attribute.value()));
    return getElementText(node, tag);
}

QStringList TallyXmlValues::textsBelow(const pugi::xml_node &list, const char *item)
{
    QStringList out;
    if (!list)
        return out;
    for (const pugi::xml_node &n : all(list, item)) {
        const QString text = withoutMarker(innerText(n).trimmed());
        if (!text.isEmpty())
            out << text;
    }
    return out;
}

// Only the first child of that name is read. The result is empty for a missing element and for a
// blank one, so callers cannot tell them apart.
QString TallyXmlValues::getElementText(const pugi::xml_node &element, const char *tag)
{
    const pugi::xml_node child = element.child(tag);
    if (!child || child.type() != pugi::node_element)
        return {};
    return withoutMarker(innerText(child).trimmed());
}

std::optional<QString> TallyXmlValues::getElementTextOrNull(const pugi::xml_node &element, const char *tag)
{
    QString text = getElementText(element, tag);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// A difference in length shows that the marker was there. Marker plus "Not Applicable" therefore
// means no value, while the same words without it are a real name and are kept.
std::optional<QString> TallyXmlValues::getReferenceOrNull(const pugi::xml_node &element, const char *tag)
{
    const pugi::xml_node child = element.child(tag);
    if (!child || child.type() != pugi::node_element)
        return std::nullopt;
    const QString raw = innerText(child).trimmed();
    const QString text = withoutMarker(raw);
    if (text.isEmpty() || (text.size() != raw.size() && text == QLatin1String("Not Applicable")))
        return std::nullopt;
    return text;
}

QString TallyXmlValues::getReference(const pugi::xml_node &element, const char *tag)
{
    return getReferenceOrNull(element, tag).value_or(QString());
}

QString TallyXmlValues::cleanValue(const QString &text)
{
    return stripControls(text);
}

std::optional<double> TallyXmlValues::readDecimal(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Reads the last number in the text and takes its sign from what surrounds it: "1,250.50 Cr" gives
// 1250.5, while "500 Dr", "(500)" and "-500" all give -500.
std::optional<double> TallyXmlValues::parseAmountToken(const QString &input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    static const QRegularExpression number(QStringLiteral("\\d[\\d,]*(?:\\.\\d+)?"));
    QRegularExpressionMatch last;
    for (auto it = number.globalMatch(text); it.hasNext();)
        last = it.next();
    if (!last.hasMatch())
        return std::nullopt;
    const std::optional<double> value = readDecimal(last.captured().remove(QLatin1Char(',')));
    if (!value)
        return std::nullopt;
    const QString prefix = text.left(last.capturedStart()).toLower();
    const QString suffix = text.mid(last.capturedEnd()).toLower();
    // "Dr 500" is a debit just as "Dr500" is: the blank after the marker does not make it a credit.
    const bool debit = prefix.contains(QLatin1Char('-')) || prefix.contains(QLatin1Char('(')) ||
                       prefix.contains(QStringLiteral(" dr")) || prefix.trimmed() == QStringLiteral("dr") ||
                       suffix.contains(QStringLiteral(" dr")) || suffix == QStringLiteral("dr") ||
                       text.toLower().contains(QStringLiteral("(-)"));
    return debit ? -*value : *value;
}

std::optional<double> TallyXmlValues::parseTallyAmountOrNull(const std::optional<QString> &input)
{
    if (!input)
        return std::nullopt;
    const QString text = stripControls(*input);
    if (text.isEmpty())
        return std::nullopt;
    // In a converted amount the figure after the last "=" counts, so "$100 = 8300" gives 8300. If
    // no number follows the sign, the whole text is tried.
    const qsizetype eq = text.lastIndexOf(QLatin1Char('='));
    if (eq >= 0)
        if (const auto converted = parseAmountToken(text.mid(eq + 1)))
            return converted;
    return parseAmountToken(text);
}

double TallyXmlValues::parseFormattedNumber(const std::optional<QString> &text)
{
    return parseTallyAmountOrNull(text).value_or(0.0);
}

// Unlike parseAmountToken(), this takes the first number and looks for a minus or bracket only in
// front of it; "-1,200 Nos" gives -1200, and a Dr suffix has no effect.
double TallyXmlValues::tallyNum(const std::optional<QString> &input)
{
    if (!input)
        return 0.0;
    const QString text = input->trimmed();
    static const QRegularExpression number(QStringLiteral("[\\d,]*\\.?\\d+"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0.0;
    const double value = readDecimal(m.captured().remove(QLatin1Char(','))).value_or(0.0);
    const QString before = text.left(m.capturedStart());
    return before.contains(QLatin1Char('-')) || before.contains(QLatin1Char('(')) ? -value : value;
}

double TallyXmlValues::parseQuantity(const QString &input)
{
    if (input.isEmpty())
        return 0.0;
    // The sign is noted before its marks are removed, so "(-)5 Nos" is read as 5 and then negated.
    const bool negative = input.contains(QStringLiteral("(-)")) || input.startsWith(QLatin1Char('-'));
    QString text = input;
    text.remove(QStringLiteral("(-)"));
    text.remove(QLatin1Char('-'));
    text = text.trimmed();
    // Only the part before the first blank is read, which separates the unit: "1,200 Nos" gives
    // 1200.
    QString first = text.section(QLatin1Char(' '), 0, 0);
    const double value = readDecimal(first.remove(QLatin1Char(','))).value_or(0.0);
    return negative ? -value : value;
}

double TallyXmlValues::parseRate(const QString &input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return 0.0;
    // The number before "/" whatever the unit ("125.50/Nos", "99 / Kg"); without a unit there is no rate.
    static const QRegularExpression rate(QStringLiteral("([\\d,]+(?:\\.\\d+)?)\\s*/\\s*[^\\s/]"));
    const QRegularExpressionMatch m = rate.match(text);
    if (!m.hasMatch())
        return 0.0;
    return readDecimal(m.captured(1).remove(QLatin1Char(',')).trimmed()).value_or(0.0);
}

bool TallyXmlValues::parseBool(const std::optional<QString> &text)
{
    if (!text)
        return false;
    const QString v = text->toLower().trimmed();
    return v == QStringLiteral("yes") || v == QStringLiteral("true");
}

// Also accepts "1" as true, which parseBool() does not. Null means that there was no text; any
// other word is false.
std::optional<bool> TallyXmlValues::parseBoolOrNull(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    const QString v = text->toLower().trimmed();
    return v == QStringLiteral("yes") || v == QStringLiteral("true") || v == QStringLiteral("1");
}

// Commas and blanks are removed before the strict parse, so "1,234" gives 1234; anything still
// unreadable gives 0.
qint64 TallyXmlValues::parseInt(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return 0;
    QString v;
    for (const QChar c : *text)
        if (c != QLatin1Char(',') && !c.isSpace())
            v += c;
    return parseIntOrNull(v).value_or(0);
}

std::optional<qint64> TallyXmlValues::parseIntOrNull(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d+$"));
    const QString v = text->trimmed();
    if (!whole.match(v).hasMatch())
        return std::nullopt;
    bool ok = false;
    // A run of digits can match the pattern and still be too large for 64 bits; ok is then false
    // and the result is null instead of a wrong number.
    const qint64 value = v.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace zuvo
