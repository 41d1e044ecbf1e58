/*
 * Holds the text of the local database's shape as constants, with no logic of its own: one
 * complete CREATE TABLE statement, a list of complete CREATE INDEX statements, and two lists of
 * bare names to drop. The table statement has to run before the index statements, since SQLite
 * refuses an index on a table that does not exist. The create texts can be run again on a file
 * that already has the objects. They do not alter what is there, though: a column added to the
 * table text reaches new files only, and an existing file needs its own ALTER TABLE.
 */
#include "database/local_schema.h"

namespace zuvo::local_schema {

// IF NOT EXISTS keeps a half-created file (a crash before the version was stored) openable.
const char *const kCreateCompanies = "CREATE TABLE IF NOT EXISTS companies ("
                                     "id INTEGER, "
                                     "company_guid TEXT PRIMARY KEY, "
                                     "account_id TEXT, "
                                     "master_id INTEGER NOT NULL, "
                                     "alter_id INTEGER, "
                                     "company_name TEXT NOT NULL, "
                                     "reserved_name TEXT, "
                                     "starting_from TEXT NOT NULL, "
                                     "ending_at TEXT NOT NULL, "
                                     "books_from TEXT, "
                                     "books_beginning_from TEXT, "
                                     "gst_applicable_date TEXT, "
                                     "email TEXT, "
                                     "phone_number TEXT, "
                                     "fax_number TEXT, "
                                     "website TEXT, "
                                     "address TEXT, "
                                     "city TEXT, "
                                     "pincode TEXT, "
                                     "state TEXT, "
                                     "country TEXT, "
                                     "income_tax_number TEXT, "
                                     "pan TEXT, "
                                     "gsttin TEXT, "
                                     "currency_name TEXT, "
                                     "base_currency_name TEXT, "
                                     "maintain_accounts INTEGER DEFAULT 0, "
                                     "maintain_bill_wise INTEGER DEFAULT 0, "
                                     "enable_cost_centres INTEGER DEFAULT 0, "
                                     "enable_interest_calc INTEGER DEFAULT 0, "
                                     "maintain_inventory INTEGER DEFAULT 0, "
                                     "integrate_inventory INTEGER DEFAULT 0, "
                                     "multi_price_level INTEGER DEFAULT 0, "
                                     "enable_batches INTEGER DEFAULT 0, "
                                     "maintain_expiry_date INTEGER DEFAULT 0, "
                                     "enable_job_order_processing INTEGER DEFAULT 0, "
                                     "enable_cost_tracking INTEGER DEFAULT 0, "
                                     "enable_job_costing INTEGER DEFAULT 0, "
                                     "use_discount_column INTEGER DEFAULT 0, "
                                     "use_separate_actual_billed_qty INTEGER DEFAULT 0, "
                                     "is_gst_applicable INTEGER DEFAULT 0, "
                                     "set_alter_company_gst_rate INTEGER DEFAULT 0, "
                                     "is_tds_applicable INTEGER DEFAULT 0, "
                                     "is_tcs_applicable INTEGER DEFAULT 0, "
                                     "is_vat_applicable INTEGER DEFAULT 0, "
                                     "is_excise_applicable INTEGER DEFAULT 0, "
                                     "is_service_tax_applicable INTEGER DEFAULT 0, "
                                     "enable_browser_reports INTEGER DEFAULT 0, "
                                     "enable_tally_net INTEGER DEFAULT 0, "
                                     "is_payroll_enabled INTEGER DEFAULT 0, "
                                     "enable_payroll_statutory INTEGER DEFAULT 0, "
                                     "enable_payment_link_qr INTEGER DEFAULT 0, "
                                     "enable_multi_address INTEGER DEFAULT 0, "
                                     "mark_modified_vouchers INTEGER DEFAULT 0, "
                                     "is_deleted INTEGER DEFAULT 0, "
                                     "is_audited INTEGER DEFAULT 0, "
                                     "is_security_enabled INTEGER DEFAULT 0, "
                                     "is_book_in_use INTEGER DEFAULT 0, "
                                     "is_selected INTEGER DEFAULT 0, "
                                     "created_at TEXT DEFAULT CURRENT_TIMESTAMP, "
                                     "updated_at TEXT DEFAULT CURRENT_TIMESTAMP"
                                     ")";

// Each entry is one statement, to be run by itself, because SqliteConnection compiles just the
// first statement of a text it is given. IF NOT EXISTS compares the index name and not its
// columns. If idx_companies_name were changed here to cover two columns, a file that already has
// an index of that name would keep the one-column form without any error, so a changed index needs
// a new name or a DROP INDEX first. None of these indexes is UNIQUE; uniqueness of company_guid
// comes from the table's primary key.
const QStringList kCompanyIndexes = {
    QStringLiteral("CREATE INDEX IF NOT EXISTS idx_companies_guid ON companies(company_guid)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS idx_companies_account ON companies(account_id)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS idx_companies_name ON companies(company_name)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS idx_companies_selected ON companies(is_selected)"),
    QStringLiteral("CREATE INDEX IF NOT EXISTS idx_companies_deleted ON companies(is_deleted)"),
};

// Names only, so the code that uses them has to put them into the statement text: SQLite binds
// values, not identifiers. Views are listed apart from tables because SQLite rejects DROP TABLE on
// a view and DROP VIEW on a table, even with IF EXISTS. Dropping a table does not remove the views
// that read it; such a view would stay in the file and fail when it is next queried, which is why
// the views need entries of their own.
const QStringList kObsoleteViews = {
    QStringLiteral("v_tds_ledger_classification_list"),
    QStringLiteral("v_tds_register_enriched"),
    QStringLiteral("v_tds_voucher_detail_enriched"),
};

// Dropping a table takes its rows, indexes and triggers with it, so a name in this list must not
// be used again for a table that has to keep its data. The companies table is absent for that
// reason: with its name here, the stored companies would go too. Like the other QStringList
// constants of this namespace, the list is built while the program starts, in no fixed order
// against globals of other source files, so the constructor of such a global should not read it.
const QStringList kObsoleteTables = {
    QStringLiteral("voucher_types"),
    QStringLiteral("groups"),
    QStringLiteral("ledgers"),
    QStringLiteral("ledger_closing_balances"),
    QStringLiteral("godowns"),
    QStringLiteral("stock_groups"),
    QStringLiteral("stock_items"),
    QStringLiteral("stock_item_batch_allocation"),
    QStringLiteral("stock_item_closing_balance"),
    QStringLiteral("vouchers"),
    QStringLiteral("voucher_ledger_entries"),
    QStringLiteral("voucher_inventory_entries"),
    QStringLiteral("godown_stock_closing"),
    QStringLiteral("voucher_batch_allocations"),
    QStringLiteral("chat_messages"),
    QStringLiteral("query_logs"),
    QStringLiteral("user_preferences"),
    QStringLiteral("ai_template_feedback"),
    QStringLiteral("gstr2b_entries"),
    QStringLiteral("gst_register_review"),
    QStringLiteral("gst_creditor_mapping"),
    QStringLiteral("related_party_tags"),
    QStringLiteral("ledger_bill_allocations"),
    QStringLiteral("ledger_contacts"),
    QStringLiteral("ledger_mailing_details"),
    QStringLiteral("ledger_gst_registrations"),
    QStringLiteral("stock_item_hsn_history"),
    QStringLiteral("stock_item_gst_history"),
    QStringLiteral("udf_values"),
    QStringLiteral("udf_descriptions"),
    QStringLiteral("voucher_bill_allocations"),
    QStringLiteral("reports"),
    QStringLiteral("tds_ledger_classification"),
    QStringLiteral("tds_voucher_classification"),
    QStringLiteral("tds_classification_history"),
    QStringLiteral("tds_voucher_party_assignment"),
    QStringLiteral("tds_tds_only_party"),
    QStringLiteral("tds_party_override"),
    QStringLiteral("tds_voucher_override"),
    QStringLiteral("tds_ledger_party_section_register"),
    QStringLiteral("tds_voucher_detail"),
};

} // namespace zuvo::local_schema
