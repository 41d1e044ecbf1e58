/*
 * Asks the server a question and turns the outcome into an attempt that carries either a result or
 * a reason for refusal. tryRun() sets the order: the id is checked against the known prefixes
 * before any call, then the request is built and sent, and the reply is read. Errors from the call
 * or from reading the reply become reason texts instead of exceptions. listLedgers() stands apart
 * from that path and lets its exceptions reach whoever awaits it.
 */
#include "rav_oze/rav_oze_aws_runner.h"

#include "services/api/api_client.h"
#include "services/api/api_exception.h"

namespace zuvo {

namespace {

std::string utf8(const QString &s)
{
    return s.toStdString();
}

// Optional keys are left out rather than sent empty: a blank query or an unset limit does not
// appear in the request at all.
Json ledgersRequest(const QString &companyGuid, const QString &scope, const QString &query,
                    std::optional<qint64> limit)
{
    Json params = {{"companyGuid", utf8(companyGuid)}, {"scope", utf8(scope)}};
    if (!query.trimmed().isEmpty())
        params["query"] = utf8(query.trimmed());
    if (limit)
        params["limit"] = *limit;
    return params;
}

// A missing or null list counts as no ledgers, but a value of another type throws, so a malformed
// reply is not mistaken for an empty one. Entries that are not objects are skipped.
Json ledgerRows(const Json &data)
{
    const auto it = data.find("ledgers");
    if (it == data.end() || it->is_null())
        return Json::array();
    if (!it->is_array())
        throw JsonTypeError("ledgers", "a list", it->type_name());
    Json rows = Json::array();
    for (const Json &row : *it)
        if (row.is_object())
            rows.push_back(row);
    return rows;
}

// The fallback covers only a missing key or null; an empty text comes back as it is.
QString textOf(const Json &object, const char *key, const QString &fallback = {})
{
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? fallback : json::textForm(*it);
}

RavOzeAwsAttempt refused(QString reason)
{
    RavOzeAwsAttempt attempt;
    attempt.reason = std::move(reason);
    return attempt;
}

// The request is kept as the single bind of the captured query, so what was sent travels with the
// answer.
RavOzeAwsAttempt answered(AskZuvoResult result, Json request)
{
    RavOzeAwsAttempt attempt;
    attempt.result = std::move(result);
    attempt.captured = AskZuvoCapturedQuery{RavOzeAwsRunner::kCapturedSql, Json::array({std::move(request)})};
    return attempt;
}

} // namespace

RavOzeAwsRunner &RavOzeAwsRunner::instance()
{
    static RavOzeAwsRunner runner;
    return runner;
}

const QStringList &RavOzeAwsRunner::idPrefixes()
{
    static const QStringList prefixes = {
        "sales_",      "purchases_",  "returns_",        "stock_",         "cash_bank_",     "pl_",
        "salary_",     "tds_",        "ageing_",         "balance_sheet_", "daybook_",       "audit_log_",
        "ledger_",     "rate_",       "business_pulse_", "gst_",           "customer_book_", "cash_flow_",
        "pending_so_", "pending_po_", "supplier_"};
    return prefixes;
}

// Gives nothing when the id may run and a reason when it may not. Only the start of the id is
// tested, case included, so a new kind of id needs its prefix in idPrefixes(), or tryRun() refuses
// it without calling the server.
OptionalText RavOzeAwsRunner::_mismatchReason(const QString &id)
{
    for (const QString &prefix : idPrefixes())
        if (id.startsWith(prefix))
            return std::nullopt;
    return QStringLiteral("The current question/filter state is not represented by AWS id ") + id +
           QStringLiteral(" yet.");
}

// Binds with a blank name are dropped. Plain values pass unchanged, and a list or object is
// flattened to its text form, so what goes out holds no nested values.
Json RavOzeAwsRunner::_jsonBinds(const Json &binds)
{
    Json out = Json::object();
    if (!binds.is_object())
        return out;
    for (auto it = binds.begin(); it != binds.end(); ++it) {
        if (QString::fromStdString(it.key()).trimmed().isEmpty())
            continue;
        const Json &v = it.value();
        const bool plain = v.is_null() || v.is_string() || v.is_number() || v.is_boolean();
        out[it.key()] = plain ? v : Json(json::textFormUtf8(v));
    }
    return out;
}

Json RavOzeAwsRunner::_request(const RavOzeCtx &ctx, const AskZuvoDecoded &decoded, bool decodedRun,
                               const QString &id)
{
    const AskZuvoBuiltinSpec &s = decoded.builtin;
    Json r = Json::object();
    r["companyGuid"] = utf8(ctx.companyGuid);
    r["questionId"] = utf8(id);
    // Sent only for a decoded run; tryRun() then insists on the same flag in the reply.
    if (decodedRun)
        r["decoded"] = true;
    // Each end falls back by itself: a spec with only a fromDate still ends at ctx.referenceYmd,
    // and one with neither starts at ctx.fyStartYmd.
    r["fromDate"] = utf8(s.fromDate.value_or(ctx.fyStartYmd));
    r["toDate"] = utf8(s.toDate.value_or(ctx.referenceYmd));
    if (!s.reportKey.isEmpty())
        r["reportKey"] = utf8(s.reportKey);
    if (s.topN)
        r["topN"] = *s.topN;
    if (!s.valueBasis.isEmpty())
        r["valueBasis"] = utf8(s.valueBasis);
    if (decoded.binds.is_object() && !decoded.binds.empty())
        r["binds"] = _jsonBinds(decoded.binds);
    if (const auto &pr = s.paymentReceipt) {
        Json p = {{"type", utf8(pr->type)},
                  {"view", utf8(pr->view)},
                  {"groupBy", utf8(pr->groupBy)},
                  {"lineRole", utf8(pr->lineRole)},
                  {"cashBankKind", utf8(pr->cashBankKind)}};
        // Without it the server cannot keep collections and vendor payments to their parties.
        if (!pr->counterpartyGroup.isEmpty())
            p["counterpartyGroup"] = utf8(pr->counterpartyGroup);
        r["paymentReceipt"] = std::move(p);
    }
    if (s.compareFromDate)
        r["compareFromDate"] = utf8(*s.compareFromDate);
    if (s.compareToDate)
        r["compareToDate"] = utf8(*s.compareToDate);
    if (!s.compareLabel1.isEmpty())
        r["compareLabel1"] = utf8(s.compareLabel1);
    if (!s.compareLabel2.isEmpty())
        r["compareLabel2"] = utf8(s.compareLabel2);
    return r;
}

// Integers are taken directly and other values through their trimmed text, so " 25 " gives 25,
// while "abc", null, 0 and -3 give nothing.
std::optional<qint64> RavOzeAwsRunner::_positiveIntOrNull(const Json &value)
{
    qint64 n = 0;
    if (value.is_number_integer()) {
        n = value.get<qint64>();
    } else {
        bool ok = false;
        n = (value.is_null() ? QString() : json::textForm(value)).trimmed().toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return n >= 1 ? std::optional<qint64>(n) : std::nullopt;
}

// Null and blank text both give nothing, so a caller has one empty case to handle.
OptionalText RavOzeAwsRunner::_nullableString(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    const QString text = json::textForm(value).trimmed();
    return text.isEmpty() ? std::nullopt : OptionalText(text);
}

// A value that is not a list gives an empty list. Elements are turned to text without trimming,
// and only the empty ones drop out.
QStringList RavOzeAwsRunner::_stringList(const Json &value)
{
    QStringList out;
    if (!value.is_array())
        return out;
    for (const Json &e : value) {
        const QString text = json::textForm(e);
        if (!text.isEmpty())
            out << text;
    }
    return out;
}

AskZuvoResult RavOzeAwsRunner::_resultFromReply(const Json &data)
{
    AskZuvoResult result;
    const auto rows = data.find("rows");
    if (rows != data.end() && !rows->is_null()) {
        // A wrong type here throws, which tryRun() turns into a refusal; missing or null rows are
        // simply an answer without rows.
        if (!rows->is_array())
            throw JsonTypeError("rows", "a list", rows->type_name());
        for (const Json &row : *rows)
            if (row.is_object())
                result.rows.push_back(row);
    }
    const auto uiIt = data.find("ui");
    // A missing or malformed ui becomes an empty object, so the reads below fall back to their
    // defaults instead of failing.
    const Json ui = uiIt != data.end() && uiIt->is_object() ? *uiIt : Json::object();
    const auto field = [&ui](const char *key) { return ui.contains(key) ? ui[key] : Json(); };
    result.ui.format = textOf(ui, "format", QStringLiteral("table"));
    result.ui.x = _nullableString(field("x"));
    result.ui.family = textOf(ui, "family");
    result.ui.initialRows = _positiveIntOrNull(field("initialRows"));
    // The snake_case key is read only when valueColumns is absent. The one list fills both y and
    // valueColumns, so the two start out equal.
    const Json columns = ui.contains("valueColumns") ? ui["valueColumns"] : field("value_columns");
    result.ui.y = result.ui.valueColumns = _stringList(columns);
    // Title and basis are read from the top level of the reply, not from its ui object.
    result.ui.title = textOf(data, "title");
    result.ui.basis = textOf(data, "basis");
    const auto meta = data.find("meta");
    if (meta != data.end() && meta->is_object())
        result.meta = *meta;
    const auto assumptions = data.find("assumptions");
    if (assumptions != data.end())
        result.assumptions = _stringList(*assumptions);
    return result;
}

// Rethrows the stored exception to sort it by type. The two known codes are tested first, then any
// other ApiException has its code put in the text, and whatever else was thrown gets a reason
// without a code.
QString RavOzeAwsRunner::_failureReason(const QString &id, const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ApiException &e) {
        if (e.code() == kNotPortedCode)
            return QStringLiteral("AWS id ") + id +
                   QStringLiteral(" exists, but this question is not ported to the AWS database yet.");
        if (e.code() == kNotSyncedCode)
            return QStringLiteral("The cloud holds no books yet for ") + id + QStringLiteral(" (") +
                   e.code() + QStringLiteral(").");
        return QStringLiteral("AWS RAV Oze was unavailable for ") + id + QStringLiteral(" (") + e.code() +
               QStringLiteral(").");
    } catch (...) {
        return QStringLiteral("AWS RAV Oze was unavailable for ") + id + QLatin1Char('.');
    }
}

// The arguments are taken by value because the coroutine can outlive the caller's statement: a
// reference could dangle once it suspends at co_await.
QCoro::Task<RavOzeAwsAttempt> RavOzeAwsRunner::tryRun(RavOzeCtx ctx, AskZuvoDecoded decoded, bool decodedRun,
                                                      QString id)
{
    if (const OptionalText mismatch = _mismatchReason(id))
        co_return refused(*mismatch);
    const Json request = _request(ctx, decoded, decodedRun, id);
    std::exception_ptr failure;
    try {
        const Json data = co_await ApiClient::instance().rpc(QStringLiteral("runRavOzeQuestion"), request);
        const auto flag = data.find("decoded");
        // Only a real boolean true counts. A decoded run whose reply lacks it is refused before
        // the rows are read, so that reply is not shown as the view that was asked for.
        const bool decodedAnswer = flag != data.end() && flag->is_boolean() && flag->get<bool>();
        if (decodedRun && !decodedAnswer)
            co_return refused(
                QStringLiteral("This view is not ported to the AWS database yet (the server did "
                               "not answer the decoded request)."));
        co_return answered(_resultFromReply(data), request);
    } catch (...) {
        // This also catches a reply that arrived but could not be read, so it ends in a reason
        // text just like a failed call.
        failure = std::current_exception();
    }
    co_return refused(_failureReason(id, failure));
}

// By-value parameters serve the same purpose as in tryRun(). There is no catch here: a failed
// call, or ledgers that are not a list, throws at the awaiting caller.
QCoro::Task<Json> RavOzeAwsRunner::listLedgers(QString companyGuid, QString scope, QString query,
                                               std::optional<qint64> limit)
{
    const Json params = ledgersRequest(companyGuid, scope, query, limit);
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("listRavOzeLedgers"), params);
    co_return ledgerRows(data);
}

} // namespace zuvo
