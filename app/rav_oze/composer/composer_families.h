#pragma once
// The one table through which the dispatcher and the ageing answer call the answer families that
// live in their own sources. An empty entry is a family not built yet: the dispatcher answers with
// the plain table instead, and the ageing answer with its general answer.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

#include <functional>

namespace zuvo {

struct ComposerFamilies
{
    using R = const AskZuvoResult &;
    using D = const AskZuvoDecoded &;
    using C = const ComposeContext &;
    using Cols = const QStringList &;
    using Out = ComposedAnswer;

    // Reached by meta keys before any shape is worked out.
    std::function<Out(R, C, bool receivables)> onAccount;
    std::function<Out(R, C)> gstBooks;
    std::function<Out(R, D, C, QStringList notes)> customerBook;
    std::function<Out(R, C)> cashFlow;
    std::function<Out(const ComposedAnswer &, R, const QString &analysis)> salary; // empty: answer unchanged
    std::function<Out(R, C)> position;
    std::function<Out(R, C, bool receivables)> advances;

    // Reached by shape.
    std::function<Out(R, C, Cols, QStringList notes)> ledgerLens;
    std::function<Out(R, C, Cols, QStringList notes)> pulse;
    std::function<Out(R, D, C, QStringList notes)> rateLens;
    std::function<Out(R, D, C, Cols, QStringList notes)> ranked;
    std::function<Out(R, C, Cols, QStringList notes)> trend;
    std::function<Out(R, D, C, Cols, QStringList notes)> inOut;
    std::function<Out(R, D, C, Cols, QStringList notes)> compare;
    std::function<Out(R, C, Cols, QStringList notes)> breakdown;

    // Ageing views, returned unchanged by the ageing answer.
    std::function<Out(R, D, C, Cols, QStringList notes, const QString &party, bool receivables)> singleParty;
    std::function<Out(R, D, C, QStringList notes, const QString &party, bool receivables)> singlePartyBuckets;
    std::function<Out(R, C, Cols, qint64 days, bool receivables)> forecast;
    std::function<Out(R, C, Cols, bool receivables)> spotlight;
    std::function<Out(R, C, Cols)> payQueue;
    std::function<Out(R, C, Cols, qint64 days, bool receivables)> newlyOverdue;
    std::function<Out(R, C, Cols, bool receivables)> pareto;
    std::function<Out(R, C, Cols, bool receivables)> withinClean;
    std::function<Out(R, D, C, Cols, bool receivables)> aboveX;

    // The families built so far.
    static const ComposerFamilies &standard();
};

} // namespace zuvo
