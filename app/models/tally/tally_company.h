#pragma once
// A company as Tally's company list describes it: every fact the list gives, named after its keys.
// The company-list sync writes it to the local `companies` table and to the cloud.

#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo::tally {

// What the company has switched on in Tally: its 32 feature flags, named after their keys.
struct CompanyFeatures
{
    bool maintain_accounts = false;
    bool maintain_bill_wise = false;
    bool enable_cost_centres = false;
    bool enable_interest_calc = false;
    bool maintain_inventory = false;
    bool integrate_inventory = false;
    bool multi_price_level = false;
    bool enable_batches = false;
    bool maintain_expiry_date = false;
    bool enable_job_order_processing = false;
    bool enable_cost_tracking = false;
    bool enable_job_costing = false;
    bool use_discount_column = false;
    bool use_separate_actual_billed_qty = false;
    bool is_gst_applicable = false;
    bool set_alter_company_gst_rate = false;
    bool is_tds_applicable = false;
    bool is_tcs_applicable = false;
    bool is_vat_applicable = false;
    bool is_excise_applicable = false;
    bool is_service_tax_applicable = false;
    bool enable_browser_reports = false;
    bool enable_tally_net = false;
    bool is_payroll_enabled = false;
    bool enable_payroll_statutory = false;
    bool enable_payment_link_qr = false;
    bool enable_multi_address = false;
    bool mark_modified_vouchers = false;
    bool is_deleted = false;
    bool is_audited = false;
    bool is_security_enabled = false;
    bool is_book_in_use = false;

    bool operator==(const CompanyFeatures &) const = default;
};

struct Company
{
    QString company_guid{};
    qint64 master_id = 0;
    qint64 alter_id = 0;
    QString company_name{};
    std::optional<QString> reserved_name{};
    QString starting_from{};
    QString ending_at{};
    std::optional<QString> books_from{};
    std::optional<QString> books_beginning_from{};
    std::optional<QString> gst_applicable_date{};
    std::optional<QString> email{};
    std::optional<QString> phone_number{};
    std::optional<QString> fax_number{};
    std::optional<QString> website{};
    std::optional<QString> address{};
    std::optional<QString> city{};
    std::optional<QString> pincode{};
    std::optional<QString> state{};
    std::optional<QString> country{};
    std::optional<QString> income_tax_number{};
    std::optional<QString> pan{};
    std::optional<QString> gsttin{};
    std::optional<QString> currency_name{};
    std::optional<QString> base_currency_name{};
    // The feature flags of the company list, in flagKeys() order.
    CompanyFeatures features{};
    bool is_selected = false;
    std::optional<QString> created_at{};
    std::optional<QString> updated_at{};

    // The record of a `toMap` form (a parsed company list entry); missing keys keep their defaults.
    static Company fromMap(const Json &map);

    // The 59 keys in field order; flags as 1 or 0, is_selected always 0, absent texts as null.
    Json toMap() const;

    // The 32 feature-flag keys, in order.
    static const QStringList &flagKeys();

    bool operator==(const Company &) const = default;
};

} // namespace zuvo::tally
