#pragma once
// One message of the free-form chat: the user's words, an answer with its rows and how to draw them,
// a clarification with its choices, or an error sentence.

#include "services/ask_zuvo/ask_zuvo_records.h"

#include <optional>

namespace zuvo::free_form {

enum class AskZuvoRole
{
    user,
    answer,
    clarification,
    error
};

struct AskZuvoMsg
{
    AskZuvoRole role = AskZuvoRole::user;
    QString text;
    Json rows = Json::array();
    std::optional<AskZuvoUiSpec> ui;
    std::vector<AskZuvoOption> options;
    QStringList assumptions;
    std::optional<QString> bindName; // set only on an entity clarification
    QString catalog;
    QString rawName;
    QString question;
    QStringList related;
    bool sendDirect = false; // each option's label is a whole question, sent unchanged
    std::optional<AskZuvoDecoded> decoded;

    static AskZuvoMsg user(QString text);
    static AskZuvoMsg error(QString text);
    static AskZuvoMsg answer(Json rows, AskZuvoUiSpec ui, QStringList assumptions, AskZuvoDecoded decoded,
                             QString question, QStringList related);
    static AskZuvoMsg clarification(QString question, std::vector<AskZuvoOption> options,
                                    bool sendDirect = false);
    static AskZuvoMsg entityClarification(QString question, std::vector<AskZuvoOption> options,
                                          QString bindName, QString catalog, QString rawName);
};

} // namespace zuvo::free_form
