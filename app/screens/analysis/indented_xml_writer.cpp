#include "screens/analysis/indented_xml_writer.h"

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
    m_text += QLatin1Char('\n');
    m_text += QString(m_open.size() * 2, QLatin1Char(' '));
}

void IndentedXmlWriter::open(QLatin1StringView name)
{
    indent();
    m_text += QLatin1Char('<') + name + QLatin1Char('>');
    m_open.append(name);
}

void IndentedXmlWriter::element(QLatin1StringView name, const QString &text)
{
    indent();
    m_text += QLatin1Char('<') + name + QLatin1Char('>');
    m_text += escapedText(text);
    m_text += QLatin1String("</") + name + QLatin1Char('>');
}

void IndentedXmlWriter::empty(QLatin1StringView name)
{
    indent();
    m_text += QLatin1Char('<') + name + QLatin1String("/>");
}

void IndentedXmlWriter::close()
{
    const QLatin1StringView name = m_open.takeLast();
    indent();
    m_text += QLatin1String("</") + name + QLatin1Char('>');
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
    out.reserve(text.size());
    bool pendingBlank = false;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (isBlank(c)) {
            pendingBlank = !out.isEmpty();
            continue;
        }
        if (isForbidden(c))
            continue;
        if (pendingBlank) {
            out += QLatin1Char(' ');
            pendingBlank = false;
        }
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>' && out.endsWith(QLatin1String("]]")))
            out += QLatin1String("&gt;");
        else if (isC1Control(c))
            out += QLatin1String("&#x") + QString::number(int(c), 16).toUpper() + QLatin1Char(';');
        else
            out += qc;
    }
    return out;
}

} // namespace zuvo
