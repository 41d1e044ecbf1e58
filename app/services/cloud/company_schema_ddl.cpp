/*
 * Builds the SQL text that creates and upgrades the schema of one company, and runs none of it.
 * Each table is a Table constant that expand turns into a CREATE TABLE plus its follow-up
 * statements, and build does this for a list of tables in list order. The public methods choose
 * the lists and add the change stamp, the audit triggers, the statistics, the companies view and
 * the reading role. The caller has to run the statements in the order returned, with the tables
 * before the stamp, because its triggers name existing tables. Most statements can be run again on
 * a schema that already has them, which is how older schemas gain new columns and indexes.
 */
#include "services/cloud/company_schema_ddl.h"

#include "services/cloud/audit_trail_writer.h"
#include "services/cloud/cloud_text.h"
#include "services/cloud/shared_cloud_schema.h"

#include <vector>

namespace zuvo {

namespace {

// Follow-up statements: "I name (cols)" index, "A col TYPE" added column, "N col" drops a not-null
// rule, "D name" drops a constraint, "U name (cols)" adds a unique constraint.
struct Table
{
    // Written without a schema. It is also the key of the table's row in books_stamp, where the
    // trigger function finds it through TG_TABLE_NAME.
    const char *name;
    // Goes between the brackets of CREATE TABLE, so it may hold constraints as well as columns,
    // and "{stamps}" in it stands for kStamps. An edit here reaches newly created tables only,
    // since CREATE TABLE IF NOT EXISTS leaves an existing one as it is; that one needs an "A" or
    // "N" step, or a migration.
    const char *columns; // "{s}" stands for the schema
    // Emitted in this order after the CREATE TABLE, and again on every later build, so each step
    // must bear repeating. A column has to be added before an index or constraint that uses it.
    std::vector<const char *> then;
};

// A default acts on insert only, so an UPDATE that should move updated_at has to set it itself.
const char *const kStamps =
    "created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP, updated_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP";

// The guid is the primary key and id is just a running number, so inserting the same godown twice
// conflicts instead of giving two rows. The same holds for the other tables that write "id SERIAL"
// without a key. Flags are INTEGER and fit the 1 or 0 that CloudValue::flag makes.
const Table kGodowns{
    "godowns",
    "id SERIAL, godown_guid TEXT PRIMARY KEY, company_guid TEXT NOT NULL, name TEXT NOT NULL, parent TEXT, "
    "parent_guid TEXT, is_deleted INTEGER DEFAULT 0, has_no_space INTEGER DEFAULT 0, has_no_stock INTEGER "
    "DEFAULT 0, "
    "is_external INTEGER DEFAULT 0, is_internal INTEGER DEFAULT 0, alter_id INTEGER, synced_at TEXT, "
    "{stamps}",
    {"I idx_godowns_company (company_guid)", "I idx_godowns_name (name)",
     "I idx_godowns_parent (parent_guid)", "I idx_godowns_alter_id (alter_id)",
     "I idx_godowns_deleted (is_deleted)"}};

// parent stands both in the column list and as an "A" step: the first serves a new table, the
// second a groups table created without the column. On a new table the step finds the column there
// and changes nothing.
const Table kGroups{
    "groups",
    "id SERIAL, group_guid TEXT PRIMARY KEY, company_guid TEXT NOT NULL, name TEXT NOT NULL, reserved_name "
    "TEXT, "
    "alter_id INTEGER, parent TEXT, parent_guid TEXT, narration TEXT, is_billwise_on INTEGER DEFAULT 0, "
    "is_addable INTEGER DEFAULT 0, is_deleted INTEGER DEFAULT 0, is_subledger INTEGER DEFAULT 0, "
    "is_revenue INTEGER DEFAULT 0, affects_gross_profit INTEGER DEFAULT 0, is_deemed_positive INTEGER "
    "DEFAULT 0, "
    "track_negative_balances INTEGER DEFAULT 0, is_condensed INTEGER DEFAULT 0, addl_alloc_type TEXT, "
    "gst_applicable TEXT, tds_applicable TEXT, tcs_applicable TEXT, sort_position INTEGER DEFAULT 0, "
    "language_names TEXT, {stamps}",
    {"I idx_groups_company (company_guid)", "I idx_groups_name (name)", "I idx_groups_guid (group_guid)",
     "I idx_groups_parent_guid (parent_guid)", "I idx_groups_alter_id (alter_id)",
     "I idx_groups_deleted (is_deleted)", "A parent TEXT"}};

// alter_id, master_id and numbering_method are NOT NULL without a default, so an insert that
// leaves one out is rejected. Of the flags, is_deemed_positive and is_active start at 1 and the
// others at 0.
const Table kVoucherTypes{
    "voucher_types",
    "id SERIAL, company_guid TEXT NOT NULL, name TEXT NOT NULL, voucher_type_guid TEXT PRIMARY KEY, "
    "reserved_name TEXT, parent TEXT, parent_guid TEXT, alter_id INTEGER NOT NULL, master_id INTEGER NOT "
    "NULL, "
    "is_deemed_positive INTEGER NOT NULL DEFAULT 1, affects_stock INTEGER NOT NULL DEFAULT 0, "
    "is_optional INTEGER NOT NULL DEFAULT 0, is_active INTEGER NOT NULL DEFAULT 1, "
    "is_deleted INTEGER NOT NULL DEFAULT 0, numbering_method TEXT NOT NULL, "
    "prevent_duplicates INTEGER NOT NULL DEFAULT 0, current_prefix TEXT, current_suffix TEXT, restart_period "
    "TEXT, "
    "is_tax_invoice INTEGER NOT NULL DEFAULT 0, print_after_save INTEGER NOT NULL DEFAULT 0, {stamps}, "
    "UNIQUE (company_guid, voucher_type_guid)",
    {"I idx_voucher_types_company (company_guid)", "I idx_voucher_types_name (company_guid, name)",
     "I idx_voucher_types_guid (voucher_type_guid)", "I idx_voucher_types_alter_id (company_guid, alter_id)",
     "I idx_voucher_types_deleted (is_deleted)", "I idx_voucher_types_affects_stock (affects_stock)",
     "I idx_voucher_types_parent_guid (parent_guid)", "A parent TEXT"}};

// ledger_closing_balances refers to ledger_guid, so this table has to be created before that one.
// The index on (company_guid, name) serves finding a ledger by its name within a company.
const Table kLedgers{
    "ledgers",
    "id SERIAL, ledger_guid TEXT PRIMARY KEY, company_guid TEXT NOT NULL, name TEXT NOT NULL, alter_id "
    "INTEGER, "
    "parent TEXT, parent_guid TEXT, narration TEXT, description TEXT, currency_name TEXT, email TEXT, "
    "website TEXT, "
    "income_tax_number TEXT, party_gstin TEXT, prior_state_name TEXT, country_of_residence TEXT, "
    "opening_balance DOUBLE PRECISION DEFAULT 0, closing_balance DOUBLE PRECISION DEFAULT 0, "
    "credit_limit DOUBLE PRECISION DEFAULT 0, is_billwise_on INTEGER DEFAULT 0, is_cost_centres_on INTEGER "
    "DEFAULT 0, "
    "is_interest_on INTEGER DEFAULT 0, is_deleted INTEGER DEFAULT 0, is_cost_tracking_on INTEGER DEFAULT 0, "
    "is_credit_days_chk_on INTEGER DEFAULT 0, affects_stock INTEGER DEFAULT 0, is_gst_applicable INTEGER "
    "DEFAULT 0, "
    "is_tds_applicable INTEGER DEFAULT 0, is_tcs_applicable INTEGER DEFAULT 0, tax_classification_name TEXT, "
    "tax_type TEXT, gst_type TEXT, gst_nature_of_supply TEXT, bill_credit_period TEXT, ifsc_code TEXT, "
    "swift_code TEXT, bank_account_holder_name TEXT, ledger_phone TEXT, ledger_mobile TEXT, ledger_contact "
    "TEXT, "
    "ledger_country_isd_code TEXT, sort_position INTEGER DEFAULT 0, mailing_name TEXT, mailing_state TEXT, "
    "mailing_pincode TEXT, mailing_country TEXT, mailing_address TEXT, gst_registration_type TEXT, "
    "gst_applicable_from TEXT, gst_place_of_supply TEXT, gstin TEXT, language_names TEXT, {stamps}",
    {"I idx_ledgers_company (company_guid)", "I idx_ledgers_name (name)", "I idx_ledgers_guid (ledger_guid)",
     "I idx_ledgers_parent (parent)", "I idx_ledgers_parent_guid (parent_guid)",
     "I idx_ledgers_alter_id (alter_id)", "I idx_ledgers_deleted (is_deleted)", "I idx_ledgers_gstin (gstin)",
     "I idx_ledgers_party_gstin (party_gstin)", "I idx_ledgers_company_name (company_guid, name)"}};

// opening_amount is TEXT, so SQL that sums it has to cast it first. There is no foreign key to
// ledgers: deleting a ledger leaves its rows here, and removing them takes a statement of its own.
const Table kLedgerBills{
    "ledger_bill_allocations",
    "id SERIAL PRIMARY KEY, ledger_guid TEXT NOT NULL, company_guid TEXT NOT NULL, bill_name TEXT, "
    "opening_amount TEXT, bill_date TEXT, created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP",
    {"I idx_ledger_bill_allocations_ledger (ledger_guid)",
     "I idx_ledger_bill_allocations_company (company_guid)"}};

const Table kLedgerContacts{
    "ledger_contacts",
    "id SERIAL PRIMARY KEY, ledger_guid TEXT NOT NULL, company_guid TEXT NOT NULL, name TEXT NOT NULL, "
    "phone_number TEXT NOT NULL, country_isd_code TEXT, is_default_whatsapp_num INTEGER DEFAULT 0, "
    "created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP",
    {"I idx_ledger_contacts_ledger (ledger_guid)", "I idx_ledger_contacts_company (company_guid)",
     "I idx_ledger_contacts_phone (phone_number)"}};

const Table kLedgerMailing{"ledger_mailing_details",
                           "id SERIAL PRIMARY KEY, ledger_guid TEXT NOT NULL, company_guid TEXT NOT NULL, "
                           "applicable_from TEXT NOT NULL, "
                           "mailing_name TEXT, state TEXT, country TEXT, pincode TEXT, address TEXT, "
                           "created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP",
                           {"I idx_ledger_mailing_ledger (ledger_guid)",
                            "I idx_ledger_mailing_company (company_guid)",
                            "I idx_ledger_mailing_date (applicable_from)"}};

// A ledger may have several rows, told apart by applicable_from. No unique rule covers the pair,
// so writing the same registration twice stores it twice; a rewrite has to delete the old rows
// first.
const Table kLedgerGst{
    "ledger_gst_registrations",
    "id SERIAL PRIMARY KEY, ledger_guid TEXT NOT NULL, company_guid TEXT NOT NULL, applicable_from TEXT NOT "
    "NULL, "
    "gst_registration_type TEXT, place_of_supply TEXT, gstin TEXT, transporter_id TEXT, "
    "is_oth_territory_assessee INTEGER DEFAULT 0, consider_purchase_for_export INTEGER DEFAULT 0, "
    "is_transporter INTEGER DEFAULT 0, created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP",
    {"I idx_ledger_gst_ledger (ledger_guid)", "I idx_ledger_gst_company (company_guid)",
     "I idx_ledger_gst_gstin (gstin)", "I idx_ledger_gst_date (applicable_from)"}};

// The foreign key refuses a balance whose ledger is not stored yet, so ledgers are written first.
// Deleting a ledger takes its balances along through the cascade. The index with closing_date DESC
// lets the newest balance of one ledger be read without sorting.
const Table kLedgerClosing{
    "ledger_closing_balances",
    "id SERIAL PRIMARY KEY, ledger_guid TEXT NOT NULL REFERENCES {s}.ledgers(ledger_guid) ON DELETE CASCADE, "
    "company_guid TEXT NOT NULL, closing_date TEXT NOT NULL, amount DOUBLE PRECISION NOT NULL",
    {"I idx_ledger_closing_ledger (ledger_guid)", "I idx_ledger_closing_company (company_guid)",
     "I idx_ledger_closing_date (closing_date)",
     "I idx_ledger_closing_ledger_date (ledger_guid, closing_date DESC)"}};

// The unique rule allows one row per company, report type, period and name, so it can serve as the
// conflict target of an upsert. A new kind of report has to be added to the CHECK list, and on an
// existing table that takes a step of its own, because the list is part of CREATE TABLE.
const Table kReports{
    "reports",
    "id BIGSERIAL PRIMARY KEY, company_guid TEXT NOT NULL, start_date TEXT NOT NULL, end_date TEXT NOT NULL, "
    "type TEXT NOT NULL CHECK (type IN ('BalanceSheet', 'ProfitLoss', 'TrialBalance')), name TEXT NOT NULL, "
    "guid TEXT, kind TEXT, amount DOUBLE PRECISION NOT NULL DEFAULT 0, debit DOUBLE PRECISION NOT NULL "
    "DEFAULT 0, "
    "credit DOUBLE PRECISION NOT NULL DEFAULT 0, is_sub INTEGER NOT NULL DEFAULT 0, synced_at TEXT, "
    "{stamps}, "
    "UNIQUE (company_guid, type, start_date, end_date, name)",
    {"I idx_reports_company (company_guid)",
     "I idx_reports_lookup (company_guid, type, start_date, end_date)"}};

const Table kStockGroups{
    "stock_groups",
    "id SERIAL, stock_group_guid TEXT PRIMARY KEY, company_guid TEXT NOT NULL, name TEXT NOT NULL, parent "
    "TEXT, "
    "parent_guid TEXT, costing_method TEXT, valuation_method TEXT, base_units TEXT, additional_units TEXT, "
    "is_batch_wise_on INTEGER DEFAULT 0, is_perishable_on INTEGER DEFAULT 0, is_addable INTEGER DEFAULT 1, "
    "ignore_negative_stock INTEGER DEFAULT 0, alter_id INTEGER, synced_at TEXT, {stamps}",
    {"I idx_stock_groups_company (company_guid)", "I idx_stock_groups_guid (stock_group_guid)",
     "I idx_stock_groups_name (name)", "I idx_stock_groups_parent_guid (parent_guid)",
     "I idx_stock_groups_alter_id (alter_id)"}};

// Has to exist before stock_item_closing_balance, which refers to stock_item_guid. The latest_
// columns hold one set of rates per item, while the hsn and gst history tables can hold many rows
// for the same guid.
const Table kStockItems{
    "stock_items",
    "id SERIAL, stock_item_guid TEXT PRIMARY KEY, company_guid TEXT NOT NULL, name TEXT NOT NULL, alter_id "
    "INTEGER, "
    "parent TEXT, category TEXT, description TEXT, narration TEXT, base_units TEXT, additional_units TEXT, "
    "denominator DOUBLE PRECISION, conversion DOUBLE PRECISION, gst_applicable TEXT, gst_type_of_supply "
    "TEXT, "
    "costing_method TEXT, valuation_method TEXT, is_cost_centres_on INTEGER DEFAULT 0, "
    "is_batchwise_on INTEGER DEFAULT 0, is_perishable_on INTEGER DEFAULT 0, is_deleted INTEGER DEFAULT 0, "
    "ignore_negative_stock INTEGER DEFAULT 0, latest_hsn_code TEXT, latest_hsn_description TEXT, "
    "latest_hsn_applicable_from TEXT, latest_gst_taxability TEXT, latest_gst_applicable_from TEXT, "
    "latest_gst_is_reverse_charge INTEGER DEFAULT 0, latest_cgst_rate DOUBLE PRECISION, "
    "latest_sgst_rate DOUBLE PRECISION, latest_igst_rate DOUBLE PRECISION, latest_cess_rate DOUBLE "
    "PRECISION, "
    "latest_state_cess_rate DOUBLE PRECISION, latest_mrp_rate DOUBLE PRECISION, latest_mrp_from_date TEXT, "
    "mailing_names TEXT, {stamps}",
    {"I idx_stock_items_company (company_guid)", "I idx_stock_items_name (name)",
     "I idx_stock_items_guid (stock_item_guid)", "I idx_stock_items_parent (parent)",
     "I idx_stock_items_alter_id (alter_id)", "I idx_stock_items_hsn (latest_hsn_code)",
     "I idx_stock_items_deleted (is_deleted)", "I idx_stock_items_company_name (company_guid, name)",
     "I idx_stock_items_stock_item_deleted (stock_item_guid, is_deleted)"}};

const Table kHsnHistory{
    "stock_item_hsn_history",
    "id SERIAL PRIMARY KEY, company_guid TEXT NOT NULL, applicable_from TEXT, hsn_code TEXT, stock_item_guid "
    "TEXT, "
    "hsn_description TEXT, source_of_details TEXT, created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP",
    {"I idx_hsn_history_stock_item (stock_item_guid)", "I idx_hsn_history_code (hsn_code)",
     "I idx_hsn_history_date (applicable_from)"}};

const Table kItemBatches{
    "stock_item_batch_allocation",
    "id SERIAL PRIMARY KEY, company_guid TEXT NOT NULL, stock_item_guid TEXT, godown_name TEXT, godown_guid "
    "TEXT, "
    "batch_name TEXT, mfd_on TEXT, opening_balance DOUBLE PRECISION DEFAULT 0, "
    "opening_value DOUBLE PRECISION DEFAULT 0, opening_rate DOUBLE PRECISION DEFAULT 0, "
    "created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP",
    {"I idx_batch_alloc_stock_item (stock_item_guid)", "I idx_batch_alloc_company (company_guid)"}};

// stock_item_guid may be null, and a null passes the foreign key. Such a row belongs to no item,
// so the cascade that clears an item's balances does not reach it.
const Table kItemClosing{
    "stock_item_closing_balance",
    "id SERIAL PRIMARY KEY, company_guid TEXT NOT NULL, "
    "stock_item_guid TEXT REFERENCES {s}.stock_items(stock_item_guid) ON DELETE CASCADE, "
    "closing_balance DOUBLE PRECISION DEFAULT 0, closing_value DOUBLE PRECISION DEFAULT 0, "
    "closing_rate DOUBLE PRECISION DEFAULT 0, closing_date TEXT",
    {"I idx_stock_closing_company (company_guid)", "I idx_stock_closing_guid (stock_item_guid)",
     "I idx_stock_closing_date (closing_date)",
     "I idx_stock_closing_guid_date (stock_item_guid, closing_date DESC)"}};

const Table kGstHistory{
    "stock_item_gst_history",
    "id SERIAL PRIMARY KEY, company_guid TEXT NOT NULL, applicable_from TEXT, stock_item_guid TEXT, "
    "taxability TEXT, "
    "state_name TEXT, cgst_rate DOUBLE PRECISION, sgst_rate DOUBLE PRECISION, igst_rate DOUBLE PRECISION, "
    "cess_rate DOUBLE PRECISION, state_cess_rate DOUBLE PRECISION, is_reverse_charge_applicable INTEGER "
    "DEFAULT 0, "
    "is_non_gst_goods INTEGER DEFAULT 0, gst_ineligible_itc INTEGER DEFAULT 0, "
    "created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP",
    {"I idx_gst_history_stock_item (stock_item_guid)", "I idx_gst_history_date (applicable_from)",
     "I idx_gst_history_state (state_name)"}};

// date is TEXT, so range conditions and the date indexes compare characters; that follows the
// calendar only while the values are written year first with fixed widths. voucher_type_guid is
// created NOT NULL and the "N" step lifts the rule straight after, on new and existing tables
// alike.
const Table kVouchers{
    "vouchers",
    "id SERIAL, voucher_guid TEXT PRIMARY KEY, company_guid TEXT NOT NULL, master_id INTEGER NOT NULL, "
    "alter_id INTEGER, voucher_key BIGINT, voucher_retain_key INTEGER, date TEXT NOT NULL, effective_date "
    "TEXT, "
    "voucher_type TEXT NOT NULL, voucher_type_guid TEXT NOT NULL, voucher_number TEXT NOT NULL, "
    "voucher_number_series TEXT, persisted_view TEXT, party_ledger_name TEXT, party_ledger_guid TEXT, "
    "party_gstin TEXT, party_pincode TEXT, consignee_ledger_name TEXT, consignee_pincode TEXT, "
    "consignee_gstin TEXT, "
    "is_delivery_same_consignee INTEGER DEFAULT 0, is_dispatch_same_consignor INTEGER DEFAULT 0, "
    "amount DOUBLE PRECISION, total_amount DOUBLE PRECISION, discount DOUBLE PRECISION, "
    "gst_registration_type TEXT, "
    "place_of_supply TEXT, state_name TEXT, country_of_residence TEXT, e_way_bill_no TEXT, e_way_bill_date "
    "TEXT, "
    "narration TEXT, reference TEXT, is_deleted INTEGER DEFAULT 0, is_cancelled INTEGER DEFAULT 0, "
    "is_invoice INTEGER DEFAULT 0, is_optional INTEGER DEFAULT 0, has_discounts INTEGER DEFAULT 0, "
    "is_deemed_positive INTEGER DEFAULT 0, {stamps}",
    {"I idx_vouchers_company (company_guid)", "I idx_vouchers_guid (voucher_guid)",
     "I idx_vouchers_master_id (master_id)", "I idx_vouchers_date (date)",
     "I idx_vouchers_type (voucher_type)", "I idx_vouchers_party (party_ledger_guid)",
     "I idx_vouchers_deleted (is_deleted)", "I idx_vouchers_company_date (company_guid, date)",
     "I idx_vouchers_company_type (company_guid, voucher_type)", "N voucher_type_guid",
     // The books copy pages through the vouchers in id order; without it each page sorts them all.
     "I idx_vouchers_id (id)"}};

// is_accounting_allocation is not in the column list, so a new table gets it from the "A" step
// too. Removing the step would leave new tables without the column.
const Table kLedgerEntries{
    "voucher_ledger_entries",
    "id SERIAL PRIMARY KEY, voucher_guid TEXT NOT NULL, company_guid TEXT NOT NULL, ledger_name TEXT NOT "
    "NULL, "
    "ledger_guid TEXT, amount DOUBLE PRECISION NOT NULL, is_party_ledger INTEGER DEFAULT 0, "
    "is_deemed_positive INTEGER DEFAULT 0, bill_name TEXT, bill_amount DOUBLE PRECISION, bill_date TEXT, "
    "bill_type TEXT, instrument_number TEXT, instrument_date TEXT, transaction_type TEXT, cost_center_name "
    "TEXT, "
    "cost_center_amount DOUBLE PRECISION, created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP",
    {"A is_accounting_allocation INTEGER DEFAULT 0", "I idx_ledger_entries_voucher (voucher_guid)",
     "I idx_ledger_entries_company (company_guid)", "I idx_ledger_entries_ledger (ledger_guid)",
     "I idx_ledger_entries_bill (bill_name)"}};

// rate, gst_rate and the quantities are TEXT while the amounts are DOUBLE PRECISION, so arithmetic
// on a quantity needs a cast or a parse first.
const Table kInventoryEntries{
    "voucher_inventory_entries",
    "id SERIAL PRIMARY KEY, voucher_guid TEXT NOT NULL, company_guid TEXT NOT NULL, stock_item_name TEXT NOT "
    "NULL, "
    "stock_item_guid TEXT, rate TEXT, amount DOUBLE PRECISION NOT NULL, actual_qty TEXT, billed_qty TEXT, "
    "discount DOUBLE PRECISION, discount_percent DOUBLE PRECISION, gst_rate TEXT, cgst_amount DOUBLE "
    "PRECISION, "
    "sgst_amount DOUBLE PRECISION, igst_amount DOUBLE PRECISION, cess_amount DOUBLE PRECISION, hsn_code "
    "TEXT, "
    "hsn_description TEXT, unit TEXT, alternate_unit TEXT, tracking_number TEXT, order_number TEXT, "
    "indent_number TEXT, is_deemed_positive INTEGER DEFAULT 0, created_at TIMESTAMP DEFAULT "
    "CURRENT_TIMESTAMP",
    {"I idx_inventory_entries_voucher (voucher_guid)", "I idx_inventory_entries_company (company_guid)",
     "I idx_inventory_entries_stock (stock_item_guid)", "I idx_inventory_entries_hsn (hsn_code)"}};

// parent_table and parent_guid together name the owner of a value. A foreign key can point to one
// table only, so the server does not check this link and does not clear the values when the owner
// is deleted.
const Table kUdfValues{
    "udf_values",
    "id BIGSERIAL PRIMARY KEY, company_guid TEXT NOT NULL, parent_table TEXT NOT NULL, parent_guid TEXT NOT "
    "NULL, "
    "udf_name TEXT NOT NULL, udf_value TEXT, udf_index INTEGER, value_seq INTEGER NOT NULL DEFAULT 0, "
    "synced_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP",
    {"I idx_udfval_parent (parent_guid)", "I idx_udfval_lookup (company_guid, udf_name, udf_value)"}};

// Every column of the unique rule is also NOT NULL, because a unique constraint takes two nulls as
// different and would let repeated rows in. The "A" steps come first so that the constraint and
// the indexes find their columns on an older table. The "D" before the "U" makes the pair
// repeatable: ADD CONSTRAINT has no IF NOT EXISTS and would fail on the second run. Adding it
// fails if the table already holds duplicate keys.
const Table kUdfDescriptions{
    "udf_descriptions",
    "id BIGSERIAL PRIMARY KEY, company_guid TEXT NOT NULL, parent_table TEXT NOT NULL DEFAULT '', "
    "parent_guid TEXT NOT NULL DEFAULT '', udf_name TEXT NOT NULL, udf_value TEXT NOT NULL DEFAULT '', "
    "description TEXT, display_label TEXT, include_in_zuvo BOOLEAN NOT NULL DEFAULT true, "
    "updated_at TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP",
    {"A company_guid TEXT NOT NULL DEFAULT ''", "A parent_table TEXT NOT NULL DEFAULT ''",
     "A parent_guid TEXT NOT NULL DEFAULT ''", "A udf_name TEXT NOT NULL DEFAULT ''",
     "A udf_value TEXT NOT NULL DEFAULT ''", "A description TEXT", "A display_label TEXT",
     "A include_in_zuvo BOOLEAN NOT NULL DEFAULT true",
     "A updated_at TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP", "D uq_udf_desc",
     "U uq_udf_desc (company_guid, parent_table, parent_guid, udf_name, udf_value)",
     "I idx_udfdesc_company (company_guid)", "I idx_udfdesc_src (company_guid, parent_table, parent_guid)"}};

const Table kGodownClosing{
    "godown_stock_closing",
    "id BIGSERIAL PRIMARY KEY, company_guid TEXT NOT NULL, stock_item_name TEXT NOT NULL, stock_item_guid "
    "TEXT, "
    "godown_name TEXT NOT NULL, godown_guid TEXT, batch_name TEXT, quantity DOUBLE PRECISION, rate DOUBLE "
    "PRECISION, "
    "amount DOUBLE PRECISION, as_on_date TEXT, updated_at TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP",
    {"I idx_gsc_company (company_guid)", "I idx_gsc_item (stock_item_guid, as_on_date)"}};

const Table kBatchAllocations{
    "voucher_batch_allocations",
    "id SERIAL PRIMARY KEY, voucher_guid TEXT NOT NULL, company_guid TEXT NOT NULL, godown_name TEXT NOT "
    "NULL, "
    "godown_guid TEXT, stock_item_name TEXT NOT NULL, stock_item_guid TEXT, batch_name TEXT, "
    "amount DOUBLE PRECISION NOT NULL, actual_qty TEXT, billed_qty TEXT, batch_id TEXT, tracking_number "
    "TEXT, "
    "mfg_date TEXT, expiry_date TEXT, batch_rate DOUBLE PRECISION, destination_godown_name TEXT, "
    "destination_godown_guid TEXT, order_number TEXT, order_due_date TEXT, is_deemed_positive INTEGER "
    "DEFAULT 0, "
    "created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP",
    {"A order_number TEXT", "A order_due_date TEXT", "I idx_batch_allocs_inventory (voucher_guid)",
     "I idx_batch_allocs_company (company_guid)", "I idx_batch_allocs_godown (godown_name)",
     "I idx_batch_allocs_batch (batch_name)", "I idx_batch_allocs_stock_item (stock_item_guid)"}};

const Table kBillAllocations{
    "voucher_bill_allocations",
    "id SERIAL PRIMARY KEY, voucher_guid TEXT NOT NULL, company_guid TEXT NOT NULL, ledger_guid TEXT, "
    "ledger_name TEXT NOT NULL, bill_name TEXT NOT NULL, bill_type TEXT, amount DOUBLE PRECISION NOT NULL, "
    "bill_date TEXT, bill_credit_period TEXT, created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP",
    {"I idx_vba_voucher (company_guid, voucher_guid)",
     "I idx_vba_ledger (company_guid, ledger_name, bill_name)"}};

// The audit trail: one row per sync run, one event per voucher change a run saw, and the
// before-image of each deleted voucher. Times are the device's local wall-clock "YYYY-MM-DD HH:MM:SS".
const Table kSyncRuns{
    "sync_runs",
    "id BIGSERIAL PRIMARY KEY, company_guid TEXT NOT NULL, started_at TEXT NOT NULL, completed_at TEXT, "
    "status TEXT NOT NULL, from_alter_id BIGINT NOT NULL DEFAULT 0, vouchers_new INTEGER NOT NULL DEFAULT 0, "
    "vouchers_edited INTEGER NOT NULL DEFAULT 0, vouchers_deleted INTEGER NOT NULL DEFAULT 0, alter_id "
    "BIGINT "
    "NOT NULL DEFAULT 0, created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP",
    // is_baseline: 1 for the full sync's record of the copy it built, 0 for an incremental run
    // (whatever alteration number it starts after); empty on rows written before it was kept.
    {"I idx_sync_runs_company (company_guid)", "A is_baseline SMALLINT"}};

// seen_at in its year-first text form sorts in time order, which the (company_guid, seen_at) index
// relies on. sync_run_id is a plain number without a foreign key, so deleting a run leaves its
// events in place.
const Table kAuditEvents{
    "voucher_audit_events",
    "id BIGSERIAL PRIMARY KEY, company_guid TEXT NOT NULL, sync_run_id BIGINT NOT NULL, seen_at TEXT NOT "
    "NULL, "
    "event TEXT NOT NULL, voucher_guid TEXT NOT NULL, voucher_date TEXT, voucher_date_before TEXT, "
    "voucher_type TEXT, voucher_number TEXT, party_ledger_name TEXT, amount_before DOUBLE PRECISION, "
    "amount_after DOUBLE PRECISION, backdated_days INTEGER, changed_fields TEXT",
    {"I idx_audit_events_company_seen (company_guid, seen_at)", "I idx_audit_events_run (sync_run_id)",
     "I idx_audit_events_voucher (voucher_guid)"}};

const Table kSnapshots{"voucher_snapshots",
                       "id BIGSERIAL PRIMARY KEY, company_guid TEXT NOT NULL, event_id BIGINT NOT NULL, "
                       "voucher_json TEXT NOT NULL",
                       {"I idx_voucher_snapshots_event (event_id)"}};

// Without `indexes` the secondary indexes are left out: constraints, keys and columns all stay.
void expand(QStringList &out, const QString &schema, const Table &t, bool indexes = true)
{
    // The schema name is joined in without quotes here, so the server folds it to lower case and
    // it must be a plain identifier.
    const QString qualified = schema + QLatin1Char('.') + QLatin1String(t.name);
    QString columns = QString::fromLatin1(t.columns);
    columns.replace(QLatin1String("{stamps}"), QLatin1String(kStamps));
    columns.replace(QLatin1String("{s}"), schema);
    // The two-argument arg fills both places in one pass, so a percent sign inside the columns
    // would not be taken for a place marker.
    out << QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(qualified, columns);
    for (const char *step : t.then) {
        const QString s = QString::fromLatin1(step);
        const QString rest = s.mid(2);
        // A letter without a case here yields no statement and no error, so a new kind of step
        // needs its case added as well.
        switch (s.at(0).toLatin1()) {
        case 'I': {
            if (!indexes)
                break;
            const qsizetype space = rest.indexOf(QLatin1Char(' '));
            // The index name carries no schema because the server puts an index in the schema of
            // its table. The same names can therefore recur in every company's schema. indexesOf
            // recognises this statement by how it begins, so the opening words must stay in step
            // with the test there.
            out << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 %3")
                       .arg(rest.left(space), qualified, rest.mid(space + 1));
            break;
        }
        case 'A':
            out << QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2").arg(qualified, rest);
            break;
        case 'N':
            // Dropping the rule from a column that already allows nulls does nothing, so this can
            // run on each build.
            out << QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 DROP NOT NULL").arg(qualified, rest);
            break;
        case 'D':
            out << QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT IF EXISTS %2").arg(qualified, rest);
            break;
        case 'U': {
            const qsizetype space = rest.indexOf(QLatin1Char(' '));
            out << QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 UNIQUE %3")
                       .arg(qualified, rest.left(space), rest.mid(space + 1));
            break;
        }
        }
    }
}

// Keeps the order of the list, which matters where one table refers to another. Passing false for
// indexes drops only the "I" steps; indexesOf supplies them later.
QStringList build(const QString &schema, const std::vector<const Table *> &tables, bool indexes = true)
{
    QStringList out;
    for (const Table *t : tables)
        expand(out, schema, *t, indexes);
    return out;
}

// The secondary indexes of the tables, alone.
QStringList indexesOf(const QString &schema, const std::vector<const Table *> &tables)
{
    QStringList out;
    for (const Table *t : tables) {
        QStringList all;
        // Expands the whole table and keeps only the index statements, so both ways of building
        // take their indexes from the same steps and cannot drift apart.
        expand(all, schema, *t);
        for (const QString &sql : std::as_const(all))
            if (sql.startsWith(QLatin1String("CREATE INDEX ")))
                out << sql;
    }
    return out;
}

// The order counts: kLedgers stands before kLedgerClosing and kStockItems before kItemClosing,
// since each later one has a foreign key to the earlier. A table added to this list or the next
// one also gets its index pass and its change stamp with no further edit.
const std::vector<const Table *> kBeforeUdfDescriptions{
    &kGodowns,        &kGroups,        &kVoucherTypes,  &kLedgers,          &kLedgerBills,
    &kLedgerContacts, &kLedgerMailing, &kLedgerGst,     &kLedgerClosing,    &kReports,
    &kStockGroups,    &kStockItems,    &kHsnHistory,    &kItemBatches,      &kItemClosing,
    &kGstHistory,     &kVouchers,      &kLedgerEntries, &kInventoryEntries, &kUdfValues};
const std::vector<const Table *> kAfterUdfDescriptions{&kGodownClosing, &kBatchAllocations, &kBillAllocations,
                                                       &kSyncRuns,      &kAuditEvents,      &kSnapshots};

// A stamp row per table that every statement changing rows bumps in its own transaction, so a
// reader learns with one small read whether, and where, the books changed. Statement triggers cost
// one row update per statement, not per row; the transition tables let a statement that matched no
// row leave the stamp alone. A schema rebuilt by a fresh full sync gets rows with a new "since".
QStringList booksStampStatements(const QString &schema)
{
    QStringList out;
    // The since default uses clock_timestamp, the actual time of the insert, and not the start of
    // the transaction. Later builds keep the table and its rows, so counts and since go on
    // unchanged until the schema itself is created anew.
    out << QStringLiteral("CREATE TABLE IF NOT EXISTS %1.books_stamp (table_name TEXT PRIMARY KEY, writes "
                          "BIGINT NOT NULL DEFAULT 0, deletes BIGINT NOT NULL DEFAULT 0, since TIMESTAMP NOT "
                          "NULL DEFAULT clock_timestamp())")
               .arg(schema);
    // One function serves all four triggers and branches on TG_OP, because the row sets differ:
    // "gone" exists only for a delete and "came" only for an insert or update. plpgsql plans a
    // query when it first reaches it, so the branch not taken does not fail on the missing set. An
    // update of 500 rows adds 1 to writes, a delete of 500 adds 1 to both counters, and a delete
    // matching nothing adds none. TRUNCATE offers no row set, so it counts even on an empty table.
    out << QStringLiteral(
               "CREATE OR REPLACE FUNCTION %1.books_stamp_note() RETURNS trigger LANGUAGE plpgsql AS $f$ "
               "BEGIN "
               "IF TG_OP = 'TRUNCATE' THEN "
               "UPDATE %1.books_stamp SET writes = writes + 1, deletes = deletes + 1 "
               "WHERE table_name = TG_TABLE_NAME; "
               "ELSIF TG_OP = 'DELETE' THEN "
               "IF EXISTS (SELECT 1 FROM gone) THEN "
               "UPDATE %1.books_stamp SET writes = writes + 1, deletes = deletes + 1 "
               "WHERE table_name = TG_TABLE_NAME; END IF; "
               "ELSIF EXISTS (SELECT 1 FROM came) THEN "
               "UPDATE %1.books_stamp SET writes = writes + 1 WHERE table_name = TG_TABLE_NAME; "
               "END IF; RETURN NULL; END $f$")
               .arg(schema);
    // The names come from the two build lists, so a table outside them gets neither a stamp row
    // nor triggers.
    QStringList names;
    for (const auto *list : {&kBeforeUdfDescriptions, &kAfterUdfDescriptions})
        for (const Table *t : *list)
            names << QLatin1String(t->name);
    QStringList steps;
    for (const QString &name : names) {
        const QString table = schema + QLatin1Char('.') + name;
        // ON CONFLICT DO NOTHING keeps the counters of a table already stamped. Insert and update
        // need separate triggers, since one with a transition table may name a single event.
        // Finding books_stamp_gone stands for all four, as they are created together in one block.
        // The function is replaced on each build, but a changed trigger definition would not reach
        // a table that already has these. The regclass cast fails if the table does not exist.
        steps << QStringLiteral(
                     "INSERT INTO %1.books_stamp (table_name) VALUES ('%2') ON CONFLICT DO NOTHING; "
                     "IF NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = '%3'::regclass AND tgname = "
                     "'books_stamp_gone') THEN "
                     "CREATE TRIGGER books_stamp_came AFTER INSERT ON %3 REFERENCING NEW TABLE AS came "
                     "FOR EACH STATEMENT EXECUTE FUNCTION %1.books_stamp_note(); "
                     "CREATE TRIGGER books_stamp_changed AFTER UPDATE ON %3 REFERENCING NEW TABLE AS came "
                     "FOR EACH STATEMENT EXECUTE FUNCTION %1.books_stamp_note(); "
                     "CREATE TRIGGER books_stamp_cleared AFTER TRUNCATE ON %3 "
                     "FOR EACH STATEMENT EXECUTE FUNCTION %1.books_stamp_note(); "
                     "CREATE TRIGGER books_stamp_gone AFTER DELETE ON %3 REFERENCING OLD TABLE AS gone "
                     "FOR EACH STATEMENT EXECUTE FUNCTION %1.books_stamp_note(); "
                     "END IF;")
                     .arg(schema, name, table);
    }
    // All tables go into one DO block, so they take one round trip, and an error at any table
    // undoes the whole block.
    out << QStringLiteral("DO $$ BEGIN ") + steps.join(QLatin1Char(' ')) + QStringLiteral(" END $$");
    return out;
}

} // namespace

// Has to run before tablesAfterUdfDescriptions in its whole form, whose stamp triggers are also
// put on these tables.
QStringList CompanySchemaDdl::tablesBeforeUdfDescriptions(const QString &schema, Build how)
{
    return build(schema, kBeforeUdfDescriptions, how == Build::whole);
}

QStringList CompanySchemaDdl::tablesAfterUdfDescriptions(const QString &schema, Build how)
{
    // A rowsFirst build leaves out the stamp and the audit triggers as well as the indexes, so
    // loading the rows fires none of them. indexesAfterRows brings back the indexes alone; the
    // triggers need statements of their own afterwards.
    if (how == Build::rowsFirst)
        return build(schema, kAfterUdfDescriptions, false);
    // The tables come first because the stamp block casts each name to regclass, and the tables of
    // the first list must already be there from the earlier call.
    return build(schema, kAfterUdfDescriptions) + booksStampStatements(schema) +
           AuditTrailWriter::triggerStatements(schema);
}

// Completes a rowsFirst build once the rows are in: building an index over a full table costs less
// than updating it at every insert. The statements use IF NOT EXISTS, so indexes already present
// are skipped.
QStringList CompanySchemaDdl::indexesAfterRows(const QString &schema)
{
    return indexesOf(schema, kBeforeUdfDescriptions) + indexesOf(schema, kAfterUdfDescriptions);
}

QString CompanySchemaDdl::statistics(const QString &schema)
{
    // relkind 'r' picks ordinary tables, leaving out views, indexes and sequences. arg replaces
    // only %1 and leaves %I, which is a marker of the server's own format function and quotes the
    // table name where needed. The regnamespace cast raises an error if the schema does not exist.
    return QStringLiteral("DO $$ DECLARE t name; BEGIN FOR t IN SELECT c.relname FROM pg_class c WHERE "
                          "c.relnamespace = '%1'::regnamespace AND c.relkind = 'r' LOOP "
                          "EXECUTE format('ANALYZE %1.%I', t); END LOOP; END $$")
        .arg(schema);
}

// The stamp alone, for a schema whose tables exist already. Every table of both lists must be
// present, or the block fails and no trigger is added.
QStringList CompanySchemaDdl::booksStamp(const QString &schema)
{
    return booksStampStatements(schema);
}

// udf_descriptions is in neither list, so it is built through this call, between the two table
// calls as their names say.
QStringList CompanySchemaDdl::udfDescriptions(const QString &schema)
{
    return build(schema, {&kUdfDescriptions});
}

// Gives the same statements for reports as the full build does, so it can run on a schema that
// lacks only this table, or on one that has it.
QStringList CompanySchemaDdl::reports(const QString &schema)
{
    return build(schema, {&kReports});
}

QStringList CompanySchemaDdl::godownStockClosing(const QString &schema)
{
    return build(schema, {&kGodownClosing});
}

// Brings existing groups, voucher_types and vouchers tables up to the columns the code expects.
// There is no IF EXISTS for the table, so all three have to be there. The two e_way_bill columns
// are in the vouchers column list but have no "A" step, so an older table gets them through this
// list.
QStringList CompanySchemaDdl::syncMigrations(const QString &schema)
{
    return {
        QStringLiteral("ALTER TABLE %1.groups ADD COLUMN IF NOT EXISTS parent TEXT").arg(schema),
        QStringLiteral("ALTER TABLE %1.voucher_types ADD COLUMN IF NOT EXISTS parent TEXT").arg(schema),
        QStringLiteral("ALTER TABLE %1.vouchers ALTER COLUMN voucher_type_guid DROP NOT NULL").arg(schema),
        QStringLiteral("ALTER TABLE %1.vouchers ADD COLUMN IF NOT EXISTS e_way_bill_no TEXT").arg(schema),
        QStringLiteral("ALTER TABLE %1.vouchers ADD COLUMN IF NOT EXISTS e_way_bill_date TEXT").arg(schema)};
}

QStringList CompanySchemaDdl::companiesView(const QString &schema)
{
    // Comes first because the name is placed into the SQL text below, both as an identifier and
    // inside a quoted literal.
    CloudText::requireSafeSchema(schema);
    // The server folds the unquoted identifier but not the quoted literal, and the view compares
    // that literal with a lowered name. A company_guid of "AB-12" becomes 'company_ab_12', so a
    // schema passed as "Company_AB_12" matches only after this step. CREATE OR REPLACE VIEW
    // accepts new columns at the end only, so the order given by companyOwnColumns has to stay
    // stable.
    const QString s = schema.toLower();
    // A security barrier keeps a caller's own conditions from being tried on the other companies' rows.
    return {QStringLiteral(
                "CREATE OR REPLACE VIEW %1.companies WITH (security_barrier) AS SELECT %2 FROM "
                "user_data.companies WHERE lower('company_' || replace(company_guid, '-', '_')) = '%1'")
                .arg(s, SharedCloudSchema::companyOwnColumns().join(QStringLiteral(", ")))};
}

QStringList CompanySchemaDdl::readerRole(const QString &schema)
{
    // Role names are compared as text with pg_roles below, where an unquoted name is stored in
    // lower case. The suffix takes 7 characters, so a schema name may have up to 56: a
    // 36-character guid gives 8 + 36 + 7 = 51 and fits, while a name of 57 gives 64 and returns no
    // statements.
    const QString s = schema.toLower(), role = s + QStringLiteral("_reader");
    if (role.size() > 63) // longer names are cut by the server; such a company gets no reading login
        return {};
    // to_regprocedure gives null for a missing function instead of an error, so a server without
    // zuvo_roles passes over the call. The role is looked up after that call, as it may have just
    // been made, and without it no grant is tried. GRANT ON ALL TABLES covers those present now;
    // the default privileges cover tables created later by the same login that runs this.
    return {QStringLiteral("DO $$ BEGIN "
                           "IF to_regprocedure('zuvo_roles.make_reader(text)') IS NOT NULL THEN "
                           "PERFORM zuvo_roles.make_reader('%1'); END IF; "
                           "IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '%2') THEN "
                           "GRANT USAGE ON SCHEMA %1 TO %2; "
                           "GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2; "
                           "ALTER DEFAULT PRIVILEGES IN SCHEMA %1 GRANT SELECT ON TABLES TO %2; "
                           "END IF; END $$")
                .arg(s, role)};
}

QStringList CompanySchemaDdl::dropReaderRole(const QString &schema)
{
    // Does nothing where the drop function is not installed. The schema name is lowered as in
    // readerRole, so both functions are given the same text for one company.
    return {QStringLiteral("DO $$ BEGIN IF to_regprocedure('zuvo_roles.drop_reader(text)') IS NOT NULL THEN "
                           "PERFORM zuvo_roles.drop_reader('%1'); END IF; END $$")
                .arg(schema.toLower())};
}

} // namespace zuvo
