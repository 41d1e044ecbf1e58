/*
 * Builds chat messages through one factory for each sort, so that a message carries the role and
 * the fields that belong together. Fields a factory doesn't set keep their defaults.
 */
#include "rav_oze/free_form/ask_zuvo_message.h"

namespace zuvo::free_form {

AskZuvoMsg AskZuvoMsg::user(QString text)
{
    // The role is left alone because a new message already defaults to user.
    AskZuvoMsg m;
    m.text = std::move(text);
    return m;
}

AskZuvoMsg AskZuvoMsg::error(QString text)
{
    AskZuvoMsg m;
    m.role = AskZuvoRole::error;
    m.text = std::move(text);
    return m;
}

AskZuvoMsg AskZuvoMsg::answer(Json rows, AskZuvoUiSpec ui, QStringList assumptions, AskZuvoDecoded decoded,
                              QString question, QStringList related)
{
    AskZuvoMsg m;
    m.role = AskZuvoRole::answer;
    // Anything but an array becomes an empty one, so whoever draws the answer can loop over rows.
    m.rows = rows.is_array() ? std::move(rows) : Json::array();
    m.ui = std::move(ui);
    m.assumptions = std::move(assumptions);
    m.decoded = std::move(decoded);
    m.question = std::move(question);
    m.related = std::move(related);
    return m;
}

AskZuvoMsg AskZuvoMsg::clarification(QString question, std::vector<AskZuvoOption> options, bool sendDirect)
{
    AskZuvoMsg m;
    m.role = AskZuvoRole::clarification;
    m.text = std::move(question);
    m.options = std::move(options);
    m.sendDirect = sendDirect;
    return m;
}

AskZuvoMsg AskZuvoMsg::entityClarification(QString question, std::vector<AskZuvoOption> options,
                                           QString bindName, QString catalog, QString rawName)
{
    // sendDirect stays false here: the pick must go back with the bind, catalog and raw name, not
    // as a new question.
    AskZuvoMsg m = clarification(std::move(question), std::move(options));
    m.bindName = std::move(bindName);
    m.catalog = std::move(catalog);
    m.rawName = std::move(rawName);
    return m;
}

} // namespace zuvo::free_form
