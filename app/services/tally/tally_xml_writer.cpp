/*
 * Builds an XML text line by line in m_out, while m_open holds the names of the elements still
 * open. The depth of that stack sets the indent, so open() writes its line before pushing the name
 * and close() pops before writing, which lines the two tags up. Texts and attribute values pass
 * through value(), which notes in m_dropped what had to be left out; element names, attribute
 * names and raw() markup go out as given.
 */
#include "services/tally/tally_xml_writer.h"

namespace zuvo {

bool TallyXmlWriter::allowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

QString TallyXmlWriter::escape(const QString &value, QList<char32_t> *dropped)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A proper pair stands for a character from U+10000 up, all of which XML allows, so both
        // halves are copied and ++i steps over the second. A half that gets past this test is
        // alone and is dropped below.
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            out += c;
            out += value.at(++i);
            continue;
        }
        if (!allowedInXml(c.unicode()) || c.isSurrogate()) {
            if (dropped)
                dropped->append(c.unicode());
            continue;
        }
        // Each input character is looked at once, so the "&" of an inserted entity is not escaped
        // again; a text that already holds "&amp;" comes out as "&amp;amp;".
        switch (c.unicode()) {
        case u'&':
            out += QStringLiteral("&amp;");
            break;
        case u'<':
            out += QStringLiteral("&lt;");
            break;
        case u'>':
            out += QStringLiteral("&gt;");
            break;
        case u'"':
            out += QStringLiteral("&quot;");
            break;
        case u'\'':
            out += QStringLiteral("&apos;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString TallyXmlWriter::characterNames(const QList<char32_t> &characters)
{
    QStringList names;
    for (const char32_t c : characters) {
        // Padded to at least four hexadecimal digits: 0x1B becomes U+001B.
        const QString name = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        if (!names.contains(name))
            names << name;
    }
    return names.join(QStringLiteral(", "));
}

QString TallyXmlWriter::droppedCharacters() const
{
    return characterNames(m_dropped);
}

QString TallyXmlWriter::collapse(const QString &text)
{
    // Blanks, tabs and line breaks only: a no-break space inside a name is part of the name.
    const auto isBlank = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
    };
    QString out;
    out.reserve(text.size());
    bool pending = false;
    for (const QChar c : text) {
        if (isBlank(c)) {
            // A blank is only remembered here and written before the next other character, so
            // leading and trailing blanks vanish: "  a \t b " becomes "a b".
            pending = !out.isEmpty();
            continue;
        }
        if (pending)
            out += QLatin1Char(' ');
        pending = false;
        out += c;
    }
    return out;
}

QString TallyXmlWriter::value(const QString &text) const
{
    return escape(m_whitespace == Whitespace::Collapse ? collapse(text) : text, &m_dropped);
}

QString TallyXmlWriter::startTag(const QString &name, const Attributes &attributes) const
{
    QString tag = QLatin1Char('<') + name;
    for (const auto &[key, text] : attributes)
        tag += QLatin1Char(' ') + key + QStringLiteral("=\"") + value(text) + QLatin1Char('"');
    return tag + QLatin1Char('>');
}

void TallyXmlWriter::line(const QString &content)
{
    m_out += QString(m_open.size() * 2, QLatin1Char(' ')) + content + QLatin1Char('\n');
}

TallyXmlWriter &TallyXmlWriter::declaration()
{
    line(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    return *this;
}

TallyXmlWriter &TallyXmlWriter::open(const QString &name, const Attributes &attributes)
{
    line(startTag(name, attributes));
    m_open.append(name);
    return *this;
}

TallyXmlWriter &TallyXmlWriter::close()
{
    // Needs an open element, since takeLast() must not be called on an empty list.
    const QString name = m_open.takeLast();
    line(QStringLiteral("</") + name + QLatin1Char('>'));
    return *this;
}

TallyXmlWriter &TallyXmlWriter::text(const QString &name, const QString &value, const Attributes &attributes)
{
    // The parameter hides the method of the same name, hence this->. The result is already
    // escaped, so raw() can write it unchanged.
    return raw(name, this->value(value), attributes);
}

TallyXmlWriter &TallyXmlWriter::empty(const QString &name)
{
    line(QLatin1Char('<') + name + QStringLiteral("/>"));
    return *this;
}

TallyXmlWriter &TallyXmlWriter::raw(const QString &name, const QString &markup, const Attributes &attributes)
{
    line(startTag(name, attributes) + markup + QStringLiteral("</") + name + QLatin1Char('>'));
    return *this;
}

QString TallyXmlWriter::finish()
{
    // Closes the innermost element first; a second call finds the stack empty and returns the same
    // text.
    while (!m_open.isEmpty())
        close();
    return m_out;
}

} // namespace zuvo
