#include "rav_oze/composer/compose_answer.h"

#include "rav_oze/composer/ageing_answer.h"
#include "rav_oze/composer/answer_shape.h"
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/plain_table_answer.h"
#include "rav_oze/sql_fmt.h"

namespace zuvo {

namespace {

bool hasMeta(const AskZuvoResult &result, const char *key)
{
    return hasKey(result.meta, QLatin1String(key));
}

bool hasRows(const AskZuvoResult &result)
{
    return result.rows.is_array() && !result.rows.empty();
}

// A family that is not built yet answers with the plain table.
template <typename Entry, typename... Args>
ComposedAnswer familyOrTable(const Entry &entry, const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                             const ComposeContext &ctx, const QStringList &cols, const QStringList &notes,
                             Args &&...args)
{
    if (entry)
        return entry(std::forward<Args>(args)...);
    return _plainTable(result, decoded, ctx, cols, notes);
}

ComposedAnswer dispatchShape(const AskZuvoResult &r, const AskZuvoDecoded &d, const ComposeContext &c,
                             const QStringList &cols, const QString &shape, const QStringList &notes,
                             const ComposerFamilies &f)
{
    const auto is = [&shape](const char *name) { return shape == QLatin1String(name); };
    if (is("ledger_lens"))
        return familyOrTable(f.ledgerLens, r, d, c, cols, notes, r, c, cols, notes);
    if (is("pulse"))
        return familyOrTable(f.pulse, r, d, c, cols, notes, r, c, cols, notes);
    if (is("rate_margin"))
        return familyOrTable(f.rateLens, r, d, c, cols, notes, r, d, c, notes);
    if (is("customer_book"))
        return familyOrTable(f.customerBook, r, d, c, cols, notes, r, d, c, notes);
    if (is("ranked"))
        return familyOrTable(f.ranked, r, d, c, cols, notes, r, d, c, cols, notes);
    if (is("trend"))
        return familyOrTable(f.trend, r, d, c, cols, notes, r, c, cols, notes);
    if (is("in_out"))
        return familyOrTable(f.inOut, r, d, c, cols, notes, r, d, c, cols, notes);
    if (is("compare"))
        return familyOrTable(f.compare, r, d, c, cols, notes, r, d, c, cols, notes);
    if (is("breakdown"))
        return familyOrTable(f.breakdown, r, d, c, cols, notes, r, c, cols, notes);
    if (is("ageing"))
        return _ageing(r, d, c, cols, notes, f);
    if (is("statement"))
        return _statement(r, d, c, cols, notes);
    if (is("bank"))
        return _bank(r, c, notes);
    if (is("kpi"))
        return _kpiShape(r, d, c, cols, notes);
    if (is("detail"))
        return _detail(r, c, cols, notes);
    return _plainTable(r, d, c, cols, notes);
}

} // namespace

QStringList windowNotes(const ComposeContext &ctx, const QString &shape)
{
    QStringList notes;
    // An unknown window end is never "today".
    if (!ctx.toYmd.isEmpty() && ctx.toYmd == ctx.todayYmd && shape != QStringLiteral("statement") &&
        shape != QStringLiteral("ageing") && shape != QStringLiteral("bank"))
        notes << QStringLiteral("Figures run to ") + SqlFmt::date(ctx.toYmd) + QStringLiteral(" · ") +
                     SqlFmt::fy(ctx.toYmd) + QStringLiteral(" is still in progress.");
    if (ctx.booksEndYmd.size() == 8 && ctx.toYmd > ctx.booksEndYmd)
        notes << QStringLiteral("Your books have entries only up to ") + SqlFmt::date(ctx.booksEndYmd) +
                     QStringLiteral(
                         " · days after that show nothing, not a real drop. Re-sync from Tally for the "
                         "latest picture.");
    return notes;
}

ComposedAnswer composeAnswer(const AskZuvoResult &r, const AskZuvoDecoded &d, const ComposeContext &c,
                             const ComposerFamilies &f)
{
    const bool receivables = bindText(d.binds, "_ageing_side") != QStringLiteral("payables");
    const QStringList noCols = _visibleCols(r.rows);
    if (!r.error) {
        if (hasMeta(r, "onacc_total"))
            return familyOrTable(f.onAccount, r, d, c, noCols, {}, r, c, receivables);
        if (hasMeta(r, "gst_view"))
            return familyOrTable(f.gstBooks, r, d, c, noCols, {}, r, c);
        if (!hasRows(r) && (hasMeta(r, "cb_view") || hasMeta(r, "cb_detail")))
            return familyOrTable(f.customerBook, r, d, c, noCols, {}, r, d, c, QStringList());
        if (hasMeta(r, "cf_view"))
            return familyOrTable(f.cashFlow, r, d, c, noCols, {}, r, c);
    }
    if (r.error || !hasRows(r))
        return ComposedAnswer::empty();
    const QString analysis = bindText(d.binds, "_c4x_analysis");
    if (analysis == QStringLiteral("salary_cost") || analysis == QStringLiteral("salary_people")) {
        const ComposedAnswer inner = composeAnswer(r, withoutBind(d, "_c4x_analysis"), c, f);
        return f.salary ? f.salary(inner, r, analysis) : inner;
    }
    const QStringList &cols = noCols;
    if (cell(r.meta, QStringLiteral("position")).is_object())
        return familyOrTable(f.position, r, d, c, cols, {}, r, c);
    if (hasMeta(r, "advances_total"))
        return familyOrTable(f.advances, r, d, c, cols, {}, r, c, receivables);
    const QString shape = _shapeOf(r.ui, cols);
    return dispatchShape(r, d, c, cols, shape, windowNotes(c, shape), f);
}

} // namespace zuvo
