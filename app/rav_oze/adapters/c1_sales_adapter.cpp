#include "rav_oze/adapters/c1_sales_adapter.h"

#include "models/ask/ask_zuvo_keys.h"
#include "utils/date_utils.h"
#include "utils/log.h"

#include <map>

namespace zuvo {

using namespace ask_kit;

namespace {

struct C1View
{
    const char *reportKey;
    const char *titleLabel;
};

const std::map<QString, C1View> &c1ViewTable()
{
    static const std::map<QString, C1View> table = {
        {"by_customer", {"customer_wise_sales", "Sales by customer"}},
        {"by_item", {"item_wise_sales", "Sales by item"}},
        {"by_state", {"state_wise_sales", "Sales by state"}},
        {"by_city", {"city_wise_sales", "Sales by city"}},
        {"by_area", {"area_wise_sales", "Sales by area (pincode)"}},
        {"by_gstin", {"gstin_wise_sales", "Sales by buyer GSTIN"}},
        {"by_voucher", {"voucher_wise_sales", "Sales by voucher type"}},
        {"by_ledger", {"ledger_wise_sales", "Sales by sales ledger"}},
        {"total", {"sales_value", "Sales · total"}},
        {"monthly_trend", {"sales_trend", "Sales · month by month"}},
        {"party_items", {"item_wise_sales", "What they bought"}}};
    return table;
}

const ResolveTexts &c1Texts()
{
    static const ResolveTexts texts{
        QStringLiteral("\"{r}\" matched customer {name}."),
        QStringLiteral("I could not find a customer named \"{r}\". Did you mean:"),
        QStringLiteral("All customers, ranked"),
        QStringLiteral("\"{r}\" (to leave out) matched customer {name}."),
        QStringLiteral("I could not find a customer named \"{r}\" to leave out.")};
    return texts;
}

C1Knobs c1KnobsFrom(const Json &k, const RavOzeCtx &ctx)
{
    C1Knobs knobs;
    knobs.rawParties = nameList(k, "parties");
    knobs.items = nameList(k, "items");
    knobs.rawExclude = nameList(k, "exclude_parties");
    const auto at = [&k](const char *key) {
        const auto it = k.find(key);
        return it == k.end() ? Json() : *it;
    };
    if (auto view = _asEnum(at("view"), c1Views()))
        knobs.view = *view;
    else if (!knobs.rawParties.isEmpty())
        knobs.view = QStringLiteral("party_items");
    else if (!knobs.items.isEmpty())
        knobs.view = QStringLiteral("by_item");
    knobs.toYmd = _asYmd(at("to")).value_or(ctx.referenceYmd);
    knobs.fromYmd = _asYmd(at("from")).value_or(getFyStartYmd(knobs.toYmd));
    static const QSet<QString> bases = {"invoice", "taxable"};
    knobs.basis = _asEnum(at("basis"), bases).value_or(QStringLiteral("invoice"));
    knobs.topN = _asInt(at("top_n"));
    const std::optional<qint64> within = _asInt(at("within_top_customers"));
    if (within && *within > 0)
        knobs.withinTopCustomers = within;
    return knobs;
}

QString window(const C1Knobs &k)
{
    return _prettyYmd(k.fromYmd) + QStringLiteral(" to ") + _prettyYmd(k.toYmd);
}

} // namespace

const QSet<QString> &c1Views()
{
    static const QSet<QString> views = [] {
        QSet<QString> s;
        for (const auto &[view, row] : c1ViewTable())
            s.insert(view);
        return s;
    }();
    return views;
}

QString c1ReportKeyOf(const QString &view)
{
    const auto it = c1ViewTable().find(view);
    return it == c1ViewTable().end() ? QString() : QLatin1String(it->second.reportKey);
}

QString c1TitleLabelOf(const QString &view)
{
    const auto it = c1ViewTable().find(view);
    return it == c1ViewTable().end() ? QString() : QString::fromUtf8(it->second.titleLabel);
}

QCoro::Task<C4PartyUniverse> c1LoadCustomers(QString companyGuid)
{
    C4PartyUniverse universe;
    try {
        universe.receivables =
            co_await AuditQueryService::listPartyLedgerNames(companyGuid, QStringLiteral("receivables"));
    } catch (...) {
        // Every named customer then asks back, with the ranked list as its way out.
        log::line(QStringLiteral("RAV Oze · customer directory unavailable: ") +
                  log::errorText(std::current_exception()));
    }
    co_return universe;
}

QString c1BuildUserMessage(const QString &question, const RavOzeCtx &ctx, const C4PartyUniverse &universe)
{
    return userMessage(question, ctx, c4ScanEntities(question, universe), [&universe](const QString &party) {
        return c4SideOf(party, universe).customer ? QStringLiteral("a customer") : QStringLiteral("a ledger");
    });
}

AskOutcome c1DecodeLlm(const Json &reply, const RavOzeCtx &ctx, const C4PartyUniverse &universe)
{
    return decodeEnvelope(reply, QStringLiteral("This tab answers sales questions only."),
                          [&](const Json &knobs, QStringList notes) {
                              return c1FinalizeKnobs(c1KnobsFrom(knobs, ctx), std::move(notes), ctx,
                                                     universe);
                          });
}

QString c1ComposeTitle(const C1Knobs &k, std::optional<qint64> t)
{
    QStringList parts;
    if (t) {
        parts << (k.topN ? QStringLiteral("Top %1 items").arg(*k.topN) : QStringLiteral("Top items"))
              << QStringLiteral("within your top %1 customers").arg(*t) << window(k);
        return parts.join(QStringLiteral(" · "));
    }
    const QString party = k.resolvedParties.isEmpty() ? QString() : k.resolvedParties.first();
    if (!party.isEmpty() && k.view == QLatin1String("party_items"))
        parts << party + QStringLiteral(" · what they bought");
    else if (party.isEmpty())
        parts << c1TitleLabelOf(k.view);
    else
        parts << party + QStringLiteral(" · ") + c1TitleLabelOf(k.view);
    if (k.topN)
        parts << QStringLiteral("top %1").arg(*k.topN);
    const bool byCustomer = k.view == QLatin1String("by_customer");
    if (k.basis == QLatin1String("taxable") && byCustomer)
        parts << QStringLiteral("taxable (excl. GST)");
    if (!k.resolvedExclude.isEmpty() && byCustomer)
        parts << QStringLiteral("leaving out ") + k.resolvedExclude.join(QStringLiteral(" & "));
    parts << window(k);
    return parts.join(QStringLiteral(" · "));
}

AskOutcome c1FinalizeKnobs(C1Knobs k, QStringList notes, const RavOzeCtx &ctx,
                           const C4PartyUniverse &universe)
{
    // 1. The window: ordered, and never past today.
    if (k.fromYmd > k.toYmd)
        std::swap(k.fromYmd, k.toYmd);
    if (k.toYmd > ctx.referenceYmd) {
        k.toYmd = ctx.referenceYmd;
        notes << QStringLiteral("Window clamped to today — the books have nothing beyond it.");
        // A window wholly in the future would end before it starts; the answer screen would run
        // another period than the title names.
        if (k.fromYmd > k.toYmd)
            k.fromYmd = getFyStartYmd(ctx.referenceYmd);
    }
    // 2. The customers asked for.
    const std::function<C1Knobs(C1Knobs)> ranked = [](C1Knobs f) {
        return f.copyWith({.view = QStringLiteral("by_customer")});
    };
    if (auto ask = resolveParties(k, notes, universe.receivables, c1Texts(), ranked))
        return *ask;
    // 3. One customer at a time.
    if (k.resolvedParties.size() > 1) {
        std::vector<AskOption> options;
        for (qsizetype i = 0; i < k.resolvedParties.size() && i < 6; ++i) {
            const QStringList one{k.resolvedParties.at(i)};
            options.push_back(AskOption{one.first(),
                                        AskKnobs(k.copyWith({.rawParties = one, .resolvedParties = one})),
                                        std::nullopt});
        }
        return AskOutcome::clarify(QStringLiteral("One customer at a time here — which one first?"),
                                   std::move(options));
    }
    // 4. A named customer reads their items.
    const QString party = k.resolvedParties.isEmpty() ? QString() : k.resolvedParties.first();
    if (party.isEmpty() && k.view == QLatin1String("party_items")) {
        k.view = QStringLiteral("by_customer");
        notes << QStringLiteral("No customer named — showing the ranked customer list.");
    } else if (!party.isEmpty() && k.view == QLatin1String("total")) {
        k.view = QStringLiteral("party_items");
        notes << party + QStringLiteral("'s total rides their item list — the list total is the figure.");
    } else if (!party.isEmpty() && k.view != QLatin1String("party_items") &&
               k.view != QLatin1String("monthly_trend")) {
        k.view = QStringLiteral("party_items");
        notes << party + QStringLiteral(" named — showing what they bought.");
    }
    // 5. The items inside the top customers.
    std::optional<qint64> t;
    if (k.withinTopCustomers && *k.withinTopCustomers >= 1)
        t = k.withinTopCustomers;
    if (t && party.isEmpty()) {
        k.view = QStringLiteral("by_item");
    } else if (t) {
        t.reset();
        notes << party +
                     QStringLiteral(" is named — showing their items; the top-customers cut applies when no "
                                    "customer is named.");
    }
    // 6. and 7. The customers left out.
    if (auto ask = resolveExclusions(k, notes, universe.receivables, c1Texts()))
        return *ask;
    if (!k.resolvedExclude.isEmpty()) {
        bool both = false;
        for (const QString &name : k.resolvedExclude)
            both = both || (!party.isEmpty() && _norm(name) == _norm(party));
        if (both) {
            return AskOutcome::clarify(
                party + QStringLiteral(" is both asked for and left out. Which did you mean?"),
                {AskOption{QStringLiteral("Show ") + party, AskKnobs(k.copyWith({.clearExclude = true})),
                           std::nullopt},
                 AskOption{QStringLiteral("Customers ranked, leaving ") + party + QStringLiteral(" out"),
                           AskKnobs(k.copyWith({.view = QStringLiteral("by_customer"),
                                                .rawParties = QStringList(),
                                                .resolvedParties = QStringList()})),
                           std::nullopt}});
        }
        if (k.view != QLatin1String("by_customer") || t) {
            return AskOutcome::clarify(
                QStringLiteral("Leaving customers out works on the ranked customer list. Show that?"),
                {AskOption{QStringLiteral("Customers ranked, leaving out ") +
                               k.resolvedExclude.join(QStringLiteral(" & ")),
                           AskKnobs(k.copyWith({.view = QStringLiteral("by_customer"),
                                                .withinTopCustomers = std::optional<qint64>(0),
                                                .rawParties = QStringList(),
                                                .resolvedParties = QStringList()})),
                           std::nullopt},
                 AskOption{QStringLiteral("Run this view with everyone"),
                           AskKnobs(k.copyWith({.clearExclude = true})), std::nullopt}});
        }
        notes << QStringLiteral("Leaving out ") + k.resolvedExclude.join(QStringLiteral(", ")) +
                     QLatin1Char('.');
    }
    // 8. The value basis.
    QString valueBasis;
    if (k.basis == QLatin1String("taxable") && k.view == QLatin1String("by_customer"))
        valueBasis = QStringLiteral("taxable");
    else if (k.basis == QLatin1String("taxable"))
        notes << QStringLiteral("This cut already reads taxable (before-GST) values by design.");
    // 9. Items named.
    if (!k.items.isEmpty() && k.view == QLatin1String("by_item"))
        notes << QStringLiteral("Showing all items ranked — find ") + k.items.join(QStringLiteral(", ")) +
                     QStringLiteral(" in the list; its bills are one tap in.");
    // 10. to 13. The question to run.
    const QString title = c1ComposeTitle(k, t);
    Json binds = Json::object();
    binds[ask_keys::kC4xAskFirst] = true;
    if (t)
        binds[ask_keys::kTopCustomers] = *t;
    if (!party.isEmpty())
        binds[ask_keys::kParty] = json::str(party);
    if (!k.resolvedExclude.isEmpty()) {
        Json names = Json::array();
        for (const QString &name : k.resolvedExclude)
            names.push_back(json::str(name));
        binds[ask_keys::kC1Exclude] = names;
    }
    AskZuvoDecoded decoded;
    decoded.binds = binds;
    decoded.builtin.reportKey = t ? QStringLiteral("items_for_top_customers") : c1ReportKeyOf(k.view);
    decoded.builtin.entityKey = party.isEmpty() ? QString() : QStringLiteral("party");
    decoded.builtin.fromDate = k.fromYmd;
    decoded.builtin.toDate = k.toYmd;
    decoded.builtin.title = title;
    decoded.builtin.topN = k.topN;
    decoded.builtin.valueBasis = valueBasis;
    return AskOutcome::run(title, decoded, notes);
}

} // namespace zuvo
