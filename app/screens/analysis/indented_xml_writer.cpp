/*
 * Builds an XML document as one growing string, with a stack of open element names that supplies
 * both the indentation depth and the closing tags. Each open needs a close, or finish() closes
 * what is left; element() and empty() never touch the stack. Text passes through appendEscaped,
 * but names are written as given.
 */
#include "screens/analysis/indented_xml_writer.h"

#include <algorithm>

namespace zuvo {

namespace {

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// U+0001-0008 and U+000E-001F: no XML 1.0 document may hold them, not even as references.
bool isForbidden(char16_t c)
{
    return (c >= 0x01 && c <= 0x08) || (c >= 0x0E && c <= 0x1F);
}

// U+0085 is left out of the range and is written as it stands.
bool isC1Control(char16_t c)
{
    return (c >= 0x7F && c <= 0x84) || (c >= 0x86 && c <= 0x9F);
}

} // namespace

IndentedXmlWriter::IndentedXmlWriter()
{
    m_text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

void IndentedXmlWriter::indent()
{
    static const QString spaces(64, QLatin1Char(' '));
    m_text += QLatin1Char('\n');
    // Adds the indent in pieces of at most 64 spaces: 33 open levels need 66, taken as 64 and then
    // 2.
    for (qsizetype left = m_open.size() * 2; left > 0; left -= spaces.size())
        m_text += QStringView(spaces).left(std::min(left, spaces.size()));
}

void IndentedXmlWriter::open(QLatin1StringView name)
{
    indent();
    m_text += QLatin1Char('<');
    m_text += name;
    m_text += QLatin1Char('>');
    // Pushed after the tag is written, so only the children are indented deeper. The stack holds a
    // view, so the name's characters must live until close().
    m_open.append(name);
}

void IndentedXmlWriter::element(QLatin1StringView name, const QString &text)
{
    indent();
    m_text += QLatin1Char('<');
    m_text += name;
    m_text += QLatin1Char('>');
    appendEscaped(m_text, text);
    m_text += QLatin1String("</");
    m_text += name;
    m_text += QLatin1Char('>');
}

void IndentedXmlWriter::empty(QLatin1StringView name)
{
    indent();
    m_text += QLatin1Char('<');
    m_text += name;
    m_text += QLatin1String("/>");
}

void IndentedXmlWriter::close()
{
    // Popped before indenting so the closing tag lines up with its opening one. An element must be
    // open, since takeLast requires a non-empty list.
    const QLatin1StringView name = m_open.takeLast();
    indent();
    m_text += QLatin1String("</");
    m_text += name;
    m_text += QLatin1Char('>');
}

QString IndentedXmlWriter::finish()
{
    while (!m_open.isEmpty())
        close();
    return m_text;
}

QString IndentedXmlWriter::escapedText(const QString &text)
{
    QString out;
    appendEscaped(out, text);
    return out;
}

void IndentedXmlWriter::appendEscaped(QString &out, const QString &text)
{
    // Marks where this call's text begins, so markup already in `out` affects neither the trimming
    // nor the "]]" test.
    const qsizetype start = out.size();
    bool pendingBlank = false;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if ((c > u'>' && c < 0x7F) || (c >= u'0' && c <= u'9')) { // the common run: nothing to change
            if (pendingBlank) {
                out += QLatin1Char(' ');
                pendingBlank = false;
            }
            out += qc;
            continue;
        }
        if (isBlank(c)) {
            // A blank is only remembered here and written once another character follows, which
            // drops leading and trailing runs: "  a \n b " becomes "a b".
            pendingBlank = out.size() > start;
            continue;
        }
        if (isForbidden(c))
            continue;
        if (pendingBlank) {
            out += QLatin1Char(' ');
            pendingBlank = false;
        }
        // XML forbids "]]>" in text, so ">" is escaped only right after "]]": "a]]>b" becomes
        // "a]]&gt;b", while "a > b" keeps its sign.
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>' && out.size() - start >= 2 && QStringView(out).right(2) == QLatin1String("]]"))
            out += QLatin1String("&gt;");
        else if (isC1Control(c))
            out += QLatin1String("&#x") + QString::number(int(c), 16).toUpper() + QLatin1Char(';');
        else
            out += qc;
    }
}

} // namespace zuvo
