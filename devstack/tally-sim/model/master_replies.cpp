/*
 * Turns the masters of a sample company into the XML replies Tally gives to collection and company
 * requests. A reply is built in order: openCollectionReply leaves the envelope open, the write
 * functions add their records, and closeCollectionReply closes what was opened, so both ends must
 * get the same company. Each master writer walks its list in stored order, skips what
 * ReplyContext::passes refuses, calls beginRecord before it opens the record, and then writes the
 * fields the request wants. The context carries the shared state: request, company, XML writer and
 * the count of records written. Company requests bypass the context and go through the last two
 * functions, and an error reply is an envelope complete in itself.
 */
#include "book_reports.h"
#include "reply_writers.h"
#include "sim_dates.h"
#include "tally_values.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>

namespace zuvo::sim {

namespace {

// The blank after \x04 ends the hex escape. In "\x04 Applicable" or "\x04 Any" the A would
// otherwise be read as another hex digit and change the character.
constexpr std::string_view kPrimary = "\x04 Primary"; // written "&#4; Primary", as Tally names its root
constexpr std::string_view kNotApplicable = "\x04 Not Applicable";

// Writes the identity fields that every master record shares. MASTERID has two more conditions
// than the others: the caller may switch it off, and the file export form leaves it out even when
// the request asks for it.
void ids(const ReplyContext &ctx, const MasterIds &m, bool masterId = true)
{
    if (ctx.request.wants("GUID"))
        ctx.xml.leaf("GUID", m.guid);
    if (ctx.request.wants("ALTERID"))
        ctx.xml.leaf("ALTERID", m.alterId);
    if (masterId && ctx.request.wants("MASTERID") && !ctx.company.spec().forms.fileExport)
        ctx.xml.leaf("MASTERID", m.masterId);
}

void languageNames(XmlWriter &xml, const std::string &name)
{
    xml.open("LANGUAGENAME.LIST");
    xml.open("NAME.LIST", {{"TYPE", "String"}});
    xml.leaf("NAME", name);
    xml.close("NAME.LIST");
    // The value keeps a leading blank, as GSTRATE, DENOMINATOR and CONVERSION do further down. A
    // reader has to trim it before taking the text as a number.
    xml.leaf("LANGUAGEID", " 1033");
    xml.close("LANGUAGENAME.LIST");
}

std::string lower(std::string s)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which the bytes of UTF-8 text can be where char is signed.
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Last day of the financial year that holds `day`. For 15 January 2025 the year starts on 1 April
// 2024, so the result is 31 March 2025; adding one day gives the start of the next year, which the
// numbering series loop relies on.
int fyEnd(int day)
{
    const Ymd start = civil(financialYearStart(day));
    return dayNumber(start.year + 1, 3, 31);
}

// The prefix of a type's numbering series in the year of `day`: a "/FY" suffix moves into it.
std::string seriesPrefix(const VoucherTypeM &t, int day)
{
    // With prefix "S/" and suffix "/FY", a day in 2024-25 gives "S/24-25/", so number 7 reads
    // "S/24-25/7". Any other suffix leaves the prefix as it is, the same in each year.
    return t.suffix == "/FY" ? t.prefix + fyLabel(day) + "/" : t.prefix;
}

// The company's properties by the names of Tally's company methods (lower case).
std::map<std::string, std::string> companyProperties(const SampleCompany &company)
{
    const CompanyProfile &c = company.masters().company;
    std::string address;
    // Joins the address lines with ", " and puts the separator only before a line that follows
    // some text. A company without address lines gets an empty string.
    for (const std::string &line : c.address)
        address += (address.empty() ? "" : ", ") + line;
    // The keys must stay in lower case, since writeCompanyReport lowers the asked name before it
    // looks here. Two values are not what the profile holds: "alterid" is the last alteration
    // number of the whole company, so it moves with any change, and "endingat" is the end of the
    // financial year that contains the last day of the books, which may be later than that day.
    std::map<std::string, std::string> p = {
        {"name", c.name},
        {"reservedname", ""},
        {"guid", company.writtenGuid()},
        {"masterid", std::to_string(c.masterId)},
        {"alterid", std::to_string(company.lastAlterId())},
        {"startingfrom", tallyShortDate(c.booksFrom)},
        {"endingat", tallyShortDate(fyEnd(c.booksTo))},
        {"booksbeginningfrom", tallyShortDate(c.booksFrom)},
        {"booksfrom", tallyShortDate(c.booksFrom)},
        {"gstapplicabledate", "1-Jul-17"},
        {"email", c.email},
        {"phonenumber", c.phone},
        {"faxnumber", ""},
        {"website", c.website},
        {"address", address},
        {"pincode", c.pincode},
        {"cityname", c.city},
        {"statename", c.state},
        {"countryname", "India"},
        {"incometaxnumber", c.pan},
        {"panitnumber", c.pan},
        {"gstregistrationnumber", c.gstin},
        {"currencyname", "\u20b9"},
        {"basecurrencyname", "INR"},
    };
    // A switch has to stand in one of these two lists to be answered with Yes or No. A name found
    // nowhere in the map comes out as an empty value in the report, not as "No".
    for (const char *on : {"ismaintainaccountson", "isbillwiseon", "isinventoryon", "isintegrated",
                           "isbatcheson", "isexpirydateson", "isgstenabled", "isbookinuse"})
        p[on] = "Yes";
    for (const char *off : {"iscostcentreson",
                            "isinterestcalcon",
                            "ismultipricelevelson",
                            "isjoborderprocessingon",
                            "iscosttrackingon",
                            "isjobcostingon",
                            "usediscountcolumn",
                            "useseparateactualbilledqty",
                            "setaltercompanygstrate",
                            "istdsenabled",
                            "istcsenabled",
                            "isvatapplicable",
                            "isexciseapplicable",
                            "isservicetaxapplicable",
                            "enablebrowserreports",
                            "enabletallynet",
                            "ispayrollon",
                            "ispayrollstatutoryon",
                            "enablepaymentlinkqr",
                            "enablemultipleaddresses",
                            "markmodifiedvouchers",
                            "isdeleted",
                            "isaudited",
                            "issecurityon"})
        p[off] = "No";
    return p;
}

} // namespace

// The window of a request that names no dates is the whole span of the books. Each end falls back
// on its own, so a request may give just one of them.
int ReplyContext::fromDay() const
{
    return request.fromDay.value_or(company.masters().company.booksFrom);
}

int ReplyContext::toDay() const
{
    return request.toDay.value_or(company.masters().company.booksTo);
}

// A master must satisfy every filter, and within a filter every condition that is set. Without
// filters, everything passes. A GUID set that is present but empty refuses every master, unlike a
// filter that has no GUID set.
bool ReplyContext::passes(const MasterIds &m) const
{
    for (const ObjectFilter &f : request.filters) {
        // Strictly above: with a limit of 41 the master altered as 41 is left out and 42 is the
        // first to pass, so a caller can hand back the highest number it has already seen.
        if (f.alterAbove && !(m.alterId > *f.alterAbove))
            return false;
        if (f.guids && !f.guids->count(m.guid))
            return false;
    }
    return true;
}

// Gives each record its own TALLYMESSAGE in the export form. The first record uses the message
// openCollectionReply has already opened; each later one closes the message before it and opens
// another. Call it once per record, after the filters and before the record's element is opened: a
// call for a skipped master would leave an empty message, and a call inside a record would break
// the nesting.
void ReplyContext::beginRecord() const
{
    const SimForms &forms = company.spec().forms;
    if (forms.exportData && !forms.oneMessage && recordsWritten > 0) {
        xml.close("TALLYMESSAGE");
        xml.open("TALLYMESSAGE", {{"xmlns:UDF", "TallyUDF"}});
    }
    // Counted in all forms, though only the export form reads it. The count belongs to the
    // context, so when several writers share one context, the first record of the second writer
    // still gets a message of its own.
    ++recordsWritten;
}

// Writes everything that stands before the first record. A null company always gets the plain
// collection envelope, as no forms can be read from it. The report name is used only in the export
// form.
void openCollectionReply(XmlWriter &xml, const SampleCompany *company, std::string_view report)
{
    if (company && company->spec().forms.exportData) {
        xml.open("ENVELOPE");
        xml.open("HEADER");
        xml.leaf("TALLYREQUEST", "Import Data");
        xml.close("HEADER");
        xml.open("BODY");
        xml.open("IMPORTDATA");
        xml.open("REQUESTDESC");
        xml.leaf("REPORTNAME", report);
        xml.open("STATICVARIABLES");
        xml.leaf("SVCURRENTCOMPANY", company->name());
        xml.close("STATICVARIABLES");
        xml.close("REQUESTDESC");
        xml.open("REQUESTDATA");
        xml.open("TALLYMESSAGE", {{"xmlns:UDF", "TallyUDF"}});
        // ENVELOPE, BODY, IMPORTDATA, REQUESTDATA and TALLYMESSAGE stay open here. The records go
        // straight into that message, and closeCollectionReply closes the five in reverse order.
        return;
    }
    xml.open("ENVELOPE");
    xml.open("HEADER");
    xml.leaf("VERSION", "1");
    xml.leaf("STATUS", "1");
    xml.close("HEADER");
    xml.open("BODY");
    xml.open("DESC");
    if (company && company->spec().forms.headerCounters) {
        // How many masters of each kind the company has: counters named like the records.
        const MasterData &m = company->masters();
        // These counters bear the same tags as records, such as LEDGER or STOCKITEM, but sit under
        // DESC. A reader that looks for a tag anywhere in the reply would take a counter for a
        // record; it has to look below COLLECTION. They count all masters of the company, whatever
        // the request's filters let through.
        xml.open("CMPINFO");
        const std::pair<const char *, size_t> counts[] = {{"COMPANY", 0},
                                                          {"GROUP", m.groups.size()},
                                                          {"LEDGER", m.ledgers.size()},
                                                          {"GODOWN", m.godowns.size()},
                                                          {"STOCKGROUP", m.stockGroups.size()},
                                                          {"STOCKITEM", m.items.size()},
                                                          {"VOUCHERTYPE", m.voucherTypes.size()},
                                                          {"UNIT", m.units.size()}};
        for (const auto &[tag, count] : counts)
            xml.leaf(tag, int64_t(count));
        xml.close("CMPINFO");
    }
    xml.close("DESC");
    xml.open("DATA");
    xml.open("COLLECTION");
}

// The counterpart of openCollectionReply. It chooses its branch by the same test, so a different
// company argument, or none, would close elements that were never opened.
void closeCollectionReply(XmlWriter &xml, const SampleCompany *company)
{
    if (company && company->spec().forms.exportData) {
        // Closes the message of the last record, or the still empty first one when no master
        // passed the filters.
        xml.close("TALLYMESSAGE");
        // Tally closes the records with the company they came from.
        xml.open("TALLYMESSAGE", {{"xmlns:UDF", "TallyUDF"}});
        xml.open("COMPANY");
        xml.open("REMOTECMPINFO.LIST", {{"MERGE", "Yes"}});
        // NAME holds the company's GUID here and REMOTECMPNAME its readable name, so a reader must
        // not take NAME for the company name as it does elsewhere.
        xml.leaf("NAME", company->writtenGuid());
        xml.leaf("REMOTECMPNAME", company->name());
        xml.leaf("REMOTECMPSTATE", company->masters().company.state);
        xml.close("REMOTECMPINFO.LIST");
        xml.close("COMPANY");
        xml.close("TALLYMESSAGE");
        xml.close("REQUESTDATA");
        xml.close("IMPORTDATA");
        xml.close("BODY");
        xml.close("ENVELOPE");
        return;
    }
    xml.close("COLLECTION");
    xml.close("DATA");
    xml.close("BODY");
    xml.close("ENVELOPE");
}

// A failed request is told apart by STATUS 0, where a collection reply has 1, and by LINEERROR in
// place of the collection. It opens and closes its own ENVELOPE, so call it instead of the open
// and close pair, never between them.
void writeLineError(XmlWriter &xml, const std::string &message)
{
    xml.open("ENVELOPE");
    xml.open("HEADER");
    xml.leaf("VERSION", "1");
    xml.leaf("STATUS", "0");
    xml.close("HEADER");
    xml.open("BODY");
    xml.open("DATA");
    xml.leaf("LINEERROR", message);
    xml.close("DATA");
    xml.close("BODY");
    xml.close("ENVELOPE");
}

// Writes one list per field and one child per value: tag "DELIVERYTERMS" gives
// UDF:DELIVERYTERMS.LIST with a UDF:DELIVERYTERMS element for each value. The UDF prefix must be
// bound by an enclosing element; in the ledger and stock item writers the record itself declares
// it when it has such fields. The lists are not subject to the request's field list.
void writeUdfs(XmlWriter &xml, const std::vector<Udf> &udfs)
{
    for (const Udf &u : udfs) {
        const std::string list = "UDF:" + u.tag + ".LIST";
        const std::string one = "UDF:" + u.tag;
        const std::string desc = "`" + u.desc + "`";
        const std::string index = std::to_string(u.index);
        // Without this branch an empty description would be written as a DESC of two bare
        // backquotes instead of no DESC at all.
        if (u.desc.empty())
            xml.open(list, {{"ISLIST", "YES"}, {"TYPE", "String"}, {"INDEX", index}});
        else
            xml.open(list, {{"DESC", desc}, {"ISLIST", "YES"}, {"TYPE", "String"}, {"INDEX", index}});
        for (const std::string &value : u.values)
            xml.leaf(one, value);
        xml.close(list);
    }
}

void writeGroups(const ReplyContext &ctx)
{
    const TallyRequest &r = ctx.request;
    XmlWriter &xml = ctx.xml;
    for (const GroupM &g : ctx.company.masters().groups) {
        if (!ctx.passes(g))
            continue;
        ctx.beginRecord();
        xml.open("GROUP", {{"NAME", g.name}, {"RESERVEDNAME", g.reserved}});
        ids(ctx, g);
        // An empty parent means a primary group. It is written with the marked root name, so a
        // reader can tell it from a group that some user named "Primary".
        if (r.wants("PARENT"))
            xml.leaf("PARENT", g.parent.empty() ? std::string(kPrimary) : g.parent);
        if (r.wants("NARRATION"))
            xml.leaf("NARRATION", "");
        if (r.wants("ADDLALLOCTYPE"))
            xml.leaf("ADDLALLOCTYPE", kNotApplicable);
        if (r.wants("GSTAPPLICABLE"))
            xml.leaf("GSTAPPLICABLE", "\x04 Applicable");
        if (r.wants("TDSAPPLICABLE"))
            xml.leaf("TDSAPPLICABLE", "\x04 Applicable");
        if (r.wants("TCSAPPLICABLE"))
            xml.leaf("TCSAPPLICABLE", "\x04 Applicable");
        // Two flags follow from the nature alone: assets and expenses, which normally stand in
        // debit, are deemed positive, and only assets track negative balances. The rest are the
        // group's own switches or fixed values.
        const std::pair<const char *, bool> flags[] = {
            {"ISBILLWISEON", g.billwise},
            {"ISADDABLE", false},
            {"ISDELETED", false},
            {"ISSUBLEDGER", g.subledger},
            {"ISREVENUE", g.revenue},
            {"AFFECTSGROSSPROFIT", g.affectsGrossProfit},
            {"ISDEEMEDPOSITIVE", g.nature == Nature::Asset || g.nature == Nature::Expense},
            {"TRACKNEGATIVEBALANCES", g.nature == Nature::Asset},
            {"ISCONDENSED", false},
        };
        for (const auto &[tag, value] : flags)
            if (r.wants(tag))
                xml.flag(tag, value);
        if (r.wants("SORTPOSITION"))
            xml.leaf("SORTPOSITION", g.sortPosition);
        // Groups give this list when it is asked for by name as well as with a full fetch; ledgers
        // and stock items give it with a full fetch only.
        if (r.wants("LANGUAGENAME.LIST") || r.fetchAll)
            languageNames(xml, g.name);
        xml.close("GROUP");
    }
}

namespace {

void ledgerContacts(XmlWriter &xml, const LedgerM &l)
{
    xml.open("CONTACTDETAILS.LIST");
    xml.leaf("NAME", l.contact);
    // The phone number of the contact is the ledger's mobile number. The landline goes out
    // separately as LEDGERPHONE.
    xml.leaf("PHONENUMBER", l.mobile);
    xml.leaf("COUNTRYISDCODE", "+91");
    xml.flag("ISDEFAULTWHATSAPPNUM", true);
    xml.close("CONTACTDETAILS.LIST");
}

// The details are dated from the first day of the books, so they hold for every voucher date from
// then on. The address list is written even when the ledger has no address lines.
void ledgerMailing(XmlWriter &xml, const LedgerM &l, int booksFrom)
{
    xml.open("LEDMAILINGDETAILS.LIST");
    xml.open("ADDRESS.LIST", {{"TYPE", "String"}});
    for (const std::string &line : l.address)
        xml.leaf("ADDRESS", line);
    xml.close("ADDRESS.LIST");
    xml.leaf("APPLICABLEFROM", yyyymmdd(booksFrom));
    xml.leaf("PINCODE", l.pincode);
    xml.leaf("MAILINGNAME", l.name);
    xml.leaf("STATE", l.state);
    xml.leaf("COUNTRY", "India");
    xml.close("LEDMAILINGDETAILS.LIST");
}

void ledgerGst(XmlWriter &xml, const LedgerM &l, int booksFrom)
{
    xml.open("LEDGSTREGDETAILS.LIST");
    xml.leaf("APPLICABLEFROM", yyyymmdd(booksFrom));
    // The registration type is derived from the GSTIN alone: with none the party counts as
    // unregistered, and the GSTIN element below is still written, but empty.
    xml.leaf("GSTREGISTRATIONTYPE", l.gstin.empty() ? "Unregistered/Consumer" : "Regular");
    xml.leaf("PLACEOFSUPPLY", l.state);
    xml.leaf("GSTIN", l.gstin);
    xml.flag("ISOTHTERRITORYASSESSEE", false);
    xml.flag("CONSIDERPURCHASEFOREXPORT", false);
    xml.flag("ISTRANSPORTER", false);
    xml.close("LEDGSTREGDETAILS.LIST");
}

// Closing balance at every month end of the window, and at its last day; an income or expense
// ledger's is of that day's financial year, as Tally's trial balance has it.
void ledgerClosings(const ReplyContext &ctx, int ledger, const BookReports &reports)
{
    XmlWriter &xml = ctx.xml;
    // Month ends within the books only: balances do not move outside them.
    const CompanyProfile &books = ctx.company.masters().company;
    const int from = std::max(ctx.fromDay(), books.booksFrom), to = std::min(ctx.toDay(), books.booksTo);
    // The condition does not change inside the loop; it only keeps a window wholly outside the
    // books from writing anything. The loop ends at the break, when the last day of the window has
    // been written. For 15 April to 10 June it writes 30 April, 31 May and 10 June. A window that
    // ends on a month end gets that day once.
    for (int day = lastDayOfMonth(from); from <= to; day = lastDayOfMonth(day + 1)) {
        const int at = std::min(day, to);
        xml.open("LEDGERCLOSINGVALUES.LIST");
        xml.leaf("DATE", yyyymmdd(at));
        xml.leaf("AMOUNT", amountText(reports.trialBalance(ledger, at)));
        xml.close("LEDGERCLOSINGVALUES.LIST");
        if (at == to)
            break;
    }
    if (ctx.company.spec().forms.emptyClosings) {
        // Tally leaves scaffolds of the list: a blank one, and one with an empty date and amount.
        if (ledger % 2 == 0) {
            // The ledger's index picks the scaffold, so one reply holds both kinds: even indexes
            // get the blank list, odd ones the list with empty fields. They come even when the
            // window gave no balances, so a reader must skip entries without a date.
            xml.scaffold("LEDGERCLOSINGVALUES.LIST");
        } else {
            xml.open("LEDGERCLOSINGVALUES.LIST");
            xml.leaf("DATE", "");
            xml.leaf("AMOUNT", "");
            xml.close("LEDGERCLOSINGVALUES.LIST");
        }
    }
}

} // namespace

// Writes the ledgers with their balances, tax fields and, on a full fetch, their nested lists.
// Role decides much of a record: debtors and creditors carry address, credit and bill data, and
// the three GST roles carry the duty head.
void writeLedgers(const ReplyContext &ctx)
{
    const TallyRequest &r = ctx.request;
    XmlWriter &xml = ctx.xml;
    const MasterData &m = ctx.company.masters();
    // Either field switches on the closing figures. The book totals are fetched only then, so a
    // request for plain master data does not have to pay for them.
    const bool closings = r.wants("LEDGERCLOSINGVALUES.LIST") || r.wants("CLOSINGBALANCE");
    const auto totals = closings ? ctx.company.totals() : nullptr;
    // The reports are built on the object that `totals` points to, so `totals` is declared first
    // and stays alive until the function ends. Every use of `reports` below stands under
    // `closings`; dereferencing it without that test would read an empty optional.
    const std::optional<BookReports> reports =
        totals ? std::optional<BookReports>(std::in_place, m, *totals) : std::nullopt;
    for (size_t i = 0; i < m.ledgers.size(); ++i) {
        const LedgerM &l = m.ledgers[i];
        if (!ctx.passes(l))
            continue;
        const bool party = l.role == LedgerRole::Debtor || l.role == LedgerRole::Creditor;
        const bool duty =
            l.role == LedgerRole::Cgst || l.role == LedgerRole::Sgst || l.role == LedgerRole::Igst;
        ctx.beginRecord();
        // The UDF namespace is declared only on ledgers that have user-defined fields, which
        // writeUdfs adds at the end of the record.
        if (l.udfs.empty())
            xml.open("LEDGER", {{"NAME", l.name}, {"RESERVEDNAME", ""}});
        else
            xml.open("LEDGER", {{"NAME", l.name}, {"RESERVEDNAME", ""}, {"xmlns:UDF", "TallyUDF"}});
        ids(ctx, l);
        // Writes a text field if the request wants it. An empty value still gives an element, so a
        // wanted field is present in the record even when the ledger has nothing for it.
        const auto text = [&](const char *tag, const std::string &value) {
            if (r.wants(tag))
                xml.leaf(tag, value);
        };
        // A negative group index marks a ledger that hangs directly under the root; the test also
        // keeps that index from being used on the group list.
        text("PARENT", l.group < 0 ? std::string(kPrimary) : m.groups[l.group].name);
        text("NARRATION", "");
        text("CURRENCYNAME", "\u20b9");
        text("EMAIL", l.email);
        text("WEBSITE", "");
        text("DESCRIPTION", "");
        text("INCOMETAXNUMBER", l.pan);
        text("PARTYGSTIN", l.gstin);
        text("PRIORSTATENAME", party ? l.state : "");
        text("COUNTRYOFRESIDENCE", party ? "India" : "");
        text("OPENINGBALANCE", amountText(l.opening));
        // This balance is taken at the last day of the request as given, while the list of closing
        // values stops at the end of the books.
        if (closings)
            text("CLOSINGBALANCE", amountText(reports->trialBalance(static_cast<int>(i), ctx.toDay())));
        // The sign is turned to Tally's debit side: a limit held as 5000000 paise is passed on as
        // -5000000.
        text("CREDITLIMIT", amountText(-l.creditLimit));
        const std::pair<const char *, bool> flags[] = {
            {"ISBILLWISEON", party},
            {"ISCOSTCENTRESON", false},
            {"ISINTERESTON", false},
            {"ISDELETED", false},
            {"ISCOSTTRACKINGON", false},
            {"ISCREDITDAYSCHKON", party},
            {"AFFECTSSTOCK", false},
            {"ISGSTAPPLICABLE", l.role == LedgerRole::Sales || l.role == LedgerRole::Purchase},
            {"ISTDSAPPLICABLE", false},
            {"ISTCSAPPLICABLE", false},
        };
        for (const auto &[tag, value] : flags)
            if (r.wants(tag))
                xml.flag(tag, value);
        text("TAXCLASSIFICATIONNAME", std::string(kNotApplicable));
        text("TAXTYPE", duty ? "GST" : "Others");
        // `duty` allows just three roles, so the last arm can only be Igst. A further duty role
        // would need its own arm here, or it would be written as integrated tax.
        if (duty && r.wants("GSTDUTYHEAD"))
            xml.leaf("GSTDUTYHEAD", l.role == LedgerRole::Cgst   ? "Central Tax"
                                    : l.role == LedgerRole::Sgst ? "State Tax"
                                                                 : "Integrated Tax");
        text("GSTTYPE", std::string(kNotApplicable));
        text("GSTNATUREOFSUPPLY", l.role == LedgerRole::Sales ? "Goods" : "");
        text("BILLCREDITPERIOD", party ? std::to_string(l.creditDays) + " Days" : "");
        text("IFSCODE", l.ifsc);
        text("SWIFTCODE", "");
        text("BANKACCHOLDERNAME", l.accountHolder);
        text("LEDGERPHONE", l.phone);
        text("LEDGERMOBILE", l.mobile);
        text("LEDGERCONTACT", l.contact);
        text("LEDGERCOUNTRYISDCODE", party ? "+91" : "");
        if (r.wants("SORTPOSITION"))
            xml.leaf("SORTPOSITION", int64_t(1000));
        // The nested lists come with a full fetch and cannot be asked for one by one. The opening
        // bills stand outside the party test, so any ledger that has bills writes them.
        if (r.fetchAll) {
            languageNames(xml, l.name);
            if (party) {
                ledgerContacts(xml, l);
                ledgerMailing(xml, l, m.company.booksFrom);
                ledgerGst(xml, l, m.company.booksFrom);
            }
            for (const OpeningBill &b : l.bills) {
                xml.open("BILLALLOCATIONS.LIST");
                xml.leaf("NAME", b.name);
                xml.leaf("BILLDATE", yyyymmdd(b.day));
                xml.leaf("OPENINGBALANCE", amountText(b.amount));
                xml.flag("ISADVANCE", false);
                xml.close("BILLALLOCATIONS.LIST");
            }
        }
        // A request for CLOSINGBALANCE alone also brings this list, since `closings` covers both
        // names.
        if (closings)
            ledgerClosings(ctx, static_cast<int>(i), *reports);
        writeUdfs(xml, l.udfs);
        xml.close("LEDGER");
    }
}

// Units are all written as simple ones. The short name is in the NAME attribute only, and the
// formal name goes out as ORIGINALNAME.
void writeUnits(const ReplyContext &ctx)
{
    for (const UnitM &u : ctx.company.masters().units) {
        if (!ctx.passes(u))
            continue;
        ctx.beginRecord();
        ctx.xml.open("UNIT", {{"NAME", u.name}, {"RESERVEDNAME", ""}});
        ids(ctx, u);
        if (ctx.request.wants("ORIGINALNAME"))
            ctx.xml.leaf("ORIGINALNAME", u.formal);
        if (ctx.request.wants("ISSIMPLEUNIT"))
            ctx.xml.flag("ISSIMPLEUNIT", true);
        if (ctx.request.wants("DECIMALPLACES"))
            ctx.xml.leaf("DECIMALPLACES", int64_t(u.decimals));
        ctx.xml.close("UNIT");
    }
}

namespace {

void gstDetails(XmlWriter &xml, int booksFrom, int rate)
{
    xml.open("GSTDETAILS.LIST");
    xml.leaf("APPLICABLEFROM", yyyymmdd(booksFrom));
    xml.leaf("CALCULATIONTYPE", "On Value");
    xml.leaf("TAXABILITY", "Taxable");
    xml.flag("ISREVERSECHARGEAPPLICABLE", false);
    xml.flag("ISNONGSTGOODS", false);
    xml.flag("GSTINELIGIBLEITC", false);
    xml.open("STATEWISEDETAILS.LIST");
    xml.leaf("STATENAME", "\x04 Any");
    // Rates in hundredths of a percent, so that half a rate stays a whole number. The central and
    // state heads take half each and IGST takes the whole: 5 percent gives 250, 250 and 500,
    // written "2.5", "2.5" and "5".
    const std::pair<const char *, int> heads[] = {
        {"CGST", rate * 50}, {"SGST/UTGST", rate * 50}, {"IGST", rate * 100}, {"Cess", 0}};
    for (const auto &[head, hundredths] : heads) {
        xml.open("RATEDETAILS.LIST");
        xml.leaf("GSTRATEDUTYHEAD", head);
        xml.leaf("GSTRATEVALUATIONTYPE", hundredths ? "Based on Value" : std::string(kNotApplicable));
        // One decimal is enough because the rate is a whole percent: the remainder is 0 or 50, so
        // "2.5" can occur but never a second digit. A rate with finer steps would lose its last
        // digit here.
        const std::string text =
            hundredths % 100 ? std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10)
                             : std::to_string(hundredths / 100);
        xml.leaf("GSTRATE", " " + text);
        xml.close("RATEDETAILS.LIST");
    }
    xml.close("STATEWISEDETAILS.LIST");
    xml.close("GSTDETAILS.LIST");
}

// HSNCODE takes the code and HSN the description, which the names do not suggest. Stock groups
// call this with both empty and so write the block without a classification.
void hsnDetails(XmlWriter &xml, int booksFrom, const std::string &code, const std::string &description)
{
    xml.open("HSNDETAILS.LIST");
    xml.leaf("APPLICABLEFROM", yyyymmdd(booksFrom));
    xml.leaf("HSNCODE", code);
    xml.leaf("HSN", description);
    xml.leaf("SRCOFHSNDETAILS", "Specify Details Here");
    xml.close("HSNDETAILS.LIST");
}

} // namespace

