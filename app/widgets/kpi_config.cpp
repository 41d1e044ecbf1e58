/*
 * Converts KPI entries to and from JSON and keeps the whole list as one text under a single
 * preferences key. Reading is all or nothing: fromJson throws on the first value of a wrong type,
 * and load catches that, as it does a parse or store error, and returns the defaults instead of a
 * partial list. Saving replaces the stored list as a whole.
 */
#include "widgets/kpi_config.h"

#include "platform/preferences_store.h"
#include "utils/log.h"

namespace zuvo {

namespace {
// Figures from an old sample layout; a stored list holding one is thrown away whole.
bool isRefusedValue(const QString &value)
{
    return value == QLatin1String("Umbrella") || value == QLatin1String("1.12 Cr") ||
           value == QLatin1String("87.2 L");
}

// An absent key and a null both read as empty text. Any other type, such as a bare number, throws,
// and one such entry makes load give up the entire list.
QString kpiText(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw JsonTypeError(key, "text", it->type_name());
    return QString::fromStdString(it->get<std::string>());
}
} // namespace

Json KpiConfig::toJson() const
{
    Json out = Json::object();
    out["metricId"] = metricId.toStdString();
    out["value"] = value.toStdString();
    out["sub"] = sub.toStdString();
    out["badge"] = badge.toStdString();
    out["isPositive"] = isPositive;
    out["displayOrder"] = displayOrder;
    return out;
}

KpiConfig KpiConfig::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonTypeError("kpi entry", "object", json.type_name());
    KpiConfig c;
    c.metricId = kpiText(json, "metricId");
    c.value = kpiText(json, "value");
    c.sub = kpiText(json, "sub");
    c.badge = kpiText(json, "badge");
    // Null counts as absent and keeps the initial true; a 1 in place of true is refused.
    if (const auto it = json.find("isPositive"); it != json.end() && !it->is_null()) {
        if (!it->is_boolean())
            throw JsonTypeError("isPositive", "boolean", it->type_name());
        c.isPositive = it->get<bool>();
    }
    if (const auto it = json.find("displayOrder"); it != json.end() && !it->is_null()) {
        // A number written with a decimal point, such as 2.0, is held as floating point and
        // refused here.
        if (!it->is_number_integer())
            throw JsonTypeError("displayOrder", "integer", it->type_name());
        c.displayOrder = int(it->get<qint64>());
    }
    return c;
}

// The dashes stand in for figures until real ones are known. The order numbers match the list
// positions, 0 to 2.
QList<KpiConfig> KpiConfigStorage::defaults()
{
    return {
        {QStringLiteral("sales"), QStringLiteral("--"), QStringLiteral("YTD"), {}, true, 0},
        {QStringLiteral("payable"), QStringLiteral("--"), QStringLiteral("Total"), {}, true, 1},
        {QStringLiteral("receivable"), QStringLiteral("--"), QStringLiteral("Total"), {}, true, 2},
    };
}

QCoro::Task<QList<KpiConfig>> KpiConfigStorage::load()
{
    QList<KpiConfig> out;
    try {
        auto &prefs = PreferencesStore::instance();
        const std::optional<QString> stored = prefs.optionalText(kKey);
        if (!stored)
            co_return defaults();
        const Json list = Json::parse(stored->toStdString());
        if (!list.is_array())
            throw JsonTypeError("kpi_configs", "array", list.type_name());
        for (const Json &entry : list)
            out.append(KpiConfig::fromJson(entry));
        // Checked after every entry has been read. The key is removed, so the next load finds
        // nothing stored; a text that cannot be read is left in place until a save overwrites it.
        for (const KpiConfig &c : out)
            if (isRefusedValue(c.value)) {
                prefs.remove(kKey);
                co_return defaults();
            }
    } catch (const std::exception &e) {
        log::line(QStringLiteral("[Dashboard] stored KPI list unreadable, defaults used: ") +
                  QString::fromUtf8(e.what()));
        co_return defaults();
    }
    co_return out;
}

// The list is taken by value, so the coroutine owns it for as long as it runs.
QCoro::Task<> KpiConfigStorage::save(QList<KpiConfig> configs)
{
    Json list = Json::array();
    for (const KpiConfig &c : configs)
        list.push_back(c.toJson());
    try {
        PreferencesStore::instance().setValue(kKey, QString::fromStdString(list.dump()));
    } catch (const std::exception &e) {
        // The error stops here: a caller awaiting the save carries on, and the list just is not
        // kept.
        log::line(QStringLiteral("[Dashboard] KPI list not stored: ") + QString::fromUtf8(e.what()));
    }
    co_return;
}

} // namespace zuvo
