/*
 * Turns a provider's result into the reply's JSON, taking the result by value so that its rows can
 * be moved out instead of copied.
 */
#include "rav_oze/question_reply.h"

namespace backend {

namespace {

using Json = nlohmann::ordered_json;

Json texts(const QStringList &list)
{
    Json out = Json::array();
    for (const QString &s : list)
        out.push_back(s.toStdString());
    return out;
}

} // namespace

Json questionReply(zuvo::AskZuvoResult result, bool decoded)
{
    // A reference into `result`: moving `result.rows` further down leaves the ui part intact, so
    // title and basis can still be read after it.
    const zuvo::AskZuvoUiSpec &ui = result.ui;
    Json uiJson = {{"format", ui.format.toStdString()},
                   {"x", ui.x ? Json(ui.x->toStdString()) : Json(nullptr)},
                   {"family", ui.family.toStdString()},
                   {"initialRows", ui.initialRows ? Json(*ui.initialRows) : Json(nullptr)},
                   {"valueColumns", texts(ui.valueColumns)}};
    QStringList assumptions = result.assumptions;
    // The notice goes in front of the provider's own assumptions, which are kept, so a reader
    // meets the reason for the empty rows first.
    if (result.error)
        assumptions.prepend(*result.error);
    Json reply = Json::object();
    // Moved, not copied: a large answer's rows are the reply's biggest part.
    reply["rows"] = result.error ? Json::array() : std::move(result.rows);
    reply["ui"] = uiJson;
    reply["title"] = ui.title.toStdString();
    reply["basis"] = ui.basis.toStdString();
    reply["meta"] = result.meta;
    reply["assumptions"] = texts(assumptions);
    reply["decoded"] = decoded;
    return reply;
}

} // namespace backend
