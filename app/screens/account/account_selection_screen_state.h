#pragma once
// The workspace selection screen: the workspaces of this login and its open invitations; choose,
// create, rename, delete, accept and decline, each shown only where the role allows. The opener
// hands in the list it loaded and decides what follows a choice and a fresh sign-in.

#include "models/account/account_membership.h"
#include "screens/account/account_selection_parts.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class AccountSelectionScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Inputs, set by the opener before the screen starts.
    Q_PROPERTY(QVariantList accounts READ accounts WRITE setAccounts NOTIFY inputsChanged)
    Q_PROPERTY(QString initialError READ initialError WRITE setInitialError NOTIFY inputsChanged)

    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(QVariantList workspaces READ workspaces NOTIFY changed) // membershipView maps
    // The invitations' list and its answers.
    Q_PROPERTY(zuvo::WorkspaceInvitationsState *invitationCards READ invitationCards CONSTANT)
    Q_PROPERTY(QString signedInText READ signedInText NOTIFY changed)
    Q_PROPERTY(bool hasSavedWorkspace READ hasSavedWorkspace NOTIFY changed)
    Q_PROPERTY(QVariantMap savedWorkspace READ savedWorkspaceView NOTIFY changed)
    Q_PROPERTY(QString currentWorkspaceText READ currentWorkspaceText NOTIFY changed)
    Q_PROPERTY(QString currentWorkspaceCaption READ currentWorkspaceCaption NOTIFY changed)
    // The one field of the name dialog, for create and rename.
    Q_PROPERTY(zuvo::WorkspaceNameFieldState *nameDialog READ nameDialog CONSTANT)

public:
    enum Body
    {
        Loading,
        ErrorPanel,
        SavedOnly,
        InvitationsOnly,
        Empty,
        List
    };
    Q_ENUM(Body)
    enum NameDialog
    {
        CreateDialog,
        RenameDialog
    };
    Q_ENUM(NameDialog)
    enum Confirmation
    {
        DeleteConfirmation,
        DeclineConfirmation
    };
    Q_ENUM(Confirmation)

    // The opener's own part of a choice and of "Sign in again"; navigation follows the signals.
    struct Opener
    {
        std::function<QCoro::Task<>(AccountMembership)> onSelected;
        std::function<QCoro::Task<>()> onSignInAgain;
    };
    // Fills the application state on a choice and signs out for "Sign in again".
    static Opener startOpener();
    // For tests: what every screen made from now on runs instead.
    static void setOpenerForTest(std::optional<Opener> opener);

    explicit AccountSelectionScreenState(QObject *parent = nullptr);

    QVariantList accounts() const { return m_accountsInput; }
    void setAccounts(const QVariantList &accounts);
    QString initialError() const { return m_initialError; }
    void setInitialError(const QString &error);

    bool loading() const { return m_loading; }
    void setLoading(bool loading); // the screen tasks' busy flag
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    Body body() const;
    QVariantList workspaces() const;
    QString signedInText() const;
    bool hasSavedWorkspace() const { return m_saved.has_value(); }
    QVariantMap savedWorkspaceView() const;
    QString currentWorkspaceText() const;
    QString currentWorkspaceCaption() const;
    WorkspaceInvitationsState *invitationCards() { return &m_invitationCards; }
    WorkspaceNameFieldState *nameDialog() { return &m_nameDialogField; }

    // The screen was shown: reads the session snapshot and, unless the opener's error stands, the
    // invitations.
    Q_INVOKABLE void start();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void select(int index);
    Q_INVOKABLE void continueWithSavedWorkspace();
    Q_INVOKABLE void signInAgain();
    // The name dialog opens through nameDialogRequested; nameDialog.finishNameDialog answers it.
    Q_INVOKABLE void createAccount();
    Q_INVOKABLE void editAccount(int index);
    // Confirmations open through confirmationRequested; answerConfirmation answers them.
    Q_INVOKABLE void deleteAccount(int index);
    Q_INVOKABLE void answerConfirmation(bool confirmed);

signals:
    void inputsChanged();
    void changed();
    void nameDialogRequested(zuvo::AccountSelectionScreenState::NameDialog kind, const QString &title,
                             const QString &description, const QString &hint, const QString &action);
    void confirmationRequested(zuvo::AccountSelectionScreenState::Confirmation kind, const QString &title,
                               const QString &text, const QString &action);
    // The opener's part of a choice has run: the opener's screen follows.
    void selected(const QVariantMap &membership);
    void signedOut();

public:
    // What a reload found; it never throws.
    struct Reload
    {
        bool accountsLoaded = false;
        QList<AccountMembership> accounts, invitations;
        QString error, invitationError;
        std::optional<AccountMembership> saved;
    };

private:
    friend class WorkspaceInvitationsState;
    friend class WorkspaceNameFieldState;

    void setBusy(bool busy);
    QString invitationError() const { return m_invitationError; }
    QVariantList invitations() const;
    void acceptInvitation(int index);
    void declineInvitation(int index);
    QString nameField() const { return m_nameField; }
    void setNameField(const QString &text);
    bool nameAcceptable() const { return !m_nameField.trimmed().isEmpty(); }
    void finishNameDialog(bool accepted);

    struct Snapshot
    {
        std::optional<QString> email;
        std::optional<AccountMembership> saved;
    };
    static QCoro::Task<Snapshot> readSnapshot();
    static QCoro::Task<Reload> fetch();
    static QCoro::Task<std::optional<AccountMembership>> selectAndHandOver(Opener opener,
                                                                           AccountMembership membership);
    void apply(const Reload &reload);
    void runAction(QCoro::Task<Reload> work, const QString &success, const QString &whileDoing);
    void handOver(QCoro::Task<std::optional<AccountMembership>> work, const QString &whileDoing);
    void setSaved(std::optional<AccountMembership> saved);

    Opener m_opener;
    QVariantList m_accountsInput;
    QString m_initialError;
    QList<AccountMembership> m_workspaces, m_invitations;
    bool m_loading = true;
    bool m_busy = false;
    QString m_error, m_invitationError;
    std::optional<QString> m_signedInEmail;
    std::optional<AccountMembership> m_saved;
    QString m_nameField;
    std::optional<NameDialog> m_nameDialog;
    std::optional<AccountMembership> m_renaming;
    std::optional<Confirmation> m_confirmation;
    std::optional<AccountMembership> m_confirming;
    WorkspaceInvitationsState m_invitationCards{*this};
    WorkspaceNameFieldState m_nameDialogField{*this};
};

} // namespace zuvo
