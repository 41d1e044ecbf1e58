// Tally's display reports (saved statements, the stock summary by godown and batch), the stock
// closing collection and the company list. Display replies are a flat run of cells in screen order,
// so the walks keep a little state.

#include "models/tally/company_guid.h"
#include "models/tally/record_json.h"
#include "services/tally/parser/tally_xml_parse_exception.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/parser/tally_xml_values.h"
#include "utils/log.h"
#include "utils/tally_dates.h"

#include <QHash>
#include <cmath>

namespace zuvo {

namespace {

using V = TallyXmlValues;

// Makes tag comparisons independent of namespace prefix and case: "x:dspDispName" becomes
// "DSPDISPNAME". Without a colon lastIndexOf gives -1, so the cut starts at 0 and keeps the whole
// name. Names compared with the result must be upper case.
QString localName(const pugi::xml_node &node)
{
    const QString name = QString::fromUtf8(node.name());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1).toUpper();
}

// Text and comment nodes do not count as children here. visitOne uses this to tell an amount cell
// from an element that merely wraps cells.
bool hasChildElement(const pugi::xml_node &node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            return true;
    return false;
}

// Without an envelope this returns a null node, whose first_child() is null too, so the callers'
// loops run zero times and they return an empty list rather than fail.
pugi::xml_node firstEnvelope(const pugi::xml_document &document)
{
    const std::vector<pugi::xml_node> envelopes = V::all(document, "ENVELOPE");
    return envelopes.empty() ? pugi::xml_node() : envelopes.front();
}

// The cells of one line, sub-column and main column apart.
struct Cells
{
    // amount is the signed net, with credit positive and debit negative; debit and credit hold
    // magnitudes. any records that a figure was added, which a net of 0 could not show: a debit of
    // 500 and a credit of 500 cancel out but still count.
    double amount = 0, debit = 0, credit = 0;
    bool any = false;

    void add(const QString &tag, double v)
    {
        any = true;
        // The tag decides the side, not the sign of the number. A DR cell of -500 and one of 500
        // both give debit 500 and amount -500; a CR cell of 200 after it leaves the amount at
        // -300.
        if (tag.contains(QLatin1String("DR"))) {
            debit += std::abs(v);
            amount -= std::abs(v);
        } else if (tag.contains(QLatin1String("CR"))) {
            credit += std::abs(v);
            amount += std::abs(v);
        } else {
            // A cell that names no side keeps its own sign and leaves debit and credit alone.
            amount += v;
        }
    }
};

// Turns the flat run of cells into lines. A name cell opens a line, the amounts after it are
// gathered, and the next name or the final flush closes it. The cells must therefore be visited in
// document order.
struct ReportWalk
{
    std::optional<QString> name;
    Cells main, sub;
    std::vector<TallyReportLine> out;

    void flush()
    {
        // No name yet and a blank name are treated alike: no line is written. Amounts that come
        // before the first name are dropped this way.
        const QString trimmed = name.value_or(QString()).trimmed();
        if (!trimmed.isEmpty()) {
            // A line with a main-column amount is that amount: its sub-column figure is the same
            // money shown once more, and it is no sub-line.
            const bool isSub = !main.any && sub.any;
            // With main 1000 and sub 300 the line is 1000; with just sub 300 it is a sub-line of
            // 300. With neither, the line is still written, with zeros and as a main line.
            const Cells &cells = isSub ? sub : main;
            out.push_back({trimmed, cells.amount, cells.debit, cells.credit, isSub});
        }
        // The state is cleared whether or not a line was written; otherwise the amounts of a
        // dropped name would be added to the next line.
        name.reset();
        main = {};
        sub = {};
    }

    void visit(const pugi::xml_node &root)
    {
        // Depth-first over every element, the root included; loading bounded the depth.
        visitOne(root);
        std::vector<pugi::xml_node> stack;
        // Children are pushed last to first, so the stack hands them back first to last. Pushed
        // the other way, amounts would be met before the names they belong to.
        for (pugi::xml_node child = root.last_child(); child; child = child.previous_sibling())
            stack.push_back(child);
        while (!stack.empty()) {
            const pugi::xml_node node = stack.back();
            stack.pop_back();
            // Children are pushed whatever their kind, so text and comment nodes are weeded out
            // here.
            if (node.type() != pugi::node_element)
                continue;
            visitOne(node);
            for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
                stack.push_back(child);
        }
    }

