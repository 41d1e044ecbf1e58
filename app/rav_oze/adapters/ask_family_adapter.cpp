/*
 * Builds the two adapters that the ask panel works through and picks one by capability id. Each
 * adapter bundles a prompt read from the resources, the panel's texts and the functions that load
 * the context, word the message and decode a reply. Both are function-local statics, built on
 * first use and then kept for the life of the process, so the references and pointers handed out
 * stay valid.
 */
#include "rav_oze/adapters/ask_family_adapter.h"

#include "rav_oze/adapters/c1_sales_adapter.h"
#include "rav_oze/adapters/c4_ageing_adapter.h"

#include <QFile>

namespace zuvo {

QString askPromptText(const QString &resource)
{
    // A prompt that cannot be opened throws. As this runs while a static adapter is being
    // initialised, that adapter stays unbuilt and the next call tries again.
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("ask prompt missing: " + resource.toStdString());
    return QString::fromUtf8(file.readAll()).trimmed();
}

const AskFamilyAdapter &c1AskAdapter()
{
    static const AskFamilyAdapter adapter{
        QStringLiteral("C1"),
        askPromptText(QStringLiteral(":/Zuvo/assets/prompts/ask_sales.txt")),
        QStringLiteral("Ask about sales…"),
        QStringLiteral("Ask about sales in your words.\n\n\"top 10 customers\"\n\"june ki sales\"\n"
                       "\"Mehta Textiles ne kya kharida\"\n\"state wise sales without gst\""),
        [](RavOzeCtx ctx) { return c1LoadCustomers(ctx.companyGuid); },
        &c1BuildUserMessage,
        &c1DecodeLlm,
        [](const AskKnobs &knobs, const RavOzeCtx &ctx, const C4PartyUniverse &universe) {
            // The knobs are already complete here and no model reply is involved, hence the empty
            // second argument.
            return c1FinalizeKnobs(std::get<C1Knobs>(knobs), {}, ctx, universe);
        }};
    return adapter;
}

const AskFamilyAdapter &c4AskAdapter()
{
    // loadContext may take its ctx by value and let it go: C4PartyUniverse::load keeps its own
    // copy of the guid in the coroutine.
    static const AskFamilyAdapter adapter{
        QStringLiteral("C4"),
        askPromptText(QStringLiteral(":/Zuvo/assets/prompts/ask_ageing.txt")),
        QStringLiteral("Ask about outstanding & ageing…"),
        QStringLiteral("Ask about outstanding & ageing in your words.\n\n\"Rathod Steel nu billwise baki\"\n"
                       "\"who crossed 90 days\"\n\"Rathod Steel bills between 60-90 days\"\n"
                       "\"which customers usually delay payment\""),
        [](RavOzeCtx ctx) { return C4PartyUniverse::load(ctx.companyGuid); },
        &c4BuildUserMessage,
        &c4DecodeLlm,
        [](const AskKnobs &knobs, const RavOzeCtx &, const C4PartyUniverse &universe) {
            return c4FinalizeKnobs(std::get<C4Knobs>(knobs), {}, universe);
        }};
    return adapter;
}

const AskFamilyAdapter *askAdapterFor(const QString &capabilityId)
{
    // The match is exact, so "c1" finds nothing and gives nullptr.
    if (capabilityId == QLatin1String("C1"))
        return &c1AskAdapter();
    if (capabilityId == QLatin1String("C4"))
        return &c4AskAdapter();
    return nullptr;
}

} // namespace zuvo
