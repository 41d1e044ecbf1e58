// The phone's Profile tab: its first load over the backend stand-in and the local store (which
// company is active, a failing cloud refresh, user records that do not decode), the profile card,
// the shell's fourth tab, and the Active Company and Business Type cards.

#include "config/deployment_settings.h"
#include "models/company_type.h"
#include "platform/app_brightness.h"
#include "profile_tab_fixture.h"
#include "screens/main/app_navigator.h"
#include "screens/theme/font_scale_notifier.h"
#include "services/api/company_type_resolver.h"
#include "services/session/secure_storage.h"
#include "state/app_state.h"
#include "support/closed_port.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"
#include "widgets/company_fetch_button_state.h"

#include <QDir>
#include <QTest>
#include <tuple>

using namespace zuvo;

namespace {

// Adds nothing to the fixture; the separate name puts the page's tests in a suite of their own,
// apart from those of the cards.
class MobileProfileTab : public test::ProfileTabTest
{
};
class ProfileCompanyCards : public test::ProfileTabTest
{
};

QString profileStoredGuid()
{
    return zuvo::waitFor(SecureStorage::getSelectedCompanyGuid()).value_or(QStringLiteral("<none>"));
}

QString profileAppStateGuid()
{
    const auto &company = AppState::selectedCompany();
    // Without a selection this is a null QString, which compares equal to an empty one, so it can
    // be checked against an empty expected GUID.
    return company ? company->company_guid : QString();
}

} // namespace

TEST_F(MobileProfileTab, TheStoredCompanyOrTheFirstRowBecomesActive)
{
    struct Case
    {
        const char *name;
        int companies;           // in the workspace's cloud list
        const char *stored;      // "first", "second", "unknown" or ""
        int shownRow;            // -1: none; 0: the first by name; 1: the stored one
        const char *storedAfter; // "same", "" (cleared), "shown"
    };
    // Without a listed stored company the tab shows the application's own choice, which is stored.
    const Case cases[] = {
        {"a stored GUID without any rows is cleared", 0, "unknown", -1, ""},
        {"a stored GUID that matches no row gives way to the first by name, stored", 2, "unknown", 0,
         "shown"},
        {"no stored GUID takes the first by name and stores it", 2, "", 0, "shown"},
        {"a stored GUID that matches is shown", 2, "second", 1, "same"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString owner = email("owner");
        // A workspace for each case keeps the companies of the earlier cases out of its list.
        const QString account = newWorkspace(QStringLiteral("Works"), owner);
        QStringList guids;
        for (int i = 0; i < c.companies; ++i)
            guids << newCloudCompany(account, QStringLiteral("Firm %1").arg(i));
        signIn(owner, account, userRecord(owner, QStringLiteral("Asha Rao"), true));

        // The local rows come from the cloud on the first load; their order is the store's.
        MobileProfileTabState *state = openTab();
        ASSERT_NE(state, nullptr);
        // The rows are read from the tab and not from guids, because the row order is the store's
        // and need not be the order of creation.
        const QVariantList rows = state->companyCards()->companies();
        // This has to stop the test on a mismatch: the "second" case reads rows.at(1) below.
        ASSERT_EQ(rows.size(), c.companies);
        QString stored;
        if (QByteArray(c.stored) == "unknown")
            stored = QStringLiteral("0badc0de-0000-4000-8000-000000000000");
        else if (QByteArray(c.stored) == "second")
            stored = rows.at(1).toMap().value(QStringLiteral("guid")).toString();
        // The first opening may already have stored a choice of its own, so the case's GUID is
        // written after it and reload is what reads it. For the case without a stored GUID this
        // writes an empty string.
        zuvo::waitFor(SecureStorage::saveCompanyGuid(stored));

        state->reload();
        until([&] { return state->idle(); }, "the reload");
        // Stays empty for shownRow -1, where neither the card nor the application state may have a
        // company.
        QString expected;
        if (c.shownRow == 0)
            expected = guids.first(); // "Firm 0"
        else if (c.shownRow == 1)
            expected = stored;
        EXPECT_EQ(state->companyCards()->selectedCompanyGuid(), expected);
        EXPECT_EQ(profileAppStateGuid(), expected);
        const QByteArray after(c.storedAfter);
        // With "unknown" stored, no rows expect an empty string, while two rows expect the GUID of
        // "Firm 0", because the shown company replaces the one that matched nothing. With "second"
        // the stored GUID must be left as it was.
        EXPECT_EQ(profileStoredGuid(), after == "same" ? stored : after == "shown" ? expected : QString());
        EXPECT_EQ(shown(QStringLiteral("companyBox")), c.companies > 0);
    }
}

TEST_F(MobileProfileTab, AFailingCloudRefreshShowsTheLocalRowsAndOnlyAnEmptyCardSaysWhy)
{
    const QString owner = email("owner");
    const QString account = newWorkspace(QStringLiteral("Works"), owner);
    const QString guid = newCloudCompany(account, QStringLiteral("Kept Traders"));
    signIn(owner, account, userRecord(owner, QStringLiteral("Asha Rao"), true));
    ASSERT_NE(openTab(), nullptr); // fills the local store

    const test::ClosedPort deadBackend;
    // The address changes after the first opening, so the cloud refresh of the next one fails
    // while the local rows are already there.
    DeploymentSettings::setOverride(settings::kBackendUrl, deadBackend.url());
    MobileProfileTabState *state = openTab();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->companyCards()->selectedCompanyTitle(), QStringLiteral("Kept Traders"));
    EXPECT_EQ(state->companyCards()->selectedCompanyGuid(), guid);
    EXPECT_FALSE(shown(QStringLiteral("noCompaniesText")));
    // A failed refresh with rows to show stays quiet: no message here, and no text on the page in
    // the loop below.
    EXPECT_TRUE(state->snack()->log().isEmpty());
    // The search stops before the apostrophe, so it finds the word whichever apostrophe the page
    // uses.
    for (const QString &text : h.visibleTexts())
        EXPECT_FALSE(text.contains(QStringLiteral("Couldn"))) << text.toStdString();

    // A second workspace that was never loaded has no local rows: the card says what failed.
    const QString other = newWorkspace(QStringLiteral("Other"), owner);
    // actAs changes the workspace and leaves the stored user record alone, which signIn would
    // write again.
    actAs(owner, other);
    state = openTab();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(shown(QStringLiteral("noCompaniesText")));
    EXPECT_TRUE(textOf(QStringLiteral("noCompaniesText"))
                    .startsWith(QStringLiteral("Couldn’t load companies from cloud")))
        << textOf(QStringLiteral("noCompaniesText")).toStdString();
    // With an empty list the reason stands in the card itself, still without a passing message.
    EXPECT_TRUE(state->snack()->log().isEmpty());
}

