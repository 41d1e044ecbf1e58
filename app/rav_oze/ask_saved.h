#pragma once
// The user's favourite questions and the tally of how often each question was asked, which ranks the
// router screen's examples. Process-wide, read once from the preferences store and written through on
// every change. The preferences store answers at once, so each read-change-write of a key runs
// without a pause in which another change could slip in.

#include "utils/json.h"
#include "utils/value_notifier.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace zuvo {

struct AskSavedQuestion
{
    QString text;
    qint64 ts = 0;

    static std::optional<AskSavedQuestion> fromJson(const Json &value);
    Json toJson() const;
    bool operator==(const AskSavedQuestion &) const = default;
};

struct AskSuggestion
{
    QString text;
    int order = 0;
    bool operator==(const AskSuggestion &) const = default;
};

class AskSavedStore
{
public:
    AskSavedStore() = delete;

    static inline const QString kFavouritesKey = QStringLiteral("rav_oze_ask_favourites_v1");
    static inline const QString kTallyKey = QStringLiteral("rav_oze_ask_tally_v1");
    static constexpr int kFavouriteLimit = 50;
    static constexpr int kTallyLimit = 200;

    static ValueNotifier<std::vector<AskSavedQuestion>> &askFavourites();
    static ValueNotifier<int> &askOrderRevision();

    // Reads the stored favourites and tally, once per process.
    static void load();
    static QString keyOf(const QString &text);
    static void recordAsked(const QString &question);
    static int askCount(const QString &question);
    // The examples by how often they were asked, at most five.
    static std::vector<AskSuggestion> ranked();
    // True when the question became a favourite; false when removed or blank.
    static bool toggleFavourite(const QString &question);
    static bool isFavourite(const QString &question);
    static void _persistFavourites(const std::vector<AskSavedQuestion> &list);

    static const std::vector<AskSuggestion> &_kSuggestions();
    // Forgets what was read, as in a new process.
    static void resetForTest();
};

} // namespace zuvo
