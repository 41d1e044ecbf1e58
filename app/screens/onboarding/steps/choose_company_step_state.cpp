#include "screens/onboarding/steps/choose_company_step_state.h"

#include "database/database_helper.h"
#include "services/session/secure_storage.h"
#include "services/sync/background_sync_service.h"
#include "services/sync/sync_service.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

QString guidOf(const QVariantMap &row)
{
    const QVariant guid = row.value(u"company_guid"_s);
    return guid.isNull() ? QString() : guid.toString();
}

QString nameForSync(const QVariantMap &row)
{
    const QString name = row.value(u"company_name"_s).toString();
    return name.isEmpty() ? u"your company"_s : name;
}

} // namespace

ChooseCompanyStepState::Ports ChooseCompanyStepState::defaultPorts()
{
    // The step's own orchestrator for the company-list sync.
    auto sync = std::make_shared<SyncService>();
    return Ports{
        [sync] { return sync->syncCompany(); },
        [] { return DatabaseHelper::instance().getAllCompanies(); },
        [] { return SecureStorage::getSelectedCompanyGuid(); },
        [](QString guid) { return SecureStorage::saveCompanyGuid(std::move(guid)); },
        [] { SecureStorage::bumpCompaniesListVersion(); },
        [] { return BackgroundSyncService::instance().isRunning(); },
        [](QString guid, QString name) {
            BackgroundSyncService::instance().startFullSync(std::move(guid), std::move(name));
        },
    };
}

void ChooseCompanyStepState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

ChooseCompanyStepState::ChooseCompanyStepState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

void ChooseCompanyStepState::setLoading(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit changed();
}

void ChooseCompanyStepState::setFlow(OnboardingFlowState *flow)
{
    if (m_flow == flow)
        return;
    m_flow = flow;
    emit flowChanged();
    if (!m_flow || m_opened)
        return;
    m_opened = true;
    // Coming back to the step keeps the earlier choice.
    if (m_flow->selectedCompany) {
        const QString guid = guidOf(*m_flow->selectedCompany);
        if (!guid.isEmpty())
            m_highlighted = guid;
    }
    fetch(true);
}

QString ChooseCompanyStepState::gstinOf(const QVariantMap &row)
{
    if (row.contains(u"gsttin"_s))
        return row.value(u"gsttin"_s).toString();
    return row.value(u"gstin"_s).toString();
}

QString ChooseCompanyStepState::locationOf(const QVariantMap &row)
{
    const QString city = row.value(u"city"_s).toString().trimmed();
    const QString state = row.value(u"state"_s).toString().trimmed();
    if (city.isEmpty() && state.isEmpty())
        return u"—"_s;
    if (city.isEmpty())
        return state;
    if (state.isEmpty())
        return city;
    return city + u", "_s + state;
}

std::optional<QVariantMap> ChooseCompanyStepState::selectedRow() const
{
    if (!m_highlighted)
        return std::nullopt;
    for (const QVariantMap &row : m_rows)
        if (guidOf(row) == *m_highlighted)
            return row;
    return std::nullopt;
}

QVariantList ChooseCompanyStepState::rowsForScreen() const
{
    QVariantList out;
    for (const QVariantMap &row : m_rows) {
        const QString name = row.value(u"company_name"_s).toString();
        const QString gstin = gstinOf(row);
        out.append(QVariantMap{{u"guid"_s, guidOf(row)},
                               {u"name"_s, name.isEmpty() ? u"Unnamed company"_s : name},
                               {u"gstin"_s, gstin.isEmpty() ? u"—"_s : gstin},
                               {u"location"_s, locationOf(row)},
                               {u"highlighted"_s, m_highlighted && guidOf(row) == *m_highlighted}});
    }
    return out;
}

// The list shown is always what the local store holds, whether or not Tally's list came in.
QCoro::Task<ChooseCompanyStepState::Listing> ChooseCompanyStepState::fetchAndRead(Ports ports)
{
    Listing listing;
    try {
        co_await ports.syncCompanyList();
        ports.bumpCompaniesListVersion();
    } catch (...) {
        listing.fetchError = UserMessages::friendly(std::current_exception(), u"fetch companies"_s);
    }
    try {
        listing.rows = co_await ports.getAllCompanies();
        listing.savedGuid = co_await ports.getSelectedCompanyGuid();
    } catch (...) {
        listing.readError = UserMessages::friendly(std::current_exception(), u"read companies"_s);
    }
    co_return listing;
}

