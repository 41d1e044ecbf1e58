#pragma once
// A company that Tally reports as loaded; guid is empty when Tally gave none.

#include <QString>

namespace zuvo {

struct TallyLoadedCompany
{
    QString name;
    QString guid;

    bool operator==(const TallyLoadedCompany &) const = default;
};

} // namespace zuvo