TEST_F(MobileProfileTab, TheProfileCardAndBannerFollowTheStoredUser)
{
    struct Case
    {
        const char *name;
        std::optional<Json> user;
        const char *initials, *shownName, *badge;
        bool banner;
    };
    const QString owner = email("owner");
    Json noId = userRecord(owner, QStringLiteral("Asha Rao"), false);
    // The record keeps its name and address, so the missing user_id alone must make the card fall
    // back to "User".
    noId.erase("user_id");
    // The initials come from the first two words: "  asha  rao kumar " gives "AR", with the extra
    // spaces skipped and the third word left out, while the name is shown with its spaces as
    // stored. The badge says "Not Verified" in three cases, but the banner belongs to one: it
    // needs a usable record that is not verified.
    const Case cases[] = {
        {"nothing stored", std::nullopt, "U", "User", "Not Verified", false},
        {"a record without user_id", noId, "U", "User", "Not Verified", false},
        {"an unverified user", userRecord(owner, QStringLiteral("  asha  rao kumar "), false), "AR",
         "  asha  rao kumar ", "Not Verified", true},
        {"a verified user", userRecord(owner, QStringLiteral("Ravi"), true), "R", "Ravi", "Verified", false},
    };
    // One workspace serves all the cases, as just the stored user differs between them.
    const QString account = newWorkspace(QStringLiteral("Works"), owner);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        signIn(owner, account, c.user);
        MobileProfileTabState *state = openTab();
        ASSERT_NE(state, nullptr);
        EXPECT_TRUE(shown(QStringLiteral("profilePage"))); // the page replaced the spinner
        EXPECT_FALSE(shown(QStringLiteral("profileLoading")));
        EXPECT_EQ(textOf(QStringLiteral("profileTitle")), QStringLiteral("Settings"));
        EXPECT_EQ(textOf(QStringLiteral("profileInitials")), QString::fromUtf8(c.initials));
        EXPECT_EQ(textOf(QStringLiteral("profileName")), QString::fromUtf8(c.shownName));
        EXPECT_EQ(textOf(QStringLiteral("profileBadge")), QString::fromUtf8(c.badge));
        EXPECT_EQ(shown(QStringLiteral("verificationBanner")), c.banner);
        // The row for verifying the address must come and go with the banner, so both are held to
        // the same flag.
        EXPECT_EQ(shown(QStringLiteral("verifyEmailRow")), c.banner);
        // The version is spelled out, so a change of the version the page shows has to be made
        // here as well.
        EXPECT_EQ(textOf(QStringLiteral("profileVersion")), QStringLiteral("v1.0.15"));
    }
}

