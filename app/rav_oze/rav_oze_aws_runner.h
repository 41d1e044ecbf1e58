#pragma once
// Runs a catalogue question on the backend ("runRavOzeQuestion") and turns the reply into a
// result; lists a company's ledgers ("listRavOzeLedgers") for the pickers. A run never throws:
// its attempt holds a result or the reason why there is none.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/rav_oze_ctx.h"

#include <QCoroTask>

namespace zuvo {

struct RavOzeAwsAttempt
{
    std::optional<AskZuvoResult> result;
    std::optional<AskZuvoCapturedQuery> captured; // only with a result
    OptionalText reason;                          // only without one
};

class RavOzeAwsRunner
{
public:
    static RavOzeAwsRunner &instance();

    QCoro::Task<RavOzeAwsAttempt> tryRun(RavOzeCtx ctx, AskZuvoDecoded decoded, bool decodedRun, QString id);
    // Rows with "ledger_name", "group_name" and "closing_balance"; backend failures reach the caller.
    QCoro::Task<Json> listLedgers(QString companyGuid, QString scope, QString query = {},
                                  std::optional<qint64> limit = std::nullopt);

    // The question id prefixes the backend knows, in order.
    static const QStringList &idPrefixes();
    static OptionalText _mismatchReason(const QString &id);
    static Json _request(const RavOzeCtx &ctx, const AskZuvoDecoded &decoded, bool decodedRun,
                         const QString &id);
    static Json _jsonBinds(const Json &binds);
    // Throws on a reply of the wrong shape.
    static AskZuvoResult _resultFromReply(const Json &data);
    static QString _failureReason(const QString &id, const std::exception_ptr &error);

    static std::optional<qint64> _positiveIntOrNull(const Json &value);
    static OptionalText _nullableString(const Json &value);
    static QStringList _stringList(const Json &value);

    static inline const QString kCapturedSql = QStringLiteral("AWS /v1/rpc/runRavOzeQuestion");
    static inline const QString kNotPortedCode = QStringLiteral("rav_oze_question_not_ported");
    // The backend's answer for a company whose books are not in the cloud yet (still syncing).
    static inline const QString kNotSyncedCode = QStringLiteral("not_synced");

private:
    RavOzeAwsRunner() = default;
};

} // namespace zuvo
