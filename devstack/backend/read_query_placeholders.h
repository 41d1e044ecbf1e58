#pragma once
// The assistant's read-only statements come with "?" placeholders bound in order from "args";
// PostgreSQL wants $1, $2, ... . Statements already written with $n pass unchanged.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace backend {

struct PositionalStatement
{
    std::string sql;
    std::string error; // empty when the statement can be prepared with argCount arguments
};

// Each "?" outside string literals, quoted identifiers, dollar-quoted strings and comments becomes
// the next $n. Refused: a "?" statement that also uses $n, and a placeholder count (or highest $n)
// other than argCount.
PositionalStatement positionalStatement(std::string_view sql, std::size_t argCount);

// The statement of a runReadQuery call, for its "args"; a refusal is RpcError "bad_request".
std::string positionalSqlOrRefuse(const std::string &sql, const nlohmann::ordered_json &params);

} // namespace backend
