#pragma once
// One way every answer view's model answers a cell tap, and one cell as QML reads it.

#include "rav_oze/renderer/rav_oze_renderer.h"

namespace zuvo {

// A tap of the shared cell rules, from any view's model: the screen's drills go out through the
// four emitters; a drill-down comes back as its request.
template <typename Model> QVariantMap ravOzeDispatchTap(Model &model, const RavOzeCtx &ctx, RavOzeCellTap t)
{
    switch (t.kind) {
    case RavOzeCellTap::Kind::none:
        return {};
    case RavOzeCellTap::Kind::party:
        emit model.partyTapped(t.text);
        return {};
    case RavOzeCellTap::Kind::group:
        emit model.groupTapped(t.text);
        return {};
    case RavOzeCellTap::Kind::item:
        emit model.itemTapped(t.text);
        return {};
    case RavOzeCellTap::Kind::month:
        emit model.monthTapped(t.text);
        return {};
    default:
        return RavOzeRenderer::drillRequest(ctx, t);
    }
}

QVariantMap ravOzeCellMap(const RavOzeCell &cell);

} // namespace zuvo
