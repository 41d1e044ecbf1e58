#pragma once
// "Your money" on the phone's Home tab: the block's identity per company and refresh, the company
// type that picks the top sellers' lens, and the 900-unit rule that sets the two cards side by side.

#include "decks/home_usp_ports.h"
#include "models/company_type.h"

#include <QObject>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class HomeUspStripState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString companyGuid READ companyGuid WRITE setCompanyGuid NOTIFY changed)
    Q_PROPERTY(QString companyName MEMBER m_companyName NOTIFY changed)
    Q_PROPERTY(int refreshTick READ refreshTick WRITE setRefreshTick NOTIFY changed)
    Q_PROPERTY(int generation READ generation NOTIFY changed)
    Q_PROPERTY(QString companyType READ companyTypeText NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)

public:
    using QObject::QObject;

    QString companyGuid() const { return m_companyGuid; }
    void setCompanyGuid(const QString &guid);
    int refreshTick() const { return m_refreshTick; }
    void setRefreshTick(int tick);
    int generation() const { return m_generation; }
    std::optional<CompanyType> companyType() const { return m_companyType; }
    QString companyTypeText() const;
    bool shown() const { return !m_companyGuid.isEmpty() && HomeUspPorts::instance().available; }

    // Side by side from 900 units, stacked below.
    Q_INVOKABLE static bool sideBySide(double width);
    // Drops the company's cached reads and type; both cards read again.
    Q_INVOKABLE void refresh();

signals:
    void changed();

private:
    void resolveType();

    QString m_companyGuid;
    QString m_companyName;
    int m_refreshTick = 0;
    bool m_tickSeen = false;
    int m_generation = 0;
    std::optional<CompanyType> m_companyType;
    quint64 m_typeRequest = 0;
};

} // namespace zuvo
