// Account groups, godowns and ledgers.

#include "services/tally/parser/tally_master_walk.h"
#include "services/tally/parser/tally_xml_parser.h"

namespace zuvo {

using V = TallyXmlValues;
using tally_parse::subList;
using tally_parse::walkMasters;
using Node = pugi::xml_node;

namespace {

// child() yields the first match, and a null handle when there is none, so a master without either
// list hands a null node to textsBelow instead of needing a check here. Names in a second
// LANGUAGENAME.LIST or NAME.LIST are not read.
QStringList languageNames(const Node &master)
{
    return V::textsBelow(master.child("LANGUAGENAME.LIST").child("NAME.LIST"), "NAME");
}

// Group flags are whole numbers in the cloud; Tally writes them "Yes"/"No", so "Yes" counts as 1.
qint64 groupFlag(const Node &group, const char *tag)
{
    // The text is read once and tried as a boolean first. Whatever parseBool does not take as true
    // goes on to parseInt, so a flag already sent as a number keeps that number.
    const std::optional<QString> text = V::getElementTextOrNull(group, tag);
    return V::parseBool(text) ? 1 : V::parseInt(text);
}

// Bridges the list records, which hold plain strings, and the ledger's flat fields, which are
// optional: a blank text becomes "no value" rather than an empty string.
std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

ContactDetail contact(const Node &n)
{
    // The braces fill ContactDetail by position, so this order has to match the order its members
    // are declared in. Neighbouring strings that trade places would still compile and would
    // silently swap values.
    return {V::getElementText(n, "NAME"), V::getElementText(n, "PHONENUMBER"),
            V::getElementTextOrNull(n, "COUNTRYISDCODE").value_or(QString()),
            V::parseBool(V::getElementTextOrNull(n, "ISDEFAULTWHATSAPPNUM"))};
}

MailingDetail mailing(const Node &n)
{
    // Also filled by position: the first five values are strings, so the compiler cannot notice a
    // swapped pair. The address is a list of lines taken from the first ADDRESS.LIST.
    return {V::getElementText(n, "APPLICABLEFROM"),
            V::getElementTextOrNull(n, "MAILINGNAME").value_or(QString()),
            V::getElementTextOrNull(n, "STATE").value_or(QString()),
            V::getElementTextOrNull(n, "COUNTRY").value_or(QString()),
            V::getElementTextOrNull(n, "PINCODE").value_or(QString()),
            V::textsBelow(n.child("ADDRESS.LIST"), "ADDRESS")};
}

GSTRegistrationDetail gstRegistration(const Node &n)
{
    // Filled by position as well, five strings and then three booleans. A member added to the
    // middle of GSTRegistrationDetail needs its value added at the same place here.
    return {V::getElementText(n, "APPLICABLEFROM"),
            V::getElementTextOrNull(n, "GSTREGISTRATIONTYPE").value_or(QString()),
            V::getElementTextOrNull(n, "PLACEOFSUPPLY").value_or(QString()),
            V::getElementTextOrNull(n, "GSTIN").value_or(QString()),
            V::getElementTextOrNull(n, "TRANSPORTERID").value_or(QString()),
            V::parseBool(V::getElementTextOrNull(n, "ISOTHTERRITORYASSESSEE")),
            V::parseBool(V::getElementTextOrNull(n, "CONSIDERPURCHASEFOREXPORT")),
            V::parseBool(V::getElementTextOrNull(n, "ISTRANSPORTER"))};
}

// Fills the ledger's repeated lists, then derives the flat mailing and gst fields from two of
// them. The derivation reads mailing_details and gst_registrations back out of the ledger, so it
// has to come after both are filled.
void fillLedgerLists(const Node &n, Ledger &l)
{
    l.language_names = languageNames(n);
    l.contacts = subList<ContactDetail>(V::all(n, "CONTACTDETAILS.LIST"), [](const Node &c) {
        ContactDetail d = contact(c);
        // A contact is dropped when both name and number are blank. One with just a phone number,
        // or just a name, is kept.
        return d.name.isEmpty() && d.phone_number.isEmpty() ? std::nullopt : std::optional(d);
    });
    l.mailing_details = subList<MailingDetail>(V::all(n, "LEDMAILINGDETAILS.LIST"),
                                               [](const Node &m) { return std::optional(mailing(m)); });
    l.gst_registrations = subList<GSTRegistrationDetail>(
        V::all(n, "LEDGSTREGDETAILS.LIST"), [](const Node &g) { return std::optional(gstRegistration(g)); });
    l.closing_balances =
        subList<ClosingBalance>(V::children(n, "LEDGERCLOSINGVALUES.LIST"), [](const Node &c) {
            const QString date = V::getElementText(c, "DATE");
            // The amount stays optional so that a missing one can be told from a real zero: a
            // dated entry of 0 is a balance.
            const std::optional<double> amount =
                V::parseTallyAmountOrNull(V::getElementTextOrNull(c, "AMOUNT"));
            // Tally writes empty scaffolds of this list: no date and no amount is no balance.
            if (date.isEmpty() && !amount)
                return std::optional<ClosingBalance>();
            // Half-filled entries survive: a date without an amount becomes a balance of 0.0, and
            // an amount without a date keeps its empty date.
            return std::optional(ClosingBalance{date, amount.value_or(0.0)});
        });
    l.bill_allocations = subList<BillAllocation>(V::all(n, "BILLALLOCATIONS.LIST"), [](const Node &b) {
        const QString name = V::getElementText(b, "NAME");
        // A bill is identified by its name here, so an unnamed entry is left out. The empty
        // optional is spelled with its type because both returns of the lambda must deduce to the
        // same one.
        if (name.isEmpty())
            return std::optional<BillAllocation>();
        // Positional again. The fourth member is never read from the reply and stays empty; the
        // credit period after it stays optional, so an absent tag remains distinguishable.
        return std::optional(BillAllocation{
            name, V::parseFormattedNumber(V::getElementTextOrNull(b, "OPENINGBALANCE")),
            V::getElementText(b, "BILLDATE"), std::nullopt, V::getElementTextOrNull(b, "BILLCREDITPERIOD")});
    });
    // The flat fields mirror the last entry of the list; applicable_from is not compared. With
    // entries for Kerala and then Goa, mailing_state becomes Goa. A blank in that last entry gives
    // no value and does not fall back to the entry before it.
    if (!l.mailing_details.empty()) {
        const MailingDetail &last = l.mailing_details.back();
        l.mailing.mailing_name = nonEmpty(last.mailing_name);
        l.mailing.mailing_state = nonEmpty(last.state);
        l.mailing.mailing_pincode = nonEmpty(last.pincode);
        l.mailing.mailing_country = nonEmpty(last.country);
        l.mailing.mailing_address = last.address;
    }
    // The same rule for registrations: the last one is shown flat. Without any, l.gst keeps the
    // state it had when the ledger was created.
    if (!l.gst_registrations.empty()) {
        const GSTRegistrationDetail &last = l.gst_registrations.back();
        l.gst.gst_registration_type = nonEmpty(last.gst_registration_type);
        l.gst.gst_applicable_from = nonEmpty(last.applicable_from);
        l.gst.gst_place_of_supply = nonEmpty(last.place_of_supply);
        l.gst.gstin = nonEmpty(last.gstin);
    }
}

// Reads one LEDGER element into a record. It rejects nothing: a ledger without a GUID or flagged
// as deleted is still returned, and the caller has to look at those fields.
Ledger ledger(const Node &n)
{
    // Three ways to read a tag of this ledger: text keeps an absent tag as no value, flag turns it
    // into a boolean, and cleaned passes it through cleanValue. They hold n by reference and must
    // not outlive this call.
    const auto text = [&](const char *tag) { return V::getElementTextOrNull(n, tag); };
    const auto flag = [&](const char *tag) { return V::parseBool(text(tag)); };
    const auto cleaned = [&](const char *tag) { return V::cleanValue(V::getElementText(n, tag)); };
    Ledger l;
    l.guid = V::getElementText(n, "GUID");
    l.name = V::masterName(n);
    l.alter_id = V::parseInt(text("ALTERID"));
    l.parent = cleaned("PARENT");
    l.narration = text("NARRATION");
    l.currency_name = text("CURRENCYNAME");
    l.email = text("EMAIL");
    l.website = text("WEBSITE");
    l.description = text("DESCRIPTION");
    l.income_tax_number = text("INCOMETAXNUMBER");
    // This is the ledger's own tag. The gstin inside l.gst comes from the last registration entry
    // instead, so the two are separate values and may differ.
    l.party_gstin = text("PARTYGSTIN");
    l.prior_state_name = text("PRIORSTATENAME");
    l.country_of_residence = text("COUNTRYOFRESIDENCE");
    l.opening_balance = V::parseFormattedNumber(text("OPENINGBALANCE"));
    l.credit_limit = V::parseFormattedNumber(text("CREDITLIMIT"));
    l.options.is_billwise_on = flag("ISBILLWISEON");
    l.options.is_cost_centres_on = flag("ISCOSTCENTRESON");
    l.options.is_interest_on = flag("ISINTERESTON");
    l.is_deleted = flag("ISDELETED");
    l.options.is_cost_tracking_on = flag("ISCOSTTRACKINGON");
    l.options.is_credit_days_chk_on = flag("ISCREDITDAYSCHKON");
    l.options.affects_stock = flag("AFFECTSSTOCK");
    l.options.is_gst_applicable = flag("ISGSTAPPLICABLE");
    l.options.is_tds_applicable = flag("ISTDSAPPLICABLE");
    l.options.is_tcs_applicable = flag("ISTCSAPPLICABLE");
    l.tax_classification_name = cleaned("TAXCLASSIFICATIONNAME");
    l.tax_type = text("TAXTYPE");
    l.gst_type = cleaned("GSTTYPE");
    l.gst_nature_of_supply = cleaned("GSTNATUREOFSUPPLY");
    l.bill_credit_period = text("BILLCREDITPERIOD");
    l.bank.ifsc_code = text("IFSCODE");
    l.bank.swift_code = text("SWIFTCODE");
    l.bank.bank_account_holder_name = text("BANKACCHOLDERNAME");
    l.phone.ledger_phone = text("LEDGERPHONE");
    l.phone.ledger_mobile = text("LEDGERMOBILE");
    l.phone.ledger_contact = text("LEDGERCONTACT");
    l.phone.ledger_country_isd_code = text("LEDGERCOUNTRYISDCODE");
    l.sort_position = V::parseInt(text("SORTPOSITION"));
    // Writes just the lists and the flat mailing and gst parts, so none of the scalars set above
    // are overwritten.
    fillLedgerLists(n, l);
    return l;
}

} // namespace

// The company GUID comes from the caller and is stamped on each group, since it is not read from
// the reply. The callback returns a record for every node it is given, deleted groups included.
std::vector<Group> TallyXmlParser::parseGroups(const TallyXmlReply &reply, const QString &companyGuid)
{
    return walkMasters<Group>(reply.bytes(), "GROUP", "groups", [&](const Node &n) {
        const auto text = [&](const char *tag) { return V::getElementTextOrNull(n, tag); };
        Group g;
        g.group_guid = V::getElementText(n, "GUID");
        g.company_guid = companyGuid;
        g.name = V::masterName(n);
        g.reserved_name = V::masterName(n, "RESERVEDNAME");
        g.alter_id = V::parseInt(text("ALTERID"));
        g.parent = V::cleanValue(V::getElementText(n, "PARENT"));
        g.narration = text("NARRATION");
        // These flags go through groupFlag because the record stores them as numbers. Using
        // parseBool alone would lose a value that arrives as a number.
        g.is_billwise_on = groupFlag(n, "ISBILLWISEON");
        g.is_addable = groupFlag(n, "ISADDABLE");
        g.is_deleted = groupFlag(n, "ISDELETED");
        g.is_subledger = groupFlag(n, "ISSUBLEDGER");
        g.is_revenue = groupFlag(n, "ISREVENUE");
        g.affects_gross_profit = groupFlag(n, "AFFECTSGROSSPROFIT");
        g.is_deemed_positive = groupFlag(n, "ISDEEMEDPOSITIVE");
        g.track_negative_balances = groupFlag(n, "TRACKNEGATIVEBALANCES");
        g.is_condensed = groupFlag(n, "ISCONDENSED");
        g.addl_alloc_type = V::cleanValue(V::getElementText(n, "ADDLALLOCTYPE"));
        // Unlike the flags above, the three tax fields are kept as text, with no value when the
        // tag is absent.
        g.gst_applicable = text("GSTAPPLICABLE");
        g.tds_applicable = text("TDSAPPLICABLE");
        g.tcs_applicable = text("TCSAPPLICABLE");
        g.sort_position = V::parseInt(text("SORTPOSITION"));
        g.language_names = languageNames(n);
        return std::optional(g);
    });
}

// Works like parseGroups, with the caller's company GUID on every record, but the flags here are
// plain booleans and numeric text is not carried over.
std::vector<Godown> TallyXmlParser::parseGodowns(const TallyXmlReply &reply, const QString &companyGuid)
{
    return walkMasters<Godown>(reply.bytes(), "GODOWN", "godowns", [&](const Node &n) {
        const auto flag = [&](const char *tag) { return V::parseBool(V::getElementTextOrNull(n, tag)); };
        Godown g;
        g.godown_guid = V::getElementText(n, "GUID");
        g.company_guid = companyGuid;
        g.name = V::masterName(n);
        g.parent = V::cleanValue(V::getElementText(n, "PARENT"));
        g.is_deleted = flag("ISDELETED");
        g.has_no_space = flag("HASNOSPACE");
        g.has_no_stock = flag("HASNOSTOCK");
        g.is_external = flag("ISEXTERNAL");
        g.is_internal = flag("ISINTERNAL");
        g.alter_id = V::parseInt(V::getElementTextOrNull(n, "ALTERID"));
        return std::optional(g);
    });
}

// Takes no company GUID, and ledger() sets none, so the caller has to remember which company the
// reply was requested for.
std::vector<Ledger> TallyXmlParser::parseLedgers(const TallyXmlReply &reply)
{
    return walkMasters<Ledger>(reply.bytes(), "LEDGER", "ledgers",
                               [](const Node &n) { return std::optional(ledger(n)); });
}

} // namespace zuvo
