#pragma once
// A reply as the parsers read it: UTF-8 bytes. Made from the decoded text or, without a copy, from
// bytes already in UTF-8 (TallyReplyText::toUtf8), which keeps a large reply in memory once.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zuvo {

class TallyXmlReply
{
public:
    TallyXmlReply(const QString &text) : m_utf8(text.toUtf8()) {}
    TallyXmlReply(const char *text) : m_utf8(text) {}
    TallyXmlReply(QByteArray utf8) : m_utf8(std::move(utf8)) {}

    QByteArrayView bytes() const { return m_utf8; }

private:
    QByteArray m_utf8;
};

} // namespace zuvo
