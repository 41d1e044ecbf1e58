// The shared company list and selection: repeats of a list are told, a selection only when its
// GUID changes; the company summary read from a local row.

#include "models/company_model.h"
#include "state/app_state.h"
#include "support/qml_harness.h"
#include "utils/json.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

// The dates are the same for each company, so two of them differ only in the GUID and name given.
Company company(const QString &guid, const QString &name)
{
    Company c;
    c.company_guid = guid;
    c.company_name = name;
    c.starting_from = QStringLiteral("20240401");
    c.ending_at = QStringLiteral("20250331");
    return c;
}

class AppStateTest : public ::testing::Test
{
protected:
    // AppState is reached through static calls and keeps its values between tests. Clearing it
    // here, before a test attaches its spy, lets the counts start from 0.
    void SetUp() override
    {
        AppState::setSelectedCompany(std::nullopt);
        AppState::setCompanies({});
    }
};

// The count is followed through the whole sequence: none to none stays 0, g-1 makes 1, g-1 again
// stays 1, g-2 makes 2 and clearing makes 3.
TEST_F(AppStateTest, SelectionIsPublishedOnlyWhenTheGuidChanges)
{
    QSignalSpy told(&AppState::selectedCompanyNotifier(), &ValueNotifierBase::changed);

    AppState::setSelectedCompany(std::nullopt); // none while none
    EXPECT_EQ(told.count(), 0);

    AppState::setSelectedCompany(company("g-1", "First"));
    EXPECT_EQ(told.count(), 1);

    // Another object with the same GUID: the first one stays and nobody hears of it.
    AppState::setSelectedCompany(company("g-1", "Renamed"));
    EXPECT_EQ(told.count(), 1);
    // The name is still "First": a selection with the same GUID is dropped whole, so new details
    // of the selected company do not arrive this way.
    EXPECT_EQ(AppState::selectedCompany()->company_name, "First");

    AppState::setSelectedCompany(company("g-2", "Second"));
    EXPECT_EQ(told.count(), 2);
    EXPECT_EQ(AppState::selectedCompany()->company_guid, "g-2");

    AppState::setSelectedCompany(std::nullopt); // none while one is selected
    EXPECT_EQ(told.count(), 3);
    EXPECT_FALSE(AppState::selectedCompany().has_value());
}

// Unlike the selection, the list is not compared with the previous one: setting the same two
// companies twice tells listeners twice.
TEST_F(AppStateTest, EveryPublishedListIsToldEvenWhenUnchanged)
{
    QSignalSpy told(&AppState::companiesNotifier(), &ValueNotifierBase::changed);
    QList<Company> list{company("g-1", "First"), company("g-2", "Second")};
    AppState::setCompanies(list);
    AppState::setCompanies(list);
    EXPECT_EQ(told.count(), 2);

    // The published list is a copy: changing the caller's list afterwards changes nothing.
    list.append(company("g-3", "Third"));
    EXPECT_EQ(AppState::companies().size(), 2);
}

// The probe is loaded while nothing is set, so the values read later show that its bindings were
// evaluated again on change. The selection is read both through AppState and through its notifier,
// where the company appears as a map.
TEST_F(AppStateTest, QmlReadsTheListAndTheSelection)
{
    QmlHarness harness;
    harness.load(R"(
        import QtQuick
        import Zuvo
        Item {
            objectName: "probe"
            property int count: AppState.companies.length
            property string selected: AppState.selectedCompany ? AppState.selectedCompany.company_name : ""
            property var notified: AppState.selectedCompanyNotifier.value
        })");
    QObject *probe = harness.find("probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->property("count").toInt(), 0);

    AppState::setCompanies({company("g-1", "First"), company("g-2", "Second")});
    AppState::setSelectedCompany(company("g-2", "Second"));
    EXPECT_EQ(probe->property("count").toInt(), 2);
    EXPECT_EQ(probe->property("selected").toString(), "Second");
    EXPECT_EQ(probe->property("notified").toMap().value("company_guid").toString(), "g-2");
}

// A null books_from becomes an absent value, not an empty text. last_synced_at accepts a number
// and turns it into text, so 1700000000 is read back as "1700000000".
TEST(CompanySummary, FromARowKeepsTheSevenFacts)
{
    const Company c = Company::fromMap({{"company_guid", "g-9"},
                                        {"company_name", "Acme"},
                                        {"starting_from", "20240401"},
                                        {"ending_at", "20250331"},
                                        {"books_from", QVariant()},
                                        {"address", "1 Main Road"},
                                        {"last_synced_at", qint64(1700000000)},
                                        {"master_id", qint64(12)},
                                        {"state", "Gujarat"}});
    EXPECT_EQ(c.company_guid, "g-9");
    EXPECT_EQ(c.company_name, "Acme");
    EXPECT_FALSE(c.books_from.has_value());
    EXPECT_EQ(c.address, "1 Main Road");
    EXPECT_EQ(c.last_synced_at, "1700000000"); // any present value in its text form

    // A missing name is no error and gives an empty text; only a value of the wrong type throws.
    EXPECT_EQ(Company::fromMap({{"company_guid", "g-9"}}).company_name, "");
}

// Each row has a single bad value: a text or a fraction where a whole number belongs, or a number
// where text belongs. None is converted, not even "12" for master_id, which could be read as a
// number.
TEST(CompanySummary, AValueOfTheWrongTypeFails)
{
    const QVariantMap rows[] = {
        {{"company_guid", "g"}, {"master_id", "12"}},
        {{"company_guid", "g"}, {"alter_id", 1.5}},
        {{"company_guid", qint64(7)}},
        {{"company_guid", "g"}, {"books_from", qint64(20240401)}},
        {{"company_guid", "g"}, {"gsttin", qint64(24)}},
    };
    for (const auto &row : rows)
        EXPECT_THROW(Company::fromMap(row), JsonTypeError) << row.firstKey().toStdString();
}

} // namespace
} // namespace zuvo::test
