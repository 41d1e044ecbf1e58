// The balance sheet's entry: its binds and dates, the refusals, the lenses and the single-date
// layouts (statement, ledger list, group list) and their texts.
#include "reports/statements/balance_sheet_report.h"

#include "reports/report_helpers.h"
#include "reports/statements/balance_sheet_views.h"
#include "utils/date_utils.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

using namespace reports;
using namespace statements;

// Tells whether the ledger list needs Opening and Movement beside Balance. An activity lens or the
// movement sort turns them on even when withMovement is off, because their choice of rows cannot
// be followed without those two figures. The layout, the column list and the assumptions all ask
// this one method, so they stay in step.
bool BalanceSheetReport::Options::movementColumns() const
{
    return withMovement || !activity.isEmpty() || sort == QLatin1String("movement");
}

// Turns the decoded question into one set of settled options, so the later steps read no binds for
// themselves. Nothing is rejected here: an unsupported activity or sort value passes through as
// typed and is answered by _bsRefusal.
BalanceSheetReport::Options BalanceSheetReport::_bsOptions(const AskZuvoDecoded &d, const QString &toYmd,
                                                           const QString &fromYmd)
{
    // A switch is on only for the exact text "true"; a missing bind, "1" or "TRUE" leaves it off.
    const auto on = [&d](const char *key) {
        return _bindString(d, QLatin1String(key), QString()) == QLatin1String("true");
    };
    Options o;
    o.view = _bindString(d, QStringLiteral("_bs_view"), QStringLiteral("summary"));
    o.side = _bindString(d, QStringLiteral("_bs_side"), QStringLiteral("all"));
    // The built-in topN is the fallback for the bind, and 0 when that is unset too. The layouts
    // read 0 or less as no limit.
    o.topN = _bindInt(d, QStringLiteral("_bs_top_n"), d.builtin.topN.value_or(0));
    o.groupFilter = _bindString(d, QStringLiteral("_bs_group_filter"), QString());
    o.ledgerSearch = _bindString(d, QStringLiteral("_bs_ledger_search"), QString());
    o.activity = _bindString(d, QStringLiteral("_bs_activity"), QString());
    o.sort = _bindString(d, QStringLiteral("_bs_sort"), QString());
    o.reversalsOnly = on("_bs_reversals_only");
    o.withMovement = on("_bs_with_movement");
    o.zeroOnly = on("_bs_zero_only");
    o.bank = on("_bs_bank");
    // A valid date from the question wins; otherwise the caller's toYmd and fromYmd stand in, so
    // both dates are filled before they are compared.
    o.asOn = _validYmd(d.builtin.toDate).value_or(toYmd);
    o.periodStart = _validYmd(d.builtin.fromDate).value_or(fromYmd);
    // Eight-digit year-month-day text sorts in date order, so a plain string comparison is enough.
    // With a start of 20240401 and an as-on date of 20240331 the start gives way to the first day
    // of the financial year holding the as-on date, which keeps the movement period from running
    // backwards.
    if (o.periodStart > o.asOn)
        o.periodStart = getFyStartYmd(o.asOn);
    // Stays empty unless the question gives a valid date; its presence alone sends _balanceSheet
    // down the compare route.
    o.compareTo = _validYmd(d.builtin.compareToDate);
    return o;
}