void ChooseCompanyStepState::fetch(bool initial)
{
    m_busy = true;
    if (!initial)
        m_error.reset();
    emit changed();
    runScreenTask<ChooseCompanyStepState, Listing>(
        this, fetchAndRead(m_ports),
        [](ChooseCompanyStepState &s, Listing listing) { s.show(std::move(listing)); },
        [](ChooseCompanyStepState &s, ScreenTaskError e) {
            s.m_error = UserMessages::friendly(e, u"read companies"_s);
            emit s.changed();
        });
}

void ChooseCompanyStepState::show(Listing listing)
{
    if (listing.fetchError)
        m_error = listing.fetchError;
    if (listing.readError) {
        m_error = listing.readError;
    } else if (listing.rows) {
        m_rows = std::move(*listing.rows);
        if (!m_highlighted) {
            if (listing.savedGuid && !listing.savedGuid->isEmpty())
                m_highlighted = listing.savedGuid;
            else if (!m_rows.isEmpty())
                m_highlighted = guidOf(m_rows.first());
        }
    }
    emit changed();
}

QCoro::Task<> ChooseCompanyStepState::saveSelection(Ports ports, QString guid)
{
    co_await ports.saveCompanyGuid(guid);
}

void ChooseCompanyStepState::select(int index)
{
    if (m_busy || index < 0 || index >= m_rows.size())
        return;
    const QVariantMap row = m_rows.at(index);
    const QString guid = guidOf(row);
    if (guid.isEmpty())
        return;
    runScreenTask<ChooseCompanyStepState>(
        this, nullptr, saveSelection(m_ports, guid),
        [row, guid](ChooseCompanyStepState &s) {
            s.m_highlighted = guid;
            if (s.m_flow)
                s.m_flow->selectedCompany = row;
            emit s.changed();
        },
        [](ChooseCompanyStepState &s, ScreenTaskError e) {
            s.m_error = UserMessages::friendly(e, u"save the company"_s);
            emit s.changed();
        });
}

void ChooseCompanyStepState::continueStep()
{
    const std::optional<QVariantMap> row = selectedRow();
    if (m_busy || !row)
        return;
    const QString guid = guidOf(*row);
    if (guid.isEmpty())
        return;
    m_busy = true;
    emit changed();
    // The selection is saved before the sync starts: it must not start for a company that could
    // not be made the selected one.
    runScreenTask<ChooseCompanyStepState>(
        this, saveSelection(m_ports, guid),
        [row = *row, guid](ChooseCompanyStepState &s) {
            if (s.m_flow)
                s.m_flow->selectedCompany = row;
            if (!s.m_ports.fullSyncRunning())
                s.m_ports.startFullSync(guid, nameForSync(row));
            if (s.m_flow)
                s.m_flow->goTo(OnbStep::startWith);
        },
        [](ChooseCompanyStepState &s, ScreenTaskError e) {
            s.m_error = UserMessages::friendly(e, u"save the company"_s);
            emit s.changed();
        });
}

void ChooseCompanyStepState::skip()
{
    if (m_busy)
        return;
    const std::optional<QVariantMap> row = selectedRow();
    if (!row) {
        if (m_flow)
            m_flow->goTo(OnbStep::startWith);
        return;
    }
    const QString guid = guidOf(*row);
    if (m_flow)
        m_flow->selectedCompany = *row;
    if (guid.isEmpty()) {
        if (m_flow)
            m_flow->goTo(OnbStep::startWith);
        return;
    }
    m_busy = true;
    emit changed();
    runScreenTask<ChooseCompanyStepState>(
        this, saveSelection(m_ports, guid),
        [](ChooseCompanyStepState &s) {
            if (s.m_flow)
                s.m_flow->goTo(OnbStep::startWith);
        },
        [](ChooseCompanyStepState &s, ScreenTaskError e) {
            s.m_error = UserMessages::friendly(e, u"save the company"_s);
            emit s.changed();
        });
}

void ChooseCompanyStepState::back()
{
    if (!m_busy && m_flow)
        m_flow->back();
}

} // namespace zuvo
