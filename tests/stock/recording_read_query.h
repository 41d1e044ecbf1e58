#pragma once
// A read-query seam for the stock loaders that records every statement with its arguments and
// answers from a function of the statement.

#include "reports/stock/stock_read_query.h"

#include <functional>
#include <memory>
#include <vector>

namespace zuvo::test {

struct RecordedQuery
{
    QString companyGuid;
    QString sql;
    Json args;
};

class RecordingReadQuery
{
public:
    using Answer = std::function<Json(const RecordedQuery &)>;
    explicit RecordingReadQuery(Answer answer)
        : m_state(std::make_shared<State>(State{std::move(answer), {}}))
    {
    }

    StockReadQuery seam() const
    {
        return [state = m_state](QString companyGuid, QString sql, Json args) {
            return reply(state, RecordedQuery{std::move(companyGuid), std::move(sql), std::move(args)});
        };
    }
    const std::vector<RecordedQuery> &calls() const { return m_state->calls; }
    int count(const char *fragment) const
    {
        int n = 0;
        for (const RecordedQuery &q : m_state->calls)
            n += q.sql.contains(QLatin1String(fragment)) ? 1 : 0;
        return n;
    }

private:
    struct State
    {
        Answer answer;
        std::vector<RecordedQuery> calls;
    };
    // A coroutine of its own, so nothing it uses lives in the calling lambda.
    static QCoro::Task<Json> reply(std::shared_ptr<State> state, RecordedQuery query)
    {
        state->calls.push_back(std::move(query));
        co_return state->answer(state->calls.back());
    }
    std::shared_ptr<State> m_state;
};

// Which of the loader's reads a statement is.
inline bool isItemRead(const QString &sql)
{
    return sql.contains(QLatin1String("AS item_name"));
}
inline bool isOpeningRead(const QString &sql)
{
    return sql.contains(QLatin1String("FROM stock_item_batch_allocation siba JOIN"));
}
inline bool isTypeRead(const QString &sql)
{
    return sql.contains(QLatin1String("voucher_type_tree"));
}
inline bool isMovementRead(const QString &sql)
{
    return sql.contains(QLatin1String("voucher_batch_allocations vba"));
}

} // namespace zuvo::test
