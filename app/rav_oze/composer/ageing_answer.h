#pragma once
// Receivables and payables by age: the route to a more specific ageing view, the heat map, the
// general answer with its Tally comparison and reconciliation, the due-soon list and the call list.

#include "rav_oze/composer/composer_families.h"

namespace zuvo {

ComposedAnswer _ageing(const AskZuvoResult &result, const AskZuvoDecoded &decoded, const ComposeContext &ctx,
                       const QStringList &cols, QStringList notes, const ComposerFamilies &families);
ComposedAnswer _ageingGeneral(const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                              const ComposeContext &ctx, const QStringList &cols, QStringList notes);
ComposedAnswer _ageingDueSoon(const AskZuvoResult &result, const ComposeContext &ctx, const QStringList &cols,
                              QStringList notes, qint64 days, bool receivables);
ComposedAnswer _ageingCallList(const AskZuvoResult &result, const ComposeContext &ctx,
                               const QStringList &cols, QStringList notes, qint64 days, bool receivables,
                               const QString &analysis = {});
QString _callSheetShareText(const ComposeContext &ctx, const QString &amountColumn, const Json &rows,
                            const QString &title, const QString &totalLabel, double total,
                            bool openBills = false);

// The amount column of ageing rows: the first whose name contains "Outstanding" (or, when totalToo,
// equals "Total"), else the last.
QString ageingAmountColumn(const QStringList &cols, bool totalToo = true);
qint64 ageingDaysBind(const Json &binds);

extern const QString kAgeingMethod;

} // namespace zuvo
