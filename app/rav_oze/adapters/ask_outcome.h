#pragma once
// What a family adapter hands the ask panel: a question ready to run, a question back with choices,
// an out-of-scope notice or a failure; the choices themselves; and the family context (the party
// lists of the company) that both adapters read names against.

#include "models/ask/ask_zuvo_decoded.h"
#include "rav_oze/adapters/ask_knobs.h"
#include "rav_oze/audit_query_service.h"

#include <QCoroTask>
#include <variant>
#include <vector>

namespace zuvo {

// The knobs of either family; handing one family's knobs to the other's adapter is a type error
// (std::bad_variant_access).
using AskKnobs = std::variant<C1Knobs, C4Knobs>;

enum class AskOutcomeKind
{
    run,
    clarify,
    outOfScope,
    failure
};
QString textForm(AskOutcomeKind kind); // "AskOutcomeKind.run"

struct AskOption
{
    QString label;
    std::optional<AskKnobs> knobs;        // complete knobs that run without the model
    std::optional<QString> clarification; // sent back to the model
    bool operator==(const AskOption &) const = default;
};

struct AskOutcome
{
    AskOutcomeKind kind = AskOutcomeKind::failure;
    QString title;
    std::optional<AskZuvoDecoded> decoded;
    QString message;
    std::vector<AskOption> options;
    QStringList assumptions;

    static inline const QString kFailureText =
        QStringLiteral("Sorry, I could not follow that. Try asking it another way.");
    static AskOutcome run(QString title, AskZuvoDecoded decoded, QStringList assumptions);
    static AskOutcome clarify(QString question, std::vector<AskOption> options);
    static AskOutcome outOfScope(QString reason);
    static AskOutcome failure();
    bool operator==(const AskOutcome &) const = default;
};

struct C4PartyUniverse
{
    std::vector<PartyPickerItem> receivables;
    std::vector<PartyPickerItem> payables;

    // Receivables, then payables; a side that cannot be fetched is empty (logged). Never fails.
    static QCoro::Task<C4PartyUniverse> load(QString companyGuid);
    bool operator==(const C4PartyUniverse &) const = default;
};

} // namespace zuvo
