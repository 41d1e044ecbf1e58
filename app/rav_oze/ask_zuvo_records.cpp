/*
 * Makes changed copies of the request records and leaves the source untouched. An argument that is
 * not given keeps the source's value.
 */
#include "rav_oze/ask_zuvo_records.h"

namespace zuvo {

// The dates are doubly optional so that they can be cleared: std::nullopt keeps the date, while an
// empty std::optional<QString> removes it. Title and basis can only be replaced.
AskZuvoBuiltinSpec AskZuvoBuiltinSpec::copyWith(std::optional<std::optional<QString>> newFrom,
                                                std::optional<std::optional<QString>> newTo,
                                                std::optional<QString> newTitle,
                                                std::optional<QString> newBasis) const
{
    AskZuvoBuiltinSpec copy = *this;
    if (newFrom)
        copy.fromDate = *newFrom;
    if (newTo)
        copy.toDate = *newTo;
    if (newTitle)
        copy.title = *newTitle;
    if (newBasis)
        copy.valueBasis = *newBasis;
    return copy;
}

AskZuvoDecoded AskZuvoDecoded::copyWith(std::optional<Json> newBinds,
                                        std::optional<AskZuvoBuiltinSpec> newBuiltin,
                                        std::optional<QStringList> newAssumptions) const
{
    // Starts from a fresh record, not from *this, so ui, sql, clarification, options and error
    // fall back to their defaults. A new field that should survive must be copied here by hand.
    AskZuvoDecoded copy;
    copy.kind = AskZuvoKind::builtin;
    copy.entities = entities;
    copy.binds = newBinds ? *newBinds : binds;
    copy.builtin = newBuiltin ? *newBuiltin : builtin;
    copy.assumptions = newAssumptions ? *newAssumptions : assumptions;
    return copy;
}

} // namespace zuvo
