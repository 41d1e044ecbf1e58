#pragma once
// The phone settings page's cards, each the part of MobileProfileTabState that one card binds to:
// the page reaches them as profile.companyCards, profile.workspace, profile.actions and
// profile.snack. The cards read and act on the tab's state; the snack keeps its own.

#include "utils/clock.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <chrono>
#include <memory>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class MobileProfileTabState;

// The Active Company and Business Type cards and their sheets.
class ProfileCompanyCardsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The profile tab owns its cards.")
    Q_PROPERTY(QVariantList companies READ companies NOTIFY changed) // [{guid, name, address, current}]
    Q_PROPERTY(bool hasCompanies READ hasCompanies NOTIFY changed)
    Q_PROPERTY(QString selectedCompanyGuid READ selectedCompanyGuid NOTIFY changed)
    Q_PROPERTY(QString selectedCompanyTitle READ selectedCompanyTitle NOTIFY changed)
    Q_PROPERTY(QString selectedCompanyAddress READ selectedCompanyAddress NOTIFY changed)
    Q_PROPERTY(QString noCompaniesText READ noCompaniesText NOTIFY changed)
    Q_PROPERTY(
        QVariantList typeRows READ typeRows NOTIFY changed) // [{guid, name, typeId, typeText, hasType}]
    Q_PROPERTY(bool loadingTypes READ loadingTypes NOTIFY changed)
    Q_PROPERTY(bool typesExpanded READ typesExpanded WRITE setTypesExpanded NOTIFY changed)
    Q_PROPERTY(QString typeSummary READ typeSummary NOTIFY changed)
    Q_PROPERTY(bool typeSummaryAllSet READ typeSummaryAllSet NOTIFY changed)
    Q_PROPERTY(QVariantList businessTypes READ businessTypes CONSTANT) // [{id, label, note}]

public:
    explicit ProfileCompanyCardsState(MobileProfileTabState &tab);

    QVariantList companies() const;
    bool hasCompanies() const;
    QString selectedCompanyGuid() const;
    QString selectedCompanyTitle() const;
    QString selectedCompanyAddress() const;
    QString noCompaniesText() const;
    QVariantList typeRows() const;
    bool loadingTypes() const;
    bool typesExpanded() const;
    void setTypesExpanded(bool expanded);
    QString typeSummary() const;
    bool typeSummaryAllSet() const;
    static QVariantList businessTypes();

    // After the company fetch button stored the workspace's companies.
    Q_INVOKABLE void companiesFetched();
    Q_INVOKABLE void selectCompany(int index);
    // The type sheet's answer; an empty id (dismissed) or the current type does nothing.
    Q_INVOKABLE void pickBusinessType(const QString &companyGuid, const QString &typeId);

signals:
    void changed();

private:
    MobileProfileTabState &m_tab;
};

// The Workspace Access card and its sheet (the sheet shows the membership it was opened with).
class ProfileWorkspaceCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The profile tab owns its cards.")
    Q_PROPERTY(bool hasWorkspace READ hasWorkspace NOTIFY changed)
    Q_PROPERTY(QString workspaceTitle READ workspaceTitle NOTIFY changed)
    Q_PROPERTY(QString workspaceRoleLine READ workspaceRoleLine NOTIFY changed)
    Q_PROPERTY(QString workspaceAccessLine READ workspaceAccessLine NOTIFY changed)
    Q_PROPERTY(bool workspaceBusy READ workspaceBusy NOTIFY changed)
    Q_PROPERTY(int workspaceCount READ workspaceCount NOTIFY changed)
    Q_PROPERTY(QVariantMap workspaceSheet READ workspaceSheet NOTIFY changed)

public:
    explicit ProfileWorkspaceCardState(MobileProfileTabState &tab);

    bool hasWorkspace() const;
    QString workspaceTitle() const;
    QString workspaceRoleLine() const;
    QString workspaceAccessLine() const;
    bool workspaceBusy() const;
    int workspaceCount() const;
    QVariantMap workspaceSheet() const;

    // Takes the membership the sheet is about to show.
    Q_INVOKABLE void openWorkspaceSheet();
    Q_INVOKABLE void switchWorkspace();
    Q_INVOKABLE void manageWorkspace();
    Q_INVOKABLE void requestRename();
    Q_INVOKABLE void renameWorkspace(const QString &name);
    Q_INVOKABLE void requestDeleteWorkspace();

signals:
    void changed();

private:
    MobileProfileTabState &m_tab;
};

// The Actions and Advanced cards: text size, theme, the sample company, the company-data delete and
// the assistant's free-form switch.
class ProfileActionsCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The profile tab owns its cards.")
    Q_PROPERTY(QString fontSizeRowText READ fontSizeRowText NOTIFY changed)
    Q_PROPERTY(QString themeRowText READ themeRowText NOTIFY changed)
    Q_PROPERTY(bool sampleActive READ sampleActive NOTIFY changed)
    Q_PROPERTY(QString sampleRowText READ sampleRowText NOTIFY changed)
    Q_PROPERTY(bool deletingCompanyData READ deletingCompanyData NOTIFY changed)
    Q_PROPERTY(bool freeFormEnabled READ freeFormEnabled NOTIFY changed)

public:
    explicit ProfileActionsCardState(MobileProfileTabState &tab);

    QString fontSizeRowText() const;
    QString themeRowText() const;
    bool sampleActive() const;
    QString sampleRowText() const;
    bool deletingCompanyData() const;
    bool freeFormEnabled() const;

    Q_INVOKABLE void setFontScale(double scale);
    Q_INVOKABLE void setThemeMode(int mode);
    // The sample-company picker closed; `opened` when it opened or left a sample company.
    Q_INVOKABLE void samplePickerClosed(bool opened);
    Q_INVOKABLE void requestDeleteCompanyData();
    Q_INVOKABLE void setFreeFormEnabled(bool enabled);
    Q_INVOKABLE void openFreeFormAsk();
    Q_INVOKABLE void openClassicVoucherForm();

signals:
    void changed();

private:
    MobileProfileTabState &m_tab;
};

// The floating message: an error stays four seconds, a success three, a tap hides it.
class ProfileSnackState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The profile tab owns its snack.")
    Q_PROPERTY(bool showing READ showing NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(bool error READ error NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds kErrorDuration{4000};
    static constexpr std::chrono::milliseconds kSuccessDuration{3000};

    ProfileSnackState();
    ~ProfileSnackState() override;

    bool showing() const { return m_shown.has_value(); }
    QString text() const { return m_shown ? m_shown->text : QString(); }
    bool error() const { return m_shown && m_shown->error; }
    // Every message shown, in order, as "error: …" or "success: …".
    const QStringList &log() const { return m_log; }

    void show(const QString &text, bool error);
    Q_INVOKABLE void hide();

signals:
    void changed();

private:
    struct Shown
    {
        QString text;
        bool error = false;
    };
    std::optional<Shown> m_shown;
    quint64 m_serial = 0;
    std::unique_ptr<RepeatingTimer> m_timer;
    QStringList m_log;
};

} // namespace zuvo
