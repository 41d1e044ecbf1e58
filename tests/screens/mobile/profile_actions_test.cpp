// The Profile tab's Actions and Advanced cards: text size and theme through their sheets, the
// delete row in sample mode, deleting a company's cloud data by role (asked of the backend), sign-
// out, the free-form switch and the classic voucher form.

#include "config/free_form_ai.h"
#include "database/database_helper.h"
#include "models/demo_company.h"
#include "platform/preferences_store.h"
#include "profile_tab_fixture.h"
#include "screens/theme/font_scale_notifier.h"
#include "screens/theme/theme_mode_notifier.h"
#include "services/api/account_service.h"
#include "services/session/demo_mode.h"
#include "services/session/secure_storage.h"
#include "support/screen_probe.h"
#include "utils/wait_for.h"

#include <QFont>

using namespace zuvo;

namespace {

// Adds a few lookups to the shared Profile fixture. Most tests sign in with a fresh workspace,
// open the tab, tap rows by object name and then compare labels, the snack log and the recorded
// routes.
class ProfileActions : public test::ProfileTabTest
{
protected:
    // Relies on the naming rule that a row's text item is called after the row with "Label" added,
    // as in themeRowLabel.
    QString rowLabel(const char *row) const
    {
        return textOf(QString::fromLatin1(row) + QStringLiteral("Label"));
    }
    bool dialogOpen() const { return opened(QStringLiteral("profileDangerDialog")); }
    // Counts the company in the device's own database, to be compared with what schemaExists() and
    // count() report. The waitFor makes the asynchronous read finish first.
    qsizetype localRows(const QString &guid)
    {
        const SqlRows rows = zuvo::waitFor(DatabaseHelper::instance().getAllCompanies());
        return std::count_if(rows.begin(), rows.end(), [&](const SqlRow &r) {
            return r.value(QStringLiteral("company_guid")).toString() == guid;
        });
    }
};

} // namespace

TEST_F(ProfileActions, FontSizeAndThemeRowsFollowWhatTheSheetsChoose)
{
    const QString owner = email("owner");
    signIn(owner, newWorkspace(QStringLiteral("Works"), owner),
           userRecord(owner, QStringLiteral("Asha Rao"), true));
    ASSERT_NE(openTab(), nullptr);
    EXPECT_EQ(rowLabel("fontSizeRow"), QStringLiteral("Font Size  ·  Default"));
    // Reads the font anew at each call, since the label must follow the scale while the tab stays
    // open.
    const auto pixelSize = [&] {
        return h.item(QStringLiteral("fontSizeRowLabel"))->property("font").value<QFont>().pixelSize();
    };
    // Kept from before the change so that the later check is relative: a default of 14 pixels must
    // become 18, as 14 × 1.3 = 18.2 is rounded.
    const int atDefault = pixelSize();
    click(QStringLiteral("fontSizeRow"));
    EXPECT_TRUE(shown(QStringLiteral("fontOption_DefaultCheck")));
    EXPECT_FALSE(shown(QStringLiteral("fontOption_LargeCheck")));
    click(QStringLiteral("fontOption_Extra Large"));
    // Looks at the stored preference and not just the label. The fallback of 0 cannot pass for
    // 1.3, so a choice that was not saved fails.
    EXPECT_DOUBLE_EQ(
        PreferencesStore::instance().number(QString::fromLatin1(FontScaleNotifier::kPreferenceKey), 0), 1.3);
    EXPECT_EQ(rowLabel("fontSizeRow"), QStringLiteral("Font Size  ·  Extra Large"));
    // Choosing an option also closes the sheet; the theme loop below likewise taps its row afresh
    // for each option.
    EXPECT_FALSE(opened(QStringLiteral("fontSizeSheet")));
    // The tab's own texts grow with the choice, as every route's do.
    EXPECT_EQ(pixelSize(), qRound(atDefault * 1.3));

    // System comes last because the row starts on it: chosen first, it would change nothing and
    // prove little. The order also leaves the shared notifier on System.
    const struct
    {
        const char *option;
        ThemeModeNotifier::Mode mode;
    } themes[] = {{"Dark", ThemeModeNotifier::Dark},
                  {"Light", ThemeModeNotifier::Light},
                  {"System", ThemeModeNotifier::System}};
    EXPECT_EQ(rowLabel("themeRow"), QStringLiteral("Theme  ·  System"));
    for (const auto &t : themes) {
        SCOPED_TRACE(t.option);
        click(QStringLiteral("themeRow"));
        click(QStringLiteral("themeOption_") + QLatin1String(t.option));
        EXPECT_EQ(ThemeModeNotifier::instance()->mode(), t.mode);
        EXPECT_EQ(rowLabel("themeRow"), QStringLiteral("Theme  ·  ") + QLatin1String(t.option));
    }
}

