#pragma once
// Tally answers in UTF-8 or, when set to Unicode and in its export files, in UTF-16 with a byte-order
// mark. Every reply (from the wire, from a capture file, for the pre-flight) is decoded here.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zuvo {

class TallyReplyText
{
public:
    // The reply as UTF-8 without a byte-order mark. The mark decides first (UTF-8, UTF-16LE/BE);
    // without one, the charset of contentType ("utf-16", "utf-16le", "utf-16be", "unicode"), then
    // the look of the first character ("<" followed or preceded by a zero byte). A UTF-8 reply comes
    // back shared, without a copy. Bytes that are not valid in their encoding become U+FFFD.
    static QByteArray toUtf8(const QByteArray &body, QByteArrayView contentType = {});
    static QString decode(const QByteArray &body, QByteArrayView contentType = {});

    enum class Encoding
    {
        Utf8,
        Utf16LE,
        Utf16BE
    };
    // The encoding and the length of the byte-order mark, if any.
    static Encoding detect(QByteArrayView body, QByteArrayView contentType, qsizetype *bomLength = nullptr);
};

} // namespace zuvo