// Every text size reads whole on a phone's width: Extra Large cut "Font Size · Extra Lar…" and the
// owner's role ("…sync, and r…").
TEST_F(MobileProfileTab, TheActionRowsReadWholeAtEveryTextSize)
{
    const QString owner = email("owner");
    const QString account = newWorkspace(QStringLiteral("Works"), owner);
    signIn(owner, account, userRecord(owner, QStringLiteral("Asha Rao"), true));
    for (const FontScaleOption &option : fontScaleOptions()) {
        SCOPED_TRACE(option.label);
        // The scale is set and waited for before the page loads, so the texts are laid out at this
        // size from the start.
        zuvo::waitFor(FontScaleNotifier::instance()->setScale(option.scale));
        ASSERT_NE(openTab(), nullptr);
        // openTab leaves the window 480 wide. Window and page are both narrowed to 412, and the
        // texts need the settling below to lay themselves out again before they are measured.
        h.root()->window()->resize(412, 2600);
        h.root()->setSize(h.root()->window()->size());
        settle();
        // The row names the current size, which shows that the scale took hold; without this the
        // checks below could pass at the wrong size.
        EXPECT_TRUE(textOf(QStringLiteral("fontSizeRowLabel")).endsWith(QLatin1String(option.label)));
        // A QML Text reports truncated when it was elided or lines were left out, so this finds
        // cut text without comparing pixels.
        for (const char *row : {"fontSizeRowLabel", "themeRowLabel", "sampleRowLabel",
                                "deleteCompanyDataRowLabel", "workspaceRole"})
            EXPECT_FALSE(item(QString::fromLatin1(row))->property("truncated").toBool()) << row;
    }
    // The scale is shared by the whole process and the loop leaves it at the last option.
    FontScaleNotifier::instance()->resetForTest();
}

TEST_F(MobileProfileTab, ThePageFadesInOnTheClockAndVerifyOpensTheCodeScreen)
{
    const QString owner = email("owner");
    const QString account = newWorkspace(QStringLiteral("Works"), owner);
    signIn(owner, account, userRecord(owner, QStringLiteral("Asha Rao"), false));
    // The page is loaded directly because openTab would move the clock past the whole fade.
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nMobileProfileTab {}"), nullptr);
    auto *state = h.root()->property("profileState").value<MobileProfileTabState *>();
    until([&] { return !state->loading(); }, "the first load");
    // Waiting for the load moves the clock in steps of 50 ms, so the fade may have begun by now; a
    // small bound is used in place of exactly 0.
    EXPECT_LT(state->fadeOpacity(), 0.2);
    clock->advance(std::chrono::milliseconds(250));
    settle(1);
    // At about 250 ms the fade is past its middle but not done. The next 300 ms bring it to about
    // 550 ms, by when it must be at exactly 1.
    EXPECT_GT(state->fadeOpacity(), 0.5);
    EXPECT_LT(state->fadeOpacity(), 1.0);
    clock->advance(std::chrono::milliseconds(300));
    settle(1);
    EXPECT_DOUBLE_EQ(state->fadeOpacity(), 1.0);

    state->verifyEmail();
    // The exact list also proves that loading the tab asked nothing of the navigator. It is an
    // ASSERT because the next check reads the first entry of routeProperties.
    ASSERT_EQ(routes, QStringList{QStringLiteral("push otpVerification")});
    EXPECT_EQ(routeProperties.first(),
              (QVariantMap{{QStringLiteral("email"), owner}, {QStringLiteral("returnToLogin"), false}}));
}

