// The wizard's company-type step: the stored type restored, what Continue stores, the sample
// company it picks, and a failing save.

#include "onboarding_fixture.h"
#include "platform/preferences_store.h"
#include "screens/onboarding/onboarding_flow_state.h"
#include "screens/onboarding/steps/start_with_step_state.h"
#include "services/session/demo_mode.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Drives StartWithStepState directly, with an OnboardingFlowState as its partner and no QML page
// loaded. A test first puts the stored type, the chosen company or replaced ports in place, then
// calls open(), which hands over the flow and lets the event loop settle so that the restored
// choice can be read. select() and continueStep() follow, and the outcome is read from the flow,
// the preferences or what the replaced ports recorded. The ports are set statically and so are
// shared by every state a test opens.
class StartWithStep : public ::testing::Test
{
protected:
    // Ports outlast the test that set them, and two tests install lambdas that capture locals by
    // reference; left in place, those would dangle in the next test.
    void TearDown() override { StartWithStepState::setPortsForTest(std::nullopt); }
    std::unique_ptr<StartWithStepState> open()
    {
        auto state = std::make_unique<StartWithStepState>();
        state->setFlow(&flow);
        h.settle();
        return state;
    }
    void chooseCompany(const char *guid)
    {
        flow.selectedCompany =
            QVariantMap{{"company_guid", QString::fromLatin1(guid)}, {"company_name", "Acme"}};
    }
    OnboardingFlowState flow;
    QmlHarness h;
};

TEST_F(StartWithStep, TheTypeStoredForTheChosenCompanyIsSelectedOnceRead)
{
    auto &prefs = PreferencesStore::instance();
    prefs.setValue("company_type", companyTypeId(CompanyType::retail));
    prefs.setValue("company_type_g-1", companyTypeId(CompanyType::nbfc));
    chooseCompany("g-1");
    EXPECT_EQ(open()->selectedId(), companyTypeId(CompanyType::nbfc));
    // g-2 has no key of its own, so the plain company_type key answers with retail. Nothing was
    // continued in between, so flow.companyType is still empty and the second open reads the store
    // again.
    chooseCompany("g-2");
    EXPECT_EQ(open()->selectedId(), companyTypeId(CompanyType::retail))
        << "else the type stored last for any company";
}

TEST_F(StartWithStep, NothingStoredLeavesContinueClosedUntilARowIsTapped)
{
    auto state = open();
    EXPECT_EQ(state->selectedId(), "");
    EXPECT_FALSE(state->canContinue());
    state->select(companyTypeId(CompanyType::manufacturing));
    EXPECT_TRUE(state->canContinue());
}

TEST_F(StartWithStep, WithoutAChosenCompanyOnlyTheDeviceWideTypeIsWritten)
{
    auto state = open();
    state->select(companyTypeId(CompanyType::services));
    state->continueStep();
    ASSERT_TRUE(settleUntil(h, [&] { return flow.step() == OnbStep::sampleDashboard; }));
    // filter() matches substrings, so a key such as company_type_g-1 would be listed too and break
    // the comparison.
    const QStringList typeKeys = PreferencesStore::instance().keys().filter("company_type");
    EXPECT_EQ(typeKeys, QStringList{"company_type"});
    EXPECT_EQ(PreferencesStore::instance().text("company_type"), companyTypeId(CompanyType::services));
    EXPECT_EQ(flow.companyType, CompanyType::services);
    EXPECT_EQ(flow.demoCompany()->key, DemoMode::byKey(companyTypeSampleKey(CompanyType::services))->key);
}

TEST_F(StartWithStep, ComingBackFromTheSampleBooksKeepsTheChoiceWithoutReading)
{
    bool read = false;
    StartWithStepState::Ports ports = StartWithStepState::defaultPorts();
    ports.getCompanyType = [&read](std::optional<QString>) -> QCoro::Task<std::optional<QString>> {
        read = true;
        // Differs from the textiles held by the flow, so a read would show in the selected id as
        // well as in the flag.
        co_return companyTypeId(CompanyType::trust);
    };
    StartWithStepState::setPortsForTest(ports);
    flow.companyType = CompanyType::textiles;
    EXPECT_EQ(open()->selectedId(), companyTypeId(CompanyType::textiles));
    EXPECT_FALSE(read);
}

TEST_F(StartWithStep, ATypeWhoseSampleKeyNamesNoSampleCompanyGetsTheTradingOne)
{
    StartWithStepState::Ports ports = StartWithStepState::defaultPorts();
    ports.sampleByKey = [](const QString &) { return std::optional<DemoCompany>(); };
    StartWithStepState::setPortsForTest(ports);
    auto state = open();
    state->select(companyTypeId(CompanyType::construction));
    state->continueStep();
    ASSERT_TRUE(settleUntil(h, [&] { return flow.step() == OnbStep::sampleDashboard; }));
    // Comparing optionals lets a missing demo company fail here without being dereferenced.
    EXPECT_EQ(flow.demoCompany(), std::optional<DemoCompany>(DemoMode::companies().value(0)));
    EXPECT_EQ(flow.demoCompany()->businessType, "Trading / Distribution");
}

TEST_F(StartWithStep, AFailingSaveEndsSavingShowsWhyAndStays)
{
    QStringList shown;
    StartWithStepState::Ports ports = StartWithStepState::defaultPorts();
    ports.saveCompanyType = [](QString, std::optional<QString>) -> QCoro::Task<> {
        throw std::runtime_error("PreferencesError: the preferences file is read-only");
        // Not reached, but it makes the lambda a coroutine: the exception then comes out where the
        // task is awaited, not from the call itself.
        co_return;
    };
    ports.showError = [&shown](const QString &message) { shown << message; };
    StartWithStepState::setPortsForTest(ports);
    // Puts the flow on this step first, so that the check after the failure shows it has not
    // moved.
    flow.setInitialStep(int(OnbStep::startWith));
    auto state = open();
    state->select(companyTypeId(CompanyType::transport));
    state->continueStep();
    ASSERT_TRUE(settleUntil(h, [&] { return !state->saving(); }));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith("Couldn’t save the company type. ")) << shown.first().toStdString();
    EXPECT_EQ(flow.step(), OnbStep::startWith);
    EXPECT_FALSE(flow.companyType.has_value());
    EXPECT_TRUE(state->canContinue()) << "the user can try again";
}

} // namespace
