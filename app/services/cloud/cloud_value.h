#pragma once
// One value bound into a cloud statement: NULL, text, integer or real. Every value travels to the
// server as text in an untyped parameter, so the server converts it to the column's type.

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>

namespace zuvo {

class CloudValue
{
public:
    CloudValue() = default;
    CloudValue(const QString &text) : m_value(text) {}
    CloudValue(const char *text) : m_value(QString::fromUtf8(text)) {}
    CloudValue(qint64 number) : m_value(number) {}
    CloudValue(int number) : m_value(qint64(number)) {}
    CloudValue(double number) : m_value(number) {}
    CloudValue(const std::optional<QString> &text);
    CloudValue(const std::optional<qint64> &number);
    CloudValue(const std::optional<double> &number);

    static CloudValue flag(bool on) { return CloudValue(qint64(on ? 1 : 0)); }

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isText() const { return std::holds_alternative<QString>(m_value); }
    bool isInteger() const { return std::holds_alternative<qint64>(m_value); }
    bool isReal() const { return std::holds_alternative<double>(m_value); }

    // The text form (empty for NULL); reals in their shortest round-trip form.
    QString toText() const;
    // What is bound: nothing for NULL.
    std::optional<QByteArray> toParam() const;
    // The same bytes appended to out (nothing for NULL), without a buffer of their own.
    void appendParam(QByteArray &out) const;

    bool operator==(const CloudValue &other) const = default;

private:
    std::variant<std::monostate, QString, qint64, double> m_value;
};

} // namespace zuvo
