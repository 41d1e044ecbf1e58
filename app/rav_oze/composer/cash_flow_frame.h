#pragma once
// What every cash-flow answer shares: one share button, KPIs in full money, and for the answers the
// cash-flow view draws, a block with the view's name, the rows as they came and the meta.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

namespace zuvo {

struct CfShare
{
    const char *labelColumn;
    bool withRows; // all the result's rows, or none
    const char *valueColumn;
};

// view: the cash-flow view's name; null for an answer the plain table renderer draws.
ComposedAnswer cfAnswer(const AskZuvoResult &result, const ComposeContext &ctx, const char *view,
                        const QString &caption, const QString &verdict, const CfShare &share);
// A figure as money, in brackets when it is below zero.
QString cfSignedMoney(double figure);
ComposedKpi cfKpi(const char *label, double figure);
// A "TOTAL" or "Less" cell that holds the number 1.
bool cfFlagCell(const Json &row, const char *column);
// The rows that are not total lines, in their order.
std::vector<const Json *> cfBodyRows(const AskZuvoResult &result);

} // namespace zuvo