    void visitOne(const pugi::xml_node &node)
    {
        const QString tag = localName(node);
        if (tag == QLatin1String("DSPDISPNAME")) {
            // The previous line has to be closed before the new name is stored, or its amounts
            // would be written under the wrong name.
            flush();
            const QString text = V::innerText(node);
            // A blank-marker name: its amounts are gathered, then dropped with it.
            name = text.startsWith(QChar(0x0004)) ? QString() : text;
        } else if (tag.contains(QLatin1String("AMT")) && !hasChildElement(node)) {
            // Reached for leaf cells alone; a wrapping element with AMT in its tag is skipped, so
            // its cells are not counted a second time through its joined text.
            const double v = V::parseFormattedNumber(V::innerText(node));
            // Zeros are not added, so they leave any unset. A main column of 0 therefore does not
            // hide the figure in the sub-column. The tag picks the column: BSSUBAMT goes to sub,
            // BSMAINAMT to main.
            if (v != 0)
                (tag.contains(QLatin1String("SUB")) ? sub : main).add(tag, v);
        }
    }
};

// child() matches the tag exactly, case and prefix included, unlike the comparisons made through
// localName.
QString childText(const pugi::xml_node &node, const char *tag)
{
    return V::withoutMarker(V::innerText(node.child(tag)).trimmed());
}

} // namespace

std::vector<TallyReportLine> TallyXmlParser::parseReport(const TallyXmlReply &reply, const QString &label)
{
    pugi::xml_document document;
    V::loadOrThrow(document, reply.bytes(), label);
    ReportWalk walk;
    // Walks every top-level element with the same ReportWalk, so a line left open at the end of
    // one carries on into the next.
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            walk.visit(child);
    // No further name follows the last line, so it has to be closed by hand; without this call it
    // would be lost.
    walk.flush();
    QString summary =
        label + QStringLiteral(" parsed ") + QString::number(walk.out.size()) + QStringLiteral(" lines");
    // A report without lines is noted in the log but is not an error: the caller gets an empty
    // list.
    if (walk.out.empty())
        summary += QStringLiteral(" — NO lines matched; inspect raw XML above");
    log::line(summary);
    return walk.out;
}

std::vector<GodownStockClosing> TallyXmlParser::parseGodownStockClosing(const TallyXmlReply &reply)
{
    std::vector<GodownStockClosing> out;
    pugi::xml_document document;
    V::loadOrThrow(document, reply.bytes(), QStringLiteral("stock summary"));
    const pugi::xml_node envelope = firstEnvelope(document);
    // State carried from cell to cell: the item comes from its name row, the godown and batch from
    // the batch row after it, and a figures row uses whatever is current.
    QString item;
    std::optional<QString> godown;
    QString batch = QStringLiteral("Primary Batch");
    for (pugi::xml_node node = envelope.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element)
            continue;
        const QString tag = localName(node);
        if (tag == QLatin1String("DSPACCNAME")) {
            // A name row without a display name leaves the previous item in place.
            if (node.child("DSPDISPNAME"))
                item = childText(node, "DSPDISPNAME");
            // Clearing the godown makes the figures right after an item name, which precede any
            // batch row, get skipped. Only figures that follow a batch row with a godown are
            // recorded, so an item's total is not added to its batches.
            godown.reset();
            batch = QStringLiteral("Primary Batch");
        } else if (tag == QLatin1String("SSBATCHNAME")) {
            // Without a godown tag the figures that follow are skipped, while a tag that is
            // present but empty still counts and gives an empty godown name.
            godown = node.child("SSGODOWN") ? std::optional(childText(node, "SSGODOWN")) : std::nullopt;
            const QString b = childText(node, "SSBATCH");
            batch = b.isEmpty() ? QStringLiteral("Primary Batch") : b;
        } else if (tag == QLatin1String("DSPSTKINFO") && godown && !item.isEmpty()) {
            const pugi::xml_node closing = node.child("DSPSTKCL");
            if (!closing)
                continue;
            // Keeps an absent cell apart from an empty one, and leaves it to the number parsers to
            // deal with either.
            const auto cell = [&](const char *name) -> std::optional<QString> {
                const pugi::xml_node c = closing.child(name);
                return c ? std::optional(V::innerText(c)) : std::nullopt;
            };
            // A parsed -1200 is stored as 1200. Zero is handled separately below, because negating
            // it would give a negative zero.
            const double value = V::parseFormattedNumber(cell("DSPCLAMTA"));
            // Tally shows the value as a negative debit; the record holds it positive.
            out.push_back({item, *godown, batch, V::tallyNum(cell("DSPCLQTY")),
                           V::tallyNum(cell("DSPCLRATE")), value == 0 ? 0.0 : -value, QString()});
        }
    }
    return out;
}

