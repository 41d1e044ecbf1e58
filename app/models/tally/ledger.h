#pragma once
// One ledger account with its closing balances, contacts, mailing details, GST registrations and
// opening bills. The mailing and GST summary fields repeat the last entry of their lists.

#include "models/tally/bill_allocation.h"
#include "models/tally/closing_balance.h"
#include "models/tally/contact_detail.h"
#include "models/tally/gst_registration_detail.h"
#include "models/tally/mailing_detail.h"
#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zuvo {

// What the ledger has switched on in Tally.
struct LedgerOptions
{
    bool is_billwise_on = false;
    bool is_cost_centres_on = false;
    bool is_interest_on = false;
    bool is_cost_tracking_on = false;
    bool is_credit_days_chk_on = false;
    bool affects_stock = false;
    bool is_gst_applicable = false;
    bool is_tds_applicable = false;
    bool is_tcs_applicable = false;

    bool operator==(const LedgerOptions &) const = default;
};

// The ledger's bank account, for a bank ledger.
struct LedgerBankDetails
{
    std::optional<QString> ifsc_code;
    std::optional<QString> swift_code;
    std::optional<QString> bank_account_holder_name;

    bool operator==(const LedgerBankDetails &) const = default;
};

// The ledger's own phone numbers and contact person.
struct LedgerPhoneDetails
{
    std::optional<QString> ledger_phone;
    std::optional<QString> ledger_mobile;
    std::optional<QString> ledger_contact;
    std::optional<QString> ledger_country_isd_code;

    bool operator==(const LedgerPhoneDetails &) const = default;
};

// The last mailing entry of mailing_details, repeated.
struct LedgerMailingSummary
{
    std::optional<QString> mailing_name;
    std::optional<QString> mailing_state;
    std::optional<QString> mailing_pincode;
    std::optional<QString> mailing_country;
    QStringList mailing_address;

    bool operator==(const LedgerMailingSummary &) const = default;
};

// The last GST registration of gst_registrations, repeated.
struct LedgerGstSummary
{
    std::optional<QString> gst_registration_type;
    std::optional<QString> gst_applicable_from;
    std::optional<QString> gst_place_of_supply;
    std::optional<QString> gstin;

    bool operator==(const LedgerGstSummary &) const = default;
};

struct Ledger
{
    QString guid;
    QString name;
    qint64 alter_id = 0;
    QString parent;
    std::optional<QString> parent_guid;
    std::optional<QString> narration;
    std::optional<QString> currency_name;
    std::optional<QString> email;
    std::optional<QString> website;
    std::optional<QString> description;
    std::optional<QString> income_tax_number;
    std::optional<QString> party_gstin;
    std::optional<QString> prior_state_name;
    std::optional<QString> country_of_residence;
    double opening_balance = 0.0;
    std::vector<ClosingBalance> closing_balances;
    double credit_limit = 0.0;
    LedgerOptions options;
    bool is_deleted = false;
    QString tax_classification_name;
    std::optional<QString> tax_type;
    QString gst_type;
    QString gst_nature_of_supply;
    std::optional<QString> bill_credit_period;
    LedgerBankDetails bank;
    LedgerPhoneDetails phone;
    qint64 sort_position = 0;
    LedgerMailingSummary mailing;
    LedgerGstSummary gst;
    QStringList language_names;
    std::vector<ContactDetail> contacts;
    std::vector<MailingDetail> mailing_details;
    std::vector<GSTRegistrationDetail> gst_registrations;
    std::vector<BillAllocation> bill_allocations;

    Json toJson() const;

    bool operator==(const Ledger &) const = default;
};

} // namespace zuvo
