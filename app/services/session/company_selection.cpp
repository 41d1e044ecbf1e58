/*
 * Removes one company's data from the device and then publishes what is left. Rows, books copy and
 * stored keys are purged in turn, each behind its own catch, so one failure does not stop the
 * next. The remaining companies are read only after the row purge, and that one list serves both
 * to choose a new selection and to fill AppState. The selection is moved in storage first and read
 * back from there before publishing.
 */
#include "services/session/company_selection.h"

#include "database/database_helper.h"
#include "database/local_books_copy.h"
#include "models/company_model.h"
#include "services/session/secure_storage.h"
#include "state/app_state.h"
#include "utils/log.h"

namespace zuvo {

namespace {

QCoro::Task<> purgeRows(QString guid)
{
    try {
        const QStringList touched = co_await DatabaseHelper::instance().purgeCompanyRows(guid);
        log::line(log::kPurge,
                  guid + QStringLiteral(" local rows: ") +
                      (touched.isEmpty() ? QStringLiteral("none") : touched.join(QStringLiteral(", "))));
    } catch (const std::exception &error) {
        log::line(log::kPurge, QStringLiteral("local rows for ") + guid + QStringLiteral(" survived: ") +
                                   log::redactedWhat(error));
    }
}

QCoro::Task<> purgeBooksCopy(QString guid)
{
    try {
        co_await LocalBooksCopy::instance().purgeCompany(guid);
    } catch (const std::exception &error) {
        log::line(log::kPurge, QStringLiteral("books copy of ") + guid + QStringLiteral(" survived: ") +
                                   log::redactedWhat(error));
    }
}

QCoro::Task<> purgeKeys(QString guid)
{
    try {
        co_await SecureStorage::purgeCompanyScopedKeys(guid);
    } catch (const std::exception &error) {
        log::line(log::kPurge, QStringLiteral("stored keys for ") + guid + QStringLiteral(" survived: ") +
                                   log::redactedWhat(error));
    }
}

// An unreadable list comes back as no rows, which the later steps handle as no company left.
QCoro::Task<SqlRows> remainingCompanies()
{
    try {
        co_return co_await DatabaseHelper::instance().getAllCompanies();
    } catch (const std::exception &error) {
        log::line(log::kPurge,
                  QStringLiteral("company list unreadable after purge: ") + log::redactedWhat(error));
    }
    co_return SqlRows();
}

// The newest remaining company of the workspace takes over a selection that pointed at the purged one.
QCoro::Task<> repointSelection(QString guid, SqlRows remaining)
{
    try {
        // A selection on another company is left alone. When nothing is stored, the empty text
        // cannot match, since the caller passes a non-empty GUID.
        const QString selected = (co_await SecureStorage::getSelectedCompanyGuid()).value_or(QString());
        if (selected != guid)
            co_return;
        const QString next = remaining.isEmpty()
                                 ? QString()
                                 : remaining.front().value(QStringLiteral("company_guid")).toString();
        co_await SecureStorage::saveCompanyGuid(next);
        if (next.isEmpty())
            co_return;
        // A failure here is caught apart: the stored selection has already moved and stands, even
        // if the is_selected flag in the database does not follow.
        try {
            co_await DatabaseHelper::instance().setSelectedCompany(next);
        } catch (const std::exception &error) {
            log::line(log::kPurge, QStringLiteral("is_selected not moved to ") + next + QStringLiteral(": ") +
                                       log::redactedWhat(error));
        }
    } catch (const std::exception &error) {
        log::line(log::kPurge, QStringLiteral("selection not repointed after deleting ") + guid +
                                   QStringLiteral(": ") + log::redactedWhat(error));
    }
}

} // namespace

QCoro::Task<> purgeCompanyLocally(QString companyGuid)
{
    // Blank input stops here, before any purge is run with an empty GUID.
    const QString guid = companyGuid.trimmed();
    if (guid.isEmpty())
        co_return;
    co_await purgeRows(guid);
    co_await purgeBooksCopy(guid);
    co_await purgeKeys(guid);
    const SqlRows remaining = co_await remainingCompanies();
    co_await repointSelection(guid, remaining);

    const QString selected = (co_await SecureStorage::getSelectedCompanyGuid()).value_or(QString());
    const QList<Company> companies = Company::fromMaps(remaining);
    // Stays empty when no remaining company has the stored GUID, and AppState is then told that
    // nothing is selected.
    std::optional<Company> selectedCompany;
    for (const Company &company : companies) {
        if (company.company_guid == selected) {
            selectedCompany = company;
            break;
        }
    }
    AppState::setCompanies(companies);
    AppState::setSelectedCompany(selectedCompany);
    // Raised last, so whoever reacts to the new version finds the list and the selection already
    // in place.
    SecureStorage::bumpCompaniesListVersion();
}

} // namespace zuvo
