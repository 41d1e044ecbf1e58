#pragma once
// The desktop Settings tab: the active company, sample data, deleting a company's cloud copy,
// business types, the free-form switch, the current workspace and signing out. Every change goes
// through a service; the page reloads what it shows after each one. Destructive steps ask first
// through `dangerRequested`, answered by `answerDanger`.

#include "database/sqlite_connection.h"
#include "models/account/account_membership.h"
#include "models/company_type.h"
#include "screens/desktop/settings_workspace_card_state.h"
#include "utils/clock.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class DesktopSettingsScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool deleting READ deleting NOTIFY changed)
    Q_PROPERTY(qreal pageOpacity READ pageOpacity NOTIFY pageOpacityChanged)
    // [{guid, name, address}] in the order loaded
    Q_PROPERTY(QVariantList companies READ companies NOTIFY changed)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed) // -1: none shown
    Q_PROPERTY(int workspaceCount READ workspaceCount NOTIFY changed)
    // [{guid, name, typeLabel, tappable}]; typeLabel empty while the company has no type
    Q_PROPERTY(QVariantList businessTypes READ businessTypes NOTIFY changed)
    Q_PROPERTY(bool loadingTypes READ loadingTypes NOTIFY changed)
    // [{id, label, note}] in the types' own order
    Q_PROPERTY(QVariantList typeOptions READ typeOptions CONSTANT)
    Q_PROPERTY(bool demoActive READ demoActive NOTIFY changed)
    Q_PROPERTY(QString demoTitle READ demoTitle NOTIFY changed)
    Q_PROPERTY(QString demoSubtitle READ demoSubtitle NOTIFY changed)
    Q_PROPERTY(QString cloudDeleteRefusal READ cloudDeleteRefusal NOTIFY changed) // empty: allowed
    // The workspace card: who the user is there and the rename, delete and switch actions.
    Q_PROPERTY(zuvo::SettingsWorkspaceCardState *workspace READ workspace CONSTANT)

public:
    static constexpr std::chrono::milliseconds kFadeDuration{600};
    static constexpr std::chrono::milliseconds kSuccessSnack{3000};
    static constexpr std::chrono::milliseconds kErrorSnack{4000};

    explicit DesktopSettingsScreenState(QObject *parent = nullptr); // starts the first load
    ~DesktopSettingsScreenState() override;

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    bool deleting() const { return m_deleting; }
    void setDeleting(bool deleting);
    qreal pageOpacity() const { return m_opacity; }
    QVariantList companies() const;
    int selectedIndex() const;
    int workspaceCount() const { return m_workspaceCount; }
    QVariantList businessTypes() const;
    bool loadingTypes() const { return m_loadingTypes; }
    static QVariantList typeOptions();
    bool demoActive() const;
    QString demoTitle() const;
    QString demoSubtitle() const;
    QString cloudDeleteRefusal() const;
    SettingsWorkspaceCardState *workspace() { return &m_workspace; }
    // The selected company row as loaded: none, an empty map (a stored GUID and no rows), or a row.
    const std::optional<SqlRow> &selectedCompany() const { return m_selected; }
    const QString &selectedGuid() const { return m_selectedGuid; }

    Q_INVOKABLE void loadData();
    Q_INVOKABLE void selectCompany(const QString &guid);
    // The type id of the company's current type; empty for none.
    Q_INVOKABLE QString currentTypeId(const QString &guid) const;
    Q_INVOKABLE void chooseBusinessType(const QString &guid, const QString &typeId);
    // The sample-company sheet closed with this answer.
    Q_INVOKABLE void demoPickerClosed(bool result);
    Q_INVOKABLE void deleteCloudData();
    Q_INVOKABLE void signOut();
    // The danger dialog's answer: true only for its confirm button.
    Q_INVOKABLE void answerDanger(bool confirmed);

    struct Loaded
    {
        std::optional<int> workspaceCount;
        SqlRows rows;
        QString selectedGuid;
        // The companies whose books the cloud holds, fully synced; none when it could not be asked.
        std::optional<QSet<QString>> synced;
    };

signals:
    void changed();
    void pageOpacityChanged();
    void dangerRequested(const QString &title, const QString &message, const QString &confirmLabel);
    // Open the workspace selection page with these memberships (WorkspaceEntry's form).
    void accountSelectionRequested(const QVariantList &memberships, const QString &error);
    void signedOut();

private:
    friend class SettingsWorkspaceCardState;

    // The workspace card (SettingsWorkspaceCardState).
    bool hasWorkspace() const;
    QString workspaceName() const;
    QString roleLine() const;
    QString accessLine() const;
    bool canRenameWorkspace() const;
    bool canDeleteWorkspace() const;
    void renameWorkspace(const QString &name);
    void deleteWorkspace();
    void switchWorkspace();
    void workspaceChosen();

    using After = std::function<void(DesktopSettingsScreenState &)>;
    void reload(After after);
    void apply(Loaded loaded);
    void loadCompanyTypes();
    void restartFade();
    void askDanger(const QString &title, const QString &message, const QString &confirmLabel,
                   std::function<void()> onConfirm);
    void confirmDeleteCloudData(QString guid, QString name);
    static void showSnack(const QString &text, bool error);
    static void showFailure(std::exception_ptr error, const QString &whileDoing);

    SqlRows m_rows;
    std::optional<QSet<QString>> m_synced;
    std::optional<SqlRow> m_selected;
    QString m_selectedGuid;
    QHash<QString, std::optional<CompanyType>> m_types;
    bool m_loading = true;
    bool m_deleting = false;
    bool m_loadingTypes = true;
    int m_workspaceCount = 0;
    qreal m_opacity = 0;
    QDateTime m_fadeStart;
    std::unique_ptr<RepeatingTimer> m_fadeTimer;
    std::function<void()> m_pendingConfirm;
    SettingsWorkspaceCardState m_workspace{*this};
};

} // namespace zuvo
