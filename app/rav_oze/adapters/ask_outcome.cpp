/*
 * Builds the outcomes that the adapters return and loads the party lists that names are matched
 * against. Each factory fills just the fields its kind uses and leaves the rest at their defaults.
 * The loader fetches the two sides one after the other.
 */
#include "rav_oze/adapters/ask_outcome.h"

#include "utils/log.h"

namespace zuvo {

QString textForm(AskOutcomeKind kind)
{
    switch (kind) {
    case AskOutcomeKind::run:
        return QStringLiteral("AskOutcomeKind.run");
    case AskOutcomeKind::clarify:
        return QStringLiteral("AskOutcomeKind.clarify");
    case AskOutcomeKind::outOfScope:
        return QStringLiteral("AskOutcomeKind.outOfScope");
    case AskOutcomeKind::failure:
        // Leaves the switch for the return below, which also gives a value outside the enum a
        // text. Without a default label the compiler can warn when a new kind is not handled.
        break;
    }
    return QStringLiteral("AskOutcomeKind.failure");
}

AskOutcome AskOutcome::run(QString title, AskZuvoDecoded decoded, QStringList assumptions)
{
    AskOutcome o;
    o.kind = AskOutcomeKind::run;
    o.title = std::move(title);
    o.decoded = std::move(decoded);
    o.assumptions = std::move(assumptions);
    return o;
}

AskOutcome AskOutcome::clarify(QString question, std::vector<AskOption> options)
{
    AskOutcome o;
    o.kind = AskOutcomeKind::clarify;
    o.message = std::move(question);
    o.options = std::move(options);
    return o;
}

AskOutcome AskOutcome::outOfScope(QString reason)
{
    AskOutcome o;
    o.kind = AskOutcomeKind::outOfScope;
    o.message = std::move(reason);
    return o;
}

AskOutcome AskOutcome::failure()
{
    // The kind is not set because a fresh AskOutcome already starts as failure.
    AskOutcome o;
    o.message = kFailureText;
    return o;
}

QCoro::Task<C4PartyUniverse> C4PartyUniverse::load(QString companyGuid)
{
    C4PartyUniverse universe;
    static const char *const kSides[] = {"receivables", "payables"};
    for (const char *side : kSides) {
        const QString sideText = QLatin1String(side);
        std::vector<PartyPickerItem> items;
        // The try sits inside the loop so that a failed receivables fetch does not stop the
        // payables one. The items then stay empty and are stored as such.
        try {
            items = co_await AuditQueryService::listPartyLedgerNames(companyGuid, sideText);
        } catch (...) {
            // The adapters then treat every name as not found; the panel still answers.
            log::line(QStringLiteral("RAV Oze · ledger directory (%1) unavailable: %2")
                          .arg(sideText, log::errorText(std::current_exception())));
        }
        if (sideText == QLatin1String("receivables"))
            universe.receivables = std::move(items);
        else
            universe.payables = std::move(items);
    }
    co_return universe;
}

} // namespace zuvo
