#pragma once
// Runs the model's SQL for the selected company through the backend's read-only query. The first-word
// check here is only a first filter: what confines a statement to reading one company's books is the
// backend (its reader login, a read-only transaction, one statement, refused keywords, time and size
// caps). Never throws: every outcome is a result.

#include "services/ask_zuvo/ask_zuvo_records.h"

#include <QCoroTask>
#include <functional>

namespace zuvo::free_form {

// A read-only statement with "?" placeholders and its arguments, answered with the rows.
using AskZuvoReadQuery = std::function<QCoro::Task<Json>(QString companyGuid, QString sql, Json args)>;
// AskZuvoApi::runReadQuery.
AskZuvoReadQuery defaultAskZuvoReadQuery();

struct _PreparedSql
{
    QString sql;               // with "?" placeholders
    Json args = Json::array(); // one value per placeholder, null where no bind was given
};

class AskZuvoSqlRunner
{
public:
    explicit AskZuvoSqlRunner(AskZuvoReadQuery readQuery = defaultAskZuvoReadQuery());

    QCoro::Task<AskZuvoResult> run(AskZuvoDecoded decoded, QString companyGuid) const;

    static QString _stripSqlComments(const QString &sql);
    // ":name" outside quoted text becomes "?", with the bind's value (null when absent); "::" casts stay.
    static _PreparedSql _bindNamedParams(const QString &sql, const Json &binds);
    static QString firstWord(const QString &sql);
    // ":name" of every bind other than company_guid still holding "PLACEHOLDER", in bind order.
    static QStringList unfilledBinds(const Json &binds);

    static inline const QString kPlaceholder = QStringLiteral("PLACEHOLDER");

private:
    static QCoro::Task<AskZuvoResult> send(AskZuvoReadQuery readQuery, AskZuvoDecoded decoded,
                                           QString companyGuid, QString stripped, Json binds);
    AskZuvoReadQuery m_readQuery;
};

// Where a quoted span starting at `at` ends (one past its closing quote, or the text's end when it is
// never closed): a single-quoted literal with doubled quotes, a double-quoted identifier or a
// dollar-quoted string. -1 when no quoted span starts there.
qsizetype quotedSpanEnd(const QString &sql, qsizetype at);

} // namespace zuvo::free_form
