#pragma once
// The Sales family (C1): the model fills the sales knobs; these functions check them, resolve the
// customers named, settle contradictions with notes or a question back, and build the report
// question that the server runner sends.

#include "rav_oze/adapters/ask_adapter_kit.h"

namespace zuvo {

QCoro::Task<C4PartyUniverse> c1LoadCustomers(QString companyGuid);
QString c1BuildUserMessage(const QString &question, const RavOzeCtx &ctx, const C4PartyUniverse &universe);
AskOutcome c1DecodeLlm(const Json &reply, const RavOzeCtx &ctx, const C4PartyUniverse &universe);
AskOutcome c1FinalizeKnobs(C1Knobs knobs, QStringList notes, const RavOzeCtx &ctx,
                           const C4PartyUniverse &universe);
QString c1ComposeTitle(const C1Knobs &knobs, std::optional<qint64> topCustomers);

// The view's report key and title label; empty for a view outside the eleven.
QString c1ReportKeyOf(const QString &view);
QString c1TitleLabelOf(const QString &view);
const QSet<QString> &c1Views();

} // namespace zuvo