TEST_F(MobileProfileTab, TheShellsFourthTabIsTheProfileTabEvenWithoutACompany)
{
    const QString owner = email("owner");
    const QString account = newWorkspace(QStringLiteral("Works"), owner);
    signIn(owner, account, userRecord(owner, QStringLiteral("Asha Rao"), true));
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { MyApp { anchors.fill: parent } }"), nullptr);
    h.root()->window()->resize(480, 1400);
    // The splash decides first, so its decision cannot replace the shell afterwards.
    until([&] { return AppNavigator::instance()->currentRoute() != QStringLiteral("splash"); }, "the splash");
    // The shell is put up by hand with isMobile set, so the phone layout does not depend on what
    // the splash chose or on the window's size.
    AppNavigator::instance()->replace(QStringLiteral("shell"), {{QStringLiteral("isMobile"), true}});
    until([&] { return h.find(QStringLiteral("tab_Profile")) != nullptr; }, "the phone shell");
    // The index counts from 0, so 3 is the fourth tab. Setting it on the shell's state does
    // without a click.
    h.find(QStringLiteral("appShell"))
        ->property("shellState")
        .value<QObject *>()
        ->setProperty("currentIndex", 3);
    until([&] { return h.find(QStringLiteral("mobileProfileTab")) != nullptr; }, "the profile tab");
    // Finding the page somewhere in the scene would not show where it sits. Reading the item of
    // the Profile slot proves that this slot holds it.
    QQuickItem *slot = item(QStringLiteral("tabSlot_Profile"));
    ASSERT_NE(slot, nullptr);
    auto *page = slot->property("item").value<QQuickItem *>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("mobileProfileTab"));
    tab =
        page->property("profileState").value<MobileProfileTabState *>(); // its loads end before the test does
    // TearDown waits for idle once tab is set; the test itself needs just the page's first load to
    // end.
    until([&] { return !tab->loading(); }, "the profile page");
}

TEST_F(ProfileCompanyCards, ChoosingACompanyStoresItBumpsTheListAndSaysSoEvenWhenCurrent)
{
    const QString owner = email("owner");
    const QString account = newWorkspace(QStringLiteral("Works"), owner);
    newCloudCompany(account, QStringLiteral("Alpha Traders"));
    newCloudCompany(account, QStringLiteral("Beta Mills"));
    signIn(owner, account, userRecord(owner, QStringLiteral("Asha Rao"), true));
    MobileProfileTabState *state = openTab();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->companyCards()->companies().size(), 2);
    // The second row is taken from the tab because its order is the store's; the same index names
    // the option clicked below, so companyOption_1 is this company whichever of the two it is.
    const QVariantMap second = state->companyCards()->companies().at(1).toMap();
    const QString name = second.value(QStringLiteral("name")).toString();

    for (int round = 0; round < 2; ++round) { // the second time it is already the current one
        SCOPED_TRACE(round);
        // Read again in each round, so the check below asks for one step per choice, also when the
        // chosen company is already the active one.
        const int version = SecureStorage::companiesListVersionNotifier().value();
        click(QStringLiteral("companyBoxTap"));
        ASSERT_TRUE(opened(QStringLiteral("companySheet")));
        click(QStringLiteral("companyOption_1"));
        // The log keeps earlier messages, so its size shows the new one: 1 after the first round
        // and 2 after the second, although both texts are the same.
        until([&] { return state->snack()->log().size() == round + 1; }, "the message");
        EXPECT_EQ(state->snack()->log().last(), QStringLiteral("success: Selected: ") + name);
        // One choice has to reach three places: the stored GUID here, the application state next,
        // and the name on the card.
        EXPECT_EQ(profileStoredGuid(), second.value(QStringLiteral("guid")).toString());
        EXPECT_EQ(profileAppStateGuid(), second.value(QStringLiteral("guid")).toString());
        EXPECT_EQ(SecureStorage::companiesListVersionNotifier().value(), version + 1);
        EXPECT_EQ(textOf(QStringLiteral("activeCompanyName")), name);
        EXPECT_FALSE(opened(QStringLiteral("companySheet")));
    }
}

