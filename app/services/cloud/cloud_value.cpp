#include "services/cloud/cloud_value.h"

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
    if (const auto *i = std::get_if<qint64>(&m_value))
        return QByteArray::number(*i);
    const double d = std::get<double>(m_value);
    if (!std::isfinite(d))
        return toText().toUtf8();
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return QByteArray(buf, res.ptr - buf);
}

} // namespace zuvo
