/*
 * Resolves a pincode to a city and a state. ensureLoaded fills one shared directory from a JSON
 * object whose values read "city|state"; lookup splits a value, and the two free functions pick
 * their half. Before loading, lookup finds nothing, so pincodeCity has no answer while
 * pincodeState can still give one from the prefix table.
 */
#include "rav_oze/ask_zuvo_pincode_db.h"

#include "utils/json.h"

#include <QFile>

namespace zuvo {

namespace {

// Bands are inclusive at both ends and do not overlap, so their order does not affect the result.
// Prefixes in the gaps, such as 29, 35 or 54, give nullptr.
const char *prefixState(int prefix)
{
    struct Band
    {
        int from, to;
        const char *state;
    };
    static const Band kBands[] = {
        {11, 11, "Delhi"},
        {12, 12, "Haryana"},
        {13, 13, "Haryana / Punjab"},
        {14, 15, "Punjab"},
        {16, 16, "Punjab / Chandigarh"},
        {17, 17, "Himachal Pradesh"},
        {18, 19, "Jammu & Kashmir"},
        {20, 28, "Uttar Pradesh"},
        {30, 34, "Rajasthan"},
        {36, 39, "Gujarat"},
        {40, 44, "Maharashtra"},
        {45, 48, "Madhya Pradesh"},
        {49, 49, "Chhattisgarh"},
        {50, 50, "Telangana"},
        {51, 53, "Andhra Pradesh"},
        {56, 59, "Karnataka"},
        {60, 64, "Tamil Nadu"},
        {67, 69, "Kerala"},
        {70, 74, "West Bengal"},
        {75, 77, "Odisha"},
        {78, 78, "Assam"},
        {79, 79, "North East"},
        {80, 82, "Bihar"},
        {83, 83, "Jharkhand"},
        {84, 85, "Bihar"},
    };
    for (const Band &b : kBands)
        if (prefix >= b.from && prefix <= b.to)
            return b.state;
    return nullptr;
}

} // namespace

AskZuvoPincodeDb &AskZuvoPincodeDb::instance()
{
    static AskZuvoPincodeDb db;
    return db;
}

QCoro::Task<> AskZuvoPincodeDb::ensureLoaded()
{
    // A directory that is set, even an empty one, is never reloaded. Entries put in place by
    // setEntries before the first call therefore stay.
    if (m_entries)
        co_return;
    QHash<QString, QString> entries;
    QFile file(kAsset);
    if (file.open(QIODevice::ReadOnly)) {
        try {
            const Json object = json::parse(file.readAll());
            // JSON that parses but is not an object also leaves the directory empty. A value that
            // is not a string is stored as its JSON text.
            if (object.is_object())
                for (auto it = object.begin(); it != object.end(); ++it)
                    entries.insert(QString::fromStdString(it.key()),
                                   it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                   : QString::fromUtf8(json::dump(*it)));
        } catch (const std::exception &) {
            entries.clear(); // a malformed asset counts as an empty directory
        }
    }
    // Assigned on failure as well, so a missing or malformed asset is not read again on later
    // calls.
    m_entries = std::move(entries);
}

std::optional<std::pair<QString, QString>> AskZuvoPincodeDb::lookup(const QString &pincode) const
{
    const QString key = pincode.trimmed();
    if (key.isEmpty() || !m_entries)
        return std::nullopt;
    // The hash gives an empty string for an unknown key, so an entry with an empty value is
    // treated as absent.
    const QString value = m_entries->value(key);
    if (value.isEmpty())
        return std::nullopt;
    // "Pune|Maharashtra" gives the pair Pune and Maharashtra. Without a bar the whole value is the
    // state and the city is empty; after the first bar, further bars stay in the state.
    const qsizetype bar = value.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return std::make_pair(QString(), value);
    return std::make_pair(value.left(bar), value.mid(bar + 1));
}

std::optional<QString> pincodeCity(const QString &pincode)
{
    const auto entry = AskZuvoPincodeDb::instance().lookup(pincode);
    if (!entry || entry->first.isEmpty())
        return std::nullopt;
    return entry->first;
}

std::optional<QString> pincodeState(const QString &pincode)
{
    // The directory's state wins. The prefix is used when the pincode is unknown or its entry has
    // an empty state.
    const auto entry = AskZuvoPincodeDb::instance().lookup(pincode);
    if (entry && !entry->second.isEmpty())
        return entry->second;
    const QString key = pincode.trimmed();
    if (key.size() < 2)
        return std::nullopt;
    bool ok = false;
    // Only the first two characters count: "411001" gives 41, which is Maharashtra. The rest is
    // not checked, and two characters that do not form a number give no state.
    const int prefix = key.left(2).toInt(&ok);
    const char *state = ok ? prefixState(prefix) : nullptr;
    return state ? std::optional<QString>(QString::fromLatin1(state)) : std::nullopt;
}

} // namespace zuvo