std::vector<StockItemClosingData> TallyXmlParser::parseStockItemClosingBalances(const TallyXmlReply &reply)
{
    pugi::xml_document document;
    V::loadOrThrow(document, reply.bytes(), QStringLiteral("stock closing"));
    // One record per item found, in the order allInData gives them; an item without a GUID or with
    // no stock is not filtered out.
    std::vector<StockItemClosingData> out;
    // Only the data: the description's counters (CMPINFO/STOCKITEM) are no items.
    for (const pugi::xml_node &node : V::allInData(document, "STOCKITEM")) {
        const double quantity = V::parseQuantity(V::getElementText(node, "CLOSINGBALANCE"));
        const double rate = V::parseRate(V::getElementText(node, "CLOSINGRATE"));
        // The minus applies to the result of value_or, so a missing value becomes a negative zero,
        // which still equals 0 in the check that follows.
        double value =
            -V::parseTallyAmountOrNull(V::getElementTextOrNull(node, "CLOSINGVALUE")).value_or(0.0);
        // Without a value it is worked out from the other two: quantity -3 at rate 40 gives 120,
        // always from the magnitude of the quantity. If either is 0, the plain 0.0 also replaces a
        // negative zero.
        if (value == 0)
            value = (quantity != 0 && rate != 0) ? std::abs(quantity) * rate : 0.0;
        // Filled by position, with the rate before the quantity. GodownStockClosing above takes
        // them the other way round, so the two lists must not be copied from one another.
        out.push_back(
            {V::getElementText(node, "GUID"), rate, quantity, value, V::getElementText(node, "DATE")});
    }
    return out;
}

// Turns a date such as 1-Apr-2024 into 2024-04-01. Text that does not have this form is returned
// as it came, so callers cannot assume that the result is a valid date.
QString TallyXmlParser::companyDate(const QString &text)
{
    if (text.isEmpty())
        return text;
    const QStringList pieces = text.split(QLatin1Char('-'));
    if (pieces.size() != 3)
        return text;
    const std::optional<int> month = tally_dates::monthNumber(pieces[1]);
    if (!month)
        return text; // an unknown month is kept as written rather than read as January
    QString year = pieces[2];
    // Two-digit years are placed in this century: 24 becomes 2024, and 99 becomes 2099.
    if (year.size() == 2)
        year.prepend(QStringLiteral("20"));
    // Month and day are padded to two digits, 4 to "04" and 1 to "01", so that the results also
    // sort as text. The day is not checked against the month.
    return year + QStringLiteral("-%1-").arg(*month, 2, 10, QLatin1Char('0')) +
           pieces[0].rightJustified(2, QLatin1Char('0'));
}

