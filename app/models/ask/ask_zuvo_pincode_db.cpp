/*
 * Resolves a pincode to city and state from one process-wide table, read out of a JSON asset whose
 * values have the form city|state. Until ensureLoaded has filled the table, lookup finds nothing.
 * pincodeCity and pincodeState both build on lookup, but only the state has a second source, the
 * prefix map, so it can be answered without a table.
 */
#include "models/ask/ask_zuvo_pincode_db.h"

#include "utils/json.h"

#include <QFile>
#include <map>

namespace zuvo {

namespace {

// The outer optional separates "not loaded yet" from "loaded but empty"; ensureLoaded relies on
// that difference to read the asset once.
std::optional<QHash<QString, QString>> &table()
{
    static std::optional<QHash<QString, QString>> t;
    return t;
}

QString &assetPath()
{
    static QString path = AskZuvoPincodeDb::kAssetPath;
    return path;
}

// Two-digit prefixes to states, for pincodes the asset does not hold.
const std::map<int, const char *> &prefixStates()
{
    // Built once, on first use. Ranges include both ends and must not overlap, since a later one
    // would overwrite an earlier one. Prefixes left out, such as 29, 35 and 65, give no state.
    static const std::map<int, const char *> m = [] {
        std::map<int, const char *> out;
        auto range = [&](int from, int to, const char *state) {
            for (int p = from; p <= to; ++p)
                out[p] = state;
        };
        range(11, 11, "Delhi");
        range(12, 12, "Haryana");
        range(13, 13, "Haryana / Punjab");
        range(14, 15, "Punjab");
        range(16, 16, "Punjab / Chandigarh");
        range(17, 17, "Himachal Pradesh");
        range(18, 19, "Jammu & Kashmir");
        range(20, 28, "Uttar Pradesh");
        range(30, 34, "Rajasthan");
        range(36, 39, "Gujarat");
        range(40, 44, "Maharashtra");
        range(45, 48, "Madhya Pradesh");
        range(49, 49, "Chhattisgarh");
        range(50, 50, "Telangana");
        range(51, 53, "Andhra Pradesh");
        range(56, 59, "Karnataka");
        range(60, 64, "Tamil Nadu");
        range(67, 69, "Kerala");
        range(70, 74, "West Bengal");
        range(75, 77, "Odisha");
        range(78, 78, "Assam");
        range(79, 79, "North East");
        range(80, 82, "Bihar");
        range(83, 83, "Jharkhand");
        range(84, 85, "Bihar");
        return out;
    }();
    return m;
}

} // namespace

void AskZuvoPincodeDb::loadFrom(const QString &path)
{
    QHash<QString, QString> loaded;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("no pincode asset");
        const Json doc = json::parse(file.readAll());
        if (!doc.is_object())
            throw std::runtime_error("the pincode asset is not an object");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            loaded.insert(QString::fromStdString(it.key()), json::textForm(it.value()));
    } catch (const std::exception &) {
        loaded.clear(); // an unreadable asset counts as empty; states still come from the prefixes
    }
    // Reached after success and failure alike, so the table always holds a value once a load has
    // run.
    table() = std::move(loaded);
}

QCoro::Task<> AskZuvoPincodeDb::ensureLoaded()
{
    // Nothing is awaited here: the file is read in full within the first call. A path set later
    // has no effect while a table is held.
    if (!table())
        loadFrom(assetPath());
    co_return;
}

std::optional<std::pair<QString, QString>> AskZuvoPincodeDb::lookup(const QString &pincode)
{
    const QString key = pincode.trimmed();
    if (key.isEmpty() || !table())
        return std::nullopt;
    const QString value = table()->value(key);
    if (value.isEmpty())
        return std::nullopt;
    // "Pune|Maharashtra" splits into those two names at the first bar. A value without a bar is
    // taken as the state alone, with an empty city.
    const qsizetype bar = value.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return std::make_pair(QString(), value);
    return std::make_pair(value.left(bar), value.mid(bar + 1));
}

void AskZuvoPincodeDb::setAssetPath(QString path)
{
    assetPath() = std::move(path);
}

void AskZuvoPincodeDb::resetForTest()
{
    // The path goes back to the default along with the table, so a test that wants its own file
    // must call setAssetPath after this, not before.
    table().reset();
    assetPath() = kAssetPath;
}

std::optional<QString> pincodeCity(const QString &pincode)
{
    const auto found = AskZuvoPincodeDb::lookup(pincode);
    // lookup can succeed with an empty city, which counts as unknown here.
    if (!found || found->first.isEmpty())
        return std::nullopt;
    return found->first;
}

std::optional<QString> pincodeState(const QString &pincode)
{
    const auto found = AskZuvoPincodeDb::lookup(pincode);
    if (found && !found->second.isEmpty())
        return found->second;
    const QString trimmed = pincode.trimmed();
    bool ok = false;
    const int prefix = trimmed.left(2).toInt(&ok);
    // A lone digit would parse as a number, hence the length check: "4" gives none, while "411001"
    // gives prefix 41 and so Maharashtra. The characters after the first two are not checked.
    if (trimmed.size() < 2 || !ok)
        return std::nullopt;
    const auto it = prefixStates().find(prefix);
    if (it == prefixStates().end())
        return std::nullopt;
    return QString::fromUtf8(it->second);
}

} // namespace zuvo
