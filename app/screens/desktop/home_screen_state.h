#pragma once
// The desktop Home tab: for a selected company the verification banner, the embedded dashboard, the
// deck warm-up slot and four quick actions; without one a page that sends the user to Settings. It
// starts no sync of its own, but for "Sync again" when the company's last full sync did not finish:
// the page then says that its figures are partial, and since when.

#include "models/account/user.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class HomeScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasCompany READ hasCompany NOTIFY changed)
    Q_PROPERTY(bool federatedSession READ federatedSession NOTIFY changed)
    Q_PROPERTY(bool showVerificationBanner READ showVerificationBanner NOTIFY changed)
    Q_PROPERTY(QVariantList quickActions READ quickActions CONSTANT) // [{title, subtitle, icon, action}]
    // Empty unless the selected company's last sync did not complete and none runs now.
    Q_PROPERTY(QString partialNotice READ partialNotice NOTIFY changed)

public:
    explicit HomeScreenState(QObject *parent = nullptr);
    // The stored session is read once the screen has connected to `loaded`: the reads can finish
    // at once, and the fade must still start.
    void classBegin() override {}
    void componentComplete() override;

    bool loading() const { return m_loading; }
    void setLoading(bool loading); // the screen-task helper ends it
    bool hasCompany() const { return m_hasCompany; }
    bool federatedSession() const { return m_federatedSession; }
    bool showVerificationBanner() const;
    const std::optional<User> &user() const { return m_user; }
    static QVariantList quickActions();
    QString partialNotice() const;
    // The notice for a company's meta record ({company: {company_name, sync_process, updated_at}}):
    // empty when its last sync completed or never started.
    static QString partialNoticeFor(const Json &meta);
    // The notice's "Sync again": the selected company's full sync.
    Q_INVOKABLE void syncAgain();

    // One of the quick actions' names: "addVoucher", "addVoucherWizard", "pendingVouchers",
    // "questionBank"; and "askZuvo".
    Q_INVOKABLE void run(const QString &action);
    // Opens the code screen for the signed-in address.
    Q_INVOKABLE void verifyEmail();
    // The deck warm-up's key for the selected company (read, not followed), after wiring both deck
    // hosts; empty when no company is selected.
    Q_INVOKABLE QString wireDeckWarmup();

    static inline const QString kSelectCompanyFirst =
        QStringLiteral("Please select a company first from Settings");
    static inline const QString kLogInFirst = QStringLiteral("Please log in first.");

signals:
    void changed();
    void loaded(); // the first load ended: the page fades in

private:
    struct Stored
    {
        std::optional<QString> user;
        std::optional<QString> companyGuid;
        bool federated = false;
    };
    static QCoro::Task<Stored> readStored();
    static QCoro::Task<std::optional<QString>> readCompanyGuid();
    void applyStored(const Stored &stored);
    void refreshCompany();
    void openForCompany(const QString &route);
    void checkSyncState();

    bool m_loading = true;
    bool m_hasCompany = false;
    bool m_federatedSession = false;
    std::optional<User> m_user;
    std::optional<QString> m_companyGuid;
    QString m_companyName;
    QString m_partialNotice;
};

} // namespace zuvo
