/*
 * Routes one result to the composer that can word it, trying the most specific signs first.
 * Certain meta keys decide before anything else and may answer without rows; then errors and empty
 * results end in the empty answer, the salary bind wraps an inner composition, two more meta keys
 * are tried, and at last the shape from _shapeOf picks an entry of kShapeRoutes. Families arrive
 * as callable entries in ComposerFamilies; where one that is asked for is unset, the plain table
 * or, for salary, the inner answer stands in.
 */
#include "rav_oze/composer/compose_answer.h"

#include "rav_oze/composer/ageing_answer.h"
#include "rav_oze/composer/answer_shape.h"
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/plain_table_answer.h"
#include "reports/sql_fmt.h"

namespace zuvo {

namespace {

bool hasMeta(const AskZuvoResult &result, const char *key)
{
    // Only presence is asked, so a key that holds null counts too.
    return hasKey(result.meta, QLatin1String(key));
}

bool hasRows(const AskZuvoResult &result)
{
    return result.rows.is_array() && !result.rows.empty();
}

// What one shape's family is handed.
struct ShapeCall
{
    // Everything but notes is held by reference, so a ShapeCall must not outlive the arguments of
    // composeAnswer, which builds one just for the dispatchShape call.
    const AskZuvoResult &r;
    const AskZuvoDecoded &d;
    const ComposeContext &c;
    const QStringList &cols;
    QStringList notes;
    const ComposerFamilies &f;

    ComposedAnswer table() const { return _plainTable(r, d, c, cols, notes); }
    // A family that is not built yet answers with the plain table.
    template <typename Entry, typename... Args>
    ComposedAnswer orTable(const Entry &entry, Args &&...args) const
    {
        return entry ? entry(std::forward<Args>(args)...) : table();
    }
};

// The meta-key families, reached before any shape is worked out.
template <typename Entry, typename... Args>
ComposedAnswer familyOrTable(const Entry &entry, const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                             const ComposeContext &ctx, const QStringList &cols, const QStringList &notes,
                             Args &&...args)
{
    if (entry)
        return entry(std::forward<Args>(args)...);
    return _plainTable(result, decoded, ctx, cols, notes);
}

// compose is a plain function pointer, so a route's lambda can't capture; whatever it needs must
// come in through ShapeCall.
struct ShapeRoute
{
    const char *shape;
    ComposedAnswer (*compose)(const ShapeCall &);
};

// Shape to family, first match wins; a shape not listed gets the plain table.
const ShapeRoute kShapeRoutes[] = {
    {"ledger_lens", [](const ShapeCall &k) { return k.orTable(k.f.ledgerLens, k.r, k.c, k.cols, k.notes); }},
    {"pulse", [](const ShapeCall &k) { return k.orTable(k.f.pulse, k.r, k.c, k.cols, k.notes); }},
    {"rate_margin", [](const ShapeCall &k) { return k.orTable(k.f.rateLens, k.r, k.d, k.c, k.notes); }},
    {"customer_book", [](const ShapeCall &k) { return k.orTable(k.f.customerBook, k.r, k.d, k.c, k.notes); }},
    {"ranked", [](const ShapeCall &k) { return k.orTable(k.f.ranked, k.r, k.d, k.c, k.cols, k.notes); }},
    {"trend", [](const ShapeCall &k) { return k.orTable(k.f.trend, k.r, k.c, k.cols, k.notes); }},
    {"in_out", [](const ShapeCall &k) { return k.orTable(k.f.inOut, k.r, k.d, k.c, k.cols, k.notes); }},
    {"compare", [](const ShapeCall &k) { return k.orTable(k.f.compare, k.r, k.d, k.c, k.cols, k.notes); }},
    {"breakdown", [](const ShapeCall &k) { return k.orTable(k.f.breakdown, k.r, k.c, k.cols, k.notes); }},
    {"ageing", [](const ShapeCall &k) { return _ageing(k.r, k.d, k.c, k.cols, k.notes, k.f); }},
    {"statement", [](const ShapeCall &k) { return _statement(k.r, k.d, k.c, k.cols, k.notes); }},
    {"bank", [](const ShapeCall &k) { return _bank(k.r, k.c, k.notes); }},
    {"kpi", [](const ShapeCall &k) { return _kpiShape(k.r, k.d, k.c, k.cols, k.notes); }},
    {"detail", [](const ShapeCall &k) { return _detail(k.r, k.c, k.cols, k.notes); }},
};

ComposedAnswer dispatchShape(const ShapeCall &call, const QString &shape)
{
    for (const ShapeRoute &route : kShapeRoutes)
        if (shape == QLatin1String(route.shape))
            return route.compose(call);
    return call.table();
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
    // Dates are compared as text, which follows the calendar when both are eight digits:
    // "20250415" is past "20250331". The size test keeps out an empty booksEndYmd, which any known
    // window end would exceed.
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
    // Anything but payables, a missing bind included, counts as receivables.
    const bool receivables = bindText(d.binds, "_ageing_side") != QStringLiteral("payables");
    // Holds the visible columns of the rows, whatever the name suggests; cols further down is the
    // same list.
    const QStringList noCols = _visibleCols(r.rows);
    if (!r.error) {
        if (hasMeta(r, "onacc_total"))
            return familyOrTable(f.onAccount, r, d, c, noCols, {}, r, c, receivables);
        if (hasMeta(r, "gst_view"))
            return familyOrTable(f.gstBooks, r, d, c, noCols, {}, r, c);
        // Only a customer book without rows is caught here; one that has rows goes on to the later
        // tests.
        if (!hasRows(r) && (hasMeta(r, "cb_view") || hasMeta(r, "cb_detail")))
            return familyOrTable(f.customerBook, r, d, c, noCols, {}, r, d, c, QStringList());
        if (hasMeta(r, "cf_view"))
            return familyOrTable(f.cashFlow, r, d, c, noCols, {}, r, c);
    }
    // Has to stay below the meta keys above, which can be answered without rows, and ahead of the
    // steps that follow, which count on having some.
    if (r.error || !hasRows(r))
        return ComposedAnswer::empty();
    const QString analysis = bindText(d.binds, "_c4x_analysis");
    if (analysis == QStringLiteral("salary_cost") || analysis == QStringLiteral("salary_people")) {
        // The inner call gets the question without _c4x_analysis, so it skips this branch and the
        // recursion ends after one level; with the bind left in it would not end.
        const ComposedAnswer inner = composeAnswer(r, withoutBind(d, "_c4x_analysis"), c, f);
        return f.salary ? f.salary(inner, r, analysis) : inner;
    }
    const QStringList &cols = noCols;
    // Asks for an object and not just for the key, so a null position falls through to the next
    // tests.
    if (cell(r.meta, QStringLiteral("position")).is_object())
        return familyOrTable(f.position, r, d, c, cols, {}, r, c);
    if (hasMeta(r, "advances_total"))
        return familyOrTable(f.advances, r, d, c, cols, {}, r, c, receivables);
    // Worked out ahead of the call because windowNotes leaves the running-period note out for some
    // shapes and dispatchShape needs the same name.
    const QString shape = _shapeOf(r.ui, cols);
    return dispatchShape(ShapeCall{r, d, c, cols, windowNotes(c, shape), f}, shape);
}

} // namespace zuvo
