/*
 * Builds the ledger card's questions and the tree of follow-up questions under a ledger answer.
 * c15SiblingViews() reads the ledger, date and view back out of an answered question,
 * _c15Siblings() recurses over the other views, and each node's builder calls _c15Decoded() when
 * it is invoked.
 */
#include "screens/ask/c15_sibling_views.h"

#include "reports/sql_fmt.h"
#include "screens/ask/rav_oze_card_kit.h"

namespace zuvo {

QString _c15Title(const OptionalText &ledgerName, const QString &asOn, const QString &label)
{
    const QString name =
        ledgerName && !ledgerName->isEmpty() ? *ledgerName : QStringLiteral("busiest ledger");
    return name + QStringLiteral(" · ") + label.toLower() + QStringLiteral(" · as on ") + SqlFmt::date(asOn);
}

AskZuvoDecoded _c15Decoded(const OptionalText &ledgerName, const QString &asOn, const QString &reportKey,
                           const QString &label)
{
    Json binds = Json::object();
    // An empty name counts as no name, matching the title, so the binds and the title agree on
    // which ledger is meant.
    if (ledgerName && !ledgerName->isEmpty())
        binds["_ledger_name"] = ledgerName->toStdString();
    return cardDecoded(reportKey, std::move(binds), std::nullopt, asOn, _c15Title(ledgerName, asOn, label));
}

std::vector<RavOzeQuestion> _c15Siblings(const OptionalText &ledgerName, const QString &asOn,
                                         const QString &currentKey, int depth)
{
    std::vector<RavOzeQuestion> out;
    // Ends the recursion. Starting at depth 3 from a view in the table, the levels hold 4, 16 and
    // 64 questions, 84 in all, built at once.
    if (depth < 1)
        return out;
    for (const _C15View &view : kC15Views) {
        const QString key = QString::fromLatin1(view.reportKey);
        if (key == currentKey)
            continue;
        const QString label = QString::fromUtf8(view.label);
        RavOzeQuestion q;
        q.label = label;
        // Captured by value because the builder can run after these locals are gone.
        q.builder = [ledgerName, asOn, key, label](const RavOzeCtx &) {
            return _c15Decoded(ledgerName, asOn, key, label);
        };
        // Passes this view's key, not currentKey, so the next level can lead back to the view just
        // left.
        q.related = _c15Siblings(ledgerName, asOn, key, depth - 1);
        out.push_back(std::move(q));
    }
    return out;
}

std::vector<RavOzeQuestion> c15SiblingViews(const AskZuvoDecoded &decoded)
{
    OptionalText name;
    const auto bind = decoded.binds.find("_ledger_name");
    // The type check keeps get<std::string>() from throwing on a bind that is not text.
    if (bind != decoded.binds.end() && bind->is_string())
        name = QString::fromStdString(bind->get<std::string>());
    return _c15Siblings(name, decoded.builtin.toDate.value_or(QString()), decoded.builtin.reportKey, 3);
}

} // namespace zuvo