void writeStockGroups(const ReplyContext &ctx)
{
    const TallyRequest &r = ctx.request;
    XmlWriter &xml = ctx.xml;
    const MasterData &m = ctx.company.masters();
    for (const StockGroupM &g : m.stockGroups) {
        if (!ctx.passes(g))
            continue;
        ctx.beginRecord();
        xml.open("STOCKGROUP", {{"NAME", g.name}, {"RESERVEDNAME", ""}});
        if (r.wants("NAME"))
            xml.leaf("NAME", g.name);
        ids(ctx, g);
        const std::pair<const char *, std::string> texts[] = {
            {"PARENT", g.parent},
            {"COSTINGMETHOD", "Avg. Cost"},
            {"VALUATIONMETHOD", "Avg. Price"},
            {"BASEUNITS", std::string(kNotApplicable)},
            {"ADDITIONALUNITS", std::string(kNotApplicable)},
        };
        for (const auto &[tag, value] : texts)
            if (r.wants(tag))
                xml.leaf(tag, value);
        const std::pair<const char *, bool> flags[] = {{"ISBATCHWISEON", g.batchwise},
                                                       {"ISPERISHABLEON", g.batchwise},
                                                       {"ISADDABLE", true},
                                                       {"IGNORENEGATIVESTOCK", false}};
        for (const auto &[tag, value] : flags)
            if (r.wants(tag))
                xml.flag(tag, value);
        // The block comes under either name, with or without the .LIST ending, but once only when
        // both are asked for.
        if (r.wants("GSTDETAILS") || r.wants("GSTDETAILS.LIST"))
            gstDetails(xml, m.company.booksFrom, 5);
        if (r.wants("HSNDETAILS") || r.wants("HSNDETAILS.LIST"))
            hsnDetails(xml, m.company.booksFrom, "", "");
        xml.close("STOCKGROUP");
    }
}

