/*
 * Holds a value in a variant and turns it into the bytes a statement parameter carries. The
 * optional constructors leave the variant at its monostate when the optional is empty, and isNull
 * tests exactly that state. toParam hands numbers to appendParam, which goes back to toText for
 * non-finite reals, so those words are spelled in one place.
 */
#include "services/cloud/cloud_value.h"

#include <QStringEncoder>
#include <charconv>
#include <cmath>

namespace zuvo {

CloudValue::CloudValue(const std::optional<QString> &text)
{
    if (text)
        m_value = *text;
}

CloudValue::CloudValue(const std::optional<qint64> &number)
{
    if (number)
        m_value = *number;
}

CloudValue::CloudValue(const std::optional<double> &number)
{
    if (number)
        m_value = *number;
}

QString CloudValue::toText() const
{
    if (const auto *t = std::get_if<QString>(&m_value))
        return *t;
    if (const auto *i = std::get_if<qint64>(&m_value))
        return QString::number(*i);
    if (const auto *d = std::get_if<double>(&m_value)) {
        if (std::isnan(*d))
            return QStringLiteral("NaN");
        if (std::isinf(*d))
            return *d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
        // With no precision given, to_chars writes the fewest digits that read back as the same
        // double: 0.1 gives "0.1".
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, *d);
        return QString::fromLatin1(buf, res.ptr - buf);
    }
    return QString();
}

std::optional<QByteArray> CloudValue::toParam() const
{
    if (isNull())
        return std::nullopt;
    if (const auto *t = std::get_if<QString>(&m_value))
        return t->toUtf8();
    QByteArray out;
    appendParam(out);
    return out;
}

void CloudValue::appendParam(QByteArray &out) const
{
    if (const auto *t = std::get_if<QString>(&m_value)) {
        QStringEncoder utf8(QStringEncoder::Utf8);
        const qsizetype at = out.size();
        // requiredSpace is an upper bound, so the buffer is grown first and cut back to the
        // encoded end below.
        out.resize(at + utf8.requiredSpace(t->size()));
        char *const end = utf8.appendToBuffer(out.data() + at, *t);
        out.resize(end - out.constData());
        return;
    }
    char buf[64];
    if (const auto *i = std::get_if<qint64>(&m_value)) {
        const auto res = std::to_chars(buf, buf + sizeof buf, *i);
        out.append(buf, res.ptr - buf);
    } else if (const auto *d = std::get_if<double>(&m_value)) {
        // to_chars would write inf or nan here, unlike toText.
        if (!std::isfinite(*d)) {
            out += toText().toUtf8();
            return;
        }
        const auto res = std::to_chars(buf, buf + sizeof buf, *d);
        out.append(buf, res.ptr - buf);
    }
}

} // namespace zuvo