// Signed in before any company was synced, the tab said so; companies fetched on Home afterwards
// show here without leaving the tab.
TEST_F(ProfileCompanyCards, CompaniesFetchedOnAnotherTabShowHere)
{
    const QString owner = email("owner");
    const QString account = newWorkspace(QStringLiteral("Later"), owner);
    signIn(owner, account, userRecord(owner, QStringLiteral("Asha Rao"), true));
    MobileProfileTabState *state = openTab();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(shown(QStringLiteral("noCompaniesText")));

    newCloudCompany(account, QStringLiteral("Gupta & Sons"));
    // This object is given no link to the tab, so the tab has to learn of the new company through
    // the state the two share.
    CompanyFetchButtonState home; // Home's "Fetch Companies from Cloud"
    home.fetchFromCloud();
    // All three are needed: the button may be done before the tab has read the rows again, and the
    // tab is idle before it has noticed anything.
    until([&] { return !home.busy() && state->idle() && state->companyCards()->companies().size() == 1; },
          "the fetched company on the tab");
    settle();
    EXPECT_FALSE(shown(QStringLiteral("noCompaniesText")));
    EXPECT_EQ(textOf(QStringLiteral("activeCompanyName")), QStringLiteral("Gupta & Sons"));
}

TEST_F(ProfileCompanyCards, ThePillCountsCompaniesWithoutAType)
{
    const QString owner = email("owner");
    const QString account = newWorkspace(QStringLiteral("Works"), owner);
    const QStringList guids = {newCloudCompany(account, QStringLiteral("A")),
                               newCloudCompany(account, QStringLiteral("B")),
                               newCloudCompany(account, QStringLiteral("C"))};
    signIn(owner, account, userRecord(owner, QStringLiteral("Asha Rao"), true));
    // Set on the server, so that no type kept on the device stands in for the others.
    const auto setOnServer = [&](const QString &guid, CompanyType type) {
        // A plain INSERT, so it may be called once for each company.
        sql(QStringLiteral("INSERT INTO backend.company_types (company_guid, company_type) VALUES ($1, $2)"),
            {guid, companyTypeId(type)});
        // Without this the resolver could answer from what it kept from the previous opening, and
        // the new row would not be asked for.
        CompanyTypeResolver::invalidate(guid);
    };
    const auto pill = [&] {
        QQuickItem *p = item(QStringLiteral("typeSummaryPill"));
        // Text and colour are compared as a pair, so a right count in the wrong colour fails too.
        // A missing pill gives an invalid colour, which equals neither of the expected ones.
        return std::pair(textOf(QStringLiteral("typeSummaryText")),
                         p ? p->property("tone").value<QColor>() : QColor());
    };
    // The type is given to the company listed last, so no type kept on the device from an earlier
    // company of the pass stands in for the ones before it.
    ASSERT_NE(openTab(), nullptr);
    // None of the three has a type yet. The pill counts the missing ones as long as there are
    // some, going from "3 not set" to "2 not set", and then turns to "3 set" in the other colour.
    EXPECT_EQ(pill(), std::pair(QStringLiteral("3 not set"), QColor(QStringLiteral("#D97706"))));
    const QString last =
        tab->companyCards()->typeRows().last().toMap().value(QStringLiteral("guid")).toString();
    setOnServer(last, CompanyType::retail);
    // The types were changed behind the tab's back, so a new page is opened to read them.
    ASSERT_NE(openTab(), nullptr);
    EXPECT_EQ(pill(), std::pair(QStringLiteral("2 not set"), QColor(QStringLiteral("#D97706"))));

    // The last company has its row already and is left out.
    for (const QString &guid : guids)
        if (guid != last)
            setOnServer(guid, CompanyType::services);
    ASSERT_NE(openTab(), nullptr);
    EXPECT_EQ(pill(), std::pair(QStringLiteral("3 set"), QColor(QStringLiteral("#16A34A"))));

    // Open, the card lists each company's type instead of the count.
    click(QStringLiteral("sectionTitle_Business Type"));
    // The click on the section's title opened the card; the count gives way to one row per
    // company, named by its GUID.
    EXPECT_TRUE(tab->companyCards()->typesExpanded());
    EXPECT_FALSE(shown(QStringLiteral("typeSummaryPill")));
    EXPECT_EQ(textOf(QStringLiteral("typeRowText_") + last), QStringLiteral("Retail / Consumer-facing"));
}

