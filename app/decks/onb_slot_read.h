#pragma once
// What the two backend-computed deck pages share: a read through a loader slot, kept by the preload
// cache under the page's key (none when no loader is wired), the warm-up's quiet call of it, and the
// rows each list shows with its "Load N more" and "Show less".

#include "decks/onb_preload.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace zuvo {

template <typename T> using OnbSlotLoad = std::function<std::optional<QCoro::Task<T>>(QString companyGuid)>;

template <typename T> QCoro::Task<std::optional<T>> onbSlotLoadOnce(OnbSlotLoad<T> load, QString guid)
{
    std::optional<QCoro::Task<T>> task = load(std::move(guid));
    if (!task)
        co_return std::nullopt;
    T value = co_await std::move(*task);
    co_return std::optional<T>(std::move(value));
}

template <typename T>
QCoro::Task<std::optional<T>> onbSlotRead(OnbSlotLoad<T> load, QString guid, QString key)
{
    OnbPreload::Load<T> loader = [load, guid]() { return onbSlotLoadOnce<T>(load, guid); };
    return OnbPreload::once<T>(std::move(key), std::move(loader));
}

// The warm-up's call: a failure is left for the page to show when it is opened.
template <typename T> QCoro::Task<> onbSlotWarm(QCoro::Task<std::optional<T>> read)
{
    try {
        co_await std::move(read);
    } catch (...) {
    }
}

// Rows shown per list, by reveal key: 5 until the user asks for more.
class OnbRevealLimits
{
public:
    int limitFor(const QString &key) const { return m_limits.value(key, 5); }
    void loadMore(const QString &key, int total);
    void showLess(const QString &key) { m_limits[key] = 5; }
    // {key, total, drawn, loadText, showLess} for the page's reveal row.
    QVariantMap row(const QString &key, int total) const;

private:
    QHash<QString, int> m_limits;
};

} // namespace zuvo
