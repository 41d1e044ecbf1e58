#include "screens/ask/bodies/rav_oze_answer_bodies_state.h"

#include "screens/ask/bodies/rav_oze_trade_position_body.h"
#include "screens/ask/rav_oze_answer_screen_state.h"

#include <cmath>

namespace zuvo {

RavOzeAnswerBodiesState::RavOzeAnswerBodiesState(RavOzeAnswerScreenState &screen) : m_s(screen)
{
    connect(&screen, &RavOzeAnswerScreenState::inputsChanged, this, &RavOzeAnswerBodiesState::refresh);
    connect(&screen, &RavOzeAnswerScreenState::screenChanged, this, &RavOzeAnswerBodiesState::refresh);
}

void RavOzeAnswerBodiesState::setWidth(double width)
{
    // A zero or unknown width is a body not laid out yet: unbounded, as the page measures it.
    const double w = std::isfinite(width) && width > 0 ? width : std::numeric_limits<double>::infinity();
    if (w == m_width)
        return;
    m_width = w;
    emit widthChanged();
    refresh();
}

std::optional<RavOzeBodyInputs> RavOzeAnswerBodiesState::inputs() const
{
    const auto &r = m_s.m_result;
    if (m_s.m_loading || m_s.m_error || !r || r->error || !r->rows.is_array() || r->rows.empty())
        return std::nullopt;
    RavOzeBodyInputs in{m_s.m_answer, *r, m_s.m_decoded};
    in.effective = m_s._effectiveDecoded();
    in.ctx = m_s.m_ctx;
    in.viewRows = m_s._ageingViewRows(*r);
    in.bodyRows = m_s._bodyRows(*r, &m_s.m_answer);
    in.reportKey = m_s.m_decoded.builtin.reportKey;
    in.width = m_width;
    in.fields = &m_s.m_bodyState;
    in.fromYmd = m_s._fromYmd();
    in.toYmd = m_s._toYmd();
    return in;
}

void RavOzeAnswerBodiesState::refresh()
{
    const std::optional<RavOzeBodyInputs> in = inputs();
    RavOzeCustomBodies::Choice next = in ? RavOzeCustomBodies::choose(*in) : RavOzeCustomBodies::Choice{};
    if (next.custom == m_choice.custom && next.body == m_choice.body)
        return;
    m_choice = std::move(next);
    emit changed();
}

void RavOzeAnswerBodiesState::openTradeSide(bool receivables)
{
    if (const std::optional<RavOzeBodyInputs> in = inputs()) {
        const RavOzeFollowUp side = RavOzeTradePositionBody::openSide(*in, receivables);
        m_s._openRelatedDecoded(side.title, side.decoded);
    }
}

} // namespace zuvo
