#pragma once
// Answer rows as they travel between the answer's views and QML: one shared, unchanged list and the
// generation of the result it came from. A new result has a new generation; a view rebuilt over
// the same result (a drawer, a resize) keeps it, so the state that follows a result stays.

#include "utils/json.h"

#include <QMetaType>
#include <memory>

namespace zuvo {

struct RavOzeRowList
{
    Q_GADGET
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(quint64 generation MEMBER generation CONSTANT)

public:
    std::shared_ptr<const Json> rows; // a JSON array of objects; null reads as empty
    quint64 generation = 0;

    static RavOzeRowList of(Json rows, quint64 generation);
    const Json &json() const;
    int count() const { return int(json().size()); }
    bool operator==(const RavOzeRowList &o) const { return rows == o.rows && generation == o.generation; }
};

} // namespace zuvo

Q_DECLARE_METATYPE(zuvo::RavOzeRowList)
