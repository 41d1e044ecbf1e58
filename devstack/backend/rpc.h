#pragma once
// What every method sees: the verified caller, the workspace header, a database connection, and
// the checks that guard workspace and company methods.

#include "db.h"
#include "jwt_verifier.h"
#include "models/account/account_membership.h"

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

class RpcError : public std::runtime_error
{
public:
    RpcError(int status, std::string code, const std::string &message)
        : std::runtime_error(message), status(status), code(std::move(code))
    {
    }
    int status;
    std::string code;
};

class DemoSeeder;
class ReadQueryRunner;

struct Settings
{
    ReadQueryRunner *reads = nullptr; // runs runReadQuery under each company's reading login
    DemoSeeder *demo = nullptr;       // seeds the sample companies' books
};

struct Rpc
{
    Identity caller;
    std::string accountId; // "x-account-id", may be empty
    DbConnection &db;
    const Settings &settings;
    std::string rawData; // when set, the reply's "data" as JSON text, sent instead of the method's value
    // The JSON text of a member the dispatcher left out of the parameters (there it is null), for
    // the method to parse once its checks have passed.
    std::string_view deferred = {};

    // The caller's active membership of the account; "forbidden" otherwise.
    zuvo::AccountMembership member(const std::string &accountId) const;
    // Of the account named by the header; "account_required" when there is none.
    zuvo::AccountMembership workspaceMember() const;
    // The validated schema of a company the caller's workspace may see. The sample companies'
    // books may be read in every workspace and changed in none.
    std::string companySchema(const Json &params, bool forChange = false) const;
    // companySchema of a company whose books have reached the cloud; "not_synced" otherwise.
    std::string syncedSchema(const Json &params) const;
    // Whether the workspace may write this company's cloud copy: it owns the company or was given
    // access to it, or no workspace has claimed the GUID yet. Asked by the connector before it
    // writes the company row or resets the schema.
    void requireCompanySync(const Json &params) const;
    // Whether the caller may drop this company's cloud copy: a role that manages companies, in the
    // workspace that owns the company (a workspace given access may not), or no workspace owns it.
    // Asked by the program before it deletes a company's cloud data.
    void requireCompanyDelete(const Json &params) const;
    // A GUID (canonical) of the sample books, and the workspace that owns a company (none when
    // no row has one), and whether its schema or the fresh copy of it exists.
    bool isDemoCompany(const std::string &guid) const;
    std::optional<std::string> companyOwner(const std::string &guid) const;
    bool hasCompanySchema(const std::string &guid) const;
    static void require(bool right, const std::string &what);
};

using Method = std::function<Json(Rpc &, const Json &params)>;
using MethodTable = std::map<std::string, Method>;

void addWorkspaceMethods(MethodTable &table);
void addCompanyMethods(MethodTable &table);
void addBookMethods(MethodTable &table);
void addStockAndVoucherMethods(MethodTable &table);
// A question past `questionBudget` from its arrival answers "busy".
void addRavOzeMethods(MethodTable &table, std::chrono::milliseconds questionBudget);
void addOnbMethods(MethodTable &table);
void addAskTelemetryMethods(MethodTable &table);
void addDrilldownMethods(MethodTable &table);
// The telemetry methods take batches of up to 8 MB; their tables, ended by a null.
bool isAskTelemetryMethod(const std::string &method);
// "quota_exceeded" when the caller has no room left for any telemetry: asked before a batch is
// parsed, so a caller at its cap costs one query per batch, not the parse of its megabytes.
void askTelemetryRoom(Rpc &rpc);
extern const char *const kAskTelemetrySchema[];

// Parameter readers: a missing or mistyped required parameter is "bad_request".
std::string textParam(const Json &params, const char *key, bool required = true);
Param optionalText(const Json &params, const char *key);
// A yyyymmdd calendar date; a text the server cannot read as one is "bad_request" naming `key`.
std::string dateParam(const Json &params, const char *key, bool required = true);
zuvo::AccountMembership membershipFromRow(const Json &row);
// The company GUID in its one spelling (lower case, 8-4-4-4-12); "bad_request" for anything else.
std::string companyGuidParam(const Json &params);
// Every method sees "companyGuid" in that spelling: the dispatcher calls this before the method.
void canonicalCompanyGuid(Json &params);

} // namespace backend
