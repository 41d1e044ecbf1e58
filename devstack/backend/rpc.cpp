/*
 * Guards the backend's methods: it reads parameters out of the JSON and decides whether the
 * caller's role and workspace may touch a company. The checks build on one another: membership of
 * the workspace comes first, then the company's GUID, then the rows that grant access, and the
 * result is a schema name for use in SQL. A refusal leaves as an RpcError with a status and a
 * short code. The sync and delete checks add ownership, and judge a company without an owner by
 * whether a schema for it exists.
 */
#include "rpc.h"

#include "models/tally/company_guid.h"
#include "services/cloud/cloud_text.h"

#include <QDate>

namespace backend {

// A null counts as missing. An empty text passes even when the parameter is required, so a caller
// that cannot take one has to test for it, as dateParam does.
std::string textParam(const Json &params, const char *key, bool required)
{
    const auto it = params.find(key);
    if (it == params.end() || it->is_null()) {
        if (required)
            throw RpcError(400, "bad_request", std::string("Missing parameter ") + key);
        return {};
    }
    if (!it->is_string())
        throw RpcError(400, "bad_request", std::string("Parameter ") + key + " must be a text");
    return it->get<std::string>();
}

std::string dateParam(const Json &params, const char *key, bool required)
{
    const std::string text = textParam(params, key, required);
    if (text.empty() && !required)
        return text;
    const QDate date = QDate::fromString(QString::fromStdString(text), QStringLiteral("yyyyMMdd"));
    // 20240229 passes, while 20250229 is no calendar day and is refused. A required but empty text
    // also ends here, since the early return above is for optional ones.
    if (text.size() != 8 || !date.isValid())
        throw RpcError(400, "bad_request", std::string("Parameter ") + key + " must be a date (yyyymmdd)");
    return text;
}

// Refuses nothing, unlike textParam: the number 5 becomes the text "5", a null or missing key
// becomes no value, and an empty text stays an empty text.
Param optionalText(const Json &params, const char *key)
{
    const auto it = params.find(key);
    if (it == params.end() || it->is_null())
        return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string companyGuidParam(const Json &params)
{
    const std::string text = textParam(params, "companyGuid");
    try {
        return zuvo::CompanyGuid::require(QString::fromStdString(text)).toStdString();
    } catch (const zuvo::UnreadableCompanyGuid &e) {
        throw RpcError(400, "bad_request", e.what());
    }
}

void canonicalCompanyGuid(Json &params)
{
    // Rewrites the parameter in place, so a method that binds it straight into a query gets the
    // canonical spelling. A missing or non-text GUID is left as it is, for the method's own reader
    // to refuse.
    const auto it = params.find("companyGuid");
    if (it != params.end() && it->is_string())
        *it = companyGuidParam(params);
}

zuvo::AccountMembership membershipFromRow(const Json &row)
{
    return zuvo::AccountMembership::fromJson(row);
}

static const std::string kMembershipSelect =
    "SELECT m.account_id, a.account_name, m.user_email, m.role, m.status, m.permissions, "
    "m.invitation_email_status, m.invitation_email_sent_at::text AS invitation_email_sent_at, "
    "m.invitation_email_error FROM user_data.account_members m JOIN user_data.accounts a "
    "ON a.account_id = m.account_id ";

zuvo::AccountMembership Rpc::member(const std::string &account) const
{
    // Built once, from a named string: g++ 12 warns wrongly when a temporary is appended to.
    static const std::string query =
        kMembershipSelect + "WHERE m.account_id = $1 AND lower(m.user_email) = $2 AND m.status = 'active' "
                            "AND a.status = 'active' LIMIT 1";
    // The query lowers only the stored address, so caller.email has to be in lower case already or
    // no row matches.
    auto row = db.row(query, {account, caller.email});
    if (!row)
        throw RpcError(403, "forbidden", "You are not an active member of this account.");
    return membershipFromRow(*row);
}

zuvo::AccountMembership Rpc::workspaceMember() const
{
    if (accountId.empty())
        throw RpcError(400, "account_required", "Select an account first.");
    return member(accountId);
}

std::string Rpc::companySchema(const Json &params, bool forChange) const
{
    workspaceMember();
    const std::string guid = companyGuidParam(params);
    const QString schema = zuvo::CloudText::schemaName(QString::fromStdString(guid));
    // The name goes into SQL as an identifier, which cannot be bound as a parameter, so it is
    // checked before it leaves this method.
    if (!zuvo::CloudText::isSafeIdentifier(schema))
        throw RpcError(400, "bad_request", "Unsafe company schema name: " + schema.toStdString());
    if (forChange && isDemoCompany(guid))
        throw RpcError(403, "forbidden", "The sample books cannot be changed.");
    // Three ways in: the workspace owns the company, holds an active grant, or is reading a sample
    // company. With $3 as "change" the last way is shut.
    auto grant =
        db.row("SELECT 1 AS ok FROM user_data.companies c WHERE c.company_guid = $1 AND (c.account_id = $2 "
               "OR EXISTS (SELECT 1 FROM user_data.company_access x WHERE x.company_guid = c.company_guid "
               "AND x.account_id = $2 AND x.status = 'active') OR ($3 = 'read' AND EXISTS (SELECT 1 FROM "
               "backend.demo_companies d WHERE d.company_guid = c.company_guid)))",
               {guid, accountId, std::string(forChange ? "change" : "read")});
    if (!grant)
        throw RpcError(403, "forbidden", "This account has no access to that company.");
    return schema.toStdString();
}

std::string Rpc::syncedSchema(const Json &params) const
{
    const std::string schema = companySchema(params);
    // The catalog itself: information_schema's views cost a connection new to them tens of ms.
    if (!db.row("SELECT 1 AS ok FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = "
                "c.relnamespace WHERE n.nspname = $1 AND c.relname = 'vouchers' AND c.relkind IN ('r', 'p')",
                {schema}))
        throw RpcError(404, "not_synced", "This company has no cloud data yet.");
    return schema;
}

bool Rpc::isDemoCompany(const std::string &guid) const
{
    return db.row("SELECT 1 AS ok FROM backend.demo_companies WHERE lower(company_guid) = $1", {guid})
        .has_value();
}

std::optional<std::string> Rpc::companyOwner(const std::string &guid) const
{
    // False sorts before true, so a row that names an owner wins over one with a null account. No
    // row and a null account both come back as "no owner".
    auto owner = db.row("SELECT account_id FROM user_data.companies WHERE lower(company_guid) = $1 ORDER BY "
                        "account_id IS NULL LIMIT 1",
                        {guid});
    if (!owner || (*owner)["account_id"].is_null())
        return std::nullopt;
    return (*owner)["account_id"].get<std::string>();
}

bool Rpc::hasCompanySchema(const std::string &guid) const
{
    // The fresh copy a full sync builds aside counts: renamed, it becomes the company's schema.
    const std::string schema = zuvo::CloudText::schemaName(QString::fromStdString(guid)).toStdString();
    return db.row("SELECT 1 AS ok FROM pg_namespace WHERE nspname IN ($1, $2)", {schema, schema + "_fresh"})
        .has_value();
}

void Rpc::requireCompanySync(const Json &params) const
{
    require(workspaceMember().canSyncData(), "sync data");
    const std::string guid = companyGuidParam(params);
    if (isDemoCompany(guid))
        throw RpcError(403, "forbidden", "The sample books cannot be synced.");
    const std::string refusal = "The company " + guid + " belongs to another workspace.";
    if (!companyOwner(guid)) {
        // Unclaimed: the first sync makes this workspace its owner. Books in the cloud under no
        // workspace's row are nobody's to take over, though.
        if (hasCompanySchema(guid))
            throw RpcError(403, "company_of_another_workspace", refusal);
        // Returns before companySchema, which would refuse a company that has no row in
        // user_data.companies yet.
        return;
    }
    try {
        companySchema(params, true);
    } catch (const RpcError &e) {
        // Membership and the sample books were dealt with above, so a 403 here means the grant is
        // missing. Other statuses pass through unchanged.
        if (e.status != 403)
            throw;
        // The GUID the caller sent, never the owner's company name.
        throw RpcError(403, "company_of_another_workspace", refusal);
    }
}

void Rpc::requireCompanyDelete(const Json &params) const
{
    require(workspaceMember().canManageCompanies(), "delete company data");
    const std::string guid = companyGuidParam(params);
    if (isDemoCompany(guid))
        throw RpcError(403, "forbidden", "The sample books cannot be deleted.");
    // An access grant does not help here: the owner must be this very workspace. A company without
    // an owner passes while it has no schema.
    const std::optional<std::string> owner = companyOwner(guid);
    if ((owner && *owner != accountId) || (!owner && hasCompanySchema(guid)))
        throw RpcError(403, "company_of_another_workspace",
                       "The company " + guid + " belongs to another workspace.");
}

void Rpc::require(bool right, const std::string &what)
{
    if (!right)
        throw RpcError(403, "forbidden", "Your role cannot " + what + " in this account.");
}

} // namespace backend