TEST_F(ProfileCompanyCards, TheTypeSheetListsTheTenTypesAndTheCurrentOneSaysNothing)
{
    const QString owner = email("owner");
    const QString account = newWorkspace(QStringLiteral("Works"), owner);
    const QString guid = newCloudCompany(account, QStringLiteral("Loans Ltd"));
    signIn(owner, account, userRecord(owner, QStringLiteral("Asha Rao"), true));
    MobileProfileTabState *state = openTab();
    ASSERT_NE(state, nullptr);
    // The text can be read while the card is still closed, since textOf does not ask whether the
    // item is visible.
    EXPECT_EQ(textOf(QStringLiteral("typeRowText_") + guid),
              QStringLiteral("Not set — figures use the trading set"));
    state->companyCards()->setTypesExpanded(true);
    settle();

    // Opens the sheet from the company's row and picks a type. A failed ASSERT inside leaves the
    // lambda and not the test, so the checks after a call still run.
    const auto choose = [&](CompanyType type) {
        click(QStringLiteral("typeRow_") + guid);
        // A sheet counts as opened once its enter transition has ended, which a busy machine can
        // leave running past the click's settling.
        ASSERT_TRUE(
            test::waitUntil([&] { return opened(QStringLiteral("typeSheet")); }, std::chrono::seconds(30)));
        // The option's object name ends in the type's id, the same id that the loop below takes
        // from the table.
        click(QStringLiteral("typeOption_") + companyTypeId(type));
        settle();
    };
    click(QStringLiteral("typeRow_") + guid);
    const QString note = QStringLiteral("Closest match for now — uses the services set");
    // The options are compared with the application's own table, so a type added there needs an
    // option with the same label on the sheet.
    for (const CompanyTypeEntry &entry : allCompanyTypes()) {
        const QString option = QStringLiteral("typeOption_") + QLatin1String(entry.id);
        EXPECT_EQ(textOf(option + QStringLiteral("Label")), QString::fromUtf8(entry.label));
        // The note belongs to these two types. For the others it has to be hidden, so a note shown
        // everywhere would fail as well.
        const bool closest = entry.value == CompanyType::nbfc || entry.value == CompanyType::trust;
        EXPECT_EQ(shown(option + QStringLiteral("Note")), closest) << entry.id;
        if (closest)
            EXPECT_EQ(textOf(option + QStringLiteral("Note")), note);
    }
    // The sheet is closed without a choice, so that choose can click the row underneath and no
    // type has been saved yet.
    QMetaObject::invokeMethod(h.find(QStringLiteral("typeSheet")), "close");
    settle();

    choose(CompanyType::nbfc);
    until([&] { return !state->snack()->log().isEmpty(); }, "the saved type");
    EXPECT_EQ(state->snack()->log(),
              QStringList{QStringLiteral("success: Loans Ltd is set to NBFC / Lending.")});
    choose(CompanyType::nbfc); // the current type again
    settle();
    // Silence cannot be waited for, so the sheet is given time to settle and the log must still
    // hold the one message from the first choice.
    EXPECT_EQ(state->snack()->log().size(), 1);
    // The resolver is asked as well, so the message is not the sole proof that the type was saved,
    // nor that the second choice left it in place.
    EXPECT_EQ(zuvo::waitFor(CompanyTypeResolver::resolve(guid)), CompanyType::nbfc);
}

