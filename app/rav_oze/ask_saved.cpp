/*
 * Holds favourites and ask counts in memory and mirrors each change to the preferences store as
 * JSON. Changes begin with load(), so they build on the stored lists, then publish through a
 * notifier and write the whole list or tally back. Questions are matched by a normalised key,
 * which lets differently typed forms of one question share a count and a favourite. A failed write
 * is only logged, and the value in memory stays in force for the rest of the process.
 */
#include "rav_oze/ask_saved.h"

#include "rav_oze/ask_pref_json.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QRegularExpression>
#include <algorithm>

namespace zuvo {

namespace {

// The vector and the two hashes must hold the same keys: the writer goes by the vector, while
// lookups use the hashes. Code that adds or drops a key has to do so in all three.
struct AskTallyState
{
    std::vector<QString> order; // keys in the order first asked, as the tally is written
    QHash<QString, qint64> counts;
    QHash<QString, qint64> lastAsked;
    bool loaded = false;
};

AskTallyState &askTallyState()
{
    static AskTallyState s;
    return s;
}

// An integer, or the integer a text spells; else 0.
qint64 savedIntegerOf(const Json &value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    bool ok = false;
    const qint64 n = json::textForm(value).toLongLong(&ok);
    return ok ? n : 0;
}

void readAskTally(const Json &tally)
{
    // Built aside and moved in at the end, so an exception halfway leaves the current tally
    // untouched. The loaded flag is not copied, as load() has already set it.
    AskTallyState fresh;
    for (const auto &[key, entry] : tally.items()) {
        if (!entry.is_object())
            continue;
        const QString k = QString::fromStdString(key);
        fresh.order.push_back(k);
        fresh.counts.insert(k, entry.contains("c") ? savedIntegerOf(entry["c"]) : 0);
        fresh.lastAsked.insert(k, entry.contains("t") ? savedIntegerOf(entry["t"]) : 0);
    }
    AskTallyState &s = askTallyState();
    s.order = std::move(fresh.order);
    s.counts = std::move(fresh.counts);
    s.lastAsked = std::move(fresh.lastAsked);
    // The number itself means nothing; raising it tells listeners that the ranking may have
    // changed.
    AskSavedStore::askOrderRevision().publish(AskSavedStore::askOrderRevision().value() + 1);
}

void writeAskTally()
{
    const AskTallyState &s = askTallyState();
    Json out = Json::object();
    // Each question is stored under its key as an object such as {"c": 3, "t": 1700000000000}, the
    // count and the time last asked in milliseconds.
    for (const QString &key : s.order)
        out[json::str(key)] = Json{{"c", s.counts.value(key)}, {"t", s.lastAsked.value(key, 0)}};
    try {
        askWritePrefJson(AskSavedStore::kTallyKey, out);
    } catch (const std::exception &e) {
        log::line(QStringLiteral("Ask Zuvo · could not save the ask tally · ") + QString::fromUtf8(e.what()));
    }
}

} // namespace

std::optional<AskSavedQuestion> AskSavedQuestion::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto t = value.find("t");
    // A missing, null or blank text makes the record useless, so it is refused; a missing time is
    // tolerated and read as 0.
    const QString text = t == value.end() || t->is_null() ? QString() : json::textForm(*t).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const auto ts = value.find("ts");
    return AskSavedQuestion{text, ts == value.end() ? 0 : savedIntegerOf(*ts)};
}

Json AskSavedQuestion::toJson() const
{
    return Json{{"t", json::str(text)}, {"ts", ts}};
}

ValueNotifier<std::vector<AskSavedQuestion>> &AskSavedStore::askFavourites()
{
    // Allocated once and never deleted, so the reference stays valid even while other statics are
    // being destroyed at exit.
    static auto *notifier = new ValueNotifier<std::vector<AskSavedQuestion>>();
    return *notifier;
}

ValueNotifier<int> &AskSavedStore::askOrderRevision()
{
    static auto *notifier = new ValueNotifier<int>(0);
    return *notifier;
}

const std::vector<AskSuggestion> &AskSavedStore::_kSuggestions()
{
    // The number beside each text decides the order among examples asked equally often, so it sets
    // what a new user sees first.
    static const std::vector<AskSuggestion> list = {
        {QStringLiteral("Who owes me money over 90 days?"), 1},
        {QStringLiteral("Total outstanding from customers"), 2},
        {QStringLiteral("What do I owe my suppliers?"), 3},
        {QStringLiteral("Which bills are due this week?"), 4},
        {QStringLiteral("TDS deducted but not deposited"), 10},
        {QStringLiteral("GST input credit this month"), 11},
        {QStringLiteral("Top 10 customers this year"), 20},
        {QStringLiteral("Sales this month vs last month"), 21},
        {QStringLiteral("Salary paid to staff last year"), 22},
        {QStringLiteral("Closing stock value"), 30},
    };
    return list;
}

