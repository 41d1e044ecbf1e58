#include "screens/onboarding/steps/start_with_step_state.h"

#include "services/session/demo_mode.h"
#include "services/session/secure_storage.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"

using namespace Qt::StringLiterals;

namespace zuvo {

StartWithStepState::Ports StartWithStepState::defaultPorts()
{
    return Ports{
        [](std::optional<QString> guid) { return SecureStorage::getCompanyType(std::move(guid)); },
        [](QString id, std::optional<QString> guid) {
            return SecureStorage::saveCompanyType(std::move(id), std::move(guid));
        },
        [](const QString &message) { MessageHelper::showError(message); },
        [](const QString &key) { return DemoMode::byKey(key); },
    };
}

void StartWithStepState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

StartWithStepState::StartWithStepState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

void StartWithStepState::setLoading(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    emit changed();
}

QVariantList StartWithStepState::types() const
{
    QVariantList rows;
    for (const CompanyTypeEntry &entry : allCompanyTypes())
        rows.append(QVariantMap{{u"id"_s, QString::fromLatin1(entry.id)},
                                {u"label"_s, QString::fromUtf8(entry.label)}});
    return rows;
}

std::optional<QString> StartWithStepState::companyGuid() const
{
    if (!m_flow || !m_flow->selectedCompany)
        return std::nullopt;
    const QVariant guid = m_flow->selectedCompany->value(u"company_guid"_s);
    if (!guid.isValid() || guid.isNull())
        return std::nullopt;
    return guid.toString();
}

QCoro::Task<std::optional<CompanyType>> StartWithStepState::restore(Ports ports, std::optional<QString> guid)
{
    const std::optional<QString> id = co_await ports.getCompanyType(guid);
    co_return companyTypeFromId(id);
}

void StartWithStepState::setFlow(OnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit flowChanged();
    if (!m_flow || m_opened)
        return;
    m_opened = true;
    m_selected = m_flow->companyType;
    emit changed();
    if (m_selected)
        return;
    // Not awaited: the page opens without a selection and the stored type arrives when read.
    runScreenTask<StartWithStepState, std::optional<CompanyType>>(
        this, nullptr, restore(m_ports, companyGuid()),
        [](StartWithStepState &s, std::optional<CompanyType> stored) {
            if (!stored)
                return;
            s.m_selected = stored;
            emit s.changed();
        },
        [](StartWithStepState &, ScreenTaskError e) {
            // Nothing stored can be read: the list opens without a selection, as for a first visit.
            log::line(u"[ONBOARDING] Stored company type not read: "_s + log::errorText(e));
        });
}

void StartWithStepState::select(const QString &typeId)
{
    if (m_saving)
        return;
    const std::optional<CompanyType> type = companyTypeFromId(typeId);
    if (!type || type == m_selected)
        return;
    m_selected = type;
    emit changed();
}

void StartWithStepState::continueStep()
{
    if (!m_selected || m_saving)
        return;
    const CompanyType type = *m_selected;
    setLoading(true);
    runScreenTask<StartWithStepState>(
        this, m_ports.saveCompanyType(companyTypeId(type), companyGuid()),
        [type](StartWithStepState &s) {
            if (!s.m_flow)
                return;
            s.m_flow->companyType = type;
            std::optional<DemoCompany> sample = s.m_ports.sampleByKey(companyTypeSampleKey(type));
            s.m_flow->setDemoCompany(sample ? sample : DemoMode::companies().value(0));
            s.m_flow->goTo(OnbStep::sampleDashboard);
        },
        [](StartWithStepState &s, ScreenTaskError e) {
            s.m_ports.showError(UserMessages::friendly(e, u"save the company type"_s));
        });
}

void StartWithStepState::back()
{
    if (!m_saving && m_flow)
        m_flow->back();
}

} // namespace zuvo
