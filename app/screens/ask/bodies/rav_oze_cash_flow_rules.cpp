/*
 * Holds the decisions behind the cash-flow body: which view is drawn, how amounts and shares read,
 * and which question each kind of row leads to. The tap functions first refuse rows that stand for
 * no single item, then name a view and its binds. cfDrill() passes these to cfDrillDecoded(),
 * which lays them over the current question, so a follow-up inherits every bind it does not set
 * itself.
 */
#include "screens/ask/bodies/rav_oze_cash_flow_rules.h"

#include "rav_oze/fmt/rav_oze_fmt.h"
#include "reports/sql_fmt.h"

#include <cmath>

namespace zuvo {

namespace {

QString cfText(const Json &object, const char *key, const QString &fallback = QString())
{
    if (!object.is_object() || !object.contains(key) || object.at(key).is_null())
        return fallback;
    return json::textForm(object.at(key));
}

RavOzeFollowUp cfDrill(const AskZuvoDecoded &d, const Json &meta, const QString &title, Json binds)
{
    return {title, RavOzeCashFlowRules::cfDrillDecoded(d, meta, binds)};
}

} // namespace

QString RavOzeCashFlowRules::viewOf(const Json &position)
{
    // A missing view gets a word that no test below matches, so it ends as "identity" like any
    // unlisted one.
    const QString view = cfText(position, "view", QStringLiteral("null"));
    if (view == QLatin1String("nature") || view == QLatin1String("nature_ledgers") ||
        view == QLatin1String("bucket_parties") || view == QLatin1String("bridge"))
        return view;
    // Two different views share one drawing, because both are lists of statement lines.
    if (view == QLatin1String("activity") || view == QLatin1String("indirect"))
        return QStringLiteral("statement");
    return QStringLiteral("identity");
}

bool RavOzeCashFlowRules::flag(const Json &row, const char *key)
{
    if (!row.is_object() || !row.contains(key))
        return false;
    const Json &v = row.at(key);
    // Only a whole number equal to 1 sets a flag. The JSON values true, 1.0 and "1" all read as
    // not set.
    return (v.is_number_integer() || v.is_number_unsigned()) && v.get<long long>() == 1;
}

AskZuvoDecoded RavOzeCashFlowRules::cfDrillDecoded(const AskZuvoDecoded &decoded, const Json &meta,
                                                   const Json &drillBinds)
{
    Json binds = decoded.binds.is_object() ? decoded.binds : Json::object();
    if (drillBinds.is_object())
        for (auto it = drillBinds.begin(); it != drillBinds.end(); ++it)
            binds[it.key()] = it.value();
    AskZuvoBuiltinSpec spec = decoded.builtin;
    const QString from = cfText(meta, "from"), to = cfText(meta, "to");
    // Both dates must have the eight characters of a yyyymmdd text. If either does not, neither is
    // taken, so the period never mixes a new start with an old end.
    if (from.size() == 8 && to.size() == 8)
        spec = spec.copyWith({.fromDate = OptionalText(from), .toDate = OptionalText(to)});
    return decoded.copyWith({.binds = std::move(binds), .builtin = std::move(spec)});
}

QString RavOzeCashFlowRules::_cfParen(double x)
{
    // NaN fails every comparison, so without this exit it would reach the last line and be put in
    // parentheses.
    if (std::isnan(x))
        return SqlFmt::money(x);
    // To the paisa first: the money text keeps a third decimal below half a paisa.
    const double paise = std::round(x * 100) / 100;
    // Tiny negatives count as zero and get no parentheses: -0.004 rounds to nothing, while
    // -1234.567 becomes 1234.57 in parentheses.
    if (x >= -0.005)
        return SqlFmt::money(paise);
    return QStringLiteral("(") + SqlFmt::money(std::abs(paise)) + QStringLiteral(")");
}

QString RavOzeCashFlowRules::sectionAmount(const Json &row)
{
    const double amount = _n(row.value("Amount", Json()));
    // The sign of a deducted amount is dropped before the minus is added, so 300 and -300 both
    // read as minus 300 and no second minus can appear.
    return flag(row, "Less") ? QStringLiteral("−") + SqlFmt::money(std::abs(amount)) : SqlFmt::money(amount);
}

QString RavOzeCashFlowRules::shareText(const Json &row)
{
    // A dash tells an unknown share apart from a share of zero.
    if (!row.is_object() || !row.contains("Share") || row.at("Share").is_null())
        return QStringLiteral("—");
    return SqlFmt::pct(_n(row.at("Share")));
}

// A count of 1 gives "entry", while 0 or 3 gives "entries".
QString RavOzeCashFlowRules::transfersTail(int entries)
{
    return QStringLiteral(" in %1 contra entr%2 · not counted above.")
        .arg(entries)
        .arg(entries == 1 ? QStringLiteral("y") : QStringLiteral("ies"));
}

bool RavOzeCashFlowRules::showsTransfers(const Json &meta)
{
    // An amount of exactly 0.01 does not yet show the note.
    return _n(meta.value("transfers_amt", Json())) > 0.01;
}

int RavOzeCashFlowRules::transfersCount(const Json &meta)
{
    return int(std::trunc(_n(meta.value("transfers_n", Json()))));
}

std::optional<RavOzeFollowUp> RavOzeCashFlowRules::headTap(const AskZuvoDecoded &d, const Json &meta,
                                                           const Json &row, const QString &direction)
{
    // A total or a deducted line has no group of parties of its own to open.
    if (isTotal(row) || flag(row, "Less"))
        return std::nullopt;
    const QString head = cfText(row, "Head");
    return cfDrill(d, meta, head,
                   {{"_cf_view", "bucket_parties"},
                    {"_cf_bucket", "custom"},
                    {"_cf_bucket_head", head.toStdString()},
                    {"_cf_direction", direction.toStdString()}});
}

std::optional<RavOzeFollowUp> RavOzeCashFlowRules::statementTap(const AskZuvoDecoded &d, const Json &meta,
                                                                const Json &row)
{
    const QString head = cfText(row, "Head");
    // Captions carry no head, and subtotals sum several heads, so neither can be asked about.
    if (head.isEmpty() || isTotal(row) || flag(row, "SUB"))
        return std::nullopt;
    // Everything except "in", a missing direction included, counts as money out.
    const QString direction =
        cfText(row, "Dir") == QLatin1String("in") ? QStringLiteral("in") : QStringLiteral("out");
    // headTap() gets a new row with just the head, the one cell that goes into its question.
    return headTap(d, meta, Json{{"Head", head.toStdString()}}, direction);
}

std::optional<RavOzeFollowUp> RavOzeCashFlowRules::natureTap(const AskZuvoDecoded &d, const Json &meta,
                                                             const Json &row, const QString &direction)
{
    // The same refusals as in headTap(), since both serve section tables.
    if (isTotal(row) || flag(row, "Less"))
        return std::nullopt;
    const QString nature = cfText(row, "Nature");
    return cfDrill(d, meta, nature + QStringLiteral(" · ledger-wise"),
                   {{"_cf_view", "nature_ledgers"},
                    {"_cf_nature", nature.toStdString()},
                    {"_cf_direction", direction.toStdString()}});
}

std::optional<RavOzeFollowUp> RavOzeCashFlowRules::ledgerTap(const AskZuvoDecoded &d, const Json &meta,
                                                             const Json &row)
{
    if (isTotal(row))
        return std::nullopt;
    const QString ledger = cfText(row, "Ledger");
    // The row names only its ledger, so nature and direction come from the meta of the list it
    // stands in. Direction falls back to "out".
    return cfDrill(d, meta, ledger + QStringLiteral(" · vouchers"),
                   {{"_cf_view", "nature_vouchers"},
                    {"_cf_nature", cfText(meta, "nature").toStdString()},
                    {"_cf_ledger", ledger.toStdString()},
                    {"_cf_direction", cfText(meta, "direction", QStringLiteral("out")).toStdString()}});
}

std::optional<RavOzeFollowUp> RavOzeCashFlowRules::partyTap(const AskZuvoDecoded &d, const Json &meta,
                                                            const Json &row)
{
    if (isTotal(row))
        return std::nullopt;
    const QString party = cfText(row, "Party");
    // Only the view and the party are set here; bucket and direction binds already in the question
    // carry over.
    return cfDrill(d, meta, party + QStringLiteral(" · payments"),
                   {{"_cf_view", "party_vouchers"}, {"party", party.toStdString()}});
}

RavOzeFollowUp RavOzeCashFlowRules::natureView(const AskZuvoDecoded &d, const Json &meta)
{
    return cfDrill(d, meta, QStringLiteral("What the money was for"), {{"_cf_view", "nature"}});
}

RavOzeFollowUp RavOzeCashFlowRules::transfersView(const AskZuvoDecoded &d, const Json &meta)
{
    return cfDrill(d, meta, QStringLiteral("Own-account transfers · cash ↔ bank"),
                   {{"_cf_view", "transfers"}});
}

std::optional<QString> RavOzeCashFlowRules::openLedgerOf(const Json &rows)
{
    // The first ordinary row decides. Its name may be an empty text when the cell is null; no
    // value comes back only when there is no such row.
    if (rows.is_array())
        for (const Json &row : rows)
            if (!isTotal(row))
                return cfText(row, "Ledger");
    return std::nullopt;
}

} // namespace zuvo
