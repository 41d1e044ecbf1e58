/*
 * Checks the path of one remote call: finding a token, sending the request with its headers,
 * resending after a 401, and turning the reply into data or a typed error. Tests script replies on
 * the fixture's server, make the call through call() or callFails(), and then inspect the recorded
 * requests. Refusals by the server are expected as ApiException, replies of the wrong JSON shape
 * as JsonTypeError, and connection trouble as ApiTransportException. The client is a singleton, so
 * a setting changed in one test carries over unless it is put back.
 */
#include "api_test_fixture.h"
#include "platform/credential_store.h"
#include "services/api/api_client.h"
#include "services/api/api_exception.h"
#include "services/api/api_transport_exception.h"
#include "support/closed_port.h"
#include "utils/wait_for.h"

using namespace zuvo;
using namespace zuvo::test;

namespace {

class ApiClientTest : public ApiTestBase
{
protected:
    // Null parameters stand for a call without any; the request then carries "{}" as its body.
    Json call(const QString &method, Json params = nullptr)
    {
        return zuvo::waitFor(ApiClient::instance().rpc(method, std::move(params)));
    }

    // Returns a copy of the exception for inspection. If the call succeeds, a failure is recorded
    // and a dummy with status 0 is returned, so the caller's checks fail instead of crashing.
    // Exceptions of other types pass through and fail the test.
    ApiException callFails(const QString &method)
    {
        try {
            call(method);
        } catch (const ApiException &e) {
            return e;
        }
        ADD_FAILURE() << "no ApiException";
        return ApiException(0, {}, {});
    }
};

// Without signIn() there is no token from the session or the store. The 401 is made by the client
// itself, as the empty request list shows.
TEST_F(ApiClientTest, NoTokenFailsWithoutSending)
{
    const ApiException e = callFails(QStringLiteral("listMyAccounts"));
    EXPECT_EQ(e.status(), 401);
    EXPECT_EQ(e.code(), "unauthenticated");
    EXPECT_EQ(e.message(), QStringLiteral("No auth token — sign in first"));
    EXPECT_EQ(e.toString(),
              QStringLiteral("ApiException(401, unauthenticated, No auth token — sign in first)"));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(ApiClientTest, SendsOneDoorRequestWithHeadersInOrder)
{
    signIn();
    server.replyOk(R"({"accounts":[]})");
    const Json data = call(QStringLiteral("listMyAccounts"));
    EXPECT_EQ(data, Json::parse(R"({"accounts":[]})"));
    ASSERT_EQ(server.requests().size(), 1);
    const RecordedRequest &r = server.requests().first();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/v1/rpc/listMyAccounts");
    EXPECT_EQ(r.body, "{}");
    EXPECT_EQ(r.header("authorization"), "Bearer tok-1");
    EXPECT_EQ(r.header("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(r.header("x-user-email"), "asha@example.com");
    EXPECT_EQ(r.header("x-account-id"), "acc-1");
    // Keeps just the headers the client is responsible for, leaving out those the HTTP library
    // adds, such as the host. The comparison then proves their order and that no further x- header
    // is sent.
    QList<QByteArray> ours;
    for (const auto &h : r.headers)
        if (h.first == "authorization" || h.first == "content-type" || h.first.startsWith("x-"))
            ours << h.first;
    EXPECT_EQ(ours, (QList<QByteArray>{"authorization", "content-type", "x-user-email", "x-account-id"}));
    // The fresh token is kept as the session's token.
    EXPECT_EQ(zuvo::waitFor(CredentialStore::instance().read(QStringLiteral("auth_token"))),
              QStringLiteral("tok-1"));
}

TEST_F(ApiClientTest, EmptyEmailAndWorkspaceAreLeftOut)
{
    // Both values are present but empty, and the headers must be absent, not sent blank. The body
    // keeps b before a: parameters go out in the caller's order, unlike in the sorted cache key.
    signIn(QStringLiteral(""), QStringLiteral(""));
    server.replyOk("{}");
    call(QStringLiteral("listNotifications"), Json{{"b", 1}, {"a", "x"}});
    const RecordedRequest &r = server.requests().first();
    EXPECT_FALSE(r.hasHeader("x-user-email"));
    EXPECT_FALSE(r.hasHeader("x-account-id"));
    EXPECT_EQ(r.body, R"({"b":1,"a":"x"})");
}

TEST_F(ApiClientTest, StoredTokenIsTheFallback)
{
    zuvo::waitFor(CredentialStore::instance().write(QStringLiteral("auth_token"), QStringLiteral("stored")));
    // The session's token source fails, which must lead to the stored token and not to an error.
    // The co_return is not reached, but it makes the lambda a coroutine, so the exception travels
    // through the awaited task.
    SessionPort::instance().freshAccessToken = []() -> QCoro::Task<std::optional<QString>> {
        throw std::runtime_error("pool down");
        co_return std::nullopt;
    };
    server.replyOk("{}");
    call(QStringLiteral("demoStatus"));
    EXPECT_EQ(server.requests().first().header("authorization"), "Bearer stored");
}

TEST_F(ApiClientTest, A401WithAFreshDifferentTokenIsSentOnceMore)
{
    signIn();
    // Handed out in turn, one for each time the client asks for a token: "old" for the first
    // request, "new" after the 401.
    tokens = {QStringLiteral("old"), QStringLiteral("new")};
    server.script({{401, R"({"ok":false,"error":{"code":"token_expired","message":"Expired"}})"},
                   {200, R"({"ok":true,"data":{"n":2}})"}});
    EXPECT_EQ(call(QStringLiteral("m"), Json{{"x", 1}}), Json::parse(R"({"n":2})"));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].header("authorization"), "Bearer old");
    EXPECT_EQ(server.requests()[1].header("authorization"), "Bearer new");
    EXPECT_EQ(server.requests()[1].body, server.requests()[0].body);
}

// signIn() supplies the same token again, so a resend could not succeed. The scripted 200 is left
// unused, and the first 401 reaches the caller with the server's code and message.
TEST_F(ApiClientTest, A401WithTheSameTokenIsNotResent)
{
    signIn();
    server.script({{401, R"({"ok":false,"error":{"code":"token_expired","message":"Expired"}})"},
                   {200, R"({"ok":true,"data":{}})"}});
    const ApiException e = callFails(QStringLiteral("m"));
    EXPECT_EQ(e.status(), 401);
    EXPECT_EQ(e.code(), "token_expired");
    EXPECT_EQ(e.message(), "Expired");
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(ApiClientTest, A401AfterTheResendFails)
{
    signIn();
    // A third, different token is available, yet the second 401 ends the call. This bounds the
    // resends to one, even against a server that refuses every token.
    tokens = {QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("newer")};
    server.reply({401, R"({"ok":false,"error":{"code":"unauthenticated","message":"No"}})"});
    EXPECT_EQ(callFails(QStringLiteral("m")).status(), 401);
    EXPECT_EQ(server.requests().size(), 2);
}

// The first group is the reply to serve, the second what the exception must carry. The message is
// matched by its beginning, since it may go on with text from the body.
struct ReplyCase
{
    const char *name;
    int status;
    QByteArray body;
    QByteArray contentType;
    int wantStatus;
    QString wantCode;
    QString wantMessage; // a prefix
};

// ApiClientTest is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ApiReplyTest : public ApiClientTest, public ::testing::WithParamInterface<ReplyCase>
{
};

TEST_P(ApiReplyTest, RefusedRepliesBecomeApiExceptions)
{
    const ReplyCase &c = GetParam();
    signIn();
    server.reply({c.status, c.body, c.contentType});
    const ApiException e = callFails(QStringLiteral("m"));
    EXPECT_EQ(e.status(), c.wantStatus);
    EXPECT_EQ(e.code(), c.wantCode);
    EXPECT_TRUE(e.message().startsWith(c.wantMessage)) << e.message().toStdString();
}

// Success needs ok to be the boolean true, so "true" and 1 are refused even with status 200, and a
// 403 is refused even with ok true. The numeric code 42 becomes the text "42", and a null message
// falls back to "Request failed". Bodies that are not JSON, the empty one included, give
// malformed_response.
INSTANTIATE_TEST_SUITE_P(
    Replies, ApiReplyTest,
    ::testing::Values(
        ReplyCase{"OkAsText", 200, R"({"ok":"true","data":{}})", "application/json", 200, "unknown",
                  "Request failed"},
        ReplyCase{"OkAsNumber", 200, R"({"ok":1})", "application/json", 200, "unknown", "Request failed"},
        ReplyCase{"HtmlGateway", 502, "<html><body>Bad gateway</body></html>", "text/html", 502,
                  "malformed_response", "Server returned non-JSON: <html><body>Bad gateway"},
        ReplyCase{"NumericCode", 400, R"({"ok":false,"error":{"code":42,"message":null}})",
                  "application/json", 400, "42", "Request failed"},
        ReplyCase{"ForbiddenWithOkTrue", 403, R"({"ok":true,"error":{"code":"forbidden","message":"No"}})",
                  "application/json", 403, "forbidden", "No"},
        ReplyCase{"EmptyBody", 500, "", "application/json", 500, "malformed_response",
                  "Server returned non-JSON: "}),
    [](const auto &info) { return std::string(info.param.name); });

// A successful reply with null data gives callers an empty object, so they can look up members
// without a null check.
TEST_F(ApiClientTest, NullDataIsAnEmptyMap)
{
    signIn();
    server.reply({200, R"({"ok":true,"data":null})"});
    EXPECT_EQ(call(QStringLiteral("m")), Json::object());
}

// A top-level array, an array as data and a string as error are each valid JSON of the wrong
// shape. They must raise JsonTypeError, which callers can tell apart from a refusal by the server.
TEST_F(ApiClientTest, WrongShapesAreTypeErrors)
{
    signIn();
    for (const QByteArray body : {QByteArray("[1,2]"), QByteArray(R"({"ok":true,"data":[1]})"),
                                  QByteArray(R"({"ok":false,"error":"boom"})")}) {
        server.reply({200, body});
        EXPECT_THROW(call(QStringLiteral("m")), JsonTypeError) << body.constData();
    }
}

// Byte E9 is "é" in ISO-8859-1, which is used when the header names it and for text/plain without
// a charset. JSON without a charset is read as UTF-8, where E2 82 B9 is the rupee sign. The last
// seven characters are the four of "café" plus a quote and two braces.
TEST_F(ApiClientTest, BodyIsDecodedByItsCharset)
{
    const QByteArray latin1 = QByteArray("{\"ok\":true,\"data\":{\"n\":\"caf\xE9\"}}");
    EXPECT_EQ(ApiClient::decodeBody(latin1, "text/plain"),
              QStringLiteral("{\"ok\":true,\"data\":{\"n\":\"café\"}}"));
    EXPECT_EQ(ApiClient::decodeBody("\xE2\x82\xB9", "application/json"), QStringLiteral("₹"));
    EXPECT_EQ(ApiClient::decodeBody(latin1, "application/json; charset=ISO-8859-1").right(7),
              QStringLiteral("café\"}}"));
}

// A reply of megabytes is read on a worker thread: the same data, the same errors with their own
// types, and the same replacement of bytes that are not UTF-8.
TEST_F(ApiClientTest, LargeRepliesReadAsSmallOnes)
{
    signIn();
    // Runs the same checks with no padding and with 3 << 20, or 3145728, bytes of it, so both ways
    // of reading a reply are held to the same results.
    for (const qsizetype pad : {qsizetype(0), qsizetype(3) << 20}) {
        const QByteArray filler(pad, 'x');
        server.reply({200, "{\"ok\":true,\"data\":{\"pad\":\"" + filler + "\",\"n\":\"caf\xE9\"}}"});
        const Json data = call(QStringLiteral("m"));
        // A lone E9 is not valid UTF-8 and becomes U+FFFD, whose bytes are EF BF BD, instead of
        // making the whole reply fail.
        EXPECT_EQ(data.value("n", std::string()), "caf\xEF\xBF\xBD") << pad;
        EXPECT_EQ(data.value("pad", std::string()).size(), size_t(pad));

        server.reply(
            {403, R"({"ok":false,"error":{"code":"forbidden","message":"No"},"pad":")" + filler + "\"}"});
        const ApiException e = callFails(QStringLiteral("m"));
        EXPECT_EQ(e.status(), 403) << pad;
        EXPECT_EQ(e.code(), "forbidden");

        server.reply({200, R"({"ok":true,"data":[")" + filler + "\"]}"});
        EXPECT_THROW(call(QStringLiteral("m")), JsonTypeError) << pad;
    }
}

TEST_F(ApiClientTest, TransportFailuresAreNotApiExceptions)
{
    signIn();
    server.setSilent(true);
    // The server accepts the request but does not answer, so the short limit makes the call fail
    // after 200 ms instead of holding up the run.
    ApiClient::instance().setTimeout(std::chrono::milliseconds(200));
    EXPECT_THROW(call(QStringLiteral("m")), ApiTransportException);
    // Put back because the singleton keeps the value for later tests, and so that the next failure
    // comes from the closed port and not from the short limit.
    ApiClient::instance().setTimeout(std::chrono::milliseconds(60000));
    const test::ClosedPort down;
    DeploymentSettings::setOverride(settings::kBackendUrl, down.url());
    EXPECT_THROW(call(QStringLiteral("m")), ApiTransportException);
}

} // namespace
