// userpool: a local stand-in for the user pool (its JSON API with secure-remote-password sign-in)
// and its hosted sign-in page with PKCE. Loopback only; tokens are RS256 JWTs whose key set is
// published at /.well-known/jwks.json.

#include "guarded_server.h"
#include "hosted_ui.h"
#include "json_limits.h"
#include "pool_api.h"
#include "pool_error.h"
#include "token_signer.h"
#include "utils/log.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <fstream>
#include <httplib.h>
#include <iostream>

using namespace zuvo;
using namespace zuvo::userpool;

namespace {
const char *kTag = "[USERPOOL] ";

const char *kHelp = R"(usage: userpool --port N [options]

  --port N                  port on 127.0.0.1 (0 picks a free one; the first line printed names it)
  --pool-id ID              user pool id, "region_name" (default ap-south-1_ZuvoLocal)
  --client-id ID            app client id (default zuvo-local-client)
  --state-dir DIR           keep users, sessions and the signing key in DIR across restarts
  --signing-key FILE        tests: sign with the key in FILE, made and saved there when there is
                            none, so pools started one after another do not each make a key
  --seed-user EMAIL:PASSWORD
                            a confirmed password user (repeatable)
  --seed-user-file EMAIL:FILE
                            the same, its password the first line of FILE (kept off the command
                            line, where ps shows it)
  --hosted-user PROVIDER:EMAIL[:NAME[:VERIFIED]]
                            approve this user at once on the hosted page for PROVIDER ("Google",
                            "SignInWithApple"); VERIFIED is true (default), false or none (no
                            email_verified claim); an empty EMAIL shares no address (repeatable).
                            Without one the page asks for an e-mail address.
  --redirect-uri URI        allowed redirect address (repeatable; default zuvolink://callback)
  --token-ttl SECONDS       lifetime of ID and access tokens (default 3600)
  --prevent-user-existence-errors
                            answer unknown users like known ones (sign-in, password reset,
                            confirmation codes), as the pool setting of that name does
  --test-clock              tests only: the clock stands still and POST
                            /_local/advance-clock?seconds=N moves it
  --help                    this text

Local-only helpers for tests: GET /_local/codes?email=E (the codes last sent),
POST /_local/expire-codes?email=E, GET /_local/requests (requests served per operation).
)";

// What the command line sets. port starts at -1 so that parse() can tell a missing --port from 0,
// which asks for a free port. main() hands out references to settings, so the object has to live
// as long as the server runs.
struct Options
{
    int port = -1;
    PoolSettings settings;
    std::vector<std::pair<std::string, std::string>> seedUsers;
    std::string signingKey;
};

// Cuts at the first separators only and leaves the rest whole: "a:b:c" with maxParts 2 gives "a"
// and "b:c", so a password may hold colons itself. Text without a separator comes back as one
// part, and empty text as one empty part.
std::vector<std::string> split(const std::string &text, char sep, size_t maxParts)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // The + 1 keeps a place for the remainder, which is pushed after the loop whether or not a
    // separator was found.
    while (parts.size() + 1 < maxParts) {
        const size_t at = text.find(sep, start);
        if (at == std::string::npos)
            break;
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Throws when the file cannot be opened or its first line is empty, so a seed user is not created
// with an empty password. Lines after the first are ignored.
std::string firstLineOf(const std::string &path)
{
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line))
        throw std::invalid_argument("cannot read " + path);
    // getline drops the line feed but leaves the carriage return of a file with Windows line ends,
    // which would otherwise become part of the password.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    if (line.empty())
        throw std::invalid_argument(path + " holds no password");
    return line;
}