TEST_F(ProfileActions, TryDemoCompanyOpensTheSamplePicker)
{
    QStringList warnings;
    // Connected before the tab is opened, so warnings from loading it are caught as well.
    test::collectWarnings(h, warnings);
    const QString owner = email("owner");
    signIn(owner, newWorkspace(QStringLiteral("Works"), owner),
           userRecord(owner, QStringLiteral("Asha Rao"), true));
    ASSERT_NE(openTab(), nullptr);
    click(QStringLiteral("sampleRow"));
    // A warning ends the wait too, so a picker that cannot load fails quickly and with its
    // message; the two checks below tell which of the two it was.
    until([&] { return opened(QStringLiteral("demoCompanyPicker")) || !warnings.isEmpty(); },
          "the sample picker");
    EXPECT_TRUE(opened(QStringLiteral("demoCompanyPicker")));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST_F(ProfileActions, WhileASampleCompanyIsActiveTheDeleteRowIsLocked)
{
    const QString owner = email("owner");
    const QString account = newWorkspace(QStringLiteral("Works"), owner);
    // The account has a company of its own, so the locked row is due to the sample and not to
    // there being nothing to delete.
    newCloudCompany(account, QStringLiteral("Own Books"));
    signIn(owner, account, userRecord(owner, QStringLiteral("Asha Rao"), true));
    MobileProfileTabState *state = openTab();
    ASSERT_NE(state, nullptr);
    const DemoCompany sample = DemoCompany::all().first();
    // Entered after the tab is open: the rows must follow the change without being loaded again.
    zuvo::waitFor(DemoMode::enter(sample));
    settle(2);
    EXPECT_EQ(rowLabel("deleteCompanyDataRow"), QStringLiteral("Delete Company Data · not for samples"));
    EXPECT_EQ(rowLabel("sampleRow"), QStringLiteral("Demo · ") + sample.businessType);
    click(QStringLiteral("deleteCompanyDataRow"));
    EXPECT_FALSE(dialogOpen());
    // The tap is ignored altogether, with neither the dialog nor a refusal message.
    EXPECT_TRUE(state->snack()->log().isEmpty());

    // Leaving sample mode from elsewhere turns the row back at once.
    zuvo::waitFor(DemoMode::exit());
    settle(2);
    EXPECT_EQ(rowLabel("deleteCompanyDataRow"), QStringLiteral("Delete Company Data"));
    // The colour is checked besides the text, because the locked row must also get its red back.
    EXPECT_EQ(item(QStringLiteral("deleteCompanyDataRowLabel"))->property("color").value<QColor>(),
              QColor(QStringLiteral("#DC2626")));
    EXPECT_EQ(rowLabel("sampleRow"), QStringLiteral("Try Demo Company"));
}

TEST_F(ProfileActions, DeletingCompanyDataAsksTheBackendWhoMay)
{
    // One sign-in and one tap on the delete row, with either a refusal or a deletion expected.
    struct Case
    {
        const char *name;
        const char *role;       // in the backend
        // Null when the device holds the same role as the backend.
        const char *cachedRole; // on the device, when it differs
        bool withCompany;
        // Chooses the path by its first character, so it must be "" and not null when the dialog
        // is expected.
        const char *message; // "" for the dialog
    };
    const Case cases[] = {
        {"a viewer is refused", "viewer", nullptr, true,
         "error: Viewer cannot delete company data in this account."},
        {"a role cached as owner counts as what the backend says", "viewer", "owner", true,
         "error: Viewer cannot delete company data in this account."},
        {"without a company nothing is asked", "owner", nullptr, false, "error: No company selected."},
        {"an owner deletes after the dialog", "owner", nullptr, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so routes left by one would show in the next.
        routes.clear();
        const QString owner = email("owner");
        const QString account = newWorkspace(QStringLiteral("Works"), owner);
        QString member = owner;
        // The owner comes with the workspace; any other role needs a second account added to it.
        // Wrapping in QByteArray compares the text, where two plain char pointers would be
        // compared by address.
        if (QByteArray(c.role) != "owner") {
            member = email(c.role);
            addMember(account, member, QString::fromLatin1(c.role));
        }
        // The empty guid stands for no company, and the checks that use a guid are left out for it
        // below.
        const QString guid =
            c.withCompany ? newCloudCompany(account, QStringLiteral("Doomed Traders")) : QString();
        signIn(member, account, userRecord(member, QStringLiteral("Asha Rao"), true));
        MobileProfileTabState *state = openTab();
        ASSERT_NE(state, nullptr);
        // Done after sign-in so that it overrides the membership held on the device. The viewer
        // now counts as owner locally, and a check that trusted the device would open the dialog.
        if (c.cachedRole) {
            const Json cached = {
                {"account_id", account.toStdString()}, {"account_name", "Works"}, {"role", c.cachedRole}};
            zuvo::waitFor(AccountService::instance().selectAccount(AccountMembership::fromJson(cached)));
        }

        click(QStringLiteral("deleteCompanyDataRow"));
        if (*c.message) {
            until([&] { return !state->snack()->log().isEmpty(); }, "the refusal");
            // The whole log is compared, so a second message would fail too.
            EXPECT_EQ(state->snack()->log(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_FALSE(dialogOpen());
            // A refusal must leave the data alone in both places, the company's schema and the
            // device's row.
            if (c.withCompany) {
                EXPECT_TRUE(schemaExists(guid));
                EXPECT_EQ(localRows(guid), 1);
            }
            continue;
        }
        until([&] { return dialogOpen(); }, "the dialog");
        EXPECT_EQ(textOf(QStringLiteral("profileDangerTitle")), QStringLiteral("Delete Company Data?"));
        EXPECT_EQ(
            textOf(QStringLiteral("profileDangerText")),
            QStringLiteral("This permanently deletes all cloud data for \"Doomed Traders\". This cannot be "
                           "undone — you can re-sync it from Tally later."));
        click(QStringLiteral("profileDangerConfirm"));
        // The message comes at the end of the deletion, so waiting for it lets the checks below
        // look at a finished state.
        until([&] { return !state->snack()->log().isEmpty(); }, "the delete");
        EXPECT_EQ(state->snack()->log(),
                  QStringList{QStringLiteral("success: \"Doomed Traders\" data deleted from cloud.")});
        // The deletion has three parts, checked in turn: the company's schema, its entry in
        // user_data.companies and the row on the device.
        EXPECT_FALSE(schemaExists(guid));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM user_data.companies WHERE company_guid = '%1'")
                            .arg(guid)),
                  0);
        EXPECT_EQ(localRows(guid), 0);
        EXPECT_FALSE(state->actions()->deletingCompanyData());
        // The deleted company was the account's only one, so no other takes its place as the
        // selection and the tab shows its empty text.
        EXPECT_EQ(state->companyCards()->selectedCompanyGuid(), QString());
        EXPECT_TRUE(shown(QStringLiteral("noCompaniesText")));
    }
}

TEST_F(ProfileActions, LogoutAsksFirstAndEndsOnTheLoginScreen)
{
    const QString owner = email("owner");
    signIn(owner, newWorkspace(QStringLiteral("Works"), owner),
           userRecord(owner, QStringLiteral("Asha Rao"), true));
    ASSERT_NE(openTab(), nullptr);
    click(QStringLiteral("logoutRow"));
    ASSERT_TRUE(dialogOpen());
    EXPECT_EQ(textOf(QStringLiteral("profileDangerTitle")), QStringLiteral("Logout"));
    EXPECT_EQ(textOf(QStringLiteral("profileDangerText")),
              QStringLiteral("Are you sure you want to logout?"));
    EXPECT_EQ(textOf(QStringLiteral("profileDangerConfirm")), QStringLiteral("Logout"));

    // Cancel, and a close by any other way, sign nobody out.
    click(QStringLiteral("profileDangerCancel"));
    click(QStringLiteral("logoutRow"));
    // Closing by the method stands for the ways that press neither button, such as the Escape key;
    // it must not count as a confirmation.
    QMetaObject::invokeMethod(h.find(QStringLiteral("profileDangerDialog")), "close");
    settle();
    // After both dismissals the stored user is still there and no route was taken.
    EXPECT_TRUE(zuvo::waitFor(SecureStorage::getUser()).has_value());
    EXPECT_TRUE(routes.isEmpty());

    click(QStringLiteral("logoutRow"));
    click(QStringLiteral("profileDangerConfirm"));
    // The route is the last sign of a finished logout, so the stored user can be checked right
    // after it.
    until([&] { return !routes.isEmpty(); }, "the login screen");
    // A replace and not a push, so that going back does not return to the profile of a signed-out
    // user.
    EXPECT_EQ(routes, QStringList{QStringLiteral("replace login")});
    EXPECT_FALSE(zuvo::waitFor(SecureStorage::getUser()).has_value());
}

TEST_F(ProfileActions, TheFreeFormSwitchShowsItsRowAtOnceAndTheClassicFormOpens)
{
    const QString owner = email("owner");
    signIn(owner, newWorkspace(QStringLiteral("Works"), owner),
           userRecord(owner, QStringLiteral("Asha Rao"), true));
    ASSERT_NE(openTab(), nullptr);
    EXPECT_FALSE(shown(QStringLiteral("openFreeFormRow")));
    click(QStringLiteral("freeFormSwitch"));
    // The switch writes to the shared setting itself, and the row below it appears from the same
    // change.
    EXPECT_TRUE(FreeFormAi::instance()->enabled());
    EXPECT_TRUE(shown(QStringLiteral("openFreeFormRow")));
    EXPECT_TRUE(textOf(QStringLiteral("freeFormSubtitle")).startsWith(QStringLiteral("On — answers")));
    click(QStringLiteral("openFreeFormRow"));
    // Changes the setting behind the tab's back: both the row and the switch must follow it, which
    // a switch that kept its own state would not do.
    FreeFormAi::instance()->setEnabled(false); // as another screen would
    settle(1);
    EXPECT_FALSE(shown(QStringLiteral("openFreeFormRow")));
    EXPECT_FALSE(item(QStringLiteral("freeFormSwitch"))->property("checked").toBool());

    click(QStringLiteral("classicVoucherRow"));
    // Both pushes in the order of the taps; the tab stays in use after the first one, so the later
    // steps can go on tapping it.
    EXPECT_EQ(routes, (QStringList{QStringLiteral("push askZuvo"), QStringLiteral("push mobileAddVoucher")}));
}
