// The prompt fill of the voucher form's state: the sentence parsed over the loaded masters, the
// confirmation before replacing a filled form, the review and the fill it applies in one update.

#include "screens/vouchers/add_voucher_screen_state.h"
#include "screens/vouchers/voucher_prompt_fill.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

namespace {
constexpr std::chrono::milliseconds kNoticeDuration{4000};
constexpr const char *kNoticeColour = "#1A6FD8";
} // namespace

void AddVoucherScreenState::setPrompt(const QString &text)
{
    if (text == m_draft.prompt)
        return;
    m_draft.prompt = text;
    emit changed();
}

void AddVoucherScreenState::clearPrompt()
{
    m_draft.prompt.clear();
    m_promptStatus.clear();
    emit changed();
}

// Applies nothing to the draft: the parse waits in m_parsed until the review opens, either at once
// or through confirmReplace() when the form already holds data.
void AddVoucherScreenState::runPromptFill()
{
    const QString sentence = m_draft.prompt.trimmed();
    if (sentence.isEmpty()) {
        MessageHelper::showWarning(u"Write a voucher sentence first."_s);
        return;
    }
    VoucherPromptDraft parsed = voucher_prompt_fill::parserFor(m_masters).parse(sentence);
    if (!parsed.hasAnySignal()) {
        MessageHelper::showError(u"Could not read voucher details from this sentence."_s);
        return;
    }
    // Stored before the signal, because a directly connected handler may answer with
    // confirmReplace() before the emit returns.
    m_parsed = std::move(parsed);
    if (voucher_prompt_fill::hasMeaningfulDraftData(m_draft)) {
        emit m_prompt.confirmReplaceRequested();
        return;
    }
    openReview();
}

// Without a waiting parse both answers change nothing, so a second yes after the review has opened
// does not open another.
void AddVoucherScreenState::confirmReplace(bool replace)
{
    if (replace && m_parsed)
        openReview();
    else
        m_parsed.reset();
}

// Needs m_parsed to be set, which both callers ensure. An earlier review is closed first, so the
// form holds one at a time, and reviewChanged goes out before reviewRequested so the dialog is
// asked for once review() is the new object.
void AddVoucherScreenState::openReview()
{
    closeReview();
    m_review = new VoucherPromptReview(*m_parsed, m_masters.voucherTypes, this);
    m_parsed.reset();
    emit m_prompt.reviewChanged();
    emit m_prompt.reviewRequested();
}

void AddVoucherScreenState::closeReview()
{
    if (!m_review)
        return;
    // The dialog may still be drawing from it.
    m_review->deleteLater();
    // Cleared before the signal, so a handler that reads review() gets null and not the object
    // awaiting deletion.
    m_review = nullptr;
    emit m_prompt.reviewChanged();
}

void AddVoucherScreenState::finishReview(bool apply)
{
    if (!m_review)
        return;
    // Taken before closeReview(), which sets m_review to null. A second call then finds no review
    // and returns, so one review is applied at most once.
    const VoucherPromptDraft reviewed = m_review->result();
    closeReview();
    if (!apply)
        return;
    m_result.forgetResult();
    const voucher_prompt_fill::FormFillResult r =
        voucher_prompt_fill::applyToForm(m_draft, m_masters, m_policy, reviewed);
    m_promptStatus = r.summary;
    // The parts are brought in line with the refilled draft before the single changed signal, so
    // bindings do not read new values beside old rows.
    m_types.select(m_draft.voucherType);
    m_billDialog.closeBills();
    resetLineModels();
    emit changed();
    // The notice is only queued here, so it runs after the success message below has been shown.
    if (r.billWiseParty)
        showBillWiseNotice(*r.billWiseParty);
    MessageHelper::showSuccess(u"Voucher draft filled from prompt."_s);
}

void AddVoucherScreenState::showBillWiseNotice(const QString &ledger)
{
    // After the next frame, and only while the screen is still shown.
    QTimer::singleShot(0, this, [this, ledger] {
        // The bill type and name are read from the draft when the timer fires, while the ledger
        // name is a captured copy because the caller's reference may be gone by then.
        const QString text = ledger + u" is bill-wise — a \""_s + m_draft.billType + u"\" bill \""_s +
                             m_draft.billName + u"\" will be created. Tap \"Bill reference\" to change."_s;
        MessageHelper::replaceWith(SnackBarQueue::Plain, text, kNoticeDuration,
                                   QString::fromLatin1(kNoticeColour));
    });
}

} // namespace zuvo
