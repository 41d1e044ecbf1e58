#pragma once
// One built-in sample company: its books live on the backend under a fixed GUID.

#include <QList>
#include <QString>
#include <QVariantMap>

namespace zuvo {

struct DemoCompany
{
    QString key;
    QString companyGuid;
    QString name;
    QString businessType;
    QString description;
    qint64 voucherCount = 0;
    qint64 findingCount = 0;
    QString turnover;

    // The ten, in the order the picker lists them; the first is the default.
    static const QList<DemoCompany> &all();

    QVariantMap toVariantMap() const;

    bool operator==(const DemoCompany &) const = default;
};

} // namespace zuvo
