/*
 * Builds what the page draws for an answer and turns its taps into state changes or new questions.
 * refresh() takes one snapshot through inputs(), derives the body, footer, strip and forecast from
 * it, and emits changed() when one of them differs from the last. Taps that grow or fold a list
 * write to the body state held by the shared core and then call refresh(), without which the page
 * would keep the old model. Taps that ask something take a new snapshot and pass a title and a
 * decoded question to the drills.
 */
#include "screens/ask/bodies/rav_oze_answer_bodies_state.h"

#include "rav_oze/renderer/rav_oze_renderer.h"
#include "screens/ask/bodies/rav_oze_above_x_body.h"
#include "screens/ask/bodies/rav_oze_age_heatmap_body.h"
#include "screens/ask/bodies/rav_oze_ageing_density.h"
#include "screens/ask/bodies/rav_oze_cash_flow_body.h"
#include "screens/ask/bodies/rav_oze_cash_flow_rules.h"
#include "screens/ask/bodies/rav_oze_dues_strip.h"
#include "screens/ask/bodies/rav_oze_forecast_tiles.h"
#include "screens/ask/bodies/rav_oze_on_account_body.h"
#include "screens/ask/bodies/rav_oze_spotlight_body.h"
#include "screens/ask/bodies/rav_oze_trade_position_body.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"
#include "widgets/rav_oze_drills/rav_oze_drill_opener.h"

#include <cmath>

