/*
 * Flattens one cell into the string-keyed map QML reads, with its tap reduced to the kind's text.
 */
#include "rav_oze/renderer/rav_oze_tap_dispatch.h"

namespace zuvo {

QVariantMap ravOzeCellMap(const RavOzeCell &c)
{
    return {{"text", c.text},       {"link", c.link},
            {"bold", c.bold},       {"semiBold", c.semiBold},
            {"muted", c.muted},     {"numeric", c.numeric},
            {"tooltip", c.tooltip}, {"tapKind", textForm(c.tap.kind)}};
}

} // namespace zuvo
