#pragma once
// The KPI strip's entries and their stored list (`kpi_configs`), so that the strip comes up with
// the figures of the last visit before fresh ones arrive.

#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace zuvo {

struct KpiConfig
{
    QString metricId;
    QString value;
    QString sub;
    QString badge;
    bool isPositive = true;
    int displayOrder = 0;

    Json toJson() const;
    // Absent keys take their defaults; a present value of the wrong type throws JsonTypeError.
    static KpiConfig fromJson(const Json &json);
    bool operator==(const KpiConfig &) const = default;
};

class KpiConfigStorage
{
public:
    KpiConfigStorage() = delete;
    static inline const QString kKey = QStringLiteral("kpi_configs");

    // Never fails: nothing stored, a text that does not read or a failing store give the defaults.
    static QCoro::Task<QList<KpiConfig>> load();
    // Never fails; a failing store is logged.
    static QCoro::Task<> save(QList<KpiConfig> configs);
    static QList<KpiConfig> defaults();
};

} // namespace zuvo
