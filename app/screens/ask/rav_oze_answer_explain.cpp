/*
 * Turns the composed answer held in the shared core into the maps and lists that QML shows around
 * it, and routes taps back to the core's drills. Nothing is cached here: the getters compute from
 * the core when read, so QML bindings refresh only once changed is emitted after the core moves
 * on. The ageing view selected in the core picks which reconciliation lines are used. Lines and
 * chips go out with a label or an index, and the tap methods use that value to find the same entry
 * again.
 */
#include "screens/ask/rav_oze_answer_explain.h"

#include "rav_oze/openability/rav_oze_reco_lines.h"
#include "reports/sql_fmt.h"
#include "screens/ask/rav_oze_answer_ageing.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"

#include <cmath>

namespace zuvo {

RavOzeAnswerExplainState::RavOzeAnswerExplainState(RavOzeAnswerCore &core) : m_c(core) {}

// True only when loading has ended, neither the screen nor the result holds an error, and the rows
// are a non-empty array. Getters that dereference the result rely on this check coming first.
bool RavOzeAnswerExplainState::answered() const
{
    const auto &r = m_c.result;
    return !m_c.loading && !m_c.error && r && !r->error && r->rows.is_array() && !r->rows.empty();
}

// True when the result's meta holds a "reco" object; a value of another type counts as absent. It
// switches reco() to story cards and silences whyDiffers().
bool RavOzeAnswerExplainState::recoMap() const
{
    const auto &r = m_c.result;
    if (!r)
        return false;
    const auto it = r->meta.find("reco");
    return it != r->meta.end() && it->is_object();
}

// ---- How it is worked out, and the basis line ----

QVariantMap RavOzeAnswerExplainState::howWorkedOut() const
{
    if (m_c.loading)
        return {};
    // The method needs an answer with rows, but the assumptions are taken from whatever result
    // exists, so they can still appear when the rows are empty.
    const QString method = answered() ? m_c.answer.method.trimmed() : QString();
    const QStringList assumptions = m_c.result ? m_c.result->assumptions : QStringList();
    if (method.isEmpty() && assumptions.isEmpty())
        return {};
    return {{QStringLiteral("method"), method}, {QStringLiteral("assumptions"), assumptions}};
}

QString RavOzeAnswerExplainState::basisLine() const
{
    if (!answered())
        return {};
    RavOzeAnswerCore &s = m_c;
    // The result's own basis text wins. The generic GST wording is used only when that text is
    // blank and the report supports a choice of basis; otherwise the line holds the period alone.
    QString basis = s.result->ui.basis.trimmed();
    if (basis.isEmpty() && s.periods->_supportsBasis())
        basis = s.periods->_basis() == QLatin1String("taxable") ? QStringLiteral("Taxable value · excl. GST")
                                                                : QStringLiteral("Invoice value · incl. GST");
    // A custom period shows only its dates, since its label would add nothing; a named one reads
    // like "This FY (start to end)".
    const QString dates = s.periods->fromLabel() + QStringLiteral(" to ") + s.periods->toLabel();
    const QString period =
        s.periods->_period() == QLatin1String("custom")
            ? dates
            : s.periods->_periodLabel() + QStringLiteral(" (") + dates + QStringLiteral(")");
    return basis.isEmpty() ? period : basis + QStringLiteral(" · ") + period;
}

// ---- Why it differs ----

QVariantMap RavOzeAnswerExplainState::whyDiffers() const
{
    // With a "reco" map the story cards already explain the figure, so this card gives way to
    // them.
    if (!answered() || !m_c.ageing->_hasAgeingToggle(*m_c.result) || recoMap())
        return {};
    const double fifo = m_c.ageing->_ageingViewTotal(*m_c.result, RavOzeAnswerAgeing::kFifo);
    const double tally = m_c.ageing->_ageingViewTotal(*m_c.result, RavOzeAnswerAgeing::kBillWise);
    const double gap = std::abs(tally - fifo);
    // A gap below 1 counts as no difference. With 500,000 open bill-wise and 420,000 by FIFO the
    // gap is 80,000 and the card shows; with 500,000 and 499,999.50 it does not.
    if (tally <= 0 || gap < 1)
        return {};
    const bool payables =
        RavOzeAnswerAgeing::bindText(m_c.decoded.binds, "_ageing_side") == QLatin1String("payables");
    return {{QStringLiteral("title"), QStringLiteral("Why it differs from Tally's ") +
                                          SqlFmt::moneyAbbr(tally) + QStringLiteral(" open bills")},
            {QStringLiteral("sub"), SqlFmt::moneyAbbr(gap) +
                                        (payables ? QStringLiteral(" paid") : QStringLiteral(" received")) +
                                        QStringLiteral(" but not yet set against bills")}};
}

// ---- Where the number comes from ----

std::pair<const std::vector<AmountLine> *, QString> RavOzeAnswerExplainState::_selectedReco() const
{
    const ComposedAnswer &a = m_c.answer;
    if (m_c.ageing->_ageingView() == RavOzeAnswerAgeing::kFifo)
        return {&a.recoLines, a.recoNote};
    return {&a.whyLines, a.whyNote};
}

// The label does three jobs: it is shown, it is the exact key into the drills, and its text marks
// totals (a leading "=") and mismatches ("does not tie"). Rewording a label can therefore change
// how its line looks and whether it taps. A line without an amount is informative.
QVariantList RavOzeAnswerExplainState::_lines(const std::vector<AmountLine> &lines,
                                              const std::map<QString, RecoDrill> &drills)
{
    QVariantList out;
    for (const auto &[label, amount] : lines) {
        const RavOzeRecoCard c = RavOzeRecoLines::card(label, amount);
        const bool mismatch = label.contains(QLatin1String("does not tie"));
        out.append(QVariantMap{{QStringLiteral("label"), label},
                               {QStringLiteral("amount"), amount},
                               {QStringLiteral("op"), c.op},
                               {QStringLiteral("title"), c.title},
                               {QStringLiteral("remark"), c.remark},
                               {QStringLiteral("cardAmount"), c.amount},
                               {QStringLiteral("result"), c.result},
                               {QStringLiteral("warning"), c.warning},
                               {QStringLiteral("informative"), amount.isEmpty()},
                               {QStringLiteral("total"), label.startsWith(QLatin1Char('='))},
                               {QStringLiteral("mismatch"), mismatch},
                               {QStringLiteral("tappable"), !mismatch && drills.count(label) > 0}});
    }
    return out;
}

QVariantMap RavOzeAnswerExplainState::reco() const
{
    if (!answered())
        return {};
    const bool toggle = m_c.ageing->_hasAgeingToggle(*m_c.result);
    const bool story = recoMap();
    // An answer with the ageing toggle but no "reco" map shows nothing here; whyDiffers() covers
    // that case and recoSheet() supplies the lines.
    if (toggle && !story)
        return {};
    const auto [lines, footer] = _selectedReco();
    if (lines->empty())
        return {};
    QVariantList shown = _lines(*lines, m_c.answer.recoDrills);
    if (story) // a story card never taps a warning or a line that only informs
        for (QVariant &line : shown) {
            // toMap() returns a copy, so the edited map has to be written back into the list.
            QVariantMap m = line.toMap();
            if (m[QStringLiteral("warning")].toBool() || m[QStringLiteral("informative")].toBool())
                m[QStringLiteral("tappable")] = false;
            line = m;
        }
    return {{QStringLiteral("story"), story},
            {QStringLiteral("lines"), shown},
            {QStringLiteral("footer"), footer}};
}

// Unlike reco(), this ignores the toggle and the "reco" map, so the sheet has lines even where the
// card stays hidden. Tappable flags stay as _lines() set them.
QVariantMap RavOzeAnswerExplainState::recoSheet() const
{
    if (!answered())
        return {};
    const auto [lines, footer] = _selectedReco();
    if (lines->empty())
        return {};
    return {{QStringLiteral("lines"), _lines(*lines, m_c.answer.recoDrills)},
            {QStringLiteral("footer"), footer}};
}

void RavOzeAnswerExplainState::tapRecoLine(const QString &label)
{
    // Same text test as in _lines(), so a mismatch line stays inert even if QML sends its tap.
    if (label.contains(QLatin1String("does not tie")))
        return;
    RavOzeAnswerCore &s = m_c;
    // The effective question is passed, so a drill starts from what the screen runs now. The
    // result is empty when the label leads nowhere, hence the check before calling it. The lambdas
    // hold the core by reference, which is fine as the tap runs at once.
    const RavOzeRecoLines::Tap tap = RavOzeRecoLines::recoLineTap(
        s.ctx, s.run->_effectiveDecoded(), s.answer.recoDrills, label,
        [&s](const QString &title, const AskZuvoDecoded &d) { s.drills->_openRelatedDecoded(title, d); },
        [&s](const QVariantMap &request) { s.drills->openDrill(request); });
    if (tap)
        tap();
}

// ---- The profile's ledger ----

bool RavOzeAnswerExplainState::showFullLedger() const
{
    const auto &r = m_c.result;
    return !m_c.loading && !m_c.error && r && !r->error &&
           m_c.decoded.builtin.reportKey == QLatin1String("customer_item_profile");
}

void RavOzeAnswerExplainState::openFullLedger()
{
    if (!showFullLedger())
        return;
    // The party named in the result's meta goes first; the question's own bind is used only when
    // that one is empty.
    QString party = RavOzeAnswerAgeing::bindText(m_c.result->meta, "profile_party");
    if (party.isEmpty())
        party = RavOzeAnswerAgeing::bindText(m_c.decoded.binds, "party");
    m_c.drills->openLedger(party);
}

// ---- Follow-up chips ----

QVariantList RavOzeAnswerExplainState::actions() const
{
    QVariantList out;
    if (!answered())
        return out;
    const std::vector<ComposedAction> &all = m_c.answer.actions;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const ComposedAction &a = all[i];
        // Share and email actions are left out of the chips, yet the index stays the position in
        // the full list. With share, ledger and question actions, the two chips carry 1 and 2,
        // which is what tapAction() expects.
        if (a.share || a.emailPdf)
            continue;
        // An action with both a ledger and a question counts as a ledger; tapAction() tests in the
        // same order, so the two must change together.
        const char *kind = a.openLedger ? "ledger" : a.question ? "next" : nullptr;
        if (kind)
            out.append(QVariantMap{{QStringLiteral("label"), a.label},
                                   {QStringLiteral("kind"), QLatin1String(kind)},
                                   {QStringLiteral("index"), int(i)}});
    }
    return out;
}

void RavOzeAnswerExplainState::tapAction(int index)
{
    const std::vector<ComposedAction> &all = m_c.answer.actions;
    if (index < 0 || std::size_t(index) >= all.size())
        return;
    // Copied, so the label and question do not depend on the answer's list while the drill opens.
    const ComposedAction a = all[std::size_t(index)];
    if (a.openLedger)
        m_c.drills->openLedger(a.ledger);
    else if (a.question)
        m_c.drills->_openRelatedDecoded(a.label, *a.question);
}

} // namespace zuvo
