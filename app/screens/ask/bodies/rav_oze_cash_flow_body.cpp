/*
 * Turns the cash-flow position block into tables of drawn cells and finds what a tap on a row
 * asks. tables() picks the tables by view, tableModel() draws each of them, and tapOf() builds the
 * list again from the block to look up the tapped row. The source index carried by each drawn row
 * links the two, so row order and table order must come out the same in both passes. The rules
 * class supplies the view, the amounts and the follow-up questions, while this code decides on
 * layout and looks.
 */
#include "screens/ask/bodies/rav_oze_cash_flow_body.h"

#include "rav_oze/fmt/rav_oze_fmt.h"
#include "rav_oze/theme/onb_theme.h"
#include "reports/sql_fmt.h"
#include "screens/ask/bodies/rav_oze_cash_flow_rules.h"

#include <QVariantList>
#include <cmath>

namespace zuvo {

namespace cash_flow_body_impl {

using R = RavOzeCashFlowRules;
using Kind = RavOzeCashFlowBody::Kind;

// The fallback covers a non-object, a missing key and a null. A cell that holds an empty string is
// returned as it is.
QString text(const Json &object, const char *key, const QString &fallback = QString())
{
    if (!object.is_object() || !object.contains(key) || object.at(key).is_null())
        return fallback;
    return json::textForm(object.at(key));
}

bool has(const Json &row, const char *key)
{
    return row.is_object() && row.contains(key) && !row.at(key).is_null();
}

// The fallback also states the wanted type: a "rows" value that is not an array is treated as
// absent. Callers can therefore iterate the rows or look up keys in meta without testing first.
Json entry(const Json &position, const char *key, Json fallback)
{
    if (position.is_object() && position.contains(key) && position.at(key).type() == fallback.type())
        return position.at(key);
    return fallback;
}

Json metaOf(const Json &position)
{
    return entry(position, "meta", Json::object());
}

Json sectionRows(const Json &rows, const char *section)
{
    // The section name must match exactly, letter case included. Indexes into the result count
    // within this section, not within the whole block, and taps use the same counting.
    Json out = Json::array();
    for (const Json &row : rows)
        if (text(row, "Section") == QLatin1String(section))
            out.push_back(row);
    return out;
}

QString money(const Json &object, const char *key)
{
    // The object must be a JSON object, which metaOf() ensures for meta. A missing key reaches
    // _n() as null.
    return SqlFmt::money(_n(object.value(key, Json())));
}

QVariantMap cell(const QString &text, bool bold, const QString &role = QStringLiteral("ink"),
                 bool small = false)
{
    return {{QStringLiteral("text"), text},
            {QStringLiteral("bold"), bold},
            {QStringLiteral("role"), role},
            {QStringLiteral("small"), small}};
}

QString partyTitle(const QString &noun)
{
    if (noun.isEmpty())
        return QStringLiteral("Party");
    // Only the first letter changes, so "suppliers" becomes "Suppliers".
    return noun.left(1).toUpper() + noun.mid(1);
}

// Both the drawing and the tap handling ask this function. An empty Tap makes the row a plain
// line, anything else makes it a link.
RavOzeCashFlowBody::Tap tapFor(const RavOzeBodyInputs &in, const RavOzeCashFlowBody::Table &t,
                               const Json &row)
{
    const AskZuvoDecoded &d = in.effective;
    const Json meta = metaOf(in.answer.position);
    RavOzeCashFlowBody::Tap tap;
    switch (t.kind) {
    case Kind::section:
        // Nature and head tables share one kind and are told apart by their label key. The
        // string_view makes this a comparison of text; two bare char pointers would be compared by
        // address.
        tap.followUp = t.labelKey == std::string_view("Nature") ? R::natureTap(d, meta, row, t.direction)
                                                                : R::headTap(d, meta, row, t.direction);
        break;
    case Kind::stands:
        // A balance line opens its ledger directly and asks no question. A total stands for no
        // single account, so its tap stays empty.
        if (!R::isTotal(row))
            tap.ledger = text(row, "Account");
        break;
    case Kind::ledger:
        tap.followUp = R::ledgerTap(d, meta, row);
        break;
    case Kind::party:
        tap.followUp = R::partyTap(d, meta, row);
        break;
    case Kind::statement:
        tap.followUp = R::statementTap(d, meta, row);
        break;
    // Bridge lines only explain a difference and lead nowhere.
    case Kind::bridge:
        break;
    }
    return tap;
}

// The label and number cells of one data row, as its table draws them.
QVariantList cellsOf(const RavOzeCashFlowBody::Table &t, const Json &row, bool tappable)
{
    const bool total = R::isTotal(row);
    const QString labelRole = tappable ? QStringLiteral("link") : QStringLiteral("ink");
    switch (t.kind) {
    case Kind::section: {
        // A deducted line is muted in all its cells. headTap() and natureTap() refuse such lines,
        // so its label is never drawn as a link.
        const bool less = R::flag(row, "Less");
        const QString role = less ? QStringLiteral("muted") : QStringLiteral("ink");
        return {cell(text(row, t.labelKey), total, tappable ? labelRole : role),
                cell(R::sectionAmount(row), total, role), cell(R::shareText(row), total, role)};
    }
    case Kind::stands: {
        // An ordinary line prefers the worded side and falls back to the plain one; a total shows
        // the plain one.
        const QString side = total ? text(row, "Side") : text(row, "SideWord", text(row, "Side"));
        return {cell(text(row, "Account"), total, labelRole), cell(money(row, "Balance"), total),
                cell(side, false, QStringLiteral("muted"), true)};
    }
    case Kind::ledger:
    case Kind::party: {
        // Ledger and party tables have the same four columns and differ only in the keys of the
        // first and the last.
        const bool ledger = t.kind == Kind::ledger;
        return {cell(text(row, ledger ? "Ledger" : "Party"), total, labelRole),
                cell(money(row, "Amount"), total), cell(R::shareText(row), total),
                cell(text(row, ledger ? "Vouchers" : "Payments"), total)};
    }
    case Kind::statement: {
        const bool strong = total || R::flag(row, "SUB");
        // A statement line without an amount is a caption with an empty number cell. An amount of
        // zero is present and is still drawn.
        const bool caption = !has(row, "Amount");
        const QString role = tappable ? labelRole : caption ? QStringLiteral("muted") : QStringLiteral("ink");
        // at() is reached only after has() found the amount, so the key exists here.
        return {cell(text(row, "Particulars"), strong, role),
                cell(caption ? QString() : R::_cfParen(_n(row.at("Amount"))), strong)};
    }
    case Kind::bridge:
        return {cell(text(row, "Line"), total), cell(R::_cfParen(_n(row.value("Amount", Json()))), total),
                cell(text(row, "Why"), false, QStringLiteral("muted"), true)};
    }
    return {};
}

QVariantMap dataRow(const RavOzeCashFlowBody::Table &t, const Json &row, int source, bool tappable)
{
    // Subtotals get the total band in statements alone; in the other tables the SUB flag is not
    // looked at.
    const bool total = R::isTotal(row) || (t.kind == Kind::statement && R::flag(row, "SUB"));
    const QString gloss = t.kind == Kind::section && !R::isTotal(row) ? text(row, "Gloss") : QString();
    // Each whole level adds 14 to the base of 10, so level 2 gives 38 and a value of 1.9 counts as
    // level 1 and gives 24.
    const double indent =
        t.kind == Kind::statement ? 10 + 14 * std::trunc(_n(row.value("Indent", Json()))) : 10;
    return {{QStringLiteral("source"), source},
            {QStringLiteral("section"), false},
            {QStringLiteral("cells"), cellsOf(t, row, tappable)},
            {QStringLiteral("gloss"), gloss},
            {QStringLiteral("tappable"), tappable},
            {QStringLiteral("band"), total ? QStringLiteral("total") : QString()},
            {QStringLiteral("indent"), indent}};
}

// A heading drawn between data rows. Its source of -1 matches no row, and tapOf() answers a
// negative index with an empty tap. The two cells fit the two columns of a statement.
QVariantMap sectionRow(const QString &section)
{
    return {
        {QStringLiteral("source"), -1},
        {QStringLiteral("section"), true},
        {QStringLiteral("cells"),
         QVariantList{cell(section.toUpper(), true, QStringLiteral("muted"), true), cell(QString(), false)}},
        {QStringLiteral("gloss"), QString()},
        {QStringLiteral("tappable"), false},
        {QStringLiteral("band"), QStringLiteral("header")},
        {QStringLiteral("indent"), 10.0}};
}

// The titles must match the cells of cellsOf() in number and order. A statement has no title row,
// so its list is empty.
QVariantList headersOf(const RavOzeCashFlowBody::Table &t)
{
    switch (t.kind) {
    case Kind::section:
        return {t.firstTitle, QStringLiteral("Amount"), QStringLiteral("% of side")};
    case Kind::stands:
        return {QStringLiteral("Account"), QStringLiteral("Balance"), QStringLiteral("Side")};
    case Kind::ledger:
        return {QStringLiteral("Ledger"), QStringLiteral("Paid"), QStringLiteral("% of head"),
                QStringLiteral("Vouchers")};
    case Kind::party:
        return {t.firstTitle, QStringLiteral("Amount"), QStringLiteral("% of bucket"),
                QStringLiteral("Payments")};
    case Kind::statement:
        return {};
    case Kind::bridge:
        return {QStringLiteral("The bridge"), QStringLiteral("Amount"), QStringLiteral("Why")};
    }
    return {};
}

// One weight for each cell that cellsOf() returns for the kind: a new column needs an entry here
// as well as there.
QVariantList weightsOf(Kind kind)
{
    switch (kind) {
    case Kind::section:
        return {3.0, 1.2, 1.0};
    case Kind::stands:
        return {2.4, 1.3, 1.3};
    case Kind::ledger:
    case Kind::party:
        return {3.0, 1.3, 1.0, 1.0};
    case Kind::statement:
        return {3.0, 1.3};
    case Kind::bridge:
        return {2.6, 1.2, 2.0};
    }
    return {};
}

} // namespace cash_flow_body_impl

std::vector<RavOzeCashFlowBody::Table> RavOzeCashFlowBody::tables(const Json &position)
{
    using namespace cash_flow_body_impl;
    const Json rows = entry(position, "rows", Json::array());
    const Json meta = metaOf(position);
    const QString view = R::viewOf(position);
    // The position in the returned list is the table number that a tap sends back. Here 0 is money
    // out and 1 is money in, the reverse of the default view below.
    if (view == QLatin1String("nature"))
        return {{Kind::section, QStringLiteral("Money out · by nature · ") + money(meta, "out_total"),
                 QStringLiteral("What it was for"), "Nature", QStringLiteral("out"),
                 sectionRows(rows, "MONEY OUT")},
                {Kind::section, QStringLiteral("Money in · by nature · ") + money(meta, "in_total"),
                 QStringLiteral("What it came for"), "Nature", QStringLiteral("in"),
                 sectionRows(rows, "MONEY IN")}};
    if (view == QLatin1String("nature_ledgers"))
        return {{Kind::ledger, {}, QStringLiteral("Ledger"), "Ledger", {}, rows}};
    if (view == QLatin1String("bucket_parties"))
        return {
            {Kind::party, {}, partyTitle(text(meta, "noun", QStringLiteral("parties"))), "Party", {}, rows}};
    if (view == QLatin1String("statement"))
        return {{Kind::statement, {}, {}, "Particulars", {}, rows}};
    if (view == QLatin1String("bridge"))
        return {{Kind::bridge, {}, {}, "Line", {}, rows}};
    // Reached for every other view. A section without rows still gives a table, so the numbers
    // stay fixed: 0 for money in, 1 for money out, 2 for the balances.
    return {{Kind::section, QStringLiteral("Money in · ") + money(meta, "in_total"),
             QStringLiteral("Where it came from"), "Head", QStringLiteral("in"),
             sectionRows(rows, "MONEY IN")},
            {Kind::section, QStringLiteral("Money out · ") + money(meta, "out_total"),
             QStringLiteral("Where it went"), "Head", QStringLiteral("out"), sectionRows(rows, "MONEY OUT")},
            {Kind::stands,
             QStringLiteral("Where it stands"),
             QStringLiteral("Account"),
             "Account",
             {},
             sectionRows(rows, "WHERE IT STANDS")}};
}

RavOzeCashFlowBody::Tap RavOzeCashFlowBody::tapOf(const RavOzeBodyInputs &in, int table, int row)
{
    using namespace cash_flow_body_impl;
    const std::vector<Table> all = tables(in.answer.position);
    // The block may have changed since the page was drawn, so both indexes are checked. With three
    // tables, table 3 is refused before its rows are looked at.
    if (table < 0 || table >= int(all.size()) || row < 0 || row >= int(all[table].rows.size()))
        return {};
    return tapFor(in, all[table], all[table].rows.at(row));
}

QVariantMap RavOzeCashFlowBody::tableModel(const RavOzeBodyInputs &in, const Table &t, int index)
{
    using namespace cash_flow_body_impl;
    QVariantList rows;
    QString current;
    for (int i = 0; i < int(t.rows.size()); ++i) {
        const Json &row = t.rows.at(i);
        if (t.kind == Kind::statement) {
            const QString section = text(row, "Section");
            // A heading goes in wherever the section name changes. Since current starts empty,
            // leading rows without a section get none, and a name that returns after another
            // section is headed again.
            if (section != current)
                rows.push_back(sectionRow(section));
            current = section;
        }
        // i counts the table's own rows, not the drawn lines. With headings before rows 0 and 2,
        // the fifth drawn line still carries source 2.
        rows.push_back(dataRow(t, row, i, tapFor(in, t, row).any()));
    }
    return {{QStringLiteral("index"), index},
            {QStringLiteral("caption"), t.caption.toUpper()},
            {QStringLiteral("headers"), headersOf(t)},
            {QStringLiteral("weights"), weightsOf(t.kind)},
            {QStringLiteral("rows"), rows}};
}

std::optional<RavOzeCustomBody> RavOzeCashFlowBody::_cashFlowBody(const RavOzeBodyInputs &in)
{
    using namespace cash_flow_body_impl;
    const Json &position = in.answer.position;
    const Json meta = metaOf(position);
    const QString view = R::viewOf(position);
    RavOzeCustomBody body{QStringLiteral("RavOzeCashFlowBody"), {{QStringLiteral("view"), view}}};
    QVariantList tables;
    const std::vector<Table> all = RavOzeCashFlowBody::tables(position);
    for (int i = 0; i < int(all.size()); ++i)
        tables.push_back(tableModel(in, all[i], i));
    body.model[QStringLiteral("tables")] = tables;
    // Only the default view has the strip and the transfers note; the page finds no such keys in
    // the model of other views.
    if (view == QLatin1String("identity")) {
        body.model[QStringLiteral("strip")] = QVariantMap{
            {QStringLiteral("opening"), SqlFmt::money(std::abs(_n(meta.value("opening_net", Json()))))},
            {QStringLiteral("moneyIn"), money(meta, "in_total")},
            {QStringLiteral("moneyOut"), money(meta, "out_total")},
            {QStringLiteral("closing"), SqlFmt::money(std::abs(_n(meta.value("closing_net", Json()))))},
            {QStringLiteral("inColor"), OnbTheme::base(OnbFamily::income).name()},
            {QStringLiteral("outColor"), OnbTheme::base(OnbFamily::expense).name()}};
        if (R::showsTransfers(meta))
            body.model[QStringLiteral("transfers")] = QVariantMap{
                {QStringLiteral("amount"),
                 money(meta, "transfers_amt") + QStringLiteral(" moved between your own cash & bank")},
                {QStringLiteral("tail"), R::transfersTail(R::transfersCount(meta))}};
    }
    if (view == QLatin1String("nature_ledgers"))
        if (const std::optional<QString> ledger = R::openLedgerOf(entry(position, "rows", Json::array())))
            body.model[QStringLiteral("openLedger")] = QVariantMap{
                {QStringLiteral("ledger"), *ledger},
                {QStringLiteral("label"), QStringLiteral("Open ") + *ledger + QStringLiteral(" ledger")}};
    // A body is returned in every case, even when all its tables are empty.
    return body;
}

} // namespace zuvo
