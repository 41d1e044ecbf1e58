#pragma once
// The companies of the selected workspace and the selected company, shared by the shells and the
// screens. Static for C++; QML reads the same values through the `AppState` singleton.

#include "models/company_model.h"
#include "utils/value_notifier.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <optional>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class AppState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(zuvo::ValueNotifierBase *companiesNotifier READ companiesNotifierObject CONSTANT)
    Q_PROPERTY(zuvo::ValueNotifierBase *selectedCompanyNotifier READ selectedCompanyNotifierObject CONSTANT)
    Q_PROPERTY(QVariantList companies READ companiesForQml NOTIFY companiesChanged)
    Q_PROPERTY(QVariant selectedCompany READ selectedCompanyForQml NOTIFY selectedCompanyChanged)

public:
    static ValueNotifier<QList<Company>> &companiesNotifier();
    static ValueNotifier<std::optional<Company>> &selectedCompanyNotifier();

    static const QList<Company> &companies();
    // Publishes a copy; listeners hear it every time, even when the list is the same.
    static void setCompanies(QList<Company> companies);

    static const std::optional<Company> &selectedCompany();
    // Publishes only when the GUID changes (none counts as a GUID of its own); a different object
    // with the same GUID leaves the current one in place.
    static void setSelectedCompany(std::optional<Company> company);

    static AppState *instance();
    static AppState *create(QQmlEngine *, QJSEngine *);

    ValueNotifierBase *companiesNotifierObject() const { return &companiesNotifier(); }
    ValueNotifierBase *selectedCompanyNotifierObject() const { return &selectedCompanyNotifier(); }
    QVariantList companiesForQml() const;
    QVariant selectedCompanyForQml() const;

signals:
    void companiesChanged();
    void selectedCompanyChanged();

private:
    // Not default-constructible from outside, so QML takes the one instance from create().
    AppState();
};

} // namespace zuvo
