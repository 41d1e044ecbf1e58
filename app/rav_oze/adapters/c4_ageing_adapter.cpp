#include "rav_oze/adapters/c4_ageing_adapter.h"

#include "models/ask/ask_zuvo_keys.h"
#include "utils/date_utils.h"

#include <map>

namespace zuvo {

using namespace ask_kit;

namespace {

const ResolveTexts &c4Texts()
{
    static const ResolveTexts texts{QStringLiteral("\"{r}\" matched ledger {name}."),
                                    QStringLiteral("I could not find a party named \"{r}\". Did you mean:"),
                                    QStringLiteral("Run for all parties"),
                                    QStringLiteral("\"{r}\" (to leave out) matched ledger {name}."),
                                    QStringLiteral("I could not find a party named \"{r}\" to leave out.")};
    return texts;
}

const QSet<QString> &lenses()
{
    static const QSet<QString> set = {"pareto",        "doubtful",     "forecast", "newly_overdue",
                                      "credit_period", "within_clean", "above_x",  "spotlight",
                                      "pay_queue",     "age_heatmap"};
    return set;
}

C4Knobs c4KnobsFrom(const Json &k, const RavOzeCtx &ctx)
{
    const auto at = [&k](const char *key) {
        const auto it = k.find(key);
        return it == k.end() ? Json() : *it;
    };
    C4Knobs knobs;
    knobs.rawParties = nameList(k, "parties");
    knobs.rawExclude = nameList(k, "exclude_parties");
    static const QSet<QString> reports = {"ageing", "days_to_pay"};
    static const QSet<QString> sides = {"receivables", "payables", "auto"};
    static const QSet<QString> details = {"bill", "party", "buckets", "advances", "on_account"};
    static const QSet<QString> bases = {"due_date", "bill_date"};
    static const QSet<QString> rules = {"over", "at_least", "under", "due_soon", "recent_over", "within"};
    knobs.report = _asEnum(at("report"), reports).value_or(QStringLiteral("ageing"));
    knobs.side =
        _asEnum(at("side"), sides)
            .value_or(knobs.rawParties.isEmpty() ? QStringLiteral("receivables") : QStringLiteral("auto"));
    knobs.detail =
        _asEnum(at("detail"), details)
            .value_or(knobs.rawParties.size() == 1 ? QStringLiteral("bill") : QStringLiteral("party"));
    knobs.basis = _asEnum(at("basis"), bases);
    knobs.rule = _asEnum(at("rule"), rules);
    knobs.days = _asInt(at("days")).value_or(0);
    if (const auto band = _asAgeBand(at("age_between"))) {
        knobs.ageMin = band->min;
        knobs.ageMax = band->max;
    }
    knobs.minAmount = _asInt(at("min_amount"));
    knobs.analysis = _asEnum(at("analysis"), lenses());
    knobs.topN = _asInt(at("top_n"));
    knobs.asOn = _asYmd(at("as_on")).value_or(ctx.referenceYmd);
    return knobs;
}

QString bandText(const C4Knobs &k)
{
    return QStringLiteral("%1-%2").arg(k.ageMin.value_or(0)).arg(k.ageMax.value_or(0));
}

AskOutcome daysToPay(const C4Knobs &k, QStringList notes)
{
    if (!k.rawExclude.isEmpty())
        return AskOutcome::clarify(
            QStringLiteral("The payment-behaviour list cannot leave parties out yet. Run it with everyone?"),
            {AskOption{QStringLiteral("Yes, everyone"), AskKnobs(k.copyWith({.clearExclude = true})),
                       std::nullopt}});
    if (!k.rawParties.isEmpty())
        notes << QStringLiteral("Payment-behaviour list covers the whole book — find the named party in it.");
    const QString title = QStringLiteral("How long customers take to pay");
    AskZuvoDecoded decoded;
    decoded.binds = Json{{"_cb_view", "days_to_pay"}};
    decoded.builtin.reportKey = QStringLiteral("customer_book");
    decoded.builtin.fromDate = getFyStartYmd(k.asOn);
    decoded.builtin.toDate = k.asOn;
    decoded.builtin.title = title;
    decoded.builtin.topN = k.topN;
    return AskOutcome::run(title, decoded, notes);
}

// Step 8's lens table: the detail, rule and days each lens runs on.
C4Knobs applyLens(C4Knobs k)
{
    const QString lens = *k.analysis;
    const qint64 weekOr = k.days <= 0 ? 7 : k.days;
    if (lens == QLatin1String("forecast"))
        return k.copyWith({.detail = QStringLiteral("bill"), .rule = QStringLiteral("all"), .days = weekOr});
    if (lens == QLatin1String("newly_overdue"))
        return k.copyWith(
            {.detail = QStringLiteral("bill"), .rule = QStringLiteral("recent_over"), .days = weekOr});
    if (lens == QLatin1String("doubtful"))
        return k.copyWith({.detail = QStringLiteral("party"),
                           .rule = QStringLiteral("over"),
                           .days = k.days < 90 ? 365 : k.days});
    if (lens == QLatin1String("credit_period"))
        return k.copyWith({.detail = QStringLiteral("party"), .rule = QStringLiteral("over"), .days = 0});
    if (lens == QLatin1String("within_clean"))
        return k.copyWith({.detail = QStringLiteral("party"), .clearRule = true});
    if (lens == QLatin1String("above_x") || lens == QLatin1String("pareto"))
        return k.copyWith({.detail = QStringLiteral("party")});
    if (lens == QLatin1String("spotlight"))
        return k.copyWith({.detail = QStringLiteral("bill"), .rule = QStringLiteral("all")});
    if (lens == QLatin1String("pay_queue"))
        return k.copyWith({.side = QStringLiteral("payables"),
                           .detail = QStringLiteral("bill"),
                           .rule = QStringLiteral("all")});
    if (lens == QLatin1String("age_heatmap"))
        return k.copyWith({.detail = QStringLiteral("bill")});
    return k;
}

QString lensTitlePart(const C4Knobs &k)
{
    const QString lens = *k.analysis;
    if (lens == QLatin1String("forecast"))
        return QStringLiteral("overdue %1 days from now").arg(k.days);
    if (lens == QLatin1String("newly_overdue"))
        return QStringLiteral("newly overdue · last %1 days").arg(k.days);
    if (lens == QLatin1String("above_x"))
        return QStringLiteral("above ₹") + _lakhLabel(k.minAmount.value_or(0));
    return _lensLabel(lens);
}

QString cutTitlePart(const C4Knobs &k)
{
    if (k.ageMin && k.ageMax)
        return QStringLiteral("aged ") + bandText(k) + QStringLiteral(" days");
    const QString rule = k.rule.value_or(QString());
    const QString d = QString::number(k.days);
    if (rule == QLatin1String("over"))
        return k.days <= 0 ? QStringLiteral("overdue")
                           : QStringLiteral("crossed ") + d + QStringLiteral(" days");
    if (rule == QLatin1String("at_least"))
        return QStringLiteral("aged ") + d + QStringLiteral("+ days");
    if (rule == QLatin1String("under"))
        return QStringLiteral("under ") + d + QStringLiteral(" days");
    if (rule == QLatin1String("due_soon"))
        return QStringLiteral("due in the next ") + d + QStringLiteral(" days");
    if (rule == QLatin1String("recent_over"))
        return QStringLiteral("turned overdue in the last ") + d + QStringLiteral(" days");
    if (rule == QLatin1String("within"))
        return QStringLiteral("inside the agreed credit period");
    return {};
}

QString detailTitlePart(const QString &detail)
{
    if (detail == QLatin1String("buckets"))
        return QStringLiteral("day buckets");
    if (detail == QLatin1String("party"))
        return QStringLiteral("party-wise");
    if (detail == QLatin1String("advances"))
        return QStringLiteral("advances held");
    if (detail == QLatin1String("on_account"))
        return QStringLiteral("unmatched receipts/payments");
    return QStringLiteral("bill-wise");
}

Json textList(const QStringList &names)
{
    Json list = Json::array();
    for (const QString &name : names)
        list.push_back(json::str(name));
    return list;
}

} // namespace

std::optional<C4AgeBand> _asAgeBand(const Json &value)
{
    std::optional<qint64> a, b;
    if (value.is_array() && value.size() == 2) {
        a = _asInt(value[0]);
        b = _asInt(value[1]);
    } else if (value.is_object()) {
        a = _asInt(value.value("min", Json()));
        b = _asInt(value.value("max", Json()));
    }
    if (!a || !b)
        return std::nullopt;
    return C4AgeBand{std::max<qint64>(0, std::min(*a, *b)), std::max(*a, *b)};
}

QString _lakhLabel(qint64 rupees)
{
    if (rupees >= 10000000 && rupees % 10000000 == 0)
        return QStringLiteral("%1 crore").arg(rupees / 10000000);
    if (rupees < 100000 || rupees % 100000 != 0)
        return QString::number(rupees);
    return QStringLiteral("%1 lakh").arg(rupees / 100000);
}

QString _lensLabel(const QString &lens)
{
    static const std::map<QString, QString> labels = {
        {"pareto", "concentration · the 80/20"},
        {"doubtful", "doubtful list"},
        {"forecast", "overdue-soon forecast"},
        {"newly_overdue", "newly overdue"},
        {"credit_period", "beyond agreed credit period"},
        {"within_clean", "within credit period · the clean list"},
        {"above_x", "big-amount list"},
        {"spotlight", "oldest unpaid bill"},
        {"pay_queue", "payment queue · what to pay first"},
        {"age_heatmap", "day buckets · heat map"}};
    const auto it = labels.find(lens);
    return it == labels.end() ? lens : it->second;
}

QString c4BuildUserMessage(const QString &question, const RavOzeCtx &ctx, const C4PartyUniverse &universe)
{
    return userMessage(question, ctx, c4ScanEntities(question, universe), [&universe](const QString &party) {
        const PartySide side = c4SideOf(party, universe);
        if (side.customer && side.supplier)
            return QStringLiteral("both a customer and a supplier");
        return side.supplier ? QStringLiteral("a supplier (creditor)")
                             : QStringLiteral("a customer (debtor)");
    });
}

AskOutcome c4DecodeLlm(const Json &reply, const RavOzeCtx &ctx, const C4PartyUniverse &universe)
{
    return decodeEnvelope(reply, QStringLiteral("This tab answers outstanding & ageing questions only."),
                          [&](const Json &knobs, QStringList notes) {
                              return c4FinalizeKnobs(c4KnobsFrom(knobs, ctx), std::move(notes), universe);
                          });
}

QString c4ComposeTitle(const C4Knobs &k)
{
    QStringList parts;
    if (k.resolvedParties.isEmpty())
        parts << (k.side == QLatin1String("payables") ? QStringLiteral("Creditor")
                                                      : QStringLiteral("Debtor")) +
                     QStringLiteral(" outstanding");
    else
        parts << k.resolvedParties.join(QStringLiteral(" & ")) << QStringLiteral("outstanding");
    if (k.analysis) {
        parts << lensTitlePart(k);
    } else {
        parts << detailTitlePart(k.detail);
        const QString cut = cutTitlePart(k);
        if (!cut.isEmpty())
            parts << cut;
    }
    if (k.topN)
        parts << QStringLiteral("top %1").arg(*k.topN);
    if (k.basis == QLatin1String("bill_date"))
        parts << QStringLiteral("aged by bill date");
    if (!k.resolvedExclude.isEmpty())
        parts << QStringLiteral("leaving out ") + k.resolvedExclude.join(QStringLiteral(" & "));
    parts << QStringLiteral("as on ") + _prettyYmd(k.asOn);
    return parts.join(QStringLiteral(" · "));
}

AskOutcome c4FinalizeKnobs(C4Knobs k, QStringList notes, const C4PartyUniverse &universe)
{
    if (k.report == QLatin1String("days_to_pay"))
        return daysToPay(k, notes);
    std::vector<PartyPickerItem> pool = universe.receivables;
    pool.insert(pool.end(), universe.payables.begin(), universe.payables.end());
    if (auto ask = resolveParties<C4Knobs>(k, notes, pool, c4Texts(), {}))
        return *ask;
    if (auto ask = resolveExclusions(k, notes, pool, c4Texts()))
        return *ask;
    if (!k.resolvedExclude.isEmpty()) {
        for (const QString &party : k.resolvedParties) {
            bool excluded = false;
            for (const QString &name : k.resolvedExclude)
                excluded = excluded || _norm(name) == _norm(party);
            if (!excluded)
                continue;
            return AskOutcome::clarify(
                party + QStringLiteral(" is both asked for and left out. Which did you mean?"),
                {AskOption{QStringLiteral("Show ") + party, AskKnobs(k.copyWith({.clearExclude = true})),
                           std::nullopt},
                 AskOption{
                     QStringLiteral("Leave ") + party + QStringLiteral(" out"),
                     AskKnobs(k.copyWith({.rawParties = QStringList(), .resolvedParties = QStringList()})),
                     std::nullopt}});
        }
        if (k.detail == QLatin1String("advances") || k.detail == QLatin1String("on_account"))
            return AskOutcome::clarify(
                QStringLiteral("This view cannot leave parties out yet. Run it with everyone?"),
                {AskOption{QStringLiteral("Yes, everyone"), AskKnobs(k.copyWith({.clearExclude = true})),
                           std::nullopt}});
        notes << QStringLiteral("Leaving out ") + k.resolvedExclude.join(QStringLiteral(", ")) +
                     QLatin1Char('.');
    }
    // 7. The side of an "auto" question.
    if (k.side == QLatin1String("auto")) {
        if (!k.resolvedParties.isEmpty()) {
            const QString party = k.resolvedParties.first();
            const PartySide side = c4SideOf(party, universe);
            if (side.customer && side.supplier)
                return AskOutcome::clarify(
                    party + QStringLiteral(" appears as both a customer and a supplier. Which side?"),
                    {AskOption{QStringLiteral("Customer — what they owe you"),
                               AskKnobs(k.copyWith({.side = QStringLiteral("receivables")})), std::nullopt},
                     AskOption{QStringLiteral("Supplier — what you owe them"),
                               AskKnobs(k.copyWith({.side = QStringLiteral("payables")})), std::nullopt}});
            k.side = side.supplier ? QStringLiteral("payables") : QStringLiteral("receivables");
        } else {
            k.side = QStringLiteral("receivables");
            notes << QStringLiteral("Side not stated — showing receivables (customer side).");
        }
    }
    // 8. The band and the lens.
    const bool band = k.ageMin && k.ageMax;
    if (band && k.analysis) {
        const QString label = _lensLabel(*k.analysis);
        const QString bills = QStringLiteral("Bills aged ") + bandText(k) + QStringLiteral(" days");
        return AskOutcome::clarify(
            QStringLiteral("I can show either the ") + label +
                QStringLiteral(" view or the individual bills aged ") + bandText(k) +
                QStringLiteral(" days. Which one?"),
            {AskOption{bills, AskKnobs(k.copyWith({.clearAnalysis = true})), std::nullopt},
             AskOption{label, AskKnobs(k.copyWith({.clearAgeBand = true})), std::nullopt}});
    }
    if (band) {
        if (k.rule)
            notes << QStringLiteral("Showing the ") + bandText(k) +
                         QStringLiteral(" day band (the stated range wins over the open-ended cut).");
        k = k.copyWith({.detail = QStringLiteral("bill"), .clearRule = true});
    } else if (k.analysis) {
        k = applyLens(k);
        if (*k.analysis == QLatin1String("above_x") && k.minAmount.value_or(0) < 1) {
            std::vector<AskOption> options;
            const std::pair<const char *, qint64> amounts[] = {
                {"₹1 lakh", 100000}, {"₹5 lakh", 500000}, {"₹10 lakh", 1000000}, {"₹25 lakh", 2500000}};
            for (const auto &[label, rupees] : amounts)
                options.push_back(
                    AskOption{QString::fromUtf8(label),
                              AskKnobs(k.copyWith({.detail = QStringLiteral("party"), .minAmount = rupees})),
                              std::nullopt});
            return AskOutcome::clarify(QStringLiteral("Above what amount?"), std::move(options));
        }
    }
    // 9. Rules without a day count.
    const QString rule = k.rule.value_or(QString());
    if (rule == QLatin1String("due_soon") && k.days <= 0)
        k.days = 7;
    if (rule == QLatin1String("recent_over") && k.days <= 0)
        k.days = 7;
    if (rule == QLatin1String("under") && k.days <= 0) {
        k.days = 30;
        notes << QStringLiteral("\"Under\" with no day count — showing under 30 days.");
    }
    if (k.days < 0)
        k.days = 0;
    // 10. to 12. The question to run.
    Json binds = Json::object();
    binds[ask_keys::kC4xAskFirst] = true;
    binds[ask_keys::kAgeingSide] = json::str(k.side);
    binds[ask_keys::kAgeingDetail] = json::str(k.detail);
    if (k.basis)
        binds[ask_keys::kAgeingBasis] = json::str(*k.basis);
    if (k.rule)
        binds[ask_keys::kAgeingRule] = json::str(*k.rule);
    if (k.rule && *k.rule != QLatin1String("within"))
        binds[ask_keys::kAgeingDays] = k.days;
    if (k.ageMin && k.ageMax) {
        binds[ask_keys::kAgeingAgeMin] = *k.ageMin;
        binds[ask_keys::kAgeingAgeMax] = *k.ageMax;
    }
    if (k.minAmount.value_or(0) > 0)
        binds[ask_keys::kAgeingMinAmount] = *k.minAmount;
    if (k.analysis)
        binds[ask_keys::kC4xAnalysis] = json::str(*k.analysis);
    if (!k.resolvedExclude.isEmpty())
        binds[ask_keys::kAgeingExclude] = textList(k.resolvedExclude);
    AskZuvoDecoded decoded;
    if (k.resolvedParties.size() == 1) {
        binds[ask_keys::kParty] = json::str(k.resolvedParties.first());
    } else {
        for (qsizetype i = 0; i < k.resolvedParties.size(); ++i) {
            const QString bind = QStringLiteral("party_%1").arg(i + 1);
            binds[json::str(bind)] = json::str(k.resolvedParties.at(i));
            decoded.entities.push_back(AskZuvoEntity{QStringLiteral("ledger"), bind});
        }
    }
    const QString title = c4ComposeTitle(k);
    decoded.binds = binds;
    decoded.builtin.reportKey = QStringLiteral("party_ageing_outstanding");
    decoded.builtin.entityKey = k.resolvedParties.size() == 1 ? QStringLiteral("party") : QString();
    decoded.builtin.fromDate = getFyStartYmd(k.asOn);
    decoded.builtin.toDate = k.asOn;
    decoded.builtin.title = title;
    decoded.builtin.topN = k.topN;
    return AskOutcome::run(title, decoded, notes);
}

} // namespace zuvo