void AskSavedStore::load()
{
    AskTallyState &s = askTallyState();
    if (s.loaded)
        return;
    // Set before the reading starts, so a failed read is not repeated on every call, and a load()
    // made by a listener during the publishing below returns at once.
    s.loaded = true;
    try {
        if (const std::optional<Json> stored = askReadPrefJson(kFavouritesKey);
            stored && stored->is_array()) {
            std::vector<AskSavedQuestion> list;
            for (const Json &entry : *stored)
                if (auto record = AskSavedQuestion::fromJson(entry))
                    list.push_back(*record);
            askFavourites().publish(std::move(list));
        }
        if (const std::optional<Json> tally = askReadPrefJson(kTallyKey); tally && tally->is_object())
            readAskTally(*tally);
    } catch (const std::exception &e) {
        log::line(QStringLiteral("Ask Zuvo · saved store unreadable · ") + QString::fromUtf8(e.what()));
    }
}

// Gives the form under which questions are compared: "  Sales   This MONTH " becomes "sales this
// month". Stored tally keys have this form, so changing the rule would cut old counts off from
// their questions.
QString AskSavedStore::keyOf(const QString &text)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return text.trimmed().toLower().replace(spaces, QStringLiteral(" "));
}

void AskSavedStore::recordAsked(const QString &question)
{
    // Without this, the write at the end would replace the stored tally with only what was asked
    // since the start.
    load();
    const QString key = keyOf(question);
    if (key.isEmpty())
        return;
    AskTallyState &s = askTallyState();
    // Must come before the increment, because indexing the hash inserts the key and the question
    // would then never enter the order.
    if (!s.counts.contains(key))
        s.order.push_back(key);
    s.counts[key] += 1;
    s.lastAsked[key] = Clock::instance().nowMs();
    askOrderRevision().publish(askOrderRevision().value() + 1);
    if (s.order.size() > size_t(kTallyLimit)) {
        std::vector<QString> byAge = s.order;
        // Sorts a copy by the time last asked, oldest first, so the display order survives. Equal
        // times keep the order first asked, which makes the earlier question go.
        std::stable_sort(byAge.begin(), byAge.end(), [&s](const QString &a, const QString &b) {
            return s.lastAsked.value(a, 0) < s.lastAsked.value(b, 0);
        });
        // What is left here is the list to discard: with 201 keys and a limit of 200, the one
        // asked longest ago.
        byAge.resize(byAge.size() - kTallyLimit);
        for (const QString &old : byAge) {
            s.counts.remove(old);
            s.lastAsked.remove(old);
            s.order.erase(std::find(s.order.begin(), s.order.end(), old));
        }
    }
    writeAskTally();
}

// Looks only in memory, so it gives 0 for a question never asked and for any question until load()
// has run.
int AskSavedStore::askCount(const QString &question)
{
    return int(askTallyState().counts.value(keyOf(question), 0));
}

std::vector<AskSuggestion> AskSavedStore::ranked()
{
    std::vector<AskSuggestion> list = _kSuggestions();
    // If only the salary question was asked, it comes first and the examples numbered 1 to 4
    // follow. The text comparison settles equal numbers, so the result is always the same for the
    // same counts.
    std::stable_sort(list.begin(), list.end(), [](const AskSuggestion &a, const AskSuggestion &b) {
        const int ca = askCount(a.text), cb = askCount(b.text);
        if (ca != cb)
            return ca > cb;
        if (a.order != b.order)
            return a.order < b.order;
        return a.text < b.text;
    });
    if (list.size() > 5)
        list.resize(5);
    return list;
}

bool AskSavedStore::toggleFavourite(const QString &question)
{
    load();
    const QString text = question.trimmed();
    if (text.isEmpty())
        return false;
    const QString key = keyOf(text);
    std::vector<AskSavedQuestion> list = askFavourites().value();
    // Matches by key, so toggling "gst input credit" removes a favourite saved as "GST input
    // credit".
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&key](const AskSavedQuestion &q) { return keyOf(q.text) == key; });
    const bool added = found == list.end();
    if (added) {
        // New favourites go to the front, so when the limit is passed it is the one at the end,
        // added longest ago, that drops off. The insertion invalidates the iterator found above,
        // which is used only in the other branch.
        list.insert(list.begin(), AskSavedQuestion{text, Clock::instance().nowMs()});
        if (list.size() > size_t(kFavouriteLimit))
            list.resize(kFavouriteLimit);
    } else {
        list.erase(found);
    }
    askFavourites().publish(list);
    _persistFavourites(list);
    return added;
}

bool AskSavedStore::isFavourite(const QString &question)
{
    const QString key = keyOf(question);
    const auto &list = askFavourites().value();
    return std::any_of(list.begin(), list.end(),
                       [&key](const AskSavedQuestion &q) { return keyOf(q.text) == key; });
}

void AskSavedStore::_persistFavourites(const std::vector<AskSavedQuestion> &list)
{
    Json out = Json::array();
    for (const AskSavedQuestion &q : list)
        out.push_back(q.toJson());
    try {
        askWritePrefJson(kFavouritesKey, out);
    } catch (const std::exception &e) {
        log::line(QStringLiteral("Ask Zuvo · could not save favourites · ") + QString::fromUtf8(e.what()));
    }
}

// Clears memory only. The stored texts stay, and since the loaded flag is false again the next
// load() reads them back.
void AskSavedStore::resetForTest()
{
    askTallyState() = AskTallyState{};
    askFavourites().publish({});
    askOrderRevision().publish(0);
}

} // namespace zuvo