// Writes the stock items with opening and, on request, closing stock. Values are held as positive
// amounts in the masters and turned negative on writing, because stock is an asset and Tally signs
// debits as negative.
void writeStockItems(const ReplyContext &ctx)
{
    const TallyRequest &r = ctx.request;
    XmlWriter &xml = ctx.xml;
    const MasterData &m = ctx.company.masters();
    // Any one of the three names brings all three closing fields, because they are written
    // together below without a further test of each.
    const bool closing = r.wants("CLOSINGBALANCE") || r.wants("CLOSINGVALUE") || r.wants("CLOSINGRATE");
    const auto totals = closing ? ctx.company.totals() : nullptr;
    for (size_t i = 0; i < m.items.size(); ++i) {
        const ItemM &item = m.items[i];
        if (!ctx.passes(item))
            continue;
        // An item without a unit must still have a valid index here, as the lookup is made for
        // every item; the two lambdas below then keep the unit out of its quantities and rates.
        const UnitM &unit = m.units[item.unit];
        ctx.beginRecord();
        if (item.udfs.empty())
            xml.open("STOCKITEM", {{"NAME", item.name}, {"RESERVEDNAME", ""}});
        else
            xml.open("STOCKITEM", {{"NAME", item.name}, {"RESERVEDNAME", ""}, {"xmlns:UDF", "TallyUDF"}});
        if (r.wants("NAME"))
            xml.leaf("NAME", item.name);
        ids(ctx, item);
        const Milli openQty = m.itemOpeningQty(static_cast<int>(i));
        const Paise openValue = m.itemOpeningValue(static_cast<int>(i));
        // An item without a unit: no unit, no quantity and no rate, only values.
        const auto qtyText = [&](Milli q) { return item.noUnit ? std::string() : quantityText(q, unit); };
        const auto unitRate = [&](Paise rate) { return item.noUnit ? std::string() : rateText(rate, unit); };
        const std::pair<const char *, std::string> texts[] = {
            {"PARENT", m.stockGroups[item.group].name},
            {"CATEGORY", std::string(kNotApplicable)},
            {"DESCRIPTION", item.description},
            {"NARRATION", ""},
            {"BASEUNITS", item.noUnit ? std::string(kNotApplicable) : unit.name},
            {"ADDITIONALUNITS", ""},
            {"GSTAPPLICABLE", "\x04 Applicable"},
            {"GSTTYPEOFSUPPLY", "Goods"},
            {"COSTINGMETHOD", item.costing},
            {"VALUATIONMETHOD", "Avg. Price"},
            {"DENOMINATOR", " 1"},
            {"CONVERSION", " 0"},
            {"OPENINGBALANCE", qtyText(openQty)},
            {"OPENINGVALUE", amountText(-openValue)},
            {"OPENINGRATE", unitRate(item.cost)},
        };
        for (const auto &[tag, value] : texts)
            if (r.wants(tag))
                xml.leaf(tag, value);
        const std::pair<const char *, bool> flags[] = {{"ISCOSTCENTRESON", false},
                                                       {"ISBATCHWISEON", item.batchwise},
                                                       {"ISPERISHABLEON", item.perishable},
                                                       {"ISDELETED", false},
                                                       {"IGNORENEGATIVESTOCK", false}};
        for (const auto &[tag, value] : flags)
            if (r.wants(tag))
                xml.flag(tag, value);
        if (closing) {
            const ItemValue close = totals->itemValue(static_cast<int>(i), ctx.toDay());
            // The value is left empty only if quantity and value are both zero. An item kept
            // without a unit may have a value and no quantity, and that value must still be
            // written.
            const bool none = close.qty == 0 && close.value == 0;
            xml.leaf("CLOSINGBALANCE", close.qty == 0 ? std::string() : qtyText(close.qty));
            xml.leaf("CLOSINGVALUE", none ? std::string() : amountText(-close.value));
            // The closing rate is an average and need not be whole paise, so it is rounded to the
            // nearest: 1234.5 becomes 1235. With no quantity there is no rate to give.
            xml.leaf("CLOSINGRATE",
                     close.qty == 0 ? std::string() : unitRate(static_cast<Paise>(std::llround(close.rate))));
        }
        if (r.fetchAll) {
            xml.open("MAILINGNAME.LIST", {{"TYPE", "String"}});
            xml.leaf("MAILINGNAME", item.name);
            xml.close("MAILINGNAME.LIST");
            hsnDetails(xml, m.company.booksFrom, item.hsn, item.hsnDescription);
            gstDetails(xml, m.company.booksFrom, item.gstRate);
            xml.open("MRPDETAILS.LIST");
            xml.leaf("FROMDATE", yyyymmdd(m.company.booksFrom));
            xml.open("MRPRATEDETAILS.LIST");
            xml.leaf("STATENAME", "\x04 Any");
            xml.leaf("MRPRATE", rateText(item.mrp, unit));
            xml.close("MRPRATEDETAILS.LIST");
            xml.close("MRPDETAILS.LIST");
            languageNames(xml, item.name);
            for (const OpeningBatch &b : item.openings) {
                xml.open("BATCHALLOCATIONS.LIST");
                xml.leaf("GODOWNNAME", m.godowns[b.godown].name);
                xml.leaf("BATCHNAME", m.batchName(static_cast<int>(i), b.batch));
                // A batch index of -1 is the primary batch. It has no manufacturing date, and the
                // test keeps -1 from being used as an index.
                xml.leaf("MFDON", b.batch < 0 ? std::string() : yyyymmdd(item.batchMfgDays[b.batch]));
                xml.leaf("OPENINGBALANCE", qtyText(b.qty));
                // Quantity is in thousandths and cost in paise per unit, hence the division by
                // 1000. It comes after the multiplication: 12500 at 4000 paise gives 50000 paise,
                // while dividing first would cut 12.5 units to 12 and give 48000. An item without
                // a unit writes its whole opening value here, which fits only if it has a single
                // opening entry.
                xml.leaf("OPENINGVALUE",
                         amountText(item.noUnit ? -item.openingValue : -(b.qty * item.cost / 1000)));
                xml.leaf("OPENINGRATE", unitRate(item.cost));
                xml.close("BATCHALLOCATIONS.LIST");
            }
        }
        writeUdfs(xml, item.udfs);
        xml.close("STOCKITEM");
    }
}

