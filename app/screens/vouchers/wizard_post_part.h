#pragma once
// The wizard's "Post to Tally": every step's issue first (the wizard moves to the first blocked
// step and flags it), the company, the e-way notice for an invoice that carries e-way input, then
// one post at a time. Success closes the wizard; a failure keeps every field and the remote id, so
// the next press posts the same voucher.

#include "screens/vouchers/wizard_posting.h"
#include "screens/vouchers/wizard_step_host.h"

#include <QObject>
#include <functional>
#include <qqmlintegration.h>

namespace zuvo {

class WizardPostPart : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The wizard owns its steps")
    Q_PROPERTY(bool posting READ posting NOTIFY changed)

public:
    // `blocked` runs the issues of every step the post covers and, at the first one, moves there,
    // flags its fields and shows its message; it answers whether one was found.
    WizardPostPart(WizardStepHost host, std::function<bool()> blocked, QObject *parent = nullptr);

    bool posting() const { return m_posting; }
    void setPosting(bool on);

    Q_INVOKABLE void post();
    // The e-way notice's answer: true posts, false sends nothing.
    Q_INVOKABLE void answerEwayNotice(bool post);

signals:
    void changed();
    void ewayNoticeRequested();
    // The voucher is in Tally: the wizard closes, handing true back.
    void finished(bool posted);

private:
    void send();
    void done(voucher_entry::PostOutcome outcome);

    WizardStepHost m_host;
    std::function<bool()> m_blocked;
    WizardPosting m_poster;
    bool m_posting = false;
    bool m_awaitingNotice = false;
};

} // namespace zuvo
