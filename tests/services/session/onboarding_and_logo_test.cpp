// The per-user onboarding flag (and the device-wide one it replaces) and the stored company logo.

#include "platform/preferences_store.h"
#include "services/session/company_logo_service.h"
#include "services/session/onboarding_state.h"
#include "services/session/secure_storage.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

// Runs the onboarding state and the company logo loader against the process-wide preferences
// store: a test sets the store up, waits for the service call and checks its answer, and the
// onboarding tests also check which keys remain. The flag sits under onboarding_completed when no
// user is known, otherwise under that name plus the user's address.
TEST(OnboardingStateTest, TheDeviceWideFlagMovesToTheFirstUserOnly)
{
    auto &prefs = PreferencesStore::instance();
    prefs.setValue("onboarding_completed", true);

    // The address is trimmed and lower-cased before it joins the key. This first read also moves
    // the flag, which is why Bob finds none afterwards.
    EXPECT_TRUE(zuvo::waitFor(OnboardingState::isComplete(QString("  Ann@Example.COM "))));
    EXPECT_TRUE(prefs.flag("onboarding_completed_ann@example.com"));
    EXPECT_FALSE(prefs.contains("onboarding_completed"));

    EXPECT_FALSE(zuvo::waitFor(OnboardingState::isComplete(QString("bob@example.com"))));
    EXPECT_TRUE(zuvo::waitFor(OnboardingState::isComplete(QString("ann@example.com"))));
}

TEST(OnboardingStateTest, MarkCompleteUsesTheSignedInUserOrTheDeviceFlag)
{
    auto &prefs = PreferencesStore::instance();
    // Needs a store with no flag and no signed-in user left in it.
    EXPECT_FALSE(zuvo::waitFor(OnboardingState::isComplete()));
    zuvo::waitFor(OnboardingState::markComplete());
    EXPECT_TRUE(prefs.flag("onboarding_completed"));
    EXPECT_TRUE(zuvo::waitFor(OnboardingState::isComplete()));

    // Without this removal the last contains check could not show that markComplete leaves the
    // device-wide key alone once a user is signed in.
    prefs.remove("onboarding_completed");
    zuvo::waitFor(SecureStorage::saveUser(R"({"email": " Cara@Example.com"})"));
    zuvo::waitFor(OnboardingState::markComplete());
    EXPECT_TRUE(prefs.flag("onboarding_completed_cara@example.com"));
    EXPECT_FALSE(prefs.contains("onboarding_completed"));
    EXPECT_TRUE(zuvo::waitFor(OnboardingState::isComplete()));
    EXPECT_TRUE(zuvo::waitFor(OnboardingState::isComplete(QString("CARA@example.com"))));
}

TEST(CompanyLogoServiceTest, StoredBase64GivesTheBytesAnythingElseNone)
{
    const struct
    {
        std::optional<QString> stored;
        std::optional<QByteArray> expected;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
        {"iVBORw0K", QByteArray::fromHex("89504e470d0a")},
        {"not*base64!", std::nullopt},
    };
    for (const auto &c : cases) {
        auto &prefs = PreferencesStore::instance();
        // A case with nothing stored must not read a value left from earlier.
        prefs.remove("company_logo_g1");
        if (c.stored)
            prefs.setValue("company_logo_g1", *c.stored);
        EXPECT_EQ(zuvo::waitFor(CompanyLogoService::loadLogo("g1")), c.expected)
            << c.stored.value_or("-").toStdString();
    }
}

TEST(CompanyLogoServiceTest, AFailingStoreGivesNone)
{
    auto store = std::make_unique<MemoryPreferencesStore>();
    store->setValue("company_logo_g1", "iVBORw0K");
    // Set once the value is in, so the store holds a loadable logo and the empty result comes from
    // the failure. It must also precede the move, which leaves `store` null.
    store->failing = true;
    PreferencesStore::setInstance(std::move(store));
    EXPECT_EQ(zuvo::waitFor(CompanyLogoService::loadLogo("g1")), std::nullopt);
}

} // namespace
} // namespace zuvo::test