namespace zuvo {

RavOzeAnswerBodiesState::RavOzeAnswerBodiesState(RavOzeAnswerCore &core) : m_c(core) {}

void RavOzeAnswerBodiesState::setWidth(double width)
{
    // A zero or unknown width is a body not laid out yet: unbounded, as the page measures it.
    const double w = std::isfinite(width) && width > 0 ? width : std::numeric_limits<double>::infinity();
    // Infinity equals infinity, so a width of 0 followed by -1 stops here and causes neither a
    // signal nor a rebuild.
    if (w == m_width)
        return;
    // Stored before refresh(), because inputs() copies it into the snapshot from which the body is
    // chosen.
    m_width = w;
    emit widthChanged();
    refresh();
}

std::optional<RavOzeBodyInputs> RavOzeAnswerBodiesState::inputs() const
{
    const auto &r = m_c.result;
    // An empty row list counts as no answer, just like loading or an error. The test on r must
    // stay ahead of the reads through it.
    if (m_c.loading || m_c.error || !r || r->error || !r->rows.is_array() || r->rows.empty())
        return std::nullopt;
    RavOzeBodyInputs in{m_c.answer, *r, m_c.decoded};
    in.effective = m_c.run->_effectiveDecoded();
    in.ctx = m_c.ctx;
    in.viewRows = m_c.ageing->_ageingViewRows(*r);
    in.bodyRows = m_c.body->_bodyRows(*r, &m_c.answer);
    in.reportKey = m_c.decoded.builtin.reportKey;
    in.view = m_c.ageing->_ageingView();
    in.density = m_c.ageing->_ageingDensityActive(*r);
    in.width = m_width;
    in.fields = m_c.body;
    in.fromYmd = m_c.periods->_fromYmd();
    in.toYmd = m_c.periods->_toYmd();
    in.ageingDays = m_c.ageing->_ageingDays();
    in.aboveXShown = m_c.body->_aboveXShown();
    in.hasAgeingToggle = m_c.ageing->_hasAgeingToggle(*r);
    // Only whether a handler exists is kept; the tap itself goes through tapParty().
    in.partyTap = bool(m_c.drills->_partyTapHandler(&*r, &m_c.answer));
    return in;
}

void RavOzeAnswerBodiesState::refresh()
{
    const std::optional<RavOzeBodyInputs> in = inputs();
    // Without inputs the choice, footer, strip and forecast all come out empty, which clears what
    // an earlier answer left on the page.
    RavOzeCustomBodies::Choice next = in ? RavOzeCustomBodies::choose(*in) : RavOzeCustomBodies::Choice{};
    QVariantMap footer;
    // The footer belongs to the density list, so a bespoke body suppresses it.
    if (in && in->density && !next.custom) {
        const RavOzeDensityFooter f = RavOzeAgeingDensity::_ageingDensityFooter(
            RavOzeAgeingDensity::_ageingPartyRows(in->viewRows),
            RavOzeScreenReaders::_ageingOutCol(in->result), m_c.body->_partyCap,
            in->bind("_ageing_side") == QLatin1String("payables"));
        footer = {{QStringLiteral("text"), f.text}, {QStringLiteral("button"), f.button}};
        // Kept even when the comparison below returns early; loadMoreParties() applies it on the
        // next press.
        m_nextCap = f.next;
    }
    QVariantMap strip =
        in ? RavOzeDuesStrip::_ageBandStrip(*in, m_c.ageing->_ageingViewTotal(in->result, in->view))
           : QVariantMap();
    QVariantMap forecast = in ? RavOzeForecastTiles::_forecastTiles(in->answer) : QVariantMap();
    // Comparing all the parts first keeps the page from redrawing when a refresh changes nothing.
    if (next.custom == m_choice.custom && next.body == m_choice.body && footer == m_footer &&
        strip == m_strip && forecast == m_forecast)
        return;
    m_choice = std::move(next);
    m_footer = std::move(footer);
    m_strip = std::move(strip);
    m_forecast = std::move(forecast);
    emit changed();
}

void RavOzeAnswerBodiesState::openTradeSide(bool receivables)
{
    if (const std::optional<RavOzeBodyInputs> in = inputs()) {
        const RavOzeFollowUp side = RavOzeTradePositionBody::openSide(*in, receivables);
        m_c.drills->_openRelatedDecoded(side.title, side.decoded);
    }
}

void RavOzeAnswerBodiesState::cashFlowTap(int table, int row)
{
    const std::optional<RavOzeBodyInputs> in = inputs();
    if (!in)
        return;
    // The indexes come from the drawn model. tapOf() gives an empty tap for a pair out of range,
    // and then neither branch runs.
    const RavOzeCashFlowBody::Tap tap = RavOzeCashFlowBody::tapOf(*in, table, row);
    if (tap.followUp)
        m_c.drills->_openRelatedDecoded(tap.followUp->title, tap.followUp->decoded);
    else if (!tap.ledger.isEmpty())
        openLedger(tap.ledger);
}

void RavOzeAnswerBodiesState::cashFlowFollowUp(const QString &which)
{
    const std::optional<RavOzeBodyInputs> in = inputs();
    if (!in)
        return;
    const Json &position = in->answer.position;
    // A missing meta becomes an empty object, with which the follow-up keeps the question's own
    // period.
    const Json meta =
        position.is_object() && position.contains("meta") ? position.at("meta") : Json::object();
    // Every word except "transfers" leads to the nature view.
    const RavOzeFollowUp up = which == QLatin1String("transfers")
                                  ? RavOzeCashFlowRules::transfersView(in->effective, meta)
                                  : RavOzeCashFlowRules::natureView(in->effective, meta);
    m_c.drills->_openRelatedDecoded(up.title, up.decoded);
}

void RavOzeAnswerBodiesState::openLedger(const QString &name)
{
    // Blankness is judged on the trimmed name, but the name is handed on as given.
    if (!name.trimmed().isEmpty())
        RavOzeDrillOpener::openLedgerByName(m_c.ctx, name);
}

void RavOzeAnswerBodiesState::openWorksheet(const QString &party)
{
    if (const std::optional<RavOzeBodyInputs> in = inputs(); in && !party.trimmed().isEmpty()) {
        const RavOzeFollowUp up = RavOzeOnAccountBody::openWorksheet(*in, party);
        m_c.drills->_openRelatedDecoded(up.title, up.decoded);
    }
}

void RavOzeAnswerBodiesState::showAll(const QString &list)
{
    RavOzeAnswerBodyState &f = *m_c.body;
    const std::pair<const char *, bool *> flags[] = {{"on_account", &f._onAccountShowAll},
                                                     {"register", &f._prShowAll},
                                                     {"inactive", &f._inactiveShowAll},
                                                     {"profile", &f._profileShowAll}};
    // A name that is not in the table changes nothing and causes no refresh.
    for (const auto &[name, flag] : flags)
        if (list == QLatin1String(name)) {
            *flag = true;
            refresh();
        }
}

void RavOzeAnswerBodiesState::toggleDisclosure(const QString &key)
{
    // Every key except "bills" toggles the unset disclosure.
    bool &open = key == QLatin1String("bills") ? m_c.body->_recoBillsOpen : m_c.body->_recoUnsetOpen;
    open = !open;
    refresh();
}

void RavOzeAnswerBodiesState::pickProfileView(const QString &view)
{
    if (view != QLatin1String("item") && view != QLatin1String("bill"))
        return;
    m_c.body->_profileViewChoice = view;
    // Cleared before the run, so a list expanded in one profile view does not stay expanded in the
    // other.
    m_c.body->_profileShowAll = false;
    // The view is part of the question, so it is asked again instead of just redrawn.
    m_c.run->_run();
}

void RavOzeAnswerBodiesState::loadMoreParties()
{
    // Without a button there is no next step on offer, and m_nextCap may still hold the value of
    // an earlier footer.
    if (m_footer.value(QStringLiteral("button")).toString().isEmpty())
        return;
    // Set before refresh(), which computes the next footer and the next cap from it.
    m_c.body->_partyCap = m_nextCap;
    m_c.body->refreshBody();
    m_c.changed();
    refresh();
}

void RavOzeAnswerBodiesState::toggleBand(int band)
{
    // Never set yet: the accordion opened on the first band it lists.
    std::set<int> open;
    // An unset optional means that no band was touched yet, while an empty set means that all were
    // closed by hand. Only the first case falls back to the band the page opened by itself.
    if (m_c.body->_openBands)
        open = *m_c.body->_openBands;
    else if (const QVariantList listed = model().value(QStringLiteral("listed")).toList(); !listed.isEmpty())
        open.insert(listed.front().toInt());
    // erase() returns the number removed, so 0 means the band was closed and must be added. With 2
    // and 3 open, a tap on 2 leaves 3; a second tap brings 2 back.
    if (!open.erase(band))
        open.insert(band);
    m_c.body->_openBands = open;
    refresh();
}

void RavOzeAnswerBodiesState::toggleAllBands(const QVariantList &listed, bool allOpen)
{
    // allOpen describes the state before the tap. For listed bands 5, 4, 3 it leaves only 5 open
    // when true and opens all three when false.
    std::set<int> open;
    for (const QVariant &band : listed) {
        open.insert(band.toInt());
        if (allOpen)
            break; // the first listed is the oldest
    }
    m_c.body->_openBands = open;
    refresh();
}

void RavOzeAnswerBodiesState::showAllBills(int band)
{
    // Inserting a band twice has no further effect, so repeated taps are harmless.
    m_c.body->_bandsShowingAll.insert(band);
    refresh();
}

void RavOzeAnswerBodiesState::openBand(int band)
{
    if (const std::optional<RavOzeBodyInputs> in = inputs())
        if (const std::optional<RavOzeFollowUp> drill = RavOzeDuesStrip::openBand(*in, band))
            m_c.drills->_openRelatedDecoded(drill->title, drill->decoded);
}

void RavOzeAnswerBodiesState::openPartyPendingBills(const QString &party)
{
    // The trimmed name serves both the title and the question, so the two agree.
    const QString name = party.trimmed();
    if (!name.isEmpty())
        m_c.drills->_openRelatedDecoded(name + QStringLiteral(" · pending bills"),
                                        m_c.drills->_pendingBillsDecoded(name));
}

void RavOzeAnswerBodiesState::tapParty(const QString &party)
{
    m_c.drills->tapParty(party);
}

void RavOzeAnswerBodiesState::loadMoreAboveX()
{
    m_c.body->_showMoreAboveX(RavOzeAboveXBody::kStep);
    refresh();
}

void RavOzeAnswerBodiesState::showMoreOldest()
{
    m_c.body->_oldestShown += RavOzeSpotlightBody::kStep;
    refresh();
}

void RavOzeAnswerBodiesState::showMoreHeat()
{
    m_c.body->_heatmapShown += RavOzeAgeHeatmapBody::kStep;
    refresh();
}

void RavOzeAnswerBodiesState::showAllPartiesInBand(int band)
{
    m_c.body->_dayBucketsShowingAll.insert(band);
    refresh();
}

void RavOzeAnswerBodiesState::showAllPareto()
{
    m_c.body->_paretoShowAll = true;
    refresh();
}

void RavOzeAnswerBodiesState::openVoucher(const QString &guid)
{
    if (!guid.trimmed().isEmpty())
        RavOzeDrillOpener::_openVoucher(m_c.ctx, guid);
}

} // namespace zuvo