// Reads the options from left to right, so a single-value option given twice keeps its last value.
// Bad input is reported by throwing; stoi and stoll throw std::exception types too, which main()
// turns into the message, the usage text and exit code 2.
bool parse(int argc, char **argv, Options &options)
{
    bool redirectsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i past the value, so the loop does not read it as an option of its own. It takes
        // whatever follows, even text that begins with dashes.
        auto next = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            std::exit(0);
        } else if (arg == "--port") {
            options.port = std::stoi(next());
        } else if (arg == "--pool-id") {
            options.settings.poolId = next();
        } else if (arg == "--client-id") {
            options.settings.clientId = next();
        } else if (arg == "--state-dir") {
            options.settings.stateDir = next();
        } else if (arg == "--signing-key") {
            options.signingKey = next();
        } else if (arg == "--prevent-user-existence-errors") {
            options.settings.preventUserExistenceErrors = true;
        } else if (arg == "--test-clock") {
            options.settings.testClock = true;
        } else if (arg == "--token-ttl") {
            options.settings.tokenTtl = std::stoll(next());
        } else if (arg == "--redirect-uri") {
            // The first --redirect-uri drops the default list and later ones add to it. Without
            // the flag each use would clear the addresses given before it.
            if (!redirectsGiven)
                options.settings.redirectUris.clear();
            redirectsGiven = true;
            options.settings.redirectUris.push_back(next());
        } else if (arg == "--seed-user") {
            const auto parts = split(next(), ':', 2);
            if (parts.size() != 2 || parts[0].empty() || parts[1].empty())
                throw std::invalid_argument("--seed-user needs EMAIL:PASSWORD");
            options.seedUsers.emplace_back(parts[0], parts[1]);
        } else if (arg == "--seed-user-file") {
            // The file is read during parsing, so an unreadable or empty one stops the start
            // before a port is bound. The path may hold colons, since only the first one splits.
            const auto parts = split(next(), ':', 2);
            if (parts.size() != 2 || parts[0].empty() || parts[1].empty())
                throw std::invalid_argument("--seed-user-file needs EMAIL:FILE");
            options.seedUsers.emplace_back(parts[0], firstLineOf(parts[1]));
        } else if (arg == "--hosted-user") {
            // Missing parts fall back one by one: "Google" alone gives an empty e-mail and name
            // with VERIFIED "true". The fourth part takes the rest of the text, colons included.
            const auto parts = split(next(), ':', 4);
            HostedUser user{parts.size() > 1 ? parts[1] : "", parts.size() > 2 ? parts[2] : "",
                            parts.size() > 3 ? parts[3] : "true"};
            // Keyed by provider, so a second --hosted-user for the same provider replaces the
            // first.
            options.settings.hostedUsers[parts[0]] = user;
        } else {
            throw std::invalid_argument("unknown option " + arg);
        }
    }
    // Catches both a --port that was left out, still -1 here, and a number outside the TCP range.
    if (options.port < 0 || options.port > 65535)
        throw std::invalid_argument("--port is required");
    return true;
}

// Compares the peer address of the connection as text, in its IPv4 and IPv6 forms. The /_local
// helpers depend on it, because they show codes and change state without a sign-in.
bool isLoopback(const httplib::Request &request)
{
    return request.remote_addr == "127.0.0.1" || request.remote_addr == "::1";
}

// Gives the parameters of a POST from its form body when it is sent as a form, and the already
// parsed ones otherwise. A form body replaces the query parameters instead of joining them, so the
// two cannot mix.
httplib::Params formOf(const httplib::Request &request)
{
    httplib::Params params = request.params;
    // rfind with position 0 is a prefix test, so a header with "; charset=UTF-8" after the type
    // matches as well.
    if (request.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
        httplib::Params body;
        httplib::detail::parse_query_text(request.body, body);
        params = body;
    }
    return params;
}

void sendJson(httplib::Response &response, int status, const Json &body,
              const char *type = "application/json")
{
    response.status = status;
    response.set_content(body.dump(), type);
}

// The user a local-only helper is asked about; nullptr once the refusal is answered.
PoolUser *localUser(PoolStore &store, const httplib::Request &request, httplib::Response &response)
{
    if (!isLoopback(request)) {
        sendJson(response, 403, Json{{"error", "local only"}});
        return nullptr;
    }
    // Call this with store.mutex held and keep holding it while the returned pointer is in use: it
    // points at the store's own user, which API requests on other threads may change.
    PoolUser *user = store.find(request.get_param_value("email"));
    if (!user)
        sendJson(response, 404, Json{{"error", "no such user"}});
    return user;
}

// Counts requests by name for GET /_local/requests. The server runs handlers on several threads,
// so both methods take the mutex. It has its own lock, so counting does not wait for the store.
class RequestCounter
{
public:
    void count(const std::string &what)
    {
        std::lock_guard lock(m_mutex);
        m_counts[what] += 1;
    }
    Json snapshot()
    {
        std::lock_guard lock(m_mutex);
        // Starting from an object makes the answer {} rather than null while nothing has been
        // counted.
        Json out = Json::object();
        for (const auto &[what, n] : m_counts)
            out[what] = n;
        return out;
    }

private:
    std::mutex m_mutex;
    std::map<std::string, int> m_counts;
};
} // namespace

