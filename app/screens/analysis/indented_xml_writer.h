#pragma once
// A small XML document writer with the ledger export's text rules: the declaration line, two spaces
// per level, LF between lines and none after the root, elements without attributes, text trimmed
// with its white-space runs made one space, and only what XML 1.0 needs escaped. Control characters
// that XML 1.0 cannot carry even as references are left out; the C1 ones go as references.

#include <QString>
#include <QStringList>

namespace zuvo {

class IndentedXmlWriter
{
public:
    IndentedXmlWriter();
    void reserve(qsizetype characters) { m_text.reserve(characters); }
    void open(QLatin1StringView name);
    void element(QLatin1StringView name, const QString &text);
    // An element with no children, in self-closing form.
    void empty(QLatin1StringView name);
    void close();
    // The document; every open element closed.
    QString finish();

    static QString escapedText(const QString &text);
    // The text by the rules above, added to `out`.
    static void appendEscaped(QString &out, const QString &text);

private:
    void indent();
    QString m_text;
    QList<QLatin1StringView> m_open;
};

} // namespace zuvo
