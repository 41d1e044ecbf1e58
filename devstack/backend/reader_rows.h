#pragma once
// The company's books read as its reading login through runReadQuery's runner: read-only and
// bounded, the tables unqualified, each read counted against the caller and the caller's workspace.
// Under a question's deadline every read ends by it, cancelled where it runs, and answers "busy".

#include "rav_oze/question_decode.h"
#include "rav_oze/question_providers.h"
#include "rpc.h"

namespace backend {

class ReaderRows : public BookRows
{
public:
    ReaderRows(Rpc &rpc, std::string schema, const QuestionDeadline *deadline = nullptr)
        : m_rpc(rpc), m_schema(std::move(schema)), m_deadline(deadline)
    {
    }
    Json rows(const std::string &sql, const std::vector<SqlParam> &params) override;
    bool stream(const std::vector<Statement> &statements, const OnPage &onPage) override;
    std::optional<std::chrono::steady_clock::time_point> deadline() const override;
    // Without a workspace header the company stands for it, as for the reads.
    std::string workspace() const override { return m_rpc.accountId.empty() ? m_schema : m_rpc.accountId; }

private:
    Rpc &m_rpc;
    std::string m_schema;
    const QuestionDeadline *m_deadline;
};

} // namespace backend