int main(int argc, char **argv)
{
    // No Qt event loop is run: the HTTP server blocks main() at the end instead.
    QCoreApplication app(argc, argv);
    Options options;
    try {
        parse(argc, argv, options);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "userpool: %s\n\n%s", e.what(), kHelp);
        return 2;
    }
    // A reference, not a copy: HostedUi keeps a reference to these settings, so the issuer filled
    // in after the port is known reaches it although it was built earlier.
    PoolSettings &settings = options.settings;
    // --signing-key wins over the state directory. With neither, the path is empty.
    const std::string keyFile = !options.signingKey.empty() ? options.signingKey
                                : settings.stateDir.empty() ? ""
                                                            : settings.stateDir + "/userpool-signing-key.pem";

    // The order matters: the later objects are given references to the earlier ones, and
    // destruction in reverse order ends the users of the store before the store.
    PoolStore store(settings.stateDir);
    TokenSigner signer(keyFile);
    PoolTokens tokens(store, signer, settings);
    PoolApi api(store, tokens, settings);
    HostedUi hosted(store, tokens, settings);
    RequestCounter counter;

    standin::ServerLimits limits;
    // The same __type and message pair that PoolApi::handle gives for its errors, so a client can
    // read a busy answer with the code it already has.
    limits.busyBody = R"({"__type":"TooManyRequestsException","message":"Too many requests"})";
    limits.busyContentType = "application/x-amz-json-1.1";
    limits.maxBody = 4 * 1024 * 1024; // bodies past the JSON limit get its clear answer
    standin::GuardedServer server(limits);
    // Port 0 is bound right here, because the number the system picks is needed below for the
    // issuer and the printed address. A fixed port is bound by the next condition.
    const int port = options.port == 0 ? server.bind_to_any_port("127.0.0.1") : options.port;
    if (options.port != 0 && !server.bind_to_port("127.0.0.1", port)) {
        std::fprintf(stderr, "userpool: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    // bind_to_any_port reports failure as a negative number, so this covers the free-port case.
    if (port <= 0) {
        std::fprintf(stderr, "userpool: cannot listen on 127.0.0.1\n");
        return 1;
    }
    // Needs the bound port and has to come before any token is issued. With port 9000 and the
    // default pool it ends in ":9000/ap-south-1_ZuvoLocal", the same path prefix under which the
    // key set and the discovery document are served below.
    settings.issuer = "http://127.0.0.1:" + std::to_string(port) + "/" + settings.poolId;
    // Seeded before the server accepts requests, so the first sign-in already finds these users.
    // The part of the address before the @ becomes the display name.
    for (const auto &[email, password] : options.seedUsers) {
        api.seedUser(email, password, email.substr(0, email.find('@')));
        log::line(kTag, QStringLiteral("seeded %1").arg(QString::fromStdString(email)));
    }

    server.Post("/", [&](const httplib::Request &request, httplib::Response &response) {
        const std::string target = request.get_header_value("X-Amz-Target");
        // Keeps what follows the first dot of the header, so "Service.SignUp" gives "SignUp".
        // Without a dot, find returns npos, and npos + 1 wraps to 0, which keeps the whole text.
        const std::string operation = target.substr(target.find('.') + 1);
        // Counted before any check, so refused and unknown operations show up in the counts too.
        counter.count(operation);
        Json body;
        // The limits are checked on the raw text, before the parser builds anything from it. An
        // empty breach means the body is within them.
        if (const std::string breach = standin::jsonLimitBreach(request.body); !breach.empty()) {
            const Json refusal{{"__type", "SerializationException"},
                               {"message", "The request body is refused: " + breach}};
            response.set_header("x-amzn-ErrorType", "SerializationException");
            sendJson(response, 400, refusal, "application/x-amz-json-1.1");
            log::line(
                kTag,
                QStringLiteral("%1 -> 400 SerializationException").arg(QString::fromStdString(operation)));
            return;
        }
        try {
            body = Json::parse(request.body);
        } catch (const std::exception &) {
            // Text that is not JSON goes on as null. handle() then refuses it with
            // SerializationException, as it does any body that is not an object, so there is one
            // place for that answer.
            body = nullptr;
        }
        const auto [status, answer] = api.handle(operation, body, request.remote_addr);
        if (status != 200)
            response.set_header("x-amzn-ErrorType", answer.value("__type", ""));
        sendJson(response, status, answer, "application/x-amz-json-1.1");
        log::line(kTag, QStringLiteral("%1 -> %2%3")
                            .arg(QString::fromStdString(operation))
                            .arg(status)
                            .arg(status == 200 ? QString()
                                               : QStringLiteral(" ") +
                                                     QString::fromStdString(answer.value("__type", ""))));
    });
    const auto jwks = [&](const httplib::Request &, httplib::Response &response) {
        sendJson(response, 200, signer.jwks());
    };
    server.Get("/.well-known/jwks.json", jwks);
    server.Get("/" + settings.poolId + "/.well-known/jwks.json", jwks);
    server.Get("/" + settings.poolId + "/.well-known/openid-configuration",
               [&](const httplib::Request &, httplib::Response &response) {
                   sendJson(response, 200, hosted.discovery("http://127.0.0.1:" + std::to_string(port)));
               });
    server.Get("/oauth2/authorize", [&](const httplib::Request &request, httplib::Response &response) {
        counter.count("oauth2/authorize");
        hosted.authorize(request, response);
        log::line(kTag, QStringLiteral("authorize -> %1").arg(response.status));
    });
    server.Post("/oauth2/approve", [&](const httplib::Request &request, httplib::Response &response) {
        // The handler gets a const request, so the form fields are put into a copy for HostedUi to
        // read.
        httplib::Request withForm = request;
        withForm.params = formOf(request);
        hosted.approve(withForm, response);
        log::line(kTag, QStringLiteral("approve -> %1").arg(response.status));
    });
    server.Post("/oauth2/token", [&](const httplib::Request &request, httplib::Response &response) {
        counter.count("oauth2/token");
        httplib::Request withForm = request;
        withForm.params = formOf(request);
        hosted.token(withForm, response);
        log::line(kTag, QStringLiteral("token %1 -> %2")
                            .arg(QString::fromStdString(withForm.get_param_value("grant_type")))
                            .arg(response.status));
    });

    server.Get("/_local/codes", [&](const httplib::Request &request, httplib::Response &response) {
        // Taken before the lookup and held to the end, because user and both code maps belong to
        // the store.
        std::lock_guard lock(store.mutex);
        const PoolUser *user = localUser(store, request, response);
        if (!user)
            return;
        // Gives null when no code is waiting, which a test can tell from a code.
        auto code = [&](const std::map<std::string, IssuedCode> &codes) {
            const auto it = codes.find(user->sub);
            return it == codes.end() ? Json(nullptr) : Json(it->second.code);
        };
        sendJson(response, 200,
                 Json{{"confirmation_code", code(store.confirmationCodes)},
                      {"reset_code", code(store.resetCodes)}});
    });
    server.Post("/_local/expire-codes", [&](const httplib::Request &request, httplib::Response &response) {
        std::lock_guard lock(store.mutex);
        const PoolUser *user = localUser(store, request, response);
        if (!user)
            return;
        // The codes stay in place with a past expiry instead of being erased, so the right code is
        // then answered with ExpiredCodeException rather than as a wrong one.
        for (auto *codes : {&store.confirmationCodes, &store.resetCodes})
            if (auto it = codes->find(user->sub); it != codes->end())
                it->second.expiresAt = 0;
        sendJson(response, 200, Json::object());
    });
    // Done before listening, so no request sees the clock run. The route that moves it exists only
    // with --test-clock; otherwise its path is not found.
    if (settings.testClock)
        PoolTokens::freezeClock();
    if (settings.testClock)
        server.Post("/_local/advance-clock", [&](const httplib::Request &request,
                                                 httplib::Response &response) {
            if (!isLoopback(request))
                return sendJson(response, 403, Json{{"error", "local only"}});
            // strtoll gives 0 for a missing or non-numeric value, so such a call does not fail;
            // the answer carries the resulting time either way.
            PoolTokens::advanceClock(std::strtoll(request.get_param_value("seconds").c_str(), nullptr, 10));
            sendJson(response, 200, Json{{"now", PoolTokens::now()}});
        });
    server.Get("/_local/requests", [&](const httplib::Request &request, httplib::Response &response) {
        if (!isLoopback(request))
            return sendJson(response, 403, Json{{"error", "local only"}});
        sendJson(response, 200, counter.snapshot());
    });

    std::printf("userpool listening on http://127.0.0.1:%d\n", port);
    // Output to a pipe is held back in a buffer, so without the flush a program that started this
    // one on port 0 would wait for the line naming the port.
    std::fflush(stdout);
    log::line(kTag,
              QStringLiteral("pool %1, client %2; codes at http://127.0.0.1:%3/_local/codes?email=...")
                  .arg(QString::fromStdString(settings.poolId), QString::fromStdString(settings.clientId))
                  .arg(port));
    // Blocks until the server stops. Exit code 1 stands for a failure to bind or listen, 2 for bad
    // options.
    return server.listen_after_bind() ? 0 : 1;
}
