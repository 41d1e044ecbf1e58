/*
 * Wraps answer rows in a shared, constant list, reading anything but a JSON array as an empty one.
 */
#include "rav_oze/renderer/rav_oze_row_list.h"

namespace zuvo {

RavOzeRowList RavOzeRowList::of(Json rows, quint64 generation)
{
    return {std::make_shared<const Json>(rows.is_array() ? std::move(rows) : Json::array()), generation};
}

const Json &RavOzeRowList::json() const
{
    static const Json none = Json::array();
    return rows ? *rows : none;
}

} // namespace zuvo
