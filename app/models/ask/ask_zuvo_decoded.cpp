/*
 * Makes changed copies of the decoded question records. Each copyWith starts from a copy of the
 * whole record and overwrites fields in that copy, so the original stays as it was.
 */
#include "models/ask/ask_zuvo_decoded.h"

namespace zuvo {

QString textForm(AskZuvoKind)
{
    return QStringLiteral("AskZuvoKind.builtin");
}

AskZuvoPaymentReceiptSpec AskZuvoPaymentReceiptSpec::copyWith(std::optional<QString> newGroupBy) const
{
    AskZuvoPaymentReceiptSpec out = *this;
    if (newGroupBy)
        out.groupBy = *newGroupBy;
    // These two fields do not carry over, even when no argument is given: a spec sorted "asc"
    // comes back as "desc".
    out.sortOrder = QStringLiteral("desc");
    out.cashBankKind.clear();
    return out;
}

AskZuvoBuiltinSpec AskZuvoBuiltinSpec::copyWith(Changes changes) const
{
    AskZuvoBuiltinSpec out = *this;
    // The dereference strips the outer optional only, so an inner none is assigned and clears the
    // date.
    if (changes.fromDate)
        out.fromDate = *changes.fromDate;
    if (changes.toDate)
        out.toDate = *changes.toDate;
    if (changes.title)
        out.title = *changes.title;
    if (changes.valueBasis)
        out.valueBasis = *changes.valueBasis;
    return out;
}

AskZuvoDecoded AskZuvoDecoded::copyWith(Changes changes) const
{
    AskZuvoDecoded out = *this;
    if (changes.binds)
        out.binds = *changes.binds;
    if (changes.builtin)
        out.builtin = *changes.builtin;
    if (changes.assumptions)
        out.assumptions = *changes.assumptions;
    return out;
}

} // namespace zuvo