// Returns the text for the first combination the report cannot answer, or nothing when the options
// may run. It needs only the options and the question, so _balanceSheet calls it before any ledger
// is fetched.
std::optional<QString> BalanceSheetReport::_bsRefusal(const AskZuvoDecoded &d, const Options &o)
{
    // The wide sense of a lens, used against compare and the bank view: sort and withMovement
    // count here too.
    const bool lens =
        !o.activity.isEmpty() || o.zeroOnly || o.reversalsOnly || !o.sort.isEmpty() || o.withMovement;
    const bool ledgerView = o.view == QLatin1String("ledger");
    // The narrow sense: only lenses that pick rows are counted, so dormant with zero-balance gives
    // 2 and is refused, while dormant with the movement sort gives 1 and runs.
    const int lenses = int(!o.activity.isEmpty()) + int(o.zeroOnly) + int(o.reversalsOnly);
    // The order sets which text the user sees when several apply: a compare on the ledger view
    // with a movement sort matches the compare-with-ledger entry before the compare-with-lens one.
    // Every condition is worked out as the table is built, so the entry that reads the compare
    // date must test that it is present first.
    const std::pair<bool, const char *> refusals[] = {
        {!d.builtin.valueBasis.trimmed().isEmpty(),
         "The Balance Sheet has no invoice/taxable basis \u00B7 did you mean a sales or purchase report?"},
        {!d.builtin.entityKey.trimmed().isEmpty() || !d.entities.empty(),
         "The Balance Sheet is company-wide. For one party's balance or outstanding, use Outstanding & "
         "ageing."},
        {o.compareTo && ledgerView, "Year-on-year compare shows the statement or group view. For one "
                                    "ledger's history, use the ledger view with movement."},
        {o.compareTo && lens,
         "Year-on-year compare and lens filters can't combine \u00B7 run one at a time."},
        {o.compareTo && *o.compareTo == o.asOn, "Both dates are the same \u00B7 pick two different dates."},
        {o.bank && o.compareTo,
         "The bank view and year-on-year compare can't combine \u00B7 run one at a time."},
        {o.bank && lens, "The bank view is its own lens \u00B7 it does not combine with activity, reversals, "
                         "zero-balance, sort or movement."},
        {o.bank && (!o.groupFilter.isEmpty() || !o.ledgerSearch.isEmpty()),
         "The bank view picks its own groups (Bank Accounts + Bank OD) \u00B7 drop the group/ledger filter."},
        {!o.activity.isEmpty() && !ledgerView, "Activity filters work on the ledger view."},
        {!o.activity.isEmpty() && o.activity != QLatin1String("dormant") &&
             o.activity != QLatin1String("new") && o.activity != QLatin1String("settled"),
         "Activity must be one of: dormant, new, settled."},
        {o.zeroOnly && !ledgerView, "Zero-balance filter works on the ledger view."},
        {!o.sort.isEmpty() && !ledgerView, "Movement sort works on the ledger view."},
        {!o.sort.isEmpty() && o.sort != QLatin1String("movement"), "Sort supports one value: movement."},
        {lenses > 1, "One lens at a time \u00B7 activity, reversals, or zero-balance."},
    };
    // The texts are narrow literals holding a middle dot, hence the UTF-8 conversion.
    for (const auto &[applies, text] : refusals)
        if (applies)
            return QString::fromUtf8(text);
    return std::nullopt;
}

