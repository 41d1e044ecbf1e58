/*
 * Converts a company record to a flat JSON map and back. toMap() writes missing texts as null and
 * feature flags as 1 or 0; fromMap() reads the same keys leniently, so a missing key or a value of
 * the wrong type falls back to a default instead of failing. flagKeys() lists the names of the
 * flag keys. A new flag therefore has to be added in three places under one spelling: the list,
 * the writer and the reader.
 */
#include "models/tally/tally_company.h"

namespace zuvo::tally {

namespace {
// Keeps a missing text apart from an empty one: no value gives null, an empty QString gives an
// empty string.
Json optionalText(const std::optional<QString> &value)
{
    // Both arms are built as Json, so the conditional has one type and the missing case stays a
    // JSON null.
    return value ? Json(value->toStdString()) : Json(nullptr);
}
// Writes a flag as the number 1 or 0 instead of a JSON boolean; flag() in fromMap() turns it back.
Json bit(bool value)
{
    return value ? 1 : 0;
}
} // namespace

// The 32 flag keys, in the order toMap() writes them. is_selected is not among them, as it is a
// member of the company itself and not of features.
const QStringList &Company::flagKeys()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and all callers share one list.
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

// Every key is present in every map, whatever the record holds, so a reader meets null and not a
// missing key.
Json Company::toMap() const
{
    Json map = Json::object();
    // The identifying texts and the period dates are not optional; an unset one is written as an
    // empty string, never as null.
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
    // From here to is_book_in_use the keys match flagKeys() one for one. For example,
    // features.enable_batches set to true gives 1 under enable_batches, which fromMap() reads as
    // true again.
    map["maintain_accounts"] = bit(features.maintain_accounts);
    map["maintain_bill_wise"] = bit(features.maintain_bill_wise);
    map["enable_cost_centres"] = bit(features.enable_cost_centres);
    map["enable_interest_calc"] = bit(features.enable_interest_calc);
    map["maintain_inventory"] = bit(features.maintain_inventory);
    map["integrate_inventory"] = bit(features.integrate_inventory);
    map["multi_price_level"] = bit(features.multi_price_level);
    map["enable_batches"] = bit(features.enable_batches);
    map["maintain_expiry_date"] = bit(features.maintain_expiry_date);
    map["enable_job_order_processing"] = bit(features.enable_job_order_processing);
    map["enable_cost_tracking"] = bit(features.enable_cost_tracking);
    map["enable_job_costing"] = bit(features.enable_job_costing);
    map["use_discount_column"] = bit(features.use_discount_column);
    map["use_separate_actual_billed_qty"] = bit(features.use_separate_actual_billed_qty);
    map["is_gst_applicable"] = bit(features.is_gst_applicable);
    map["set_alter_company_gst_rate"] = bit(features.set_alter_company_gst_rate);
    map["is_tds_applicable"] = bit(features.is_tds_applicable);
    map["is_tcs_applicable"] = bit(features.is_tcs_applicable);
    map["is_vat_applicable"] = bit(features.is_vat_applicable);
    map["is_excise_applicable"] = bit(features.is_excise_applicable);
    map["is_service_tax_applicable"] = bit(features.is_service_tax_applicable);
    map["enable_browser_reports"] = bit(features.enable_browser_reports);
    map["enable_tally_net"] = bit(features.enable_tally_net);
    map["is_payroll_enabled"] = bit(features.is_payroll_enabled);
    map["enable_payroll_statutory"] = bit(features.enable_payroll_statutory);
    map["enable_payment_link_qr"] = bit(features.enable_payment_link_qr);
    map["enable_multi_address"] = bit(features.enable_multi_address);
    map["mark_modified_vouchers"] = bit(features.mark_modified_vouchers);
    map["is_deleted"] = bit(features.is_deleted);
    map["is_audited"] = bit(features.is_audited);
    map["is_security_enabled"] = bit(features.is_security_enabled);
    map["is_book_in_use"] = bit(features.is_book_in_use);
    // Written as a constant 0, whatever the is_selected member holds, so a selected company that
    // passes through toMap() and fromMap() comes back unselected. Code that needs the selection
    // has to carry it separately.
    map["is_selected"] = 0;
    map["created_at"] = optionalText(created_at);
    map["updated_at"] = optionalText(updated_at);
    return map;
}

// Rebuilds a company from a map without reporting missing or mistyped entries. An empty map gives
// a company with empty texts, zero ids and all flags off, so a caller that needs a GUID has to
// check for it afterwards.
Company Company::fromMap(const Json &map)
{
    // Required text: a missing key, null or a value that is not a string gives an empty QString.
    const auto text = [](const Json &m, const char *k) {
        const auto it = m.find(k);
        // The type test comes before get, which throws when asked for a string from another type.
        // The && binds tighter than the conditional, so both tests guard the read.
        return it != m.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
    };
    // Optional text: null and a missing key both give an empty optional, which matches the null
    // that optionalText() writes. An empty string stays a present, empty value.
    const auto optText = [](const Json &m, const char *k) -> std::optional<QString> {
        const auto it = m.find(k);
        if (it == m.end() || !it->is_string())
            return std::nullopt;
        return QString::fromStdString(it->get<std::string>());
    };
    // Accepts any JSON number and cuts off a fraction, so 7.9 gives 7. A number held as text, such
    // as "7", is not parsed and gives 0.
    const auto integer = [](const Json &m, const char *k) -> qint64 {
        const auto it = m.find(k);
        return it != m.end() && it->is_number() ? it->get<qint64>() : 0;
    };
    // Accepts both forms a flag can take: a JSON boolean, or a number where anything but 0 counts
    // as set. So true, 1 and 0.5 give true, while 0, null, a missing key and the text "1" give
    // false.
    const auto flag = [](const Json &m, const char *k) {
        const auto it = m.find(k);
        // A JSON boolean does not count as a number, so each kind needs its own test before its
        // get.
        return it != m.end() &&
               ((it->is_boolean() && it->get<bool>()) || (it->is_number() && it->get<double>() != 0));
    };
    Company c;
    // Keys are spelled out by hand here and in toMap(); a spelling that differs on one side raises
    // no error, and the field just takes its default.
    c.company_guid = text(map, "company_guid");
    c.master_id = integer(map, "master_id");
    c.alter_id = integer(map, "alter_id");
    c.company_name = text(map, "company_name");
    c.reserved_name = optText(map, "reserved_name");
    c.starting_from = text(map, "starting_from");
    c.ending_at = text(map, "ending_at");
    c.books_from = optText(map, "books_from");
    c.books_beginning_from = optText(map, "books_beginning_from");
    c.gst_applicable_date = optText(map, "gst_applicable_date");
    c.email = optText(map, "email");
    c.phone_number = optText(map, "phone_number");
    c.fax_number = optText(map, "fax_number");
    c.website = optText(map, "website");
    c.address = optText(map, "address");
    c.city = optText(map, "city");
    c.pincode = optText(map, "pincode");
    c.state = optText(map, "state");
    c.country = optText(map, "country");
    c.income_tax_number = optText(map, "income_tax_number");
    c.pan = optText(map, "pan");
    // The key and the member share this spelling with toMap(), so changing it on one side only
    // would lose the value.
    c.gsttin = optText(map, "gsttin");
    c.currency_name = optText(map, "currency_name");
    c.base_currency_name = optText(map, "base_currency_name");
    // A map that lacks a flag key turns that feature off, so a partial map gives a complete record
    // but not an unchanged one.
    c.features.maintain_accounts = flag(map, "maintain_accounts");
    c.features.maintain_bill_wise = flag(map, "maintain_bill_wise");
    c.features.enable_cost_centres = flag(map, "enable_cost_centres");
    c.features.enable_interest_calc = flag(map, "enable_interest_calc");
    c.features.maintain_inventory = flag(map, "maintain_inventory");
    c.features.integrate_inventory = flag(map, "integrate_inventory");
    c.features.multi_price_level = flag(map, "multi_price_level");
    c.features.enable_batches = flag(map, "enable_batches");
    c.features.maintain_expiry_date = flag(map, "maintain_expiry_date");
    c.features.enable_job_order_processing = flag(map, "enable_job_order_processing");
    c.features.enable_cost_tracking = flag(map, "enable_cost_tracking");
    c.features.enable_job_costing = flag(map, "enable_job_costing");
    c.features.use_discount_column = flag(map, "use_discount_column");
    c.features.use_separate_actual_billed_qty = flag(map, "use_separate_actual_billed_qty");
    c.features.is_gst_applicable = flag(map, "is_gst_applicable");
    c.features.set_alter_company_gst_rate = flag(map, "set_alter_company_gst_rate");
    c.features.is_tds_applicable = flag(map, "is_tds_applicable");
    c.features.is_tcs_applicable = flag(map, "is_tcs_applicable");
    c.features.is_vat_applicable = flag(map, "is_vat_applicable");
    c.features.is_excise_applicable = flag(map, "is_excise_applicable");
    c.features.is_service_tax_applicable = flag(map, "is_service_tax_applicable");
    c.features.enable_browser_reports = flag(map, "enable_browser_reports");
    c.features.enable_tally_net = flag(map, "enable_tally_net");
    c.features.is_payroll_enabled = flag(map, "is_payroll_enabled");
    c.features.enable_payroll_statutory = flag(map, "enable_payroll_statutory");
    c.features.enable_payment_link_qr = flag(map, "enable_payment_link_qr");
    c.features.enable_multi_address = flag(map, "enable_multi_address");
    c.features.mark_modified_vouchers = flag(map, "mark_modified_vouchers");
    c.features.is_deleted = flag(map, "is_deleted");
    c.features.is_audited = flag(map, "is_audited");
    c.features.is_security_enabled = flag(map, "is_security_enabled");
    c.features.is_book_in_use = flag(map, "is_book_in_use");
    // Read from the map although toMap() writes a constant 0, so it can be true only when another
    // source put a set value under this key.
    c.is_selected = flag(map, "is_selected");
    c.created_at = optText(map, "created_at");
    c.updated_at = optText(map, "updated_at");
    return c;
}

} // namespace zuvo::tally
