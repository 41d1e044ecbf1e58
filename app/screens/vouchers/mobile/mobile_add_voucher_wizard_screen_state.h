#pragma once
// The phone's step-by-step voucher entry: the selected company's masters, the invoice's six steps
// or the accounting voucher's three, the flagged fields of a blocked step, and the voucher queued
// for the desktop by GUIDs. Every figure, rule and step check comes from the voucher entry engine
// under the phone's wizard policy; this class keeps the draft and says what the screen shows.
// Its parts: `sheet` (the search sheet), `lines` (ledger, stock and charge lines), `review`.

#include "models/account/account_membership.h"
#include "models/account/user.h"
#include "models/voucher_queue/pending_voucher.h"
#include "screens/vouchers/mobile/mobile_add_voucher_wizard_parts.h"
#include "services/voucher_entry/voucher_masters_loader.h"
#include "services/voucher_entry/voucher_wizard_steps.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class MobileAddVoucherWizardScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    // title, shortTitles, label ("STEP 2 OF 6"), hint, last, skip, mainText
    Q_PROPERTY(QVariantMap frame READ frame NOTIFY changed)
    Q_PROPERTY(bool inventoryMode READ inventoryMode NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(QString category READ category NOTIFY changed)
    Q_PROPERTY(QStringList categories READ categories NOTIFY changed)
    // The bottom bar's three label-value pairs: [{label, value}].
    Q_PROPERTY(QVariantList totals READ totals NOTIFY changed)
    Q_PROPERTY(QStringList flaggedKeys READ flaggedKeys NOTIFY changed)
    // Something typed or picked that leaving would throw away: the page asks first.
    Q_PROPERTY(bool hasContent READ hasContent NOTIFY changed)
    Q_PROPERTY(zuvo::MobileWizardSheet *sheet READ sheet CONSTANT)
    Q_PROPERTY(zuvo::MobileWizardLines *lines READ lines CONSTANT)
    Q_PROPERTY(zuvo::MobileWizardReview *review READ review CONSTANT)

public:
    struct Ports
    {
        voucher_entry::VoucherMastersLoader::Ports masters;
        std::function<QCoro::Task<std::optional<QString>>()> storedUser;
        std::function<QCoro::Task<std::optional<AccountMembership>>()> selectedAccount;
        std::function<QCoro::Task<QString>(PendingVoucher)> enqueue;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);
    static inline const QString kQueued = QStringLiteral("Queued. Your desktop app will post it to Tally.");

    explicit MobileAddVoucherWizardScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString error() const { return m_error; }
    int step() const { return m_step; }
    QVariantMap frame() const;
    bool inventoryMode() const;
    bool submitting() const { return m_submitting; }
    QString category() const { return m_draft.category; }
    QStringList categories() const;
    QVariantList totals() const;
    QStringList flaggedKeys() const { return m_flagged; }
    MobileWizardSheet *sheet() { return &m_sheet; }
    MobileWizardLines *lines() { return &m_lines; }
    MobileWizardReview *review() { return &m_review; }

    const voucher_entry::WizardDraft &draft() const { return m_draft; }
    const voucher_entry::VoucherMasterSet &masters() const { return m_masters; }

    Q_INVOKABLE void retry();
    Q_INVOKABLE void goNext();
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void jumpTo(int target);
    Q_INVOKABLE bool flagged(const QString &key) const { return m_flagged.contains(key); }
    // The text fields by key ("voucherNo", "buyerName", "eway:distance", "entry:0:amount", ...).
    Q_INVOKABLE QString text(const QString &key) const;
    Q_INVOKABLE void setText(const QString &key, const QString &value);
    // "amountOnly", "shipSameAsBill", "roundOff".
    Q_INVOKABLE bool flag(const QString &key) const;
    Q_INVOKABLE void setFlag(const QString &key, bool on);
    // What a picker field shows ("voucherType", "party", "date", "gstRate", ...); empty: nothing chosen.
    Q_INVOKABLE QString display(const QString &key) const;
    // "date" or "billOfLadingDate".
    Q_INVOKABLE QDate dateOf(const QString &key) const;
    Q_INVOKABLE void setDate(const QString &key, const QDate &date);
    Q_INVOKABLE void chooseCategory(const QString &category);
    // What a number field keeps of a typed text: digits, one point, at most `decimals` after it.
    Q_INVOKABLE static QString numberText(const QString &typed, int decimals = 3);

    // "Queue for Tally": the right to queue, the session, every step, the e-way notice when
    // details are filled, then the queue.
    Q_INVOKABLE void submit();
    // The e-way notice's answer: true for "Queue for Tally".
    Q_INVOKABLE void answerEwayNotice(bool queue);

signals:
    void changed();
    void closeRequested();
    // The e-way notice is to be shown; answerEwayNotice closes it.
    void ewayNoticeRequested();

private:
    friend class MobileWizardSheet;
    friend class MobileWizardLines;
    friend class MobileWizardReview;

    bool hasContent() const { return voucher_entry::hasContent(m_draft); } // read by QML only
    voucher_entry::VoucherWizardSteps steps() const;
    void load();
    void applyLoaded(const voucher_entry::LoadedMasters &loaded, std::optional<User> user);
    bool blockedBy(int step);
    void touch();
    QString *textField(const QString &key);
    const QString *textField(const QString &key) const;
    void applyPartyLedger(const voucher_entry::LedgerRow &ledger);
    void accountChecked(const std::optional<AccountMembership> &account);
    void queueNow();
    void queueFailed(const QString &message);

    Ports m_ports;
    voucher_entry::WizardDraft m_draft;
    voucher_entry::VoucherMasterSet m_masters;
    std::optional<QString> m_companyGuid;
    std::optional<User> m_user;
    bool m_loading = true;
    QString m_error;
    int m_step = 0;
    QStringList m_flagged;
    bool m_submitting = false;
    bool m_awaitingNotice = false;
    MobileWizardSheet m_sheet;
    MobileWizardLines m_lines;
    MobileWizardReview m_review;
};

} // namespace zuvo
