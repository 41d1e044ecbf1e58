/*
 * Holds the one list that decides which books tables the local copy has, which columns and indexes
 * they get, and which cloud column fills each. The list is built once and shared, and two member
 * functions derive from a table's columns the cloud's select list and the matching local names.
 * Both must skip the same columns and keep the same order, so that what is asked of the cloud and
 * what is filled here stay one set. An edit to an entry therefore changes the local table and the
 * cloud statement together.
 */
#include "database/books_copy_tables.h"

#include <QStringList>

namespace zuvo {

namespace {

// SQLite takes these as affinities: a number stored in a TEXT column becomes text. A quantity
// listed as TEXT, such as actual_qty, is therefore compared as text, where '10' sorts before '9'.
const char *const T = "TEXT";
// Also used for the yes/no columns such as is_deleted: BooksPage::add turns true and false into 1
// and 0.
const char *const I = "INTEGER";
const char *const R = "REAL";

// The alter_id flag is true exactly for the tables whose columns list alter_id, so the two have to
// change together. id and company_guid are not listed, yet an index may name company_guid. The
// "clean" indexes are over an expression, which SQLite uses only when a query spells that same
// expression: 'Cash' followed by a line break is indexed as 'Cash', and changing the expression on
// one side alone loses the index.
std::vector<BooksCopyTable> makeTables()
{
    // A column's third value has three cases. Left out, the cloud column has the same name. Given,
    // as for pan, the value is read from that cloud column. Empty, as for posts_to_books, the
    // cloud is not asked, because the flag is worked out locally from the voucher types.
    // sync_run_id in sync_runs and event_id in voucher_audit_events read the cloud's id a second
    // time, which gives them the column names that the referring tables use.
    return {
        {"groups",
         true,
         {{"group_guid", T},
          {"name", T},
          {"reserved_name", T},
          {"parent", T},
          {"parent_guid", T},
          {"is_revenue", I},
          {"affects_gross_profit", I},
          {"is_deemed_positive", I},
          {"is_deleted", I},
          {"alter_id", I}},
         {"books_groups_by_guid (group_guid, company_guid)",
          "books_groups_by_parent (parent_guid, company_guid)"}},
        {"ledgers",
         true,
         {{"ledger_guid", T},
          {"name", T},
          {"mailing_name", T},
          {"mailing_address", T},
          {"mailing_pincode", T},
          {"mailing_state", T},
          {"gstin", T},
          {"party_gstin", T},
          {"pan", T, "income_tax_number"},
          {"parent", T},
          {"parent_guid", T},
          {"opening_balance", R},
          {"closing_balance", R},
          {"bill_credit_period", T},
          {"credit_limit", R},
          {"is_deleted", I},
          {"alter_id", I}},
         {"books_ledgers_by_name (name, company_guid)", "books_ledgers_by_guid (ledger_guid, company_guid)"}},
        {"ledger_closing_balances",
         false,
         {{"ledger_guid", T}, {"amount", R}, {"closing_date", T}},
         {"books_lcb_by_ledger (ledger_guid, closing_date, company_guid)"}},
        {"ledger_bill_allocations",
         false,
         {{"ledger_guid", T}, {"bill_name", T}, {"opening_amount", T}, {"bill_date", T}},
         {"books_lba_by_ledger (ledger_guid, company_guid)"}},
        {"voucher_types",
         true,
         {{"voucher_type_guid", T},
          {"name", T},
          {"reserved_name", T},
          {"parent", T},
          {"parent_guid", T},
          {"affects_stock", I},
          {"is_deleted", I},
          {"alter_id", I}},
         {"books_vt_by_guid (voucher_type_guid, company_guid)"}},
        {"vouchers",
         true,
         {{"voucher_guid", T},
          {"master_id", I},
          {"alter_id", I},
          // The stock valuation orders a day's movements by it, as Tally enters them.
          {"voucher_key", I},
          {"date", T},
          {"voucher_type", T},
          {"voucher_type_guid", T},
          {"voucher_number", T},
          {"party_ledger_name", T},
          {"party_ledger_guid", T},
          {"party_gstin", T},
          {"narration", T},
          {"reference", T},
          {"amount", R},
          {"discount", R},
          {"is_deleted", I},
          {"is_cancelled", I},
          {"is_optional", I},
          {"is_invoice", I},
          {"posts_to_books", I, ""}},
         // Keyed by the company first. A sampled ANALYZE puts a company's rows at a thousand, so a
         // window by date first loses to the primary key and reads every voucher of the company,
         // and by the voucher GUID first the TDS views scan every voucher into a Bloom filter.
         {"books_vouchers_guid (company_guid, voucher_guid)", "books_vouchers_date (company_guid, date)"}},
        {"voucher_ledger_entries",
         false,
         {{"voucher_guid", T},
          {"ledger_guid", T},
          {"ledger_name", T},
          {"amount", R},
          {"is_party_ledger", I},
          {"is_deemed_positive", I},
          {"bill_name", T},
          {"bill_date", T},
          {"bill_type", T},
          {"bill_amount", R},
          {"instrument_number", T},
          {"instrument_date", T},
          {"transaction_type", T}},
         {"books_vle_by_voucher (voucher_guid, company_guid)",
          "books_vle_by_ledger (ledger_name, company_guid)",
          // The TDS and GST reads of a few ledgers join their lines by GUID.
          "books_vle_by_ledger_guid (ledger_guid, company_guid)",
          // The engine's reads of one ledger compare its name cleaned of line breaks and blanks.
          "books_vle_by_ledger_clean (TRIM(REPLACE(REPLACE(ledger_name, char(13), ''), char(10), '')), "
          "company_guid)"}},
        {"voucher_bill_allocations",
         false,
         {{"voucher_guid", T},
          {"ledger_guid", T},
          {"ledger_name", T},
          {"bill_name", T},
          {"bill_type", T},
          {"amount", R},
          {"bill_date", T},
          {"bill_credit_period", T}},
         {"books_vba_by_voucher (voucher_guid, company_guid)",
          // The customer book pairs each bill with the receipts set against it by party and bill.
          "books_vba_by_bill (ledger_name, bill_name, company_guid)",
          "books_vba_by_ledger_clean (TRIM(REPLACE(REPLACE(ledger_name, char(13), ''), char(10), '')), "
          "company_guid)"}},
        {"voucher_inventory_entries",
         false,
         {{"voucher_guid", T},
          {"stock_item_guid", T},
          {"stock_item_name", T},
          {"actual_qty", T},
          {"billed_qty", T},
          {"rate", T},
          {"amount", R},
          {"is_deemed_positive", I},
          {"unit", T},
          {"hsn_code", T},
          {"discount", R}},
         {"books_vie_by_voucher (voucher_guid, company_guid)",
          "books_vie_by_item (stock_item_name, company_guid)"}},
        {"voucher_batch_allocations",
         false,
         {{"voucher_guid", T},
          {"stock_item_guid", T},
          {"stock_item_name", T},
          {"batch_name", T},
          {"godown_name", T},
          {"batch_rate", R},
          {"destination_godown_name", T},
          {"actual_qty", T},
          {"amount", R},
          {"is_deemed_positive", I},
          {"tracking_number", T}},
         {"books_vbat_by_voucher (voucher_guid, company_guid)",
          "books_vbat_by_item (stock_item_guid, company_guid)"}},
        {"stock_items",
         true,
         {{"stock_item_guid", T},
          {"name", T},
          {"parent", T},
          {"category", T},
          {"base_units", T},
          {"additional_units", T},
          {"costing_method", T},
          {"valuation_method", T},
          {"latest_hsn_code", T},
          {"latest_cgst_rate", R},
          {"latest_sgst_rate", R},
          {"latest_igst_rate", R},
          {"latest_cess_rate", R},
          {"is_deleted", I},
          {"alter_id", I}},
         {"books_si_by_guid (stock_item_guid, company_guid)"}},
        {"stock_item_batch_allocation",
         false,
         {{"stock_item_guid", T},
          {"godown_name", T},
          {"batch_name", T},
          {"opening_balance", R},
          {"opening_value", R},
          {"opening_rate", R}},
         {"books_siba_by_item (stock_item_guid, company_guid)"}},
        {"stock_item_closing_balance",
         false,
         {{"stock_item_guid", T},
          {"closing_date", T},
          {"closing_rate", R},
          {"closing_value", R},
          {"closing_balance", R}},
         {"books_sicb_by_item (stock_item_guid, closing_date, company_guid)"}},
        // The audit trail the sync keeps beside the books; a run's completion bumps its alter_id.
        {"sync_runs",
         true,
         {{"sync_run_id", I, "id"},
          {"started_at", T},
          {"completed_at", T},
          {"status", T},
          {"from_alter_id", I},
          {"vouchers_new", I},
          {"vouchers_edited", I},
          {"vouchers_deleted", I},
          {"alter_id", I},
          {"is_baseline", I}},
         {}},
        {"voucher_audit_events",
         false,
         {{"event_id", I, "id"},
          {"sync_run_id", I},
          {"seen_at", T},
          {"event", T},
          {"voucher_guid", T},
          {"voucher_date", T},
          {"voucher_date_before", T},
          {"voucher_type", T},
          {"voucher_number", T},
          {"party_ledger_name", T},
          {"amount_before", R},
          {"amount_after", R},
          {"backdated_days", I},
          {"changed_fields", T}},
         // By the company first, as the vouchers' dates: read by a window of times.
         {"books_vae_seen (company_guid, seen_at)", "books_vae_by_run (sync_run_id, company_guid)"}},
        {"voucher_snapshots",
         false,
         {{"event_id", I}, {"voucher_json", T}},
         {"books_vs_by_event (event_id, company_guid)"}},
    };
}

} // namespace

// For ledgers the result starts "id, company_guid, ledger_guid, name" and later holds
// "income_tax_number AS pan". The alias brings the value back under its local name, so whoever
// handles the rows needs no knowledge of the cloud's naming.
QString BooksCopyTable::cloudSelectList() const
{
    // These two stand outside the columns list, so without this line neither would be read.
    // copiedColumns starts with the same pair.
    QStringList parts{QStringLiteral("id"), QStringLiteral("company_guid")};
    for (const BooksCopyColumn &c : columns) {
        // The pointer is tested before its first character, since null means "same name" and must
        // not be dereferenced. Without the skip, posts_to_books would yield an alias with nothing
        // in front of it, which is a syntax error in SQL.
        if (c.cloud && !*c.cloud)
            continue;
        // Names go into the statement unquoted, so an entry's names must be plain identifiers that
        // need no quoting.
        if (c.cloud)
            parts << QStringLiteral("%1 AS %2").arg(QLatin1String(c.cloud), QLatin1String(c.name));
        else
            parts << QLatin1String(c.name);
    }
    return parts.join(QStringLiteral(", "));
}

// Gives local names where cloudSelectList gives cloud ones: pan here stands at the place of
// income_tax_number there. A changed skip rule or order in one has to be made in the other.
std::vector<const char *> BooksCopyTable::copiedColumns() const
{
    std::vector<const char *> out{"id", "company_guid"};
    // Keeps a column when its cloud name is null or not empty, the reverse of the skip in
    // cloudSelectList. For vouchers, 20 columns are listed, posts_to_books drops out, and with the
    // two fixed names the result has 21.
    for (const BooksCopyColumn &c : columns)
        if (!c.cloud || *c.cloud)
            out.push_back(c.name);
    // The pointers lead to string literals, which live as long as the program, so the result may
    // outlive the table it came from.
    return out;
}

const std::vector<BooksCopyTable> &booksCopyTables()
{
    // Built on the first call; C++ makes other threads wait until that is done. The list is const
    // from then on, so references to it and its tables stay valid until the program ends.
    static const std::vector<BooksCopyTable> tables = makeTables();
    return tables;
}

} // namespace zuvo
