/*
 * Runs one company fetch at a time and reports its result in a message. fetchFromCloud() checks
 * and sets the busy flag, then hands the fetch() coroutine to runScreenTask with one handler for
 * success and one for failure. fetch() does its work through Ports, so a test can replace the
 * backend, store and version steps.
 */
#include "widgets/company_fetch_button_state.h"

#include "database/database_helper.h"
#include "services/api/companies_api.h"
#include "services/session/company_selection.h"
#include "services/session/secure_storage.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

namespace zuvo {

CompanyFetchButtonState::Ports CompanyFetchButtonState::defaultPorts()
{
    return Ports{
        [] { return CompaniesApi::instance().listMyCompanies(); },
        [](Json companies) {
            return DatabaseHelper::instance().replaceCompaniesForSelectedAccountFromCloud(
                std::move(companies));
        },
        [](QString guid) { return purgeCompanyLocally(std::move(guid)); },
        [] { SecureStorage::bumpCompaniesListVersion(); },
    };
}

void CompanyFetchButtonState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

// The ports are taken once here, so setPortsForTest() must run before the object is created to
// have an effect on it.
CompanyFetchButtonState::CompanyFetchButtonState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

void CompanyFetchButtonState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

QString CompanyFetchButtonState::messageFor(qsizetype companies)
{
    if (companies == 0)
        return QStringLiteral("No company has finished its first sync yet. Run a full sync from the desktop "
                              "app to see it here.");
    if (companies == 1)
        return QStringLiteral("1 company loaded from cloud");
    return QString::number(companies) + QStringLiteral(" companies loaded from cloud");
}

// Static, with the ports passed by value: the coroutine keeps its own copy and needs nothing from
// the object while it is suspended.
QCoro::Task<QString> CompanyFetchButtonState::fetch(Ports ports)
{
    Json companies = co_await ports.listMyCompanies();
    if (!companies.is_array())
        companies = Json::array();
    // Counted before the move below, after which the list can't be relied on.
    const qsizetype count = qsizetype(companies.size());
    const QStringList gone = co_await ports.replaceCompanies(std::move(companies));
    // Purges run one after another, and the version is bumped after the last; an exception in an
    // earlier step leaves it unbumped.
    for (const QString &guid : gone)
        co_await ports.purgeCompany(guid);
    ports.bumpCompaniesListVersion();
    co_return messageFor(count);
}

void CompanyFetchButtonState::fetchFromCloud()
{
    if (m_busy)
        return;
    // Set before the task starts, so a second call made while it runs stops at the check above.
    setBusy(true);
    runScreenTask<CompanyFetchButtonState, QString>(
        this, &CompanyFetchButtonState::setBusy, fetch(m_ports),
        [](CompanyFetchButtonState &s, QString message) {
            emit s.fetched();
            MessageHelper::replaceWithPlain(message);
        },
        [](CompanyFetchButtonState &, ScreenTaskError error) {
            MessageHelper::replaceWith(
                SnackBarQueue::Error,
                UserMessages::friendly(error, QStringLiteral("load companies from cloud")),
                SnackBarQueue::kColouredDuration);
        });
}

} // namespace zuvo
