#include "decks/onb_preload.h"

#include <QCoroSignal>

namespace zuvo {

namespace {

QHash<QString, std::shared_ptr<OnbPreloadEntry>> &reads()
{
    static QHash<QString, std::shared_ptr<OnbPreloadEntry>> map;
    return map;
}

std::optional<QString> &company()
{
    static std::optional<QString> guid;
    return guid;
}

QCoro::Task<> finishedOf(std::shared_ptr<OnbPreloadEntry> entry)
{
    if (!entry->done)
        co_await qCoro(entry.get(), &OnbPreloadEntry::finished);
}

QCoro::Task<std::any> resultOf(std::shared_ptr<OnbPreloadEntry> entry)
{
    co_await finishedOf(entry);
    if (entry->error)
        std::rethrow_exception(entry->error);
    std::any copy = entry->value; // g++ 12 moves from a member named in co_return
    co_return copy;
}

} // namespace

std::optional<QString> OnbPreload::visibleKey;

const std::optional<QString> &OnbPreload::currentCompany()
{
    return company();
}

std::shared_ptr<OnbPreloadEntry> OnbPreload::futureFor(const QString &key)
{
    return reads().value(key);
}

std::shared_ptr<OnbPreloadEntry> OnbPreload::forget(const QString &key)
{
    return reads().take(key);
}

void OnbPreload::reset()
{
    reads().clear();
    visibleKey.reset();
    company().reset();
}

void OnbPreload::enterCompany(const QString &companyGuid)
{
    if (company() == companyGuid)
        return;
    if (company())
        reset();
    company() = companyGuid;
}

QCoro::Task<std::any> OnbPreload::onceAny(QString key, AnyLoad load)
{
    if (auto stored = futureFor(key))
        co_return co_await resultOf(stored);
    if (visibleKey && *visibleKey != key) {
        if (auto first = futureFor(*visibleKey))
            co_await finishedOf(first); // its failure belongs to whoever asked for it
    }
    if (auto joined = futureFor(key))
        co_return co_await resultOf(joined);

    const auto entry = std::make_shared<OnbPreloadEntry>();
    reads().insert(key, entry);
    try {
        entry->value = co_await load();
    } catch (...) {
        entry->error = std::current_exception();
    }
    entry->done = true;
    // A failed or empty read is not kept; a reset meanwhile may have stored another read there.
    if ((entry->error || !entry->value.has_value()) && reads().value(key) == entry)
        reads().remove(key);
    emit entry->finished();
    if (entry->error)
        std::rethrow_exception(entry->error);
    std::any copy = entry->value; // g++ 12 moves from a member named in co_return
    co_return copy;
}

} // namespace zuvo
