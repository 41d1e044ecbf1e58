/*
 * Keeps the company list and the selected company in two process-wide notifiers. The static
 * functions read and publish through them, and the single AppState object passes their changes on
 * as its own signals for QML. Towards QML, companies are turned into variant maps.
 */
#include "state/app_state.h"

#include <QJSEngine>

namespace zuvo {

namespace {

QVariantList variantList(const QList<Company> &companies)
{
    QVariantList out;
    out.reserve(companies.size());
    for (const Company &company : companies)
        out.append(company.toVariantMap());
    return out;
}

// QML binds to `value`: plain maps rather than C++ records.
class CompanyListNotifier final : public ValueNotifier<QList<Company>>
{
public:
    QVariant variantValue() const override { return variantList(value()); }
};

class SelectedCompanyNotifier final : public ValueNotifier<std::optional<Company>>
{
public:
    QVariant variantValue() const override
    {
        // No selection gives an invalid QVariant, which QML sees as undefined.
        return value() ? QVariant(value()->toVariantMap()) : QVariant();
    }
};

} // namespace

ValueNotifier<QList<Company>> &AppState::companiesNotifier()
{
    // Created on first use and never deleted, so references to it stay valid until the process
    // ends.
    static auto *notifier = new CompanyListNotifier;
    return *notifier;
}

ValueNotifier<std::optional<Company>> &AppState::selectedCompanyNotifier()
{
    static auto *notifier = new SelectedCompanyNotifier;
    return *notifier;
}

const QList<Company> &AppState::companies()
{
    return companiesNotifier().value();
}

void AppState::setCompanies(QList<Company> companies)
{
    companiesNotifier().publish(std::move(companies));
}

const std::optional<Company> &AppState::selectedCompany()
{
    return selectedCompanyNotifier().value();
}

void AppState::setSelectedCompany(std::optional<Company> company)
{
    const std::optional<Company> &current = selectedCompany();
    // The GUIDs are compared as optionals, so a company with an empty GUID still differs from no
    // company.
    const std::optional<QString> currentGuid = current ? std::optional(current->company_guid) : std::nullopt;
    const std::optional<QString> givenGuid = company ? std::optional(company->company_guid) : std::nullopt;
    if (currentGuid == givenGuid)
        return;
    // company is moved from here, so its GUID has to be read before this.
    selectedCompanyNotifier().publish(std::move(company));
}

AppState::AppState()
{
    // Relays the notifiers' signal, so that QML bindings to the two properties are evaluated
    // again.
    connect(&companiesNotifier(), &ValueNotifierBase::changed, this, &AppState::companiesChanged);
    connect(&selectedCompanyNotifier(), &ValueNotifierBase::changed, this, &AppState::selectedCompanyChanged);
}

AppState *AppState::instance()
{
    static AppState *single = new AppState;
    return single;
}

AppState *AppState::create(QQmlEngine *, QJSEngine *)
{
    // Without this the QML engine would own the object and delete it on shutdown, though
    // instance() still hands it out.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QVariantList AppState::companiesForQml() const
{
    // Builds new maps on each read, so changing them in QML does not alter the stored companies.
    return variantList(companies());
}

QVariant AppState::selectedCompanyForQml() const
{
    const auto &company = selectedCompany();
    return company ? QVariant(company->toVariantMap()) : QVariant();
}

} // namespace zuvo
