/*
 * Builds the SQL that creates and upgrades the shared user_data schema, as a list of texts for a
 * caller to run in order. The text and flag columns of a company are named in two constant lists
 * that feed both the table definition and the public column list, so the two agree on them. Later
 * statements rely on earlier ones: tables come before their references and indexes, and the
 * merging of GUID spellings comes before the unique index that forbids a second spelling.
 */
#include "services/cloud/shared_cloud_schema.h"

namespace zuvo {

namespace {
// Each name becomes an INTEGER column with default 0 in companiesTable and an entry of
// companyOwnColumns. The names go into the SQL unquoted, so they must be plain lower-case
// identifiers. CREATE TABLE IF NOT EXISTS leaves an existing table alone, so a name added here
// also needs an ALTER TABLE in statements to reach one.
const char *const kCompanyFlags[] = {"maintain_accounts",
                                     "maintain_bill_wise",
                                     "enable_cost_centres",
                                     "enable_interest_calc",
                                     "maintain_inventory",
                                     "integrate_inventory",
                                     "multi_price_level",
                                     "enable_batches",
                                     "maintain_expiry_date",
                                     "enable_job_order_processing",
                                     "enable_cost_tracking",
                                     "enable_job_costing",
                                     "use_discount_column",
                                     "use_separate_actual_billed_qty",
                                     "is_gst_applicable",
                                     "set_alter_company_gst_rate",
                                     "is_tds_applicable",
                                     "is_tcs_applicable",
                                     "is_vat_applicable",
                                     "is_excise_applicable",
                                     "is_service_tax_applicable",
                                     "enable_browser_reports",
                                     "enable_tally_net",
                                     "is_payroll_enabled",
                                     "enable_payroll_statutory",
                                     "enable_payment_link_qr",
                                     "enable_multi_address",
                                     "mark_modified_vouchers",
                                     "is_deleted",
                                     "is_audited",
                                     "is_security_enabled",
                                     "is_book_in_use",
                                     "is_selected"};

// Dates are kept as text like the rest. starting_from and ending_at are picked out by name in
// companiesTable to be NOT NULL, so a rename here has to be made in that test too.
const char *const kCompanyTexts[] = {"reserved_name",
                                     "starting_from",
                                     "ending_at",
                                     "books_from",
                                     "books_beginning_from",
                                     "gst_applicable_date",
                                     "email",
                                     "phone_number",
                                     "fax_number",
                                     "website",
                                     "address",
                                     "city",
                                     "pincode",
                                     "state",
                                     "country",
                                     "income_tax_number",
                                     "pan",
                                     "gsttin",
                                     "currency_name",
                                     "base_currency_name"};

QString companiesTable()
{
    // The GUID is the key, while id is a running number that oneSpellingOfEachGuid uses to tell
    // which of two rows is older. user_id and account_id may be null, so a company can be stored
    // before it belongs to a workspace.
    QStringList cols = {QStringLiteral("id SERIAL"),
                        QStringLiteral("company_guid TEXT PRIMARY KEY"),
                        QStringLiteral("user_id TEXT"),
                        QStringLiteral("account_id TEXT"),
                        QStringLiteral("master_id INTEGER NOT NULL"),
                        QStringLiteral("alter_id INTEGER"),
                        QStringLiteral("company_name TEXT NOT NULL")};
    for (const char *t : kCompanyTexts) {
        const QString name = QString::fromLatin1(t);
        // An insert that leaves out either date, or gives it as null, is refused by the database;
        // an empty text still passes.
        const bool required = name == QLatin1String("starting_from") || name == QLatin1String("ending_at");
        cols << name + (required ? QStringLiteral(" TEXT NOT NULL") : QStringLiteral(" TEXT"));
    }
    for (const char *f : kCompanyFlags)
        cols << QString::fromLatin1(f) + QStringLiteral(" INTEGER DEFAULT 0");
    // updated_at gets its default on insert only: PostgreSQL does not move it on a later UPDATE,
    // so the updating statement has to set it.
    cols << QStringLiteral("sync_process TEXT NOT NULL DEFAULT 'not_start'")
         << QStringLiteral("created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP")
         << QStringLiteral("updated_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP");
    return QStringLiteral("CREATE TABLE IF NOT EXISTS user_data.companies (") +
           cols.join(QStringLiteral(", ")) + ")";
}
// One row per GUID whatever its case, in lower case: a row that differs from another only by case
// goes, the owner's staying (the one already in lower case, else one with a workspace, else the
// oldest), and an access row granted under a spelling whose row went goes with it.
QString oneSpellingOfEachGuid()
{
    // With AB-1 (id 3, has a workspace), Ab-1 (id 5) and ab-1 (id 7), the last ranks first and
    // stays; without it, id 3 would. Companies are thinned first, so at most one spelling per GUID
    // is left for access rows to match. An access row with a lower-case twin for the same account
    // goes, since lowering it would break UNIQUE (company_guid, account_id). The matching must
    // come before companies are lowered, or no mixed-case grant would find its company.
    return QStringLiteral(
        "DO $$ BEGIN "
        "IF EXISTS (SELECT 1 FROM user_data.companies WHERE company_guid <> lower(company_guid)) OR EXISTS "
        "(SELECT 1 FROM user_data.company_access WHERE company_guid <> lower(company_guid)) THEN "
        "DELETE FROM user_data.companies WHERE id IN (SELECT id FROM (SELECT id, row_number() OVER "
        "(PARTITION BY lower(company_guid) ORDER BY company_guid = lower(company_guid) DESC, "
        "account_id IS NULL, id) AS n FROM user_data.companies) ranked WHERE n > 1); "
        "DELETE FROM user_data.company_access x WHERE x.company_guid <> lower(x.company_guid) AND "
        "(NOT EXISTS (SELECT 1 FROM user_data.companies c WHERE c.company_guid = x.company_guid) OR "
        "EXISTS (SELECT 1 FROM user_data.company_access y WHERE y.company_guid = lower(x.company_guid) "
        "AND y.account_id = x.account_id)); "
        "UPDATE user_data.company_access SET company_guid = lower(company_guid) "
        "WHERE company_guid <> lower(company_guid); "
        "UPDATE user_data.companies SET company_guid = lower(company_guid) "
        "WHERE company_guid <> lower(company_guid); "
        "END IF; END $$");
}

} // namespace

// Gives 57 names in a fixed order: 4 written out here, then 20 texts and 33 flags from the lists
// that companiesTable also reads.
QStringList SharedCloudSchema::companyOwnColumns()
{
    QStringList cols = {QStringLiteral("company_guid"), QStringLiteral("master_id"),
                        QStringLiteral("alter_id"), QStringLiteral("company_name")};
    for (const char *t : kCompanyTexts)
        cols << QString::fromLatin1(t);
    for (const char *f : kCompanyFlags)
        cols << QString::fromLatin1(f);
    return cols;
}

QStringList SharedCloudSchema::statements()
{
    // account_members references accounts, so accounts comes first. On a companies table that
    // already exists, the two ALTERs add account_id, which idx_companies_account and the GUID
    // merge read, and sync_process, whose default fills the rows already there so that NOT NULL
    // can hold. company_access has no foreign key, so a grant can name a company that has no row.
    // The unique index on lower(company_guid) comes last, as it cannot be built while two rows
    // differ only by case.
    return {
        QStringLiteral("CREATE SCHEMA IF NOT EXISTS user_data"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS user_data.accounts (account_id TEXT PRIMARY KEY, "
            "account_name TEXT NOT NULL, owner_email TEXT NOT NULL, status TEXT NOT NULL DEFAULT 'active', "
            "created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP, updated_at TIMESTAMP DEFAULT "
            "CURRENT_TIMESTAMP)"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS user_data.account_members (id SERIAL PRIMARY KEY, "
            "account_id TEXT NOT NULL REFERENCES user_data.accounts(account_id), user_email TEXT NOT NULL, "
            "role TEXT NOT NULL, status TEXT NOT NULL DEFAULT 'active', invited_by TEXT, "
            "created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP, updated_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP, "
            "UNIQUE (account_id, user_email))"),
        companiesTable(),
        QStringLiteral("ALTER TABLE user_data.companies ADD COLUMN IF NOT EXISTS account_id TEXT"),
        QStringLiteral("ALTER TABLE user_data.companies ADD COLUMN IF NOT EXISTS sync_process TEXT NOT NULL "
                       "DEFAULT 'not_start'"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_companies_guid ON user_data.companies (company_guid)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_companies_account ON user_data.companies (account_id)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_companies_name ON user_data.companies (company_name)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_companies_selected ON user_data.companies (is_selected)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_companies_deleted ON user_data.companies (is_deleted)"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS user_data.company_access (id SERIAL PRIMARY KEY, "
            "company_guid TEXT NOT NULL, account_id TEXT NOT NULL, granted_by TEXT, "
            "status TEXT NOT NULL DEFAULT 'active', created_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP, "
            "updated_at TIMESTAMP DEFAULT CURRENT_TIMESTAMP, UNIQUE (company_guid, account_id))"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_company_access_guid ON user_data.company_access (company_guid)"),
        QStringLiteral(
            "CREATE INDEX IF NOT EXISTS idx_company_access_account ON user_data.company_access (account_id)"),
        oneSpellingOfEachGuid(),
        QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS idx_companies_guid_lower ON user_data.companies "
                       "(lower(company_guid))"),
    };
}

} // namespace zuvo
