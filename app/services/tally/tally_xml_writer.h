#pragma once
// Writes Tally request envelopes: one element per line, two spaces per level, a line feed after
// every line. Texts and attribute values given to text()/open() are escaped; raw() is for
// formulas that the caller put together from fixed pieces and escaped values. Import envelopes
// collapse white space: Tally takes a line break inside a value as the end of the value. A
// character that XML 1.0 does not allow (control characters, U+FFFE, U+FFFF, a lone surrogate) has
// no escape at all: it is left out, and the writer keeps a list of what it left out.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zuvo {

class TallyXmlWriter
{
public:
    using Attributes = QList<QPair<QString, QString>>;

    enum class Whitespace
    {
        Keep,
        Collapse // texts and attribute values trimmed, each run of white space one blank
    };

    explicit TallyXmlWriter(Whitespace whitespace = Whitespace::Keep) : m_whitespace(whitespace) {}

    // The XML declaration line; written first.
    TallyXmlWriter &declaration();
    TallyXmlWriter &open(const QString &name, const Attributes &attributes = {});
    TallyXmlWriter &close();
    TallyXmlWriter &text(const QString &name, const QString &value, const Attributes &attributes = {});
    TallyXmlWriter &raw(const QString &name, const QString &markup, const Attributes &attributes = {});
    // An element with no content at all: <NAME/>.
    TallyXmlWriter &empty(const QString &name);

    // Closes whatever is still open.
    QString finish();

    // `dropped`, when given, gets each character left out.
    static QString escape(const QString &value, QList<char32_t> *dropped = nullptr);
    // Whether XML 1.0 allows the character in a document.
    static bool allowedInXml(char32_t c);
    // "U+0001, U+001B": the characters left out so far, each once, in the order met.
    QString droppedCharacters() const;
    static QString characterNames(const QList<char32_t> &characters);
    // Trimmed, with each run of blanks, tabs and line breaks written as one blank.
    static QString collapse(const QString &text);

private:
    QString value(const QString &text) const;
    QString startTag(const QString &name, const Attributes &attributes) const;
    void line(const QString &content);

    QString m_out;
    QStringList m_open;
    mutable QList<char32_t> m_dropped;
    Whitespace m_whitespace = Whitespace::Keep;
};

} // namespace zuvo
