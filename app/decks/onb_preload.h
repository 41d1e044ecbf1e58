#pragma once
// The process-wide cache of the decks' first reads, by key ("sales:" + GUID, "burn:" + GUID, …): one
// read serves every page and home card that asks, and every other read waits until the read of the
// page the user sees first ("visibleKey") has finished. A failed read, or one that yields none, is
// never kept.

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace zuvo {

// One stored read: waiters listen for `finished`.
class OnbPreloadEntry : public QObject
{
    Q_OBJECT
public:
    bool done = false;
    std::any value; // empty: the read yielded none
    std::exception_ptr error;
signals:
    void finished();
};

class OnbPreload
{
public:
    template <typename T> using Load = std::function<QCoro::Task<std::optional<T>>()>;

    template <typename T> static QCoro::Task<std::optional<T>> once(QString key, Load<T> load);

    static std::shared_ptr<OnbPreloadEntry> futureFor(const QString &key);
    static std::shared_ptr<OnbPreloadEntry> forget(const QString &key);
    static void enterCompany(const QString &companyGuid);
    static void reset();
    static void resetForTest() { reset(); }

    static std::optional<QString> visibleKey;
    static const std::optional<QString> &currentCompany();

    using AnyLoad = std::function<QCoro::Task<std::any>()>;
    static QCoro::Task<std::any> onceAny(QString key, AnyLoad load);

private:
    template <typename T> static QCoro::Task<std::any> erase(Load<T> load)
    {
        std::optional<T> value = co_await load();
        if (!value)
            co_return std::any();
        co_return std::any(std::move(*value));
    }
    template <typename T> static QCoro::Task<std::optional<T>> unerase(QString key, AnyLoad load)
    {
        const std::any value = co_await onceAny(std::move(key), std::move(load));
        if (!value.has_value())
            co_return std::nullopt;
        co_return std::any_cast<T>(value);
    }
};

template <typename T> QCoro::Task<std::optional<T>> OnbPreload::once(QString key, Load<T> load)
{
    AnyLoad erased = [load]() { return erase<T>(load); };
    return unerase<T>(std::move(key), std::move(erased));
}

} // namespace zuvo
