/*
 * Works out the frame around the answer: bar height, save star and RELATED chips. The star is
 * keyed by the original title, while the height follows the live one, which can change with the
 * period. Chips come from two lists, the result's drills and the core's related questions, and
 * each carries a kind and an index so that a tap finds its entry again. The fold flag lives in the
 * core's body state, so flipping it here needs changed to be emitted.
 */
#include "screens/ask/rav_oze_answer_layout.h"

#include "rav_oze/ask_saved.h"
#include "rav_oze/catalog/rav_oze_aws_question_id.h"
#include "rav_oze/related_web/rav_oze_related_web.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

constexpr std::chrono::milliseconds kStarMessageFor{2000};

} // namespace

RavOzeAnswerLayoutState::RavOzeAnswerLayoutState(RavOzeAnswerCore &core) : m_c(core)
{
    // The star follows the shared store, so a favourite changed elsewhere updates this page too.
    // Passing this as receiver ends the connection with the object.
    connect(&AskSavedStore::askFavourites(), &ValueNotifierBase::changed, this,
            &RavOzeAnswerLayoutState::changed);
}

// ---- The app bar ----

int RavOzeAnswerLayoutState::_charsPerLine(double width)
{
    // An estimate: 88 pixels are set aside and a character counts as 9.1. A width of 400 gives 312
    // / 9.1, so 34. The clamp keeps narrow or negative widths at 12, so the division in
    // _appBarHeight() never meets zero.
    return std::clamp(int(std::floor((width - 88) / 9.1)), 12, 200);
}

int RavOzeAnswerLayoutState::_appBarHeight(int titleLength, double width)
{
    const int perLine = _charsPerLine(width);
    // Rounds up, within one to three lines. At 34 characters a line, a title of 80 needs 3 lines
    // and gets 3 * 24 + 34 = 106; an empty title still gets one line and 56.
    const int lines = std::clamp((titleLength + perLine - 1) / perLine, 1, 3);
    return lines == 1 ? 56 : lines * 24 + 34;
}

int RavOzeAnswerLayoutState::appBarHeight(double width) const
{
    return _appBarHeight(int(m_c.periods->_liveTitle().size()), width);
}

// ---- The save star ----

QString RavOzeAnswerLayoutState::originalTitle() const
{
    // A stored original title wins even when it is blank, which then hides the star.
    return (m_c.originalTitle ? *m_c.originalTitle : m_c.title).trimmed();
}

bool RavOzeAnswerLayoutState::showSaveStar() const
{
    return !m_c.embedded && !originalTitle().isEmpty();
}

bool RavOzeAnswerLayoutState::saved() const
{
    return showSaveStar() && AskSavedStore::isFavourite(originalTitle());
}

void RavOzeAnswerLayoutState::toggleSave()
{
    // Repeats the visibility rule, so an embedded or untitled answer cannot write to the store.
    if (!showSaveStar())
        return;
    const bool now = AskSavedStore::toggleFavourite(originalTitle());
    MessageHelper::replaceWith(SnackBarQueue::Plain, now ? kSaved : kRemoved, kStarMessageFor);
    emit changed();
}

// ---- RELATED ----

QVariantList RavOzeAnswerLayoutState::relatedChips() const
{
    QVariantList chips;
    auto chip = [&chips](const QString &label, const char *kind, int index) {
        chips.append(QVariantMap{{QStringLiteral("label"), label},
                                 {QStringLiteral("kind"), QLatin1String(kind)},
                                 {QStringLiteral("index"), index}});
    };
    if (m_c.result)
        for (std::size_t i = 0; i < m_c.result->related.size(); ++i)
            chip(m_c.result->related[i].label, "drill", int(i));
    const int count = int(m_c.related.size());
    // Only questions fold; the result's drills are shown in full. Eight questions give five chips
    // and "+3 more", while five or fewer get no toggle.
    const bool folded = count > kRelatedShown && !m_c.body->_relatedExpanded;
    for (int i = 0; i < (folded ? kRelatedShown : count); ++i)
        chip(m_c.related[std::size_t(i)].label, "question", i);
    if (folded)
        chip(QStringLiteral("+") + QString::number(count - kRelatedShown) + QStringLiteral(" more"), "more",
             -1);
    else if (count > kRelatedShown)
        chip(QStringLiteral("Show less"), "less", -1);
    return chips;
}

void RavOzeAnswerLayoutState::tapRelated(const QString &kind, int index)
{
    // The fold chips carry index -1 and are handled before any lookup; the other kinds check the
    // index against their own list, which may have shrunk since the chips were built.
    if (kind == QLatin1String("more") || kind == QLatin1String("less")) {
        m_c.body->_relatedExpanded = kind == QLatin1String("more");
        emit changed();
    } else if (kind == QLatin1String("drill") && m_c.result && index >= 0 &&
               std::size_t(index) < m_c.result->related.size()) {
        const AskZuvoRelated drill = m_c.result->related[std::size_t(index)];
        m_c.drills->_openRelatedDecoded(drill.label, drill.decoded);
    } else if (kind == QLatin1String("question") && index >= 0 && std::size_t(index) < m_c.related.size()) {
        _openRelatedQuestion(m_c.related[std::size_t(index)]);
    }
}

// The canonical question stands in only when it asks the same thing, so a chip keeps its meaning
// (a supplier list's "Silent 6+ months" stays about suppliers).
void RavOzeAnswerLayoutState::_openRelatedQuestion(const RavOzeQuestion &question)
{
    RavOzeQuestion chosen = question;
    if (const RavOzeQuestion *canonical = RavOzeRelatedWeb::canonical(question.label)) {
        // Both signatures are taken under the same context, as only then can they be compared. A
        // question with no signature keeps its own form, but one without a builder takes the
        // canonical one regardless.
        const std::optional<QString> mine = RavOzeRelatedWeb::_signature(question, m_c.ctx);
        if (!question.builder || (mine && mine == RavOzeRelatedWeb::_signature(*canonical, m_c.ctx)))
            chosen = *canonical;
    }
    if (!chosen.builder)
        return;
    const AskZuvoDecoded decoded = chosen.builder(m_c.ctx);
    // The label is tried first, then the decoded question; the id may still be missing after both.
    OptionalText id = ravOzeAwsQuestionIdForLabel(chosen.label);
    if (!id)
        id = ravOzeAwsQuestionIdForDecoded(decoded);
    m_c.ports.openAnswer(chosen.label, decoded, m_c.ctx, RavOzeRelatedWeb::relatedFor(chosen, m_c.ctx), id);
}

} // namespace zuvo
