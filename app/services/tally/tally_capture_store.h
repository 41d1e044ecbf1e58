#pragma once
// Captured Tally replies on disk: the exact reply bytes of one request text, at
// <capture folder>/<company folder>/<request id>__<FNV-1a 64 hash of the request>.xml.

#include <QByteArray>
#include <QString>
#include <optional>

namespace zuvo {

class TallyCaptureStore
{
public:
    // Empty when there is no capture folder (no HOME) or the path would leave it.
    static QString filePath(const QString &request);
    static std::optional<QByteArray> read(const QString &request);
    // Failures are logged, never thrown: a reply is returned to its caller all the same.
    static void write(const QString &request, const QByteArray &bytes);

    // Keeps ASCII letters, digits, ".", "_", " " and "-"; everything else becomes "_"; trimmed.
    static QString sanitize(const QString &name);
    // 16 lower-case hexadecimal digits of the FNV-1a 64-bit hash of the UTF-8 bytes.
    static QString fnv1a(const QString &text);
    // The trimmed text of the first element of that name in the request, if any.
    static std::optional<QString> firstElementText(const QString &request, const QString &tag);
};

} // namespace zuvo
