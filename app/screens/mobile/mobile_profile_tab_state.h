#pragma once
// The phone's settings page: who is signed in, the active company and each company's business type,
// the workspace and what the role may do there, preferences, the company-data delete, sign-out and
// the assistant's free-form switch. Every rule lives here; MobileProfileTab.qml lays it out, opens
// the sheets and dialogs this state asks for, and hands the answers back.

#include "database/sqlite_connection.h"
#include "models/account/account_membership.h"
#include "models/account/user.h"
#include "models/company_type.h"
#include "screens/mobile/profile_tab_parts.h"
#include "utils/clock.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class MobileProfileTabState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // The frame.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(double fadeOpacity READ fadeOpacity NOTIFY fadeChanged)
    Q_PROPERTY(bool showVerificationBanner READ showVerificationBanner NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(QString userName READ userName NOTIFY changed)
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY changed)
    Q_PROPERTY(bool verified READ verified NOTIFY changed)

    // The cards, each an object of its own that reads and acts on this state.
    Q_PROPERTY(zuvo::ProfileCompanyCardsState *companyCards READ companyCards CONSTANT)
    Q_PROPERTY(zuvo::ProfileWorkspaceCardState *workspace READ workspace CONSTANT)
    Q_PROPERTY(zuvo::ProfileActionsCardState *actions READ actions CONSTANT)
    Q_PROPERTY(zuvo::ProfileSnackState *snack READ snack CONSTANT)

public:
    static constexpr std::chrono::milliseconds kFadeDuration{500};
    static inline const QString kVersion = QStringLiteral("v1.0.15");

    explicit MobileProfileTabState(QObject *parent = nullptr);
    ~MobileProfileTabState() override;
    void classBegin() override {}
    // Starts the first load once the page has connected to `loaded`.
    void componentComplete() override;

    bool loading() const { return m_loading; }
    double fadeOpacity() const { return m_fadeOpacity; }
    bool showVerificationBanner() const { return m_user && !m_user->isVerified; }
    QString initials() const;
    QString userName() const { return m_user ? m_user->fullName : QStringLiteral("User"); }
    QString userEmail() const { return m_user ? m_user->email : QString(); }
    bool verified() const { return m_user && m_user->isVerified; }

    // No load of the tab's data is running (the page shows no spinner for later loads).
    bool idle() const { return m_runningLoads == 0; }

    ProfileCompanyCardsState *companyCards() { return &m_companyCards; }
    ProfileWorkspaceCardState *workspace() { return &m_workspace; }
    ProfileActionsCardState *actions() { return &m_actions; }
    ProfileSnackState *snack() { return &m_snack; }

    // The full load: user, workspace, companies (refreshed from the cloud), then business types.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void verifyEmail();
    Q_INVOKABLE void requestLogout();
    // The danger dialog's confirm button for `action` ("deleteWorkspace", "deleteCompanyData",
    // "logout"); any other way of closing it is no answer at all.
    Q_INVOKABLE void confirm(const QString &action);

    // Plain texts shown by the cards.
    static inline const QString kNoCompanyForDelete = QStringLiteral("No company selected.");
    static inline const QString kSampleDataCannotBeDeleted =
        QStringLiteral("Sample company data cannot be deleted");

signals:
    void changed();
    void fadeChanged();
    void loaded(); // the first load ended: the page replaces the spinner
    void confirmRequested(const QString &action, const QString &title, const QString &message,
                          const QString &confirmLabel);
    void renameSheetRequested(const QString &currentName);

