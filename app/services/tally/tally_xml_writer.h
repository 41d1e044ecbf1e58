#pragma once
// Writes Tally request envelopes: one element per line, two spaces per level, a line feed after
// every line. Texts and attribute values given to text()/open() are escaped; raw() is for
// formulas that the caller put together from fixed pieces and escaped values.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zuvo {

class TallyXmlWriter
{
public:
    using Attributes = QList<QPair<QString, QString>>;

    TallyXmlWriter &open(const QString &name, const Attributes &attributes = {});
    TallyXmlWriter &close();
    TallyXmlWriter &text(const QString &name, const QString &value, const Attributes &attributes = {});
    TallyXmlWriter &raw(const QString &name, const QString &markup, const Attributes &attributes = {});

    // Closes whatever is still open.
    QString finish();

    static QString escape(const QString &value);

private:
    QString startTag(const QString &name, const Attributes &attributes) const;
    void line(const QString &content);

    QString m_out;
    QStringList m_open;
};

} // namespace zuvo
