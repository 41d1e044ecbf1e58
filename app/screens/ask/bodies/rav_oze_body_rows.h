#pragma once
// What the ageing bodies read alike from a result's rows: a cell as trimmed text, the open bills or
// parties of the selected view (no total rows, nothing of 0.005 or less), dates with a dash for
// none, the side of the question and its nouns.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"

namespace zuvo {

class RavOzeBodyRows
{
public:
    static QString text(const Json &row, const char *key);
    static bool isTotal(const Json &row);
    // A cell as a number (`_numOf`), 0 when absent.
    static double num(const Json &row, const char *key);
    // The rows of `viewRows` that are no total rows and hold more than 0.005 in `column`, in order.
    static std::vector<Json> openRows(const Json &viewRows, const QString &column);
    // "01-Apr-2025" from a yyyymmdd text, "—" for an empty one.
    static QString dateOrDash(const QString &ymd);
    static bool payables(const RavOzeBodyInputs &in);
    static bool billClock(const RavOzeBodyInputs &in);
    // `n` and its noun: "1 bill", "2 bills".
    static QString count(qint64 n, const QString &one, const QString &many);
};

} // namespace zuvo