namespace {

// Refusals and failures share this shape: only the error text is set, and rows and display
// settings keep their defaults.
AskZuvoResult emptyAnswer(const QString &text)
{
    AskZuvoResult r;
    r.error = text;
    return r;
}

// The activity, zero-balance and movement-sort lenses, in that order.
std::vector<_BsRow> applyLenses(std::vector<_BsRow> rows, const BalanceSheetReport::Options &o)
{
    if (!o.activity.isEmpty()) {
        std::vector<_BsRow> kept;
        for (const _BsRow &r : rows) {
            if (r.rootReservedName == QLatin1String("Sundry Debtors") ||
                r.rootReservedName == QLatin1String("Sundry Creditors"))
                continue;
            // Opening, movement and balance are tested with the 0.01 tolerance. Opening 500 with
            // movement 0 is dormant; opening 0 with movement 500 is new; opening -500 with
            // movement 500 leaves balance 0 and is settled. The last branch takes whatever is
            // neither of the first two names, which relies on _bsRefusal having let through only
            // the three known values.
            const bool keep = o.activity == QLatin1String("dormant")
                                  ? !isZero(r.opening) && isZero(r.movement)
                              : o.activity == QLatin1String("new") ? isZero(r.opening) && !isZero(r.movement)
                                                                   : !isZero(r.opening) && isZero(r.balance);
            if (keep)
                kept.push_back(r);
        }
        rows = std::move(kept);
    }
    if (o.zeroOnly)
        std::erase_if(rows, [](const _BsRow &r) { return !isZero(r.balance); });
    // Size decides, not direction, so a movement of -900 comes before one of 400. The stable sort
    // leaves equal movements in the order they were fetched, largest balance first.
    if (o.sort == QLatin1String("movement"))
        std::stable_sort(rows.begin(), rows.end(), [](const _BsRow &a, const _BsRow &b) {
            return std::fabs(a.movement) > std::fabs(b.movement);
        });
    return rows;
}

// Gives the side mark for an amount in the books' sign. Zero counts as Cr, the same rule as
// _inrDrCr.
const char *crDr(double amount)
{
    return amount >= 0 ? "Cr" : "Dr";
}

// Appends the debit and credit totals as separate rows, never netted, and leaves out a side with
// nothing on it. The label names the first column, and the blank Group and Nature give these rows
// the same basic columns as the ledger rows above them.
void addTotals(Json &rows, const char *label, const _BsAggregates &a)
{
    if (a.totalDebitBalances > 0.01)
        rows.push_back(Json{{label, "TOTAL (Dr balances)"},
                            {"Group", ""},
                            {"Balance", a.totalDebitBalances},
                            {"Side", "Dr"},
                            {"Nature", ""}});
    if (a.totalCreditBalances > 0.01)
        rows.push_back(Json{{label, "TOTAL (Cr balances)"},
                            {"Group", ""},
                            {"Balance", a.totalCreditBalances},
                            {"Side", "Cr"},
                            {"Nature", ""}});
}

// Builds one row per ledger in the order received, so any lens or sort must already have been
// applied. Amounts go out as magnitudes with the side in its own column.
Json ledgerLayout(const std::vector<_BsRow> &rows, const _BsAggregates &a,
                  const BalanceSheetReport::Options &o)
{
    Json out = Json::array();
    // The limit cuts only the listed rows. The totals come from the aggregates of the full set, so
    // with a limit of 5 on 40 ledgers they still cover all 40.
    const size_t keep = o.topN > 0 && size_t(o.topN) < rows.size() ? size_t(o.topN) : rows.size();
    for (size_t i = 0; i < keep; ++i) {
        const _BsRow &r = rows[i];
        // Under the zero-balance lens a side would mean nothing, so a dash takes its place;
        // otherwise a leftover of -0.004 would read as Dr.
        Json row{{"Ledger", r.ledgerName.toStdString()}, {"Group", r.directGroupName.toStdString()},
                 {"Balance", std::fabs(r.balance)},      {"Side", o.zeroOnly ? "\u2014" : crDr(r.balance)},
                 {"Nature", r.nature.toStdString()},     {"ledger_guid", r.ledgerGuid.toStdString()}};
        if (r.reversed)
            row["Flag"] = "Reversal";
        if (o.movementColumns()) {
            row["Opening"] = std::fabs(r.opening);
            row["Op Side"] = crDr(r.opening);
            row["Movement"] = std::fabs(r.movement);
            row["Mov Side"] = crDr(r.movement);
        }
        out.push_back(std::move(row));
    }
    addTotals(out, "Ledger", a);
    return out;
}

// Folds the ledgers to one row per root group, largest first. The totals still come from the
// aggregates, so neither the dropped groups nor the limit changes them.
Json groupLayout(const std::vector<_BsRow> &rows, const _BsAggregates &a, qint64 topN)
{
    const std::vector<std::pair<QString, double>> sums = sumsByRoot(rows);
    std::vector<std::pair<QString, double>> shown;
    // A group whose ledgers cancel out, such as 500 and -500, gets no row. This runs before the
    // limit so that empty groups do not use up its places.
    for (const auto &s : sums)
        if (!isZero(s.second))
            shown.push_back(s);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto &x, const auto &y) { return std::fabs(x.second) > std::fabs(y.second); });
    if (topN > 0 && size_t(topN) < shown.size())
        shown.resize(size_t(topN));
    Json out = Json::array();
    for (const auto &[root, sum] : shown)
        out.push_back(Json{
            {"Group", root.toStdString()}, {"Balance", std::fabs(sum)}, {"Side", sum < 0 ? "Dr" : "Cr"}});
    if (a.totalDebitBalances > 0.01)
        out.push_back(
            Json{{"Group", "TOTAL (Dr balances)"}, {"Balance", a.totalDebitBalances}, {"Side", "Dr"}});
    if (a.totalCreditBalances > 0.01)
        out.push_back(
            Json{{"Group", "TOTAL (Cr balances)"}, {"Balance", a.totalCreditBalances}, {"Side", "Cr"}});
    return out;
}

// Writes the balance as given, so the caller must pass a magnitude and choose the side itself.
void addLine(Json &rows, const char *section, const char *line, double balance, const char *side)
{
    rows.push_back(Json{{"Section", section}, {"Line", line}, {"Balance", balance}, {"Side", side}});
}

// A head at its signed size on its own side: against its side it shows the other side's mark.
void addHead(Json &rows, const char *section, const char *line, double value, bool assetSide)
{
    // The half-paisa threshold keeps an amount that rounds to 0.00 on its natural side instead of
    // flipping the mark.
    const bool against = value < -0.005;
    // The two flags differ exactly when the mark is Dr: an asset head of 800 gives Dr, an asset
    // head of -800 gives Cr, and a liability head of -800 gives Dr.
    const char *side = assetSide != against ? "Dr" : "Cr";
    addLine(rows, section, line, std::fabs(value), side);
}

