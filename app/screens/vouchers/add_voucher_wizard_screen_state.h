#pragma once
// The desktop voucher wizard: the company's masters, the one wizard draft the steps edit, the step
// the user is on with the fields flagged on it, and the moves between steps. Every step rule comes
// from the engine (WizardStepChecks); the step bodies bind to the parts below, which edit the draft
// through `update`, so each change prunes the flags and redraws once.

#include "screens/vouchers/add_voucher_wizard_parts.h"
#include "screens/vouchers/wizard_items_part.h"
#include "screens/vouchers/wizard_lines_part.h"
#include "screens/vouchers/wizard_post_part.h"
#include "screens/vouchers/wizard_review_part.h"
#include "screens/vouchers/wizard_taxes_part.h"
#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_masters_loader.h"
#include "services/voucher_entry/wizard_steps.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class AddVoucherWizardScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(bool inventory READ inventory NOTIFY changed)
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
    Q_PROPERTY(int step READ step NOTIFY changed)
    Q_PROPERTY(QStringList flaggedKeys READ flaggedKeys NOTIFY changed)
    Q_PROPERTY(bool posting READ posting NOTIFY changed)
    Q_PROPERTY(QVariantMap fields READ fields NOTIFY changed)
    Q_PROPERTY(zuvo::WizardFrameState *frame READ frame CONSTANT)
    Q_PROPERTY(zuvo::WizardBasicsState *basics READ basics CONSTANT)
    Q_PROPERTY(zuvo::WizardPartyState *party READ party CONSTANT)
    Q_PROPERTY(zuvo::WizardDispatchState *dispatch READ dispatch CONSTANT)
    Q_PROPERTY(zuvo::WizardItemsPart *items READ items CONSTANT)
    Q_PROPERTY(zuvo::WizardTaxesPart *taxes READ taxes CONSTANT)
    Q_PROPERTY(zuvo::WizardLinesPart *lines READ lines CONSTANT)
    Q_PROPERTY(zuvo::WizardReviewPart *review READ review CONSTANT)
    Q_PROPERTY(zuvo::WizardPostPart *poster READ poster CONSTANT)

public:
    struct Ports
    {
        voucher_entry::VoucherMastersLoader::Ports masters;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit AddVoucherWizardScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString error() const { return m_error; }
    bool hasError() const { return !m_loading && !m_error.isEmpty(); }
    bool inventory() const;
    QVariantList steps() const;
    int step() const { return m_step; }
    QStringList flaggedKeys() const { return m_flaggedKeys; }
    bool posting() const { return m_post.posting(); }
    // Every text field of the draft by its key (the flag key where the field has one).
    QVariantMap fields() const;
    // Stores a typed text and returns what the field keeps of it (number fields drop what they refuse).
    Q_INVOKABLE QString setField(const QString &key, const QString &text);

    Q_INVOKABLE void retry();
    Q_INVOKABLE void goNext();
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void jumpTo(int target);
    Q_INVOKABLE void saveDraftNotice();
    // Every step checked from the first; at the first issue the wizard stops there, else the
    // voucher goes to Tally (after the e-way notice where it applies).
    Q_INVOKABLE void post();
    // The step a move reaches from `from` (+1 or -1): an amount-only invoice without stock lines
    // passes over the dispatch step, which it does not send.
    int stepAfter(int from, int direction) const;

    std::optional<voucher_entry::StepIssue> issueFor(int step) const;

    const voucher_entry::WizardDraft &draft() const { return m_draft; }
    const voucher_entry::VoucherMasterSet &masters() const { return m_masters; }
    // One state update: the change, then the flag pruning, then one redraw.
    void update(const std::function<void(voucher_entry::WizardDraft &)> &change);

    WizardFrameState *frame() { return &m_frame; }
    WizardBasicsState *basics() { return &m_basics; }
    WizardPartyState *party() { return &m_party; }
    WizardDispatchState *dispatch() { return &m_dispatch; }
    WizardItemsPart *items() { return &m_items; }
    WizardTaxesPart *taxes() { return &m_taxes; }
    WizardLinesPart *lines() { return &m_lines; }
    WizardReviewPart *review() { return &m_review; }
    WizardPostPart *poster() { return &m_post; }

signals:
    void changed();
    // The route is to be popped without a result.
    void closeRequested();
    // Every step passed: the voucher may be posted.
    void postRequested();

private:
    // With an issue on that step: moves there, flags its keys, shows its message and returns true.
    bool blockedBy(int step);
    void loadMasters();
    void mastersLoaded(voucher_entry::MastersLoadResult result);
    void moveTo(int step);
    void pruneFlags();
    bool passesOver(int step) const;
    bool blockedBeforePost();
    WizardStepHost stepHost();

    Ports m_ports;
    voucher_entry::WizardDraft m_draft;
    voucher_entry::VoucherMasterSet m_masters;
    bool m_loading = true;
    QString m_error;
    int m_step = 0;
    QStringList m_flaggedKeys;
    WizardFrameState m_frame{*this};
    WizardBasicsState m_basics{*this};
    WizardPartyState m_party{*this};
    WizardDispatchState m_dispatch{*this};
    WizardItemsPart m_items{stepHost()};
    WizardTaxesPart m_taxes{stepHost()};
    WizardLinesPart m_lines{stepHost()};
    WizardReviewPart m_review{stepHost()};
    WizardPostPart m_post{stepHost(), [this] { return blockedBeforePost(); }};
};

} // namespace zuvo
