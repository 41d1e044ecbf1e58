#include "services/tally/tally_reply_text.h"

#include <QStringDecoder>

namespace zuvo {

namespace {

// The charset parameter of a Content-Type header, lower-cased, without quotes.
QByteArray charsetOf(QByteArrayView contentType)
{
    const QByteArray lower = contentType.toByteArray().toLower();
    const qsizetype at = lower.indexOf("charset=");
    if (at < 0)
        return {};
    QByteArray value = lower.mid(at + 8);
    const qsizetype end = value.indexOf(';');
    if (end >= 0)
        value.truncate(end);
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
        value = value.mid(1, value.size() - 2);
    return value;
}

} // namespace

TallyReplyText::Encoding TallyReplyText::detect(QByteArrayView body, QByteArrayView contentType,
                                                qsizetype *bomLength)
{
    const auto at = [&](qsizetype i) {
        return i < body.size() ? static_cast<unsigned char>(body[i]) : 0x100;
    };
    qsizetype bom = 0;
    Encoding encoding = Encoding::Utf8;
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        bom = 3;
    } else if (at(0) == 0xFF && at(1) == 0xFE) {
        bom = 2;
        encoding = Encoding::Utf16LE;
    } else if (at(0) == 0xFE && at(1) == 0xFF) {
        bom = 2;
        encoding = Encoding::Utf16BE;
    } else {
        const QByteArray charset = charsetOf(contentType);
        if (charset == "utf-16be")
            encoding = Encoding::Utf16BE;
        else if (charset == "utf-16" || charset == "utf-16le" || charset == "unicode")
            encoding = Encoding::Utf16LE;
        else if (charset.isEmpty() && at(0) == '<' && at(1) == 0)
            encoding = Encoding::Utf16LE;
        else if (charset.isEmpty() && at(0) == 0 && at(1) == '<')
            encoding = Encoding::Utf16BE;
    }
    if (bomLength)
        *bomLength = bom;
    return encoding;
}

QByteArray TallyReplyText::toUtf8(const QByteArray &body, QByteArrayView contentType)
{
    qsizetype bom = 0;
    const Encoding encoding = detect(body, contentType, &bom);
    if (encoding == Encoding::Utf8) {
        if (bom == 0 && body.isValidUtf8())
            return body;
        return decode(body, contentType).toUtf8();
    }
    return decode(body, contentType).toUtf8();
}

QString TallyReplyText::decode(const QByteArray &body, QByteArrayView contentType)
{
    qsizetype bom = 0;
    const Encoding encoding = detect(body, contentType, &bom);
    const QByteArrayView data = QByteArrayView(body).sliced(bom);
    const QStringDecoder::Encoding to = encoding == Encoding::Utf16LE   ? QStringDecoder::Utf16LE
                                        : encoding == Encoding::Utf16BE ? QStringDecoder::Utf16BE
                                                                        : QStringDecoder::Utf8;
    QStringDecoder decoder(to, QStringDecoder::Flag::Stateless);
    return decoder.decode(data);
}

} // namespace zuvo