TEST_F(ProfileCompanyCards, WithoutCompaniesTheCardSaysWhoBringsThem)
{
    // The owner is told to refresh or sync, while a viewer is told which roles can bring the
    // companies.
    const struct
    {
        const char *role;
        const char *text;
    } cases[] = {
        {"owner",
         "No companies found in this workspace. Refresh from cloud or sync from Tally on the desktop."},
        {"viewer",
         "No companies found in this workspace. Mobile loads companies from cloud after an Owner, Admin, "
         "or Data Operator syncs Tally data."},
    };
    const QString owner = email("owner");
    const QString account = newWorkspace(QStringLiteral("Empty"), owner);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.role);
        QString member = owner;
        // newWorkspace has already made the owner a member; any other role needs an address and a
        // member row of its own before signing in.
        if (QByteArray(c.role) != "owner") {
            member = email(c.role);
            addMember(account, member, QString::fromLatin1(c.role));
        }
        signIn(member, account, userRecord(member, QStringLiteral("Asha Rao"), true));
        ASSERT_NE(openTab(), nullptr);
        EXPECT_EQ(textOf(QStringLiteral("noCompaniesText")), QString::fromUtf8(c.text));
        EXPECT_TRUE(shown(QStringLiteral("noTypeCompanies")));
        // With no companies there is nothing to count, so the pill stays away and must not read "0
        // set".
        EXPECT_FALSE(shown(QStringLiteral("typeSummaryPill")));
    }
}

namespace {
// A suite of its own lets the pictures be chosen or left out by a test filter.
class ProfilePictures : public test::ProfileTabTest
{
};
} // namespace

TEST_F(ProfilePictures, LightAndDarkWithACompanyAndAnUnverifiedUser)
{
    // Without the variable the test is skipped before it makes any rows. mkpath below also creates
    // missing parent folders and is content with a folder that exists.
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    const QString owner = email("owner");
    const QString account = newWorkspace(QStringLiteral("Rao Family Business"), owner);
    const QString guid = newCloudCompany(account, QStringLiteral("Rao Traders Pvt Ltd"));
    newCloudCompany(account, QStringLiteral("Rao Textiles"));
    // The type is set before the tab opens, so the first pass over the types finds it.
    zuvo::waitFor(CompanyTypeResolver::setType(guid, CompanyType::trading));
    signIn(owner, account, userRecord(owner, QStringLiteral("Asha Rao"), false));
    // Each entry gives brightness, text scale and file name; the large text is pictured in light
    // only.
    for (const auto &[dark, fontScale, file] : {std::tuple{false, 1.0, "profile-mobile-light.png"},
                                                {true, 1.0, "profile-mobile-dark.png"},
                                                {false, 1.3, "profile-mobile-xl.png"}}) {
        zuvo::waitFor(FontScaleNotifier::instance()->setScale(fontScale));
        // The application's brightness and the Material theme are separate settings, and both have
        // to agree or the picture would mix light and dark parts.
        AppBrightness::set(dark ? AppBrightness::Dark : AppBrightness::Light);
        const QByteArray theme = dark ? "Material.Dark" : "Material.Light";
        // The theme and colours stand on an outer Item because Material's attached properties pass
        // down to children. The root is therefore not the tab, which is looked up by its object
        // name below.
        ASSERT_NE(h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                         "Item { Material.theme: " +
                         theme +
                         "; Material.primary: Material.Blue; Material.accent: \"#1A6FD8\"\n"
                         "MobileProfileTab { anchors.fill: parent } }"),
                  nullptr);
        h.root()->window()->resize(420, 1900);
        h.root()->setSize(h.root()->window()->size());
        auto *state = h.find(QStringLiteral("mobileProfileTab"))
                          ->property("profileState")
                          .value<MobileProfileTabState *>();
        // The business types load apart from the page, so waiting for loading alone could picture
        // a card that is still busy.
        until([&] { return !state->loading() && !state->companyCards()->loadingTypes(); }, "the first load");
        clock->advance(MobileProfileTabState::kFadeDuration);
        settle();
        QTest::qWait(400); // pictures only: the page's animations end
        // The cut has the size given to the window above; change the two together.
        const QImage picture = h.grab().copy(0, 0, 420, 1900);
        EXPECT_TRUE(picture.save(dir + u'/' + QLatin1String(file)));
    }
    // Brightness and text scale are shared by the process and the last picture leaves the scale at
    // 1.3, so both go back to their usual values.
    AppBrightness::set(AppBrightness::Light);
    FontScaleNotifier::instance()->resetForTest();
}