private:
    friend class ProfileCompanyCardsState;
    friend class ProfileWorkspaceCardState;
    friend class ProfileActionsCardState;

    void setLoading(bool loading);

    // The Active Company and Business Type cards (ProfileCompanyCardsState).
    QVariantList companies() const;
    bool hasCompanies() const { return !m_companies.isEmpty(); }
    QString selectedCompanyGuid() const { return m_selectedCompanyGuid; }
    QString selectedCompanyTitle() const;
    QString selectedCompanyAddress() const;
    QString noCompaniesText() const;
    QVariantList typeRows() const;
    bool loadingTypes() const { return m_loadingTypes; }
    bool typesExpanded() const { return m_typesExpanded; }
    void setTypesExpanded(bool expanded);
    QString typeSummary() const;
    bool typeSummaryAllSet() const { return notSetCount() == 0; }
    static QVariantList businessTypes();
    // After the company fetch button stored the workspace's companies.
    void companiesFetched();
    void selectCompany(int index);
    // The type sheet's answer; an empty id (dismissed) or the current type does nothing.
    void pickBusinessType(const QString &companyGuid, const QString &typeId);

    // The Workspace Access card and its sheet (ProfileWorkspaceCardState); the sheet shows the
    // membership it was opened with.
    bool hasWorkspace() const { return shownMembership().has_value(); }
    QString workspaceTitle() const;
    QString workspaceRoleLine() const;
    QString workspaceAccessLine() const;
    bool workspaceBusy() const { return m_workspaceBusy; }
    void setWorkspaceBusy(bool busy);
    int workspaceCount() const { return m_workspaceCount; }
    QVariantMap workspaceSheet() const;
    // Takes the membership the sheet is about to show.
    void openWorkspaceSheet();
    void switchWorkspace();
    void manageWorkspace();
    void requestRename();
    void renameWorkspace(const QString &name);
    void requestDeleteWorkspace();

    // The Actions and Advanced cards (ProfileActionsCardState).
    QString fontSizeRowText() const;
    QString themeRowText() const;
    bool sampleActive() const;
    QString sampleRowText() const;
    bool deletingCompanyData() const { return m_deletingCompanyData; }
    void setDeletingCompanyData(bool deleting);
    bool freeFormEnabled() const;
    void setFontScale(double scale);
    void setThemeMode(int mode);
    // The sample-company picker closed; `opened` when it opened or left a sample company.
    void samplePickerClosed(bool opened);
    void requestDeleteCompanyData();
    void setFreeFormEnabled(bool enabled);
    void openFreeFormAsk();
    void openClassicVoucherForm();

    struct CompaniesLoad
    {
        SqlRows rows;
        std::optional<SqlRow> selection;
        std::optional<QString> cloudError;
    };
    struct AccountLoad
    {
        std::optional<AccountMembership> membership;
        std::optional<int> workspaceCount;
    };
    struct FullLoad
    {
        std::optional<User> user;
        AccountLoad account;
        CompaniesLoad companies;
    };
    struct DeleteResult
    {
        QList<AccountMembership> accounts;
        bool selectionCleared = false;
    };

    static QCoro::Task<FullLoad> loadAll();
    static QCoro::Task<AccountLoad> loadAccount();
    static QCoro::Task<CompaniesLoad> loadCompanies(bool refreshFromCloud);
    static QCoro::Task<std::optional<QString>> refreshCompaniesFromCloud();
    static QCoro::Task<> storeSelection(SqlRow row, SqlRows rows);
    static QCoro::Task<DeleteResult> deleteWorkspaceTask(QString accountId);
    static QCoro::Task<std::optional<QString>> checkCompanyDelete();
    static QCoro::Task<CompaniesLoad> deleteCompanyDataTask(QString guid);

    void applyAccount(const AccountLoad &load);
    void applyCompanies(const CompaniesLoad &load);
    void startCompaniesLoad(bool refreshFromCloud);
    void startTypesPass();
    void resolveTypeAt(std::shared_ptr<const QStringList> guids, qsizetype index);
    void startFade();
    void showSnack(const QString &text, bool error) { m_snack.show(text, error); }
    void showFailure(std::exception_ptr error, const QString &whileDoing);
    void runDeleteWorkspace();
    void runDeleteCompanyData();
    void runLogout();
    // Opens the selection screen, which closes itself after a choice; the tab then reloads.
    void openAccountSelection(const QList<AccountMembership> &accounts, const QString &error);
    void screenClosed(const QVariant &result);

    const std::optional<AccountMembership> &shownMembership() const;
    qsizetype notSetCount() const;
    std::optional<CompanyType> typeOf(const QString &guid) const;

    std::optional<User> m_user;
    std::optional<AccountMembership> m_membership;
    std::optional<AccountMembership> m_sheetMembership;
    int m_workspaceCount = 0;
    bool m_loading = true;
    SqlRows m_companies;
    std::optional<SqlRow> m_selectedCompany;
    QString m_selectedCompanyGuid;
    std::optional<QString> m_cloudError;
    bool m_deletingCompanyData = false;
    bool m_checkingCompanyDelete = false;
    QString m_pendingDeleteGuid, m_pendingDeleteName;
    bool m_workspaceBusy = false;
    // The screen this tab opened and reloads after: Team & Roles whatever it answers, the
    // selection screen only after a choice.
    enum class Opened
    {
        None,
        TeamAndRoles,
        Selection,
    };
    Opened m_opened = Opened::None;
    QHash<QString, std::optional<CompanyType>> m_companyTypes;
    bool m_loadingTypes = true;
    int m_runningLoads = 0;
    bool m_typesExpanded = false;

    double m_fadeOpacity = 0.0;
    QDateTime m_fadeStart;
    quint64 m_fadeRun = 0;
    std::unique_ptr<RepeatingTimer> m_fadeTimer;

    ProfileCompanyCardsState m_companyCards{*this};
    ProfileWorkspaceCardState m_workspace{*this};
    ProfileActionsCardState m_actions{*this};
    ProfileSnackState m_snack;
};

} // namespace zuvo
