#pragma once
// Shared state published to screens: a value with a changed signal, bindable from QML as `value`.

#include <QObject>
#include <QVariant>
#include <qqmlintegration.h>
#include <utility>

namespace zuvo {

class ValueNotifierBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ variantValue NOTIFY changed)
    QML_ANONYMOUS

public:
    using QObject::QObject;
    virtual QVariant variantValue() const = 0;

signals:
    void changed();
};

template <typename T> class ValueNotifier : public ValueNotifierBase
{
public:
    explicit ValueNotifier(T initial = T{}, QObject *parent = nullptr)
        : ValueNotifierBase(parent), m_value(std::move(initial))
    {
    }

    const T &value() const { return m_value; }

    // Publishes only a different value, so listeners never reload for nothing.
    void setValue(T value)
    {
        if (m_value == value)
            return;
        m_value = std::move(value);
        emit changed();
    }

    // For values without a meaningful equality, or when listeners must hear a repeat.
    void publish(T value)
    {
        m_value = std::move(value);
        emit changed();
    }

    QVariant variantValue() const override
    {
        if constexpr (std::is_constructible_v<QVariant, T>)
            return QVariant(m_value);
        else
            return QVariant::fromValue(m_value);
    }

private:
    T m_value;
};

} // namespace zuvo