void writeGodowns(const ReplyContext &ctx)
{
    const TallyRequest &r = ctx.request;
    const MasterData &m = ctx.company.masters();
    for (const GodownM &g : m.godowns) {
        if (!ctx.passes(g))
            continue;
        ctx.beginRecord();
        ctx.xml.open("GODOWN", {{"NAME", g.name}, {"RESERVEDNAME", ""}});
        if (r.wants("NAME"))
            ctx.xml.leaf("NAME", g.name);
        ids(ctx, g);
        // A top godown gets an empty parent, unlike a group, which names the root. The parent is
        // found by its index in the same list, so the order of the godowns must not change after
        // the indexes are set.
        if (r.wants("PARENT"))
            ctx.xml.leaf("PARENT", g.parent < 0 ? std::string() : m.godowns[g.parent].name);
        for (const char *tag : {"ISDELETED", "HASNOSPACE", "HASNOSTOCK", "ISEXTERNAL", "ISINTERNAL"})
            if (r.wants(tag))
                ctx.xml.flag(tag, false);
        ctx.xml.close("GODOWN");
    }
}

// Writes the voucher types with their numbering. The year label appears in one of two ways: with
// the numbering series it is part of the prefix, and without it a "/FY" suffix is written as a
// suffix list.
void writeVoucherTypes(const ReplyContext &ctx)
{
    const TallyRequest &r = ctx.request;
    XmlWriter &xml = ctx.xml;
    const int booksFrom = ctx.company.masters().company.booksFrom;
    for (const VoucherTypeM &t : ctx.company.masters().voucherTypes) {
        if (!ctx.passes(t))
            continue;
        ctx.beginRecord();
        xml.open("VOUCHERTYPE", {{"NAME", t.name}, {"RESERVEDNAME", t.name}});
        if (r.wants("NAME"))
            xml.leaf("NAME", t.name);
        ids(ctx, t);
        if (r.wants("PARENT"))
            xml.leaf("PARENT", t.parent);
        const std::pair<const char *, bool> flags[] = {{"ISDEEMEDPOSITIVE", t.deemedPositive},
                                                       {"AFFECTSSTOCK", t.affectsStock},
                                                       {"ISOPTIONAL", false},
                                                       {"ISACTIVE", true},
                                                       {"ISDELETED", false},
                                                       {"PREVENTDUPLICATES", false},
                                                       {"PREFILLZERO", false},
                                                       {"ISTAXINVOICE", t.taxInvoice},
                                                       {"ALLOWMULTIPLETAXUNITSPERSERIES", false},
                                                       {"PRINTAFTERSAVE", false},
                                                       {"USEFORPOSINVOICE", false},
                                                       {"COMMONNARRATION", true},
                                                       {"EFFECTIVEDATE", false}};
        for (const auto &[tag, value] : flags)
            if (r.wants(tag))
                xml.flag(tag, value);
        if (r.wants("NUMBERINGMETHOD"))
            xml.leaf("NUMBERINGMETHOD", "Automatic");
        if (r.wants("BEGINNINGNUMBER"))
            xml.leaf("BEGINNINGNUMBER", int64_t(1));
        if (r.wants("WIDTHOFNUMBER"))
            xml.leaf("WIDTHOFNUMBER", int64_t(0));
        if (r.wants("DEFAULTGSTREGISTRATION"))
            xml.leaf("DEFAULTGSTREGISTRATION", "");
        const bool series = ctx.company.spec().forms.numberingSeries;
        if (r.wants("PREFIXLIST.LIST") && !t.prefix.empty()) {
            // With a numbering series this list is the first year's and stale, as Tally leaves it.
            xml.open("PREFIXLIST.LIST");
            xml.leaf("DATE", yyyymmdd(booksFrom));
            // For prefix "S/" with suffix "/FY" and books from April 2024, this is "S/24-25/" with
            // the series on and "S/" with it off. A reader that wants the prefix of a later year
            // has to take it from the series list.
            xml.leaf("NAME", series ? seriesPrefix(t, booksFrom) : t.prefix);
            xml.close("PREFIXLIST.LIST");
        } else if (r.wants("PREFIXLIST.LIST")) {
            xml.scaffold("PREFIXLIST.LIST"); // a type without a prefix: Tally writes the list empty
        }
        // With the series on, a "/FY" suffix is already in the prefix. Writing it here too would
        // put the year in the number twice, as in "S/24-25/7/24-25".
        if (r.wants("SUFFIXLIST.LIST") && !t.suffix.empty() && !(series && t.suffix == "/FY")) {
            xml.open("SUFFIXLIST.LIST");
            xml.leaf("DATE", yyyymmdd(booksFrom));
            xml.leaf("NAME", "/" + fyLabel(booksFrom));
            xml.close("SUFFIXLIST.LIST");
        }
        if (r.wants("RESTARTFROMLIST.LIST") && !t.prefix.empty()) {
            xml.open("RESTARTFROMLIST.LIST");
            xml.leaf("DATE", yyyymmdd(booksFrom));
            xml.leaf("RESTARTFROM", "Yearly");
            xml.close("RESTARTFROMLIST.LIST");
        }
        // The default series is written whenever it is asked for. With the form switched off, or
        // for a type without a prefix, it holds only its name.
        if (r.wants("VOUCHERNUMBERSERIES.LIST")) {
            xml.open("VOUCHERNUMBERSERIES.LIST");
            xml.leaf("NAME", "Default");
            if (ctx.company.spec().forms.numberingSeries && !t.prefix.empty()) {
                // One prefix per financial year of the books, dated its first day.
                const CompanyProfile &books = ctx.company.masters().company;
                // Steps from one 1 April to the next, as the day after fyEnd starts the following
                // year. Books from 1 April 2023 to 31 March 2025 give two entries, dated 1 April
                // 2023 and 1 April 2024; the next start lies past the end and stops the loop.
                for (int day = books.booksFrom; day <= books.booksTo; day = fyEnd(day) + 1) {
                    xml.open("PREFIXLIST.LIST");
                    xml.leaf("DATE", yyyymmdd(day));
                    xml.leaf("NAME", seriesPrefix(t, day));
                    xml.close("PREFIXLIST.LIST");
                }
            }
            xml.close("VOUCHERNUMBERSERIES.LIST");
        }
        xml.close("VOUCHERTYPE");
    }
}

