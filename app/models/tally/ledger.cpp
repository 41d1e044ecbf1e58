/*
 * Writes a ledger as one JSON object. The grouped members options, bank, phone, mailing and gst
 * are flattened into top-level keys, while balances, contacts, mailing details, registrations and
 * bills become arrays of objects through the toJson() of their own types.
 */
#include "models/tally/ledger.h"

#include "models/tally/record_json.h"

namespace zuvo {

using namespace record_json;

Json Ledger::toJson() const
{
    Json m = Json::object();
    m["guid"] = text(guid);
    m["name"] = text(name);
    m["alter_id"] = alter_id;
    m["parent"] = text(parent);
    m["parent_guid"] = optional(parent_guid);
    m["narration"] = optional(narration);
    m["currency_name"] = optional(currency_name);
    m["email"] = optional(email);
    m["website"] = optional(website);
    m["description"] = optional(description);
    m["income_tax_number"] = optional(income_tax_number);
    m["party_gstin"] = optional(party_gstin);
    m["prior_state_name"] = optional(prior_state_name);
    m["country_of_residence"] = optional(country_of_residence);
    // Plain numbers have no unset state: a balance or credit limit that was never filled is
    // written as 0.0, unlike the optional texts, which become null.
    m["opening_balance"] = opening_balance;
    m["closing_balances"] = records(closing_balances);
    m["credit_limit"] = credit_limit;
    m["is_billwise_on"] = options.is_billwise_on;
    m["is_cost_centres_on"] = options.is_cost_centres_on;
    m["is_interest_on"] = options.is_interest_on;
    // Comes from the ledger itself, although the flags around it come from options.
    m["is_deleted"] = is_deleted;
    m["is_cost_tracking_on"] = options.is_cost_tracking_on;
    m["is_credit_days_chk_on"] = options.is_credit_days_chk_on;
    m["affects_stock"] = options.affects_stock;
    m["is_gst_applicable"] = options.is_gst_applicable;
    m["is_tds_applicable"] = options.is_tds_applicable;
    m["is_tcs_applicable"] = options.is_tcs_applicable;
    m["tax_classification_name"] = text(tax_classification_name);
    m["tax_type"] = optional(tax_type);
    m["gst_type"] = text(gst_type);
    m["gst_nature_of_supply"] = text(gst_nature_of_supply);
    m["bill_credit_period"] = optional(bill_credit_period);
    m["ifsc_code"] = optional(bank.ifsc_code);
    m["swift_code"] = optional(bank.swift_code);
    m["bank_account_holder_name"] = optional(bank.bank_account_holder_name);
    m["ledger_phone"] = optional(phone.ledger_phone);
    m["ledger_mobile"] = optional(phone.ledger_mobile);
    m["ledger_contact"] = optional(phone.ledger_contact);
    m["ledger_country_isd_code"] = optional(phone.ledger_country_isd_code);
    m["sort_position"] = sort_position;
    // The summary goes out under mailing_ keys beside the full mailing_details array. It is read
    // from the mailing member, not worked out from the list here, so whoever changes the list must
    // keep the summary in step.
    m["mailing_name"] = optional(mailing.mailing_name);
    m["mailing_state"] = optional(mailing.mailing_state);
    m["mailing_pincode"] = optional(mailing.mailing_pincode);
    m["mailing_country"] = optional(mailing.mailing_country);
    m["mailing_address"] = texts(mailing.mailing_address);
    // The same holds for this summary and gst_registrations. The key gst_registration_type
    // therefore occurs both here and inside each registration object.
    m["gst_registration_type"] = optional(gst.gst_registration_type);
    m["gst_applicable_from"] = optional(gst.gst_applicable_from);
    m["gst_place_of_supply"] = optional(gst.gst_place_of_supply);
    m["gstin"] = optional(gst.gstin);
    m["language_names"] = texts(language_names);
    // Each list keeps its order, and an empty one is written as an empty array, so readers can
    // loop without a null check.
    m["contacts"] = records(contacts);
    m["mailing_details"] = records(mailing_details);
    m["gst_registrations"] = records(gst_registrations);
    m["bill_allocations"] = records(bill_allocations);
    return m;
}

} // namespace zuvo
