#pragma once
// The company's books read as its reading login through runReadQuery's runner: read-only and
// bounded, the tables unqualified.

#include "rav_oze/question_providers.h"
#include "rpc.h"

namespace backend {

class ReaderRows : public BookRows
{
public:
    ReaderRows(Rpc &rpc, std::string schema) : m_rpc(rpc), m_schema(std::move(schema)) {}
    Json rows(const std::string &sql, const std::vector<SqlParam> &params) override;

private:
    Rpc &m_rpc;
    std::string m_schema;
};

} // namespace backend
