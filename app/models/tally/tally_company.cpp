#include "models/tally/tally_company.h"

namespace zuvo::tally {

namespace {
Json optionalText(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}
Json bit(bool value)
{
    return value ? 1 : 0;
}
} // namespace

const QStringList &Company::flagKeys()
{
    static const QStringList keys = {
        QStringLiteral("maintain_accounts"),
        QStringLiteral("maintain_bill_wise"),
        QStringLiteral("enable_cost_centres"),
        QStringLiteral("enable_interest_calc"),
        QStringLiteral("maintain_inventory"),
        QStringLiteral("integrate_inventory"),
        QStringLiteral("multi_price_level"),
        QStringLiteral("enable_batches"),
        QStringLiteral("maintain_expiry_date"),
        QStringLiteral("enable_job_order_processing"),
        QStringLiteral("enable_cost_tracking"),
        QStringLiteral("enable_job_costing"),
        QStringLiteral("use_discount_column"),
        QStringLiteral("use_separate_actual_billed_qty"),
        QStringLiteral("is_gst_applicable"),
        QStringLiteral("set_alter_company_gst_rate"),
        QStringLiteral("is_tds_applicable"),
        QStringLiteral("is_tcs_applicable"),
        QStringLiteral("is_vat_applicable"),
        QStringLiteral("is_excise_applicable"),
        QStringLiteral("is_service_tax_applicable"),
        QStringLiteral("enable_browser_reports"),
        QStringLiteral("enable_tally_net"),
        QStringLiteral("is_payroll_enabled"),
        QStringLiteral("enable_payroll_statutory"),
        QStringLiteral("enable_payment_link_qr"),
        QStringLiteral("enable_multi_address"),
        QStringLiteral("mark_modified_vouchers"),
        QStringLiteral("is_deleted"),
        QStringLiteral("is_audited"),
        QStringLiteral("is_security_enabled"),
        QStringLiteral("is_book_in_use"),
    };
    return keys;
}

Json Company::toMap() const
{
    Json map = Json::object();
    map["company_guid"] = company_guid.toStdString();
    map["master_id"] = master_id;
    map["alter_id"] = alter_id;
    map["company_name"] = company_name.toStdString();
    map["reserved_name"] = optionalText(reserved_name);
    map["starting_from"] = starting_from.toStdString();
    map["ending_at"] = ending_at.toStdString();
    map["books_from"] = optionalText(books_from);
    map["books_beginning_from"] = optionalText(books_beginning_from);
    map["gst_applicable_date"] = optionalText(gst_applicable_date);
    map["email"] = optionalText(email);
    map["phone_number"] = optionalText(phone_number);
    map["fax_number"] = optionalText(fax_number);
    map["website"] = optionalText(website);
    map["address"] = optionalText(address);
    map["city"] = optionalText(city);
    map["pincode"] = optionalText(pincode);
    map["state"] = optionalText(state);
    map["country"] = optionalText(country);
    map["income_tax_number"] = optionalText(income_tax_number);
    map["pan"] = optionalText(pan);
    map["gsttin"] = optionalText(gsttin);
    map["currency_name"] = optionalText(currency_name);
    map["base_currency_name"] = optionalText(base_currency_name);
    map["maintain_accounts"] = bit(maintain_accounts);
    map["maintain_bill_wise"] = bit(maintain_bill_wise);
    map["enable_cost_centres"] = bit(enable_cost_centres);
    map["enable_interest_calc"] = bit(enable_interest_calc);
    map["maintain_inventory"] = bit(maintain_inventory);
    map["integrate_inventory"] = bit(integrate_inventory);
    map["multi_price_level"] = bit(multi_price_level);
    map["enable_batches"] = bit(enable_batches);
    map["maintain_expiry_date"] = bit(maintain_expiry_date);
    map["enable_job_order_processing"] = bit(enable_job_order_processing);
    map["enable_cost_tracking"] = bit(enable_cost_tracking);
    map["enable_job_costing"] = bit(enable_job_costing);
    map["use_discount_column"] = bit(use_discount_column);
    map["use_separate_actual_billed_qty"] = bit(use_separate_actual_billed_qty);
    map["is_gst_applicable"] = bit(is_gst_applicable);
    map["set_alter_company_gst_rate"] = bit(set_alter_company_gst_rate);
    map["is_tds_applicable"] = bit(is_tds_applicable);
    map["is_tcs_applicable"] = bit(is_tcs_applicable);
    map["is_vat_applicable"] = bit(is_vat_applicable);
    map["is_excise_applicable"] = bit(is_excise_applicable);
    map["is_service_tax_applicable"] = bit(is_service_tax_applicable);
    map["enable_browser_reports"] = bit(enable_browser_reports);
    map["enable_tally_net"] = bit(enable_tally_net);
    map["is_payroll_enabled"] = bit(is_payroll_enabled);
    map["enable_payroll_statutory"] = bit(enable_payroll_statutory);
    map["enable_payment_link_qr"] = bit(enable_payment_link_qr);
    map["enable_multi_address"] = bit(enable_multi_address);
    map["mark_modified_vouchers"] = bit(mark_modified_vouchers);
    map["is_deleted"] = bit(is_deleted);
    map["is_audited"] = bit(is_audited);
    map["is_security_enabled"] = bit(is_security_enabled);
    map["is_book_in_use"] = bit(is_book_in_use);
    map["is_selected"] = 0;
    map["created_at"] = optionalText(created_at);
    map["updated_at"] = optionalText(updated_at);
    return map;
}

} // namespace zuvo::tally