// Lays out the heads already folded by _bsAggregate. A single side shows its own section and
// total; the closing section that ties the sides together appears only for "all". The main heads
// are written even at zero, while the catch-all lines need more than 0.01.
Json statementLayout(const _BsAggregates &a, const QString &side, bool withFigures)
{
    Json out = Json::array();
    const bool all = side == QLatin1String("all");
    if (all || side == QLatin1String("assets")) {
        addHead(out, "ASSETS", "Fixed Assets", a.fixedAssets, true);
        addHead(out, "ASSETS", "Investments", a.investments, true);
        addHead(out, "ASSETS", "Current Assets", a.currentAssets, true);
        if (withFigures)
            addHead(out, "ASSETS", bsClosingStockLine(), a.closingStock, true);
        if (a.otherDebit > 0.01)
            addLine(out, "ASSETS", "Other top-level groups (Dr)", a.otherDebit, "Dr");
        // The unplaced amount includes the other top-level groups, already shown on their own
        // line, so only the remainder is written here. With 500 unplaced and 200 of it in other
        // groups, this line shows 300.
        if (a.unplacedDebit > a.otherDebit + 0.01)
            addLine(out, "ASSETS", "Suspense / Branch (Dr)", a.unplacedDebit - a.otherDebit, "Dr");
        addHead(out, "ASSETS", "TOTAL ASSETS", a.totalAssets, true);
    }
    if (all || side == QLatin1String("equity")) {
        addHead(out, "EQUITY", "Capital Account", a.capital, false);
        addHead(out, "EQUITY", "Reserves & Surplus", a.reserves, false);
        addHead(out, "EQUITY", "Profit & Loss A/c", a.profitAndLoss, false);
        // These lines break down the Profit & Loss A/c and exist only when the fetch worked out
        // the whole-books figures.
        if (withFigures) {
            addHead(out, "EQUITY", bsPlOpeningLine(), a.profitAndLossParts.openingBalance, false);
            addHead(out, "EQUITY", bsPlCurrentLine(), a.profitAndLossParts.currentPeriod, false);
            if (!isZero(a.profitAndLossParts.transferred))
                addHead(out, "EQUITY", bsPlTransferredLine(), a.profitAndLossParts.transferred, false);
        }
        addHead(out, "EQUITY", "TOTAL EQUITY", a.totalEquity, false);
    }
    if (all || side == QLatin1String("liabilities")) {
        addHead(out, "LIABILITIES", "Loans", a.loans, false);
        addHead(out, "LIABILITIES", "Current Liabilities", a.currentLiabilities, false);
        if (a.otherCredit > 0.01)
            addLine(out, "LIABILITIES", "Other top-level groups (Cr)", a.otherCredit, "Cr");
        if (a.unplacedCredit > a.otherCredit + 0.01)
            addLine(out, "LIABILITIES", "Suspense / Branch (Cr)", a.unplacedCredit - a.otherCredit, "Cr");
        addHead(out, "LIABILITIES", "TOTAL LIABILITIES", a.totalLiabilities, false);
    }
    if (all) {
        addHead(out, "TOTAL", "Liabilities + Equity", a.liabilitiesAndEquity, false);
        // Vouchers always balance: what is left is the opening balances' own difference, which
        // Tally shows on the smaller side.
        if (!isZero(a.difference))
            addLine(out, "TOTAL", bsOpeningDifferenceLine(), std::fabs(a.difference),
                    isDebit(a.difference) ? "Dr" : "Cr");
    }
    return out;
}

// Collects the notes shown under a single-date answer, after those the question already carried.
// Conditional notes follow the same options and fetch results that shaped the rows, so a new lens
// or column needs its note added here.
QStringList singleDateAssumptions(const AskZuvoDecoded &d, const BalanceSheetReport::Options &o,
                                  const _BsFetchResult &f)
{
    const QString asOn = _prettyDate(o.asOn);
    QStringList out = d.assumptions;
    out << QStringLiteral("Balance Sheet is cumulative as on ") + asOn + QStringLiteral(".")
        << QStringLiteral("Balance = opening balance + all voucher movements up to the as-on date.")
        << QStringLiteral("Excluded vouchers: deleted, cancelled, optional.");
    if (f.nameMatchedLines > 0)
        out << nameMatchedNote(f, QString());
    out << placementNote();
    if (f.figures)
        out << figuresNotes(*f.figures, o.periodStart, o.asOn);
    if (o.movementColumns())
        out << QStringLiteral("Opening = balance as on ") + _prettyDate(o.periodStart) +
                   QStringLiteral(" (books opening rolled forward); Movement = ") +
                   _prettyDate(o.periodStart) + QStringLiteral(" to ") + asOn + QStringLiteral(".");
    if (!o.activity.isEmpty())
        out << QStringLiteral("Customer/supplier activity is excluded here \u00B7 party dormancy has its own "
                              "report.");
    out << filterNotes(o.groupFilter, o.ledgerSearch);
    if (f.duplicatesDropped > 0)
        out << duplicatesNote(f.duplicatesDropped, QString());
    return out;
}

} // namespace