// Lists the loaded companies by name and GUID. The envelope is opened and closed without a
// company, so the reply has the plain collection form whatever forms the companies have. The
// request's filters are not applied here.
void writeCompanyCollection(const std::vector<const SampleCompany *> &loaded, const TallyRequest &request,
                            XmlWriter &xml)
{
    openCollectionReply(xml);
    for (const SampleCompany *company : loaded) {
        xml.open("COMPANY", {{"NAME", company->name()}, {"RESERVEDNAME", ""}});
        if (request.wants("NAME"))
            xml.leaf("NAME", company->name());
        if (request.wants("GUID"))
            xml.leaf("GUID", company->writtenGuid());
        xml.close("COMPANY");
    }
    closeCollectionReply(xml);
}

// Answers a report request whose fields are given as a name and an expression. The values stand
// directly under ENVELOPE with no element around each company, so with several companies a reader
// tells them apart only by the fields repeating in the same order.
void writeCompanyReport(const std::vector<const SampleCompany *> &loaded, const TallyRequest &request,
                        XmlWriter &xml)
{
    xml.open("ENVELOPE");
    for (const SampleCompany *company : loaded) {
        const auto properties = companyProperties(*company);
        for (const auto &[field, expression] : request.fields) {
            std::string tag;
            for (char c : field)
                tag += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            std::string value;
            // "$BooksFrom" is looked up as "booksfrom". An expression without the leading "$", a
            // lone "$" or an unknown name leaves the value empty, but the tag is still written, so
            // each company has the same number of fields.
            if (expression.size() > 1 && expression[0] == '$') {
                const auto p = properties.find(lower(expression.substr(1)));
                if (p != properties.end())
                    value = p->second;
            }
            xml.leaf(tag, value);
        }
    }
    xml.close("ENVELOPE");
}

} // namespace zuvo::sim
