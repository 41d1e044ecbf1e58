#include "services/auth/cognito_user_pool.h"

#include "services/auth/auth_http.h"
#include "services/auth/auth_network_exception.h"
#include "services/auth/cognito_client_exception.h"
#include "services/auth/cognito_user.h"
#include "services/auth/srp_math.h"

namespace zuvo {

using namespace std::chrono_literals;

CognitoUserPool::CognitoUserPool(QString poolId, QString clientId, QUrl endpoint,
                                 std::shared_ptr<CognitoStorage> storage)
    : m_poolId(std::move(poolId)), m_clientId(std::move(clientId)), m_endpoint(std::move(endpoint)),
      m_storage(std::move(storage))
{
}

namespace {
AuthHttp::Headers headersFor(const QString &operation)
{
    return {{"Content-Type", "application/x-amz-json-1.1"},
            {"X-Amz-Target", "AWSCognitoIdentityProviderService." + operation.toLatin1()}};
}

[[noreturn]] void throwHttp(int status)
{
    throw AuthNetworkException(AuthNetworkException::Kind::Http,
                               "HttpException: the user pool answered " + std::to_string(status));
}

// The reply's object, or the pool's refusal ({"__type": "...#Code", "message": ...}) thrown.
Json interpret(const AuthHttpReply &reply)
{
    Json answer;
    try {
        answer = reply.body.isEmpty() ? Json::object() : json::parse(reply.body);
    } catch (const Json::parse_error &) {
        if (reply.status == 200)
            throw;
        throwHttp(reply.status);
    }
    if (reply.status == 200) {
        if (!answer.is_object())
            throw JsonTypeError("reply", "an object", answer.type_name());
        return answer;
    }
    QString code = answer.is_object() ? json::text(answer, "__type") : QString();
    if (code.isEmpty())
        throwHttp(reply.status);
    code = code.mid(code.lastIndexOf(QLatin1Char('#')) + 1);
    QString message = json::text(answer, "message");
    if (message.isEmpty())
        message = json::text(answer, "Message");
    throw CognitoClientException(code, message);
}
} // namespace

QString CognitoUserPool::poolName() const
{
    return SrpMath::poolName(m_poolId);
}

QCoro::Task<Json> CognitoUserPool::request(QString operation, Json body)
{
    const AuthHttpReply reply =
        co_await AuthHttp::post(m_endpoint, headersFor(operation), json::dump(body), 30s);
    co_return interpret(reply);
}

namespace {
// Request bodies are built outside coroutines: g++ 12 miscompiles braced JSON literals in them.
Json signUpBody(const QString &clientId, const QString &username, const QString &password,
                const CognitoUserPool::Attributes &attributes)
{
    Json list = Json::array();
    for (const auto &[name, value] : attributes)
        list.push_back({{"Name", json::str(name)}, {"Value", json::str(value)}});
    return Json{{"ClientId", json::str(clientId)},
                {"Username", json::str(username)},
                {"Password", json::str(password)},
                {"UserAttributes", list}};
}
} // namespace

QCoro::Task<> CognitoUserPool::signUp(QString username, QString password, Attributes attributes)
{
    co_await request(QStringLiteral("SignUp"), signUpBody(m_clientId, username, password, attributes));
}

QCoro::Task<std::shared_ptr<CognitoUser>> CognitoUserPool::currentUser()
{
    const auto last = co_await m_storage->getItem(lastUserKey());
    if (!last || last->isEmpty())
        co_return std::shared_ptr<CognitoUser>();
    co_return std::make_shared<CognitoUser>(*last, this);
}

QString CognitoUserPool::lastUserKey() const
{
    return QStringLiteral("userpool.%1.LastAuthUser").arg(m_clientId);
}

QString CognitoUserPool::userKey(const QString &username, const char *item) const
{
    return QStringLiteral("userpool.%1.%2.%3").arg(m_clientId, username, QLatin1String(item));
}

} // namespace zuvo