namespace {

using CompanyFields = QHash<QString, QString>;

// An absent key gives no value, while a key with blank text gives an empty string. The helpers
// below build on this and decide whether that difference is kept.
std::optional<QString> value(const CompanyFields &g, const char *name)
{
    const auto it = g.constFind(QString::fromLatin1(name));
    return it == g.constEnd() ? std::nullopt : std::optional(*it);
}

std::optional<QString> textOrNull(const CompanyFields &g, const char *name)
{
    const std::optional<QString> v = value(g, name);
    return v && !v->isEmpty() ? v : std::nullopt;
}

// For optional dates: an absent or blank one gives no value. Text that companyDate could not
// convert is kept as written.
std::optional<QString> dateOrNull(const CompanyFields &g, const char *name)
{
    const QString d = TallyXmlParser::companyDate(value(g, name).value_or(QString()));
    return d.isEmpty() ? std::nullopt : std::optional(d);
}

// Absent or unreadable numbers become 0, so a 0 in the record does not prove that Tally sent one.
qint64 wholeNumber(const CompanyFields &g, const char *name)
{
    return TallyXmlValues::parseIntOrNull(value(g, name)).value_or(0);
}

using tally::Company;

// Pairs each feature member with the tag it is read from, so a new flag needs one row here and no
// change in companyFromMap. The tags must be upper case, because parseCompanies stores its keys
// through localName.
const std::pair<bool tally::CompanyFeatures::*, const char *> kFlags[] = {
    {&tally::CompanyFeatures::maintain_accounts, "COMPMAINTAINACCOUNTS"},
    {&tally::CompanyFeatures::maintain_bill_wise, "COMPMAINTAINBILLWISE"},
    {&tally::CompanyFeatures::enable_cost_centres, "COMPENABLECOSTCENTRES"},
    {&tally::CompanyFeatures::enable_interest_calc, "COMPENABLEINTERESTCALC"},
    {&tally::CompanyFeatures::maintain_inventory, "COMPINVENTORY"},
    {&tally::CompanyFeatures::integrate_inventory, "COMPINTEGRATEINVENTORY"},
    {&tally::CompanyFeatures::multi_price_level, "COMPMULTIPRICELEVEL"},
    {&tally::CompanyFeatures::enable_batches, "COMPENABLEBATCHES"},
    {&tally::CompanyFeatures::maintain_expiry_date, "COMPMAINTAINEXPIRYDATE"},
    {&tally::CompanyFeatures::enable_job_order_processing, "COMPENABLEJOBORDERPROCESSING"},
    {&tally::CompanyFeatures::enable_cost_tracking, "COMPENABLECOSTTRACKING"},
    {&tally::CompanyFeatures::enable_job_costing, "COMPENABLEJOBCOSTING"},
    {&tally::CompanyFeatures::use_discount_column, "COMPUSEDISCOUNTCOLUMN"},
    {&tally::CompanyFeatures::use_separate_actual_billed_qty, "COMPUSESEPARATEACTUALBILLEDQTY"},
    {&tally::CompanyFeatures::is_gst_applicable, "COMPGSTAPPLICABLE"},
    {&tally::CompanyFeatures::set_alter_company_gst_rate, "COMPSETALTERCOMPANYGSTRATE"},
    {&tally::CompanyFeatures::is_tds_applicable, "COMPTDSAPPLICABLE"},
    {&tally::CompanyFeatures::is_tcs_applicable, "COMPTCSAPPLICABLE"},
    {&tally::CompanyFeatures::is_vat_applicable, "COMPVATAPPLICABLE"},
    {&tally::CompanyFeatures::is_excise_applicable, "COMPEXCISEAPPLICABLE"},
    {&tally::CompanyFeatures::is_service_tax_applicable, "COMPSERVICETAXAPPLICABLE"},
    {&tally::CompanyFeatures::enable_browser_reports, "COMPENABLEBROWSERREPORTS"},
    {&tally::CompanyFeatures::enable_tally_net, "COMPENABLETALLYNET"},
    {&tally::CompanyFeatures::is_payroll_enabled, "COMPPAYROLLENABLED"},
    {&tally::CompanyFeatures::enable_payroll_statutory, "COMPENABLEPAYROLLSTATUTORY"},
    {&tally::CompanyFeatures::enable_payment_link_qr, "COMPENABLEPAYMENTLINKQR"},
    {&tally::CompanyFeatures::enable_multi_address, "COMPENABLEMULTIADDRESS"},
    {&tally::CompanyFeatures::mark_modified_vouchers, "COMPMARKMODIFIEDVOUCHERS"},
    {&tally::CompanyFeatures::is_deleted, "COMPDELETED"},
    {&tally::CompanyFeatures::is_audited, "COMPAUDITED"},
    {&tally::CompanyFeatures::is_security_enabled, "COMPSECURITYENABLED"},
    {&tally::CompanyFeatures::is_book_in_use, "COMPBOOKINUSE"},
};

// The same scheme for optional texts. They are read with textOrNull, so a blank cell gives no
// value rather than an empty string.
const std::pair<std::optional<QString> Company::*, const char *> kTexts[] = {
    {&Company::email, "COMPEMAIL"},
    {&Company::phone_number, "COMPPHONE"},
    {&Company::fax_number, "COMPFAX"},
    {&Company::website, "COMPWEBSITE"},
    {&Company::address, "COMPADDRESS"},
    {&Company::city, "COMPCITY"},
    {&Company::pincode, "COMPPINCODE"},
    {&Company::state, "COMPSTATE"},
    {&Company::country, "COMPCOUNTRY"},
    {&Company::income_tax_number, "COMPITNO"},
    {&Company::pan, "COMPPAN"},
    {&Company::gsttin, "COMPGSTIN"},
    {&Company::currency_name, "COMPCURRENCY"},
    {&Company::base_currency_name, "COMPBASECURRENCY"},
};

// Builds a company from the cells gathered for it. The GUID is copied as sent; parseCompanies
// checks it and brings it to one form afterwards.
Company companyFromMap(const CompanyFields &g)
{
    Company c;
    c.company_guid = value(g, "COMPGUID").value_or(QString());
    c.master_id = wholeNumber(g, "COMPMASTERID");
    c.alter_id = wholeNumber(g, "COMPALTERID");
    c.company_name = value(g, "COMPNAME").value_or(QString());
    c.reserved_name = textOrNull(g, "COMPRESERVEDNAME");
    // The start and end dates are plain strings and stay empty when absent, whereas the three
    // dates below are optional and go through dateOrNull.
    c.starting_from = TallyXmlParser::companyDate(value(g, "COMPSTARTDATE").value_or(QString()));
    c.ending_at = TallyXmlParser::companyDate(value(g, "COMPENDDATE").value_or(QString()));
    c.books_from = dateOrNull(g, "COMPBOOKSFROM");
    c.books_beginning_from = dateOrNull(g, "COMPBOOKSBEGINDATE");
    c.gst_applicable_date = dateOrNull(g, "COMPGSTDATE");
    for (const auto &[field, name] : kTexts)
        c.*field = textOrNull(g, name);
    // Just "yes", in any case, sets a flag. An absent tag, "No" or a number such as 1 leaves it
    // false.
    for (const auto &[field, name] : kFlags)
        c.features.*field = value(g, name).value_or(QString()).toLower() == QLatin1String("yes");
    c.is_selected = false;
    // One timestamp is taken for both fields, so a new record starts with them exactly equal.
    c.created_at = c.updated_at = record_json::localTimestamp();
    return c;
}

} // namespace

