#pragma once
// A company wanted in Tally. Two targets are the same company when their GUIDs are equal.

#include <QString>

namespace zuvo {

struct TargetCompany
{
    QString guid;
    QString name;

    bool operator==(const TargetCompany &other) const { return guid == other.guid; }
};

} // namespace zuvo