// The entry point: settle the options, refuse what cannot be answered, fetch once, then hand the
// rows to one of three routes. The parameters are taken by value because the coroutine suspends
// during the fetch and must still own them when it resumes.
QCoro::Task<AskZuvoResult> BalanceSheetReport::_balanceSheet(AskZuvoDecoded decoded, QString companyGuid,
                                                             QString toYmd, QString fromYmd)
{
    const Options o = _bsOptions(decoded, toYmd, fromYmd);
    if (const std::optional<QString> refusal = _bsRefusal(decoded, o))
        co_return emptyAnswer(*refusal);
    AskZuvoResult r;
    // The exception is kept and turned into text after the handler, so a failed fetch or layout
    // reaches the caller as an ordinary answer with an error, not as a throw.
    std::exception_ptr failure;
    try {
        // Group filter, ledger search, reversals and side are applied by the fetch; activity,
        // zero-balance and sort wait for applyLenses on the single-date route.
        _BsFetchResult f = co_await _bsFetchAndClassify(o.asOn, companyGuid, o.periodStart, o.groupFilter,
                                                        o.ledgerSearch, o.reversalsOnly, o.side);
        // Compare takes ownership of the rows for the main date, so f must not be used after the
        // move. Compare and bank never arrive together, as _bsRefusal turns that pair away.
        if (o.compareTo)
            r = co_await _bsCompare(decoded, companyGuid, o, std::move(f));
        else if (o.bank)
            r = _bsBankView(decoded, o.asOn, f);
        else
            r = _bsSingleDate(decoded, o, f);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return emptyAnswer(QStringLiteral("Balance Sheet failed: ") + errorOf(failure));
    co_return r;
}

// Builds the table, its display settings and its notes from one fetch without awaiting anything.
// Lenses run before the aggregates, so the totals describe the rows that passed them, not the
// whole fetch.
AskZuvoResult BalanceSheetReport::_bsSingleDate(const AskZuvoDecoded &decoded, const Options &o,
                                                const _BsFetchResult &f)
{
    const std::vector<_BsRow> rows = applyLenses(f.rows, o);
    const _BsAggregates a = _bsAggregate(rows, f.figures);
    AskZuvoResult r;
    // The value columns start as Balance alone and must match the keys the chosen layout writes;
    // only the ledger view can add Opening and Movement.
    QStringList columns{QStringLiteral("Balance")};
    if (o.view == QLatin1String("ledger")) {
        r.rows = ledgerLayout(rows, a, o);
        r.ui.x = QStringLiteral("Ledger");
        if (o.movementColumns())
            columns = {QStringLiteral("Opening"), QStringLiteral("Movement"), QStringLiteral("Balance")};
    } else if (o.view == QLatin1String("group")) {
        r.rows = groupLayout(rows, a, o.topN);
        r.ui.x = QStringLiteral("Group");
    } else {
        r.rows = statementLayout(a, o.side, f.figures.has_value());
        r.ui.x = QStringLiteral("Line");
    }
    const QString asOn = _prettyDate(o.asOn);
    r.ui.format = o.view == QLatin1String("summary") ? QStringLiteral("table") : QStringLiteral("bar");
    r.ui.title = decoded.builtin.title.isEmpty() ? QStringLiteral("Balance Sheet as on ") + asOn
                                                 : decoded.builtin.title;
    // Closing stock is mentioned only when the figures are present, since a filtered view does not
    // add it.
    r.ui.basis = QStringLiteral("Balance as on ") + asOn + QStringLiteral(" \u00B7 opening + movement") +
                 (f.figures ? QStringLiteral(" \u00B7 closing stock at cost") : QString());
    r.ui.y = columns;
    r.ui.valueColumns = columns;
    r.ui.sort = QStringLiteral("Balance DESC");
    r.assumptions = singleDateAssumptions(decoded, o, f);
    return r;
}

} // namespace zuvo
