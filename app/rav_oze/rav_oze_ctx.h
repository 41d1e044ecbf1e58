#pragma once
// The run context of the selected company and its period getters (yyyymmdd texts; weeks run
// Monday to Sunday; financial years from 1 April).

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace zuvo {

struct RavOzeCtx
{
    QString companyGuid;
    QString companyName;
    QString fyStartYmd;
    QString referenceYmd;
    QString dataEndYmd; // empty when the books' end is not known

    // The week, month and yesterday getters read referenceYmd strictly and throw
    // std::invalid_argument on a text that is no full date.
    QString thisWeekStartYmd() const;
    QString lastWeekStartYmd() const;
    QString lastWeekEndYmd() const;
    QString thisMonthStartYmd() const;
    QString lastMonthStartYmd() const;
    QString lastMonthEndYmd() const;
    QString yesterdayYmd() const;
    QString prevFyStartYmd() const;
    QString prevFyEndYmd() const;

    // QML's form: a map of the five fields by their names.
    QVariantMap toVariant() const;
    static RavOzeCtx fromVariant(const QVariantMap &map);

    QDate _refDate() const;
    int _fyStartYear() const;

    bool operator==(const RavOzeCtx &) const = default;
};

} // namespace zuvo