std::vector<tally::Company> TallyXmlParser::parseCompanies(const TallyXmlReply &reply)
{
    pugi::xml_document document;
    V::loadOrThrow(document, reply.bytes(), QStringLiteral("company list"));
    const pugi::xml_node envelope = firstEnvelope(document);
    // One map of cells per company. The reply has no element around a company, so the split relies
    // on COMPNAME being the first cell of each.
    std::vector<CompanyFields> groups;
    for (pugi::xml_node node = envelope.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element)
            continue;
        const QString name = localName(node);
        if (name == QLatin1String("COMPNAME"))
            groups.emplace_back();
        // Cells that come before the first COMPNAME belong to no company and are dropped; back()
        // on an empty vector would also be undefined behaviour.
        if (groups.empty())
            continue;
        // The first cell with a given tag wins; a repeat within the same company is ignored
        // instead of replacing it.
        if (!groups.back().contains(name))
            groups.back().insert(name, V::withoutMarker(V::innerText(node).trimmed()));
    }
    std::vector<tally::Company> out;
    for (const CompanyFields &g : groups) {
        tally::Company company = companyFromMap(g);
        // A group without a GUID is skipped quietly, since nothing would identify the company.
        if (company.company_guid.isEmpty())
            continue;
        // One spelling from here on: the cloud's rows and schema names compare this form.
        const std::optional<QString> guid = CompanyGuid::canonical(company.company_guid);
        // A GUID that is present but has no canonical form fails the whole call, so companies
        // already collected are not returned either.
        if (!guid)
            throw TallyXmlParseException(CompanyGuid::refusal(company.company_guid).toStdString());
        company.company_guid = *guid;
        out.push_back(std::move(company));
    }
    return out;
}

} // namespace zuvo
