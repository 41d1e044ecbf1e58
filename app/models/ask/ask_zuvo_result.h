#pragma once
// The answer of one run: rows whose column names are display names, the presentation spec, a
// notice instead of rows, assumption lines, related drills and meta keys; and the record of a run
// query for the answer's run log.

#include "models/ask/ask_zuvo_decoded.h"

namespace zuvo {

enum class RavOzeFamily
{
    income,
    expense,
    stock,
    neutral
};
QString textForm(RavOzeFamily family); // "RavOzeFamily.income"

struct AskZuvoRelated
{
    QString label;
    AskZuvoDecoded decoded;
    bool operator==(const AskZuvoRelated &) const = default;
};

struct AskZuvoResult
{
    Json rows = Json::array(); // objects; the first key of the first row is the label column
    AskZuvoUiSpec ui;
    OptionalText error; // the sentence shown instead of rows
    QStringList assumptions;
    std::vector<AskZuvoRelated> related;
    Json meta = Json::object();
    bool operator==(const AskZuvoResult &) const = default;
};

struct AskZuvoCapturedQuery
{
    QString sql;               // the query, or "AWS /v1/rpc/runRavOzeQuestion"
    Json args = Json::array(); // its arguments, or the one request object
    bool operator==(const AskZuvoCapturedQuery &) const = default;
};

} // namespace zuvo
