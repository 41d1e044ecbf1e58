/*
 * Answers the pool's JSON operations: sign-up, confirmation and reset codes,
 * secret-remote-password sign-in, token refresh and revocation. Requests enter through handle(),
 * which holds the store's lock for the whole operation and turns thrown errors into answers.
 * Sign-in takes two calls: initiateAuth() leaves a challenge in memory under its secret block, and
 * respondToAuthChallenge() takes it out again and checks the signature. With
 * preventUserExistenceErrors on, the pretend functions play the part of a user for names that have
 * none, keeping their own counters beside the real ones. Users, sessions and codes live in the
 * shared store, while challenges and throttle entries belong to this object.
 */
#include "pool_api.h"

#include "pool_error.h"
#include "services/auth/srp_math.h"

#include <QRegularExpression>
#include <QString>
#include <QUuid>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace zuvo::userpool {

namespace {
// Lifetimes are in seconds, like PoolTokens::now(), to which they are added.
constexpr qint64 kChallengeLifetime = 180;
constexpr qint64 kConfirmationLifetime = 24 * 3600;
constexpr qint64 kResetLifetime = 3600;
constexpr int kCodeAttempts = 5;      // wrong codes before the code is locked
constexpr int kCodeSendsPerHour = 5;  // codes sent to one user within an hour
constexpr int kPasswordAttempts = 5;  // wrong passwords in a row before the account locks
constexpr qint64 kLockMax = 15 * 60;  // the lock starts at 1 s and doubles up to this
constexpr size_t kStartsPerUser = 20; // sign-in starts for one name from one address within a minute
constexpr size_t kStartsPerAddress = 300;
// Unanswered challenges in memory: per name from one address, per address, per name, all of them.
constexpr size_t kChallengesPerUser = 5;
constexpr size_t kChallengesPerAddress = 50;
constexpr size_t kChallengesPerName = 20;
constexpr size_t kPendingChallenges = 10000;
constexpr size_t kTrackedKeys = 10000; // throttle and stand-in send entries kept

// Goes through QString so that letters outside ASCII are lowered too. Throttle keys, pretend
// values and pretend send counts use it, so spelling a name in other case does not start a new
// count.
std::string lowered(const std::string &text)
{
    return QString::fromStdString(text).toLower().toStdString();
}

// Missing and null both read as empty, and so does any key of a value that is not an object, since
// find() then returns end(). A value of another type is an error rather than being converted, so a
// number is not taken for a code.
std::string text(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw PoolError("InvalidParameterException", std::string(key) + " must be a string");
    return it->get<std::string>();
}

// An empty string counts as missing, so callers can rely on getting at least one character.
std::string required(const Json &object, const char *key)
{
    std::string value = text(object, key);
    if (value.empty())
        throw PoolError("InvalidParameterException", std::string("Missing required parameter ") + key);
    return value;
}

// Reports the first rule that fails, in the order length, upper case, lower case, digit. The
// classes are ASCII only: an accented capital does not count as upper case. The length is in
// UTF-16 units, so a character outside the basic plane counts as two.
void checkPolicy(const std::string &password)
{
    const QString p = QString::fromStdString(password);
    static const QRegularExpression upper("[A-Z]"), lowerCase("[a-z]"), digit("[0-9]");
    if (p.size() < 8)
        throw PoolError("InvalidPasswordException",
                        "Password did not conform with policy: Password not long enough");
    if (!p.contains(upper))
        throw PoolError("InvalidPasswordException",
                        "Password did not conform with policy: Password must have uppercase characters");
    if (!p.contains(lowerCase))
        throw PoolError("InvalidPasswordException",
                        "Password did not conform with policy: Password must have lowercase characters");
    if (!p.contains(digit))
        throw PoolError("InvalidPasswordException",
                        "Password did not conform with policy: Password must have numeric characters");
}

// Keeps the first letter and the first letter of the domain: user "ann" at "example.com" becomes
// a***@e***. Text without an @, or starting with one, is hidden entirely.
std::string masked(const std::string &email)
{
    const size_t at = email.find('@');
    if (at == std::string::npos || at == 0)
        return "***";
    return email.substr(0, 1) + "***" + email.substr(at, 2) + "***";
}

// Padded with zeros to a fixed width, so 42 becomes "000042". The code has to stay text, because
// as a number it would lose those zeros.
std::string sixDigits()
{
    unsigned int value = 0;
    RAND_bytes(reinterpret_cast<unsigned char *>(&value), sizeof value);
    return QStringLiteral("%1").arg(value % 1000000, 6, 10, QLatin1Char('0')).toStdString();
}

// Compares without stopping at the first difference, so the time taken does not show how much of a
// guess was right. The size test must come first, as CRYPTO_memcmp reads a.size() bytes from both.
bool sameText(const std::string &a, const std::string &b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}
} // namespace

PoolApi::PoolApi(PoolStore &store, PoolTokens &tokens, const PoolSettings &settings)
    : m_store(store), m_tokens(tokens), m_settings(settings), m_pretendKey(PoolTokens::randomToken(32))
{
}

// The one way in for client requests. The handlers run with the store locked and do not lock it
// themselves, and they report refusals by throwing. The operation name is checked before the body,
// so an unknown operation is named as such even when its body is not JSON.
std::pair<int, Json> PoolApi::handle(const std::string &operation, const Json &body,
                                     const std::string &client)
{
    // A new operation needs an entry here; its handler takes the body, known to be an object, and
    // returns the answer for status 200.
    static const std::map<std::string, Json (PoolApi::*)(const Json &)> operations{
        {"InitiateAuth", &PoolApi::initiateAuth},
        {"RespondToAuthChallenge", &PoolApi::respondToAuthChallenge},
        {"SignUp", &PoolApi::signUp},
        {"ConfirmSignUp", &PoolApi::confirmSignUp},
        {"ResendConfirmationCode", &PoolApi::resendConfirmationCode},
        {"ForgotPassword", &PoolApi::forgotPassword},
        {"ConfirmForgotPassword", &PoolApi::confirmForgotPassword},
        {"GlobalSignOut", &PoolApi::globalSignOut},
        {"GetUser", &PoolApi::getUser},
        {"ChangePassword", &PoolApi::changePassword},
        {"RevokeToken", &PoolApi::revokeToken},
    };
    std::lock_guard lock(m_store.mutex);
    // Kept in a member for throttle() and keepChallenge(), which count by sender. The lock above
    // makes this work: no other request can change it before this one is done.
    m_client = client;
    try {
        const auto it = operations.find(operation);
        if (it == operations.end())
            throw PoolError("UnknownOperationException", "Unknown operation " + operation);
        if (!body.is_object())
            throw PoolError("SerializationException", "The request body is not a JSON object");
        return {200, (this->*(it->second))(body)};
    } catch (const PoolError &e) {
        return {e.status, Json{{"__type", e.code}, {"message", e.what()}}};
    } catch (const SrpError &e) {
        // Malformed hex and other bad values refused by the SRP code are the caller's input, so
        // they become a parameter error instead of escaping into the server.
        return {400, Json{{"__type", "InvalidParameterException"}, {"message", e.what()}}};
    } catch (const Json::exception &) {
        return {400,
                Json{{"__type", "InvalidParameterException"}, {"message", "A parameter has the wrong type"}}};
    }
}

// A sliding window of 60 seconds over the times of earlier starts. With 20 starts for one name at
// time 100, the next is refused until 159 and allowed at 160, when the old ones satisfy start <=
// now - 60.
void PoolApi::throttle(const std::string &username)
{
    const qint64 now = PoolTokens::now();
    // Idle keys are dropped only once the map has grown past the limit, which spares a full scan
    // on each start. Keys used within the last minute are kept, so the map can stay above the
    // limit for a while.
    if (m_starts.size() > kTrackedKeys)
        std::erase_if(m_starts, [now](const auto &entry) {
            return entry.second.empty() || entry.second.back() <= now - 60;
        });
    // Drops the times that have left the window, then tests the limit without recording anything.
    // Looking up a key creates an empty entry, which is why the sweep above removes empty ones as
    // well.
    auto allow = [&](const std::string &key, size_t limit) {
        auto &starts = m_starts[key];
        while (!starts.empty() && starts.front() <= now - 60)
            starts.pop_front();
        return starts.size() < limit;
    };
    // Counted by sender: starts from elsewhere for the same name never hold its owner up.
    const std::string userKey = "user:" + m_client + ":" + lowered(username), addressKey = "addr:" + m_client;
    if (!allow(userKey, kStartsPerUser) || !allow(addressKey, kStartsPerAddress))
        throw PoolError("TooManyRequestsException", "Too many requests");
    // Recorded only after both limits have passed, so a refused start does not lengthen the wait.
    m_starts[userKey].push_back(now);
    m_starts[addressKey].push_back(now);
}

// Stores a challenge under its secret block, the text the client sends back with its answer.
// Expired ones go first, so that they take no place under the caps, then room is made from the
// narrowest scope to the widest.
void PoolApi::keepChallenge(std::string block, Challenge challenge)
{
    const qint64 now = PoolTokens::now();
    std::erase_if(m_challenges, [now](const auto &entry) { return entry.second.expiresAt < now; });
    challenge.client = m_client;
    // A copy, because challenge is moved into the map below. For a name without a user sub is
    // empty and username holds the made-up id, so both kinds fall under the same caps.
    const std::string name = challenge.sub.empty() ? challenge.username : challenge.sub;
    const auto nameOf = [](const Challenge &c) -> const std::string & {
        return c.sub.empty() ? c.username : c.sub;
    };
    // Within each scope past its cap, the sender holding the most there gives up its oldest: a
    // flood only ever pushes out its own challenges.
    makeRoom([&](const Challenge &c) { return c.client == m_client && nameOf(c) == name; },
             kChallengesPerUser);
    // All challenges in this scope have the same sender, so its own oldest one goes. In the next
    // two scopes the senders differ, and the one holding the most pays.
    makeRoom([&](const Challenge &c) { return c.client == m_client; }, kChallengesPerAddress);
    makeRoom([&](const Challenge &c) { return nameOf(c) == name; }, kChallengesPerName);
    makeRoom([](const Challenge &) { return true; }, kPendingChallenges);
    // Times are whole seconds, so several challenges can share an expiry. The running number gives
    // makeRoom() a strict order of age.
    challenge.serial = ++m_serial;
    m_challenges[std::move(block)] = std::move(challenge);
}

// Removes at most one challenge, and only when the scope is full. That is enough because each call
// comes before a single insertion: with a cap of 5 and 5 present, one goes and the new one makes 5
// again. If sender A holds 12 of the 20 for a name and B holds 8, A loses its oldest even when B
// is asking.
void PoolApi::makeRoom(const std::function<bool(const Challenge &)> &inScope, size_t cap)
{
    std::map<std::string, std::pair<size_t, std::map<std::string, Challenge>::iterator>> bySender;
    size_t inside = 0;
    for (auto it = m_challenges.begin(); it != m_challenges.end(); ++it) {
        if (!inScope(it->second))
            continue;
        ++inside;
        // The first challenge seen from a sender starts its entry with count 0 and itself as the
        // oldest; later ones only update it.
        auto &[count, oldest] = bySender.try_emplace(it->second.client, 0, it).first->second;
        ++count;
        if (it->second.serial < oldest->second.serial)
            oldest = it;
    }
    // Also guards the lookup below: the caps are above zero, so past this point bySender has at
    // least one entry and max_element does not return end().
    if (inside < cap)
        return;
    const auto most = std::max_element(bySender.begin(), bySender.end(), [](const auto &a, const auto &b) {
        return a.second.first < b.second.first;
    });
    m_challenges.erase(most->second.second);
}

// Stretches the name into any number of bytes by hashing it with a secret key. Each SHA-256 round
// gives 64 hex digits: 16 bytes need one round cut to 32 digits, 256 bytes need eight rounds. The
// purpose keeps the salt, the id and the verifier of one name unrelated.
std::string PoolApi::pretendHex(const std::string &purpose, const std::string &username, int bytes) const
{
    // Stable per user name while this pool runs, so asking twice gives the same salt.
    std::string out;
    for (int round = 0; int(out.size()) < bytes * 2; ++round) {
        // The round number makes each block differ; without it a long value would repeat the same
        // 64 digits.
        const std::string message = purpose + ":" + std::to_string(round) + ":" + lowered(username);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        HMAC(EVP_sha256(), m_pretendKey.data(), int(m_pretendKey.size()),
             reinterpret_cast<const unsigned char *>(message.data()), message.size(), digest, &length);
        out += QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex().toStdString();
    }
    return out.substr(0, size_t(bytes) * 2);
}

// Builds the answer initiateAuth() gives for a real user, in the same shape, from values derived
// from the name. The challenge is stored as well, so that the second step goes through the same
// code; its empty sub marks it as having no user.
Json PoolApi::pretendChallenge(const std::string &username, const std::string &largeA)
{
    const std::string saltHex =
        SrpMath::toHex(*SrpMath::fromHex(QByteArray::fromStdString(pretendHex("salt", username, 16))))
            .toStdString();
    // Shaped like the pool's own ids: a version-4 UUID.
    std::string id = pretendHex("sub", username, 16);
    id[12] = '4';
    // A version-4 UUID has 8, 9, a or b at this place. The low two bits of the hashed digit choose
    // one: f is 15, 15 & 3 is 3, which gives b.
    id[16] = "89ab"[std::stoi(id.substr(16, 1), nullptr, 16) & 3];
    const std::string sub = id.substr(0, 8) + "-" + id.substr(8, 4) + "-" + id.substr(12, 4) + "-" +
                            id.substr(16, 4) + "-" + id.substr(20, 12);
    const std::string secretBlock = PoolTokens::randomToken(96);
    const std::string blockBase64 =
        QByteArray::fromBase64(QByteArray::fromStdString(secretBlock), QByteArray::Base64UrlEncoding)
            .toBase64()
            .toStdString();
    // The made-up id goes in as username and the name as pretendName, under which wrong answers
    // are counted. The sender and the serial are left blank for keepChallenge() to fill in.
    Challenge challenge{
        "",
        sub,
        largeA,
        std::make_unique<SrpServer>(QByteArray::fromStdString(pretendHex("verifier", username, 256))),
        PoolTokens::now() + kChallengeLifetime,
        0,
        {},
        lowered(username)};
    // Read before the challenge is moved away, as the server object goes with it.
    const std::string largeB = challenge.server->largeBHex().toStdString();
    keepChallenge(blockBase64, std::move(challenge));
    return Json{{"ChallengeName", "PASSWORD_VERIFIER"},
                {"ChallengeParameters",
                 {{"SALT", saltHex},
                  {"SECRET_BLOCK", blockBase64},
                  {"SRP_B", largeB},
                  {"USERNAME", sub},
                  {"USER_ID_FOR_SRP", sub}}}};
}

// Wrong-answer counts for names without a user, the counterpart of PoolUser::tries. The sweep
// comes before the lookup, so the returned reference cannot be to an entry it removes. It keeps
// the names that are locked at the moment and forgets the others, along with their counts.
PasswordTries &PoolApi::pretendTries(const std::string &name)
{
    if (m_pretendTries.size() > kTrackedKeys) {
        const qint64 now = PoolTokens::now();
        std::erase_if(m_pretendTries, [now](const auto &entry) { return entry.second.lockedUntil <= now; });
    }
    return m_pretendTries[name];
}

// Answers like sendCode() without making a code. The name is lowered before masking because stored
// addresses are lower case, so a name typed in capitals is masked the same way.
Json PoolApi::pretendDelivery(const std::string &username)
{
    // The same sending limit as a known user's, so the answers stay alike there too.
    const qint64 now = PoolTokens::now();
    // Empties the whole map at the limit, which keeps its size bounded and starts the hourly
    // counts for these names again.
    if (m_pretendSends.size() > kTrackedKeys)
        m_pretendSends.clear();
    auto &sends = m_pretendSends[lowered(username)];
    std::erase_if(sends, [now](qint64 at) { return at < now - 3600; });
    if (int(sends.size()) >= kCodeSendsPerHour)
        throw PoolError("LimitExceededException", "Attempt limit exceeded, please try after some time.");
    sends.push_back(now);
    return Json{
        {"AttributeName", "email"}, {"DeliveryMedium", "EMAIL"}, {"Destination", masked(lowered(username))}};
}

void PoolApi::checkClient(const Json &body) const
{
    if (text(body, "ClientId") != m_settings.clientId)
        throw PoolError("ResourceNotFoundException",
                        "User pool client " + text(body, "ClientId") + " does not exist.");
}

// Finds the user an operation on codes or passwords is about. Users of an outside provider count
// as missing, since they have no password here. With the prevention setting the result is nullptr
// instead of an error, so each caller has to give the answer a made-up user would get.
PoolUser *PoolApi::knownUser(const Json &body)
{
    checkClient(body);
    PoolUser *user = m_store.find(required(body, "Username"));
    if (!user || !user->provider.empty()) {
        if (m_settings.preventUserExistenceErrors)
            return nullptr;
        throw PoolError("UserNotFoundException", "Username/client id combination not found.");
    }
    return user;
}

// Stores a salt and a verifier, not the password. Both depend on the pool name and on user.sub, so
// a user whose sub changed could not sign in with the old verifier. Policy checks and saving are
// left to the callers.
void PoolApi::setPassword(PoolUser &user, const std::string &password)
{
    const QString poolName = SrpMath::poolName(QString::fromStdString(m_settings.poolId));
    const SrpVerifier verifier =
        SrpServer::makeVerifier(poolName, QString::fromStdString(user.sub), QString::fromStdString(password));
    user.saltHex = verifier.saltHex.toStdString();
    user.verifierHex = verifier.verifierHex.toStdString();
}

// The first four wrong passwords cost nothing. The fifth locks for 1 second, the sixth for 2, the
// fourteenth for 512; the fifteenth would give 1024 and is cut to 900. The count survives the end
// of a lock, so the next wrong one locks for longer; only the callers reset it.
void PoolApi::countFailure(PasswordTries &tries, qint64 now)
{
    if (++tries.failures >= kPasswordAttempts) {
        // Capped at 10 so that the shift below stays small however many failures pile up.
        const int doublings = std::min(tries.failures - kPasswordAttempts, 10);
        tries.lockedUntil = now + std::min<qint64>(qint64(1) << doublings, kLockMax);
    }
}

// Called from main(), not through handle(), so it takes the lock itself. A user already in the
// store is confirmed and gets the given password, while its sub and attributes stay, so starting
// again with the same state directory makes no second user. The password policy is not applied.
void PoolApi::seedUser(const std::string &email, const std::string &password, const std::string &name)
{
    std::lock_guard lock(m_store.mutex);
    PoolUser *existing = m_store.find(email);
    PoolUser &user = existing ? *existing : m_store.add({});
    if (!existing) {
        user.sub = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        user.username = QString::fromStdString(email).toLower().toStdString();
        user.attributes =
            Json{{"sub", user.sub}, {"email", user.username}, {"email_verified", "true"}, {"name", name}};
    }
    user.confirmed = true;
    setPassword(user, password);
    m_store.save();
}

// Handles two flows. A refresh token is traded for new tokens at once; an SRP start checks the
// client's public value and answers with a challenge to be signed. Other flows are refused.
Json PoolApi::initiateAuth(const Json &body)
{
    checkClient(body);
    const std::string flow = required(body, "AuthFlow");
    const Json params = body.value("AuthParameters", Json::object());
    if (flow == "REFRESH_TOKEN_AUTH" || flow == "REFRESH_TOKEN") {
        const PoolSession *session = m_tokens.sessionOf(required(params, "REFRESH_TOKEN"));
        // A session whose user is no longer in the store is refused with the same message as an
        // unknown token.
        PoolUser *user = session ? m_store.find(session->sub) : nullptr;
        if (!user)
            throw PoolError("NotAuthorizedException", "Invalid Refresh Token");
        return Json{{"AuthenticationResult", m_tokens.issue(*user, session)},
                    {"ChallengeParameters", Json::object()}};
    }
    if (flow != "USER_SRP_AUTH")
        throw PoolError("InvalidParameterException", flow + " flow not enabled for this client");

    const std::string username = required(params, "USERNAME");
    // Before the big-number work below, so that a refused start costs little.
    throttle(username);
    const std::string largeA = required(params, "SRP_A");
    // If A is a multiple of N, the shared secret comes out as zero whatever the password is, so
    // the protocol demands that the server refuse it.
    if (SrpMath::isZeroModN(*SrpMath::fromHex(QByteArray::fromStdString(largeA))))
        throw PoolError("InvalidParameterException", "SRP_A is not valid");
    PoolUser *user = m_store.find(username);
    // An empty verifier means a user without a password, which has nothing to check an SRP answer
    // against.
    if (!user || user->verifierHex.empty()) {
        if (m_settings.preventUserExistenceErrors)
            return pretendChallenge(username, largeA);
        // Without the prevention the pool names a missing user; one without a password is refused.
        if (!user)
            throw PoolError("UserNotFoundException", "User does not exist.");
        throw PoolError("NotAuthorizedException", "Incorrect username or password.");
    }

    // The random text is decoded and written again in standard base64. That exact text is the key
    // of the challenge and goes into the signature, so it must not be reformatted later.
    const std::string secretBlock = PoolTokens::randomToken(96);
    const std::string blockBase64 =
        QByteArray::fromBase64(QByteArray::fromStdString(secretBlock), QByteArray::Base64UrlEncoding)
            .toBase64()
            .toStdString();
    // sub is set and username and pretendName are left empty, which tells respondToAuthChallenge()
    // that a real user stands behind the challenge.
    Challenge challenge{user->sub,
                        "",
                        largeA,
                        std::make_unique<SrpServer>(QByteArray::fromStdString(user->verifierHex)),
                        PoolTokens::now() + kChallengeLifetime,
                        0,
                        {},
                        {}};
    const std::string largeB = challenge.server->largeBHex().toStdString();
    keepChallenge(blockBase64, std::move(challenge));
    // Both names given to the client are the sub, not the address it typed. The verifier was made
    // with the sub, and the second step expects it back as USERNAME.
    return Json{{"ChallengeName", "PASSWORD_VERIFIER"},
                {"ChallengeParameters",
                 {{"SALT", user->saltHex},
                  {"SECRET_BLOCK", blockBase64},
                  {"SRP_B", largeB},
                  {"USERNAME", user->sub},
                  {"USER_ID_FOR_SRP", user->sub}}}};
}

// The second step of sign-in: takes the challenge out, finds whose wrong answers to count, checks
// the lock, then compares the signature. Tokens are issued only after all of it has passed and the
// user is confirmed.
Json PoolApi::respondToAuthChallenge(const Json &body)
{
    checkClient(body);
    if (text(body, "ChallengeName") != "PASSWORD_VERIFIER")
        throw PoolError("InvalidParameterException", "Unsupported challenge " + text(body, "ChallengeName"));
    const Json answers = body.value("ChallengeResponses", Json::object());
    const std::string block = required(answers, "PASSWORD_CLAIM_SECRET_BLOCK");
    const auto it = m_challenges.find(block);
    // A challenge still counts in the second it expires, as in the sweep of keepChallenge().
    // Unknown, used and expired blocks get one answer.
    if (it == m_challenges.end() || it->second.expiresAt < PoolTokens::now())
        throw PoolError("NotAuthorizedException", "Invalid session for the user, session is expired.");
    // Taken out before the other fields are checked, so even an answer with a bad timestamp uses
    // up the challenge and the client has to start again.
    const Challenge challenge = std::move(it->second);
    m_challenges.erase(it); // one answer per challenge

    const std::string timestamp = required(answers, "TIMESTAMP");
    if (!SrpMath::isTimestamp(QString::fromStdString(timestamp)))
        throw PoolError("InvalidParameterException", "TIMESTAMP format is not valid");
    const std::string claimedId = challenge.sub.empty() ? challenge.username : challenge.sub;
    // Looked up again instead of kept as a pointer in the challenge, because requests in between
    // may have changed the store.
    PoolUser *user = challenge.sub.empty() ? nullptr : m_store.find(challenge.sub);
    if (!challenge.sub.empty() && !user)
        throw PoolError("NotAuthorizedException", "Incorrect username or password.");
    if (required(answers, "USERNAME") != claimedId)
        throw PoolError("NotAuthorizedException", "Incorrect username or password.");
    const qint64 now = PoolTokens::now();
    // A name nobody holds locks after as many wrong answers as a real one, so the lock tells nothing.
    PasswordTries &tries = user ? user->tries : pretendTries(challenge.pretendName);
    // Tested before the signature, so during a lock the right password is refused too, and
    // attempts made then do not lengthen it.
    if (now < tries.lockedUntil)
        throw PoolError("NotAuthorizedException", "Password attempts exceeded");

    // A user who does not exist costs the same work and fails the same way.
    const QString poolName = SrpMath::poolName(QString::fromStdString(m_settings.poolId));
    const std::string expected =
        challenge.server
            ->expectedSignature(QByteArray::fromStdString(challenge.largeAHex), poolName,
                                QString::fromStdString(claimedId), QByteArray::fromStdString(block),
                                QString::fromStdString(timestamp))
            .toStdString();
    // Without a user the answer fails whatever the signature is, so a made-up verifier cannot lead
    // to tokens.
    if (!user || !sameText(expected, required(answers, "PASSWORD_CLAIM_SIGNATURE"))) {
        countFailure(tries, now);
        throw PoolError("NotAuthorizedException", "Incorrect username or password.");
    }
    // The password was right, so the count starts over even if the missing confirmation refuses
    // the sign-in next. That state is told only to someone who knows the password.
    user->tries = {};
    if (!user->confirmed)
        throw PoolError("UserNotConfirmedException", "User is not confirmed.");
    return Json{{"AuthenticationResult", m_tokens.issue(*user)}, {"ChallengeParameters", Json::object()}};
}

// All checks come before the user is added, so a refused sign-up leaves nothing in the store. The
// new user is unconfirmed until confirmSignUp() gets the code made here.
Json PoolApi::signUp(const Json &body)
{
    checkClient(body);
    const std::string email = QString::fromStdString(required(body, "Username")).toLower().toStdString();
    static const QRegularExpression emailShape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!emailShape.match(QString::fromStdString(email)).hasMatch())
        throw PoolError("InvalidParameterException", "Username should be an email.");
    const std::string password = required(body, "Password");
    if (m_store.find(email))
        throw PoolError("UsernameExistsException", "An account with the given email already exists.");
    checkPolicy(password);

    PoolUser user;
    user.sub = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    user.username = email;
    user.attributes = Json{{"sub", user.sub}};
    // A plus sign and 4 to 15 digits, with no spaces or dashes. An empty phone number does not
    // match either and is refused.
    static const QRegularExpression phoneShape(QStringLiteral("^\\+[0-9]{4,15}$"));
    for (const Json &attribute : body.value("UserAttributes", Json::array())) {
        const std::string name = required(attribute, "Name");
        const std::string value = text(attribute, "Value");
        // The list also keeps a client from setting sub, email or email_verified itself; those are
        // filled in by this function.
        if (name != "name" && name != "phone_number" && name != "picture")
            throw PoolError("InvalidParameterException", "Attributes did not conform to the schema: " + name +
                                                             ": Attribute does not exist in the schema.");
        if (name == "phone_number" && !phoneShape.match(QString::fromStdString(value)).hasMatch())
            throw PoolError("InvalidParameterException", "Invalid phone number format.");
        user.attributes[name] = value;
    }
    user.attributes["email"] = email;
    user.attributes["email_verified"] = "false";
    setPassword(user, password);
    PoolUser &added = m_store.add(std::move(user));
    // The sub is new and has no earlier sends, so the hourly limit cannot stop the sign-up after
    // the user has been added.
    const Json delivery = sendCode(m_store.confirmationCodes, added, kConfirmationLifetime);
    m_store.save();
    return Json{{"CodeDeliveryDetails", delivery}, {"UserConfirmed", false}, {"UserSub", added.sub}};
}

// Makes a new code and describes where it would go; nothing is mailed, and /_local/codes shows it.
// The new code replaces the old one of its kind and starts with no failures. Sends are counted by
// user, so confirmation and reset codes share the limit of five.
Json PoolApi::sendCode(std::map<std::string, IssuedCode> &codes, const PoolUser &user, qint64 lifetime)
{
    auto &sends = m_store.codeSends[user.sub];
    const qint64 now = PoolTokens::now();
    // A send leaves the count once it is more than 3600 seconds old: one made at 1000 still counts
    // at 4600 and is gone at 4601.
    std::erase_if(sends, [now](qint64 at) { return at < now - 3600; });
    if (int(sends.size()) >= kCodeSendsPerHour)
        throw PoolError("LimitExceededException", "Attempt limit exceeded, please try after some time.");
    sends.push_back(now);
    codes[user.sub] = {sixDigits(), now + lifetime, 0};
    return Json{{"AttributeName", "email"},
                {"DeliveryMedium", "EMAIL"},
                {"Destination", masked(user.attributes.value("email", ""))}};
}

// Returns only if the code is right, in time and not locked, and then removes it so that it works
// once. All other cases throw, so callers can go on without a test.
void PoolApi::takeCode(std::map<std::string, IssuedCode> &codes, const PoolUser &user,
                       const std::string &code)
{
    const auto it = codes.find(user.sub);
    if (it == codes.end())
        throw PoolError("CodeMismatchException", "Invalid verification code provided, please try again.");
    IssuedCode &issued = it->second;
    // Comes before the comparison: after five wrong codes even the right one is refused until
    // sendCode() puts a new one in its place.
    if (issued.failures >= kCodeAttempts)
        throw PoolError("LimitExceededException", "Attempt limit exceeded, please try after some time.");
    if (!sameText(issued.code, code)) {
        ++issued.failures;
        throw PoolError("CodeMismatchException", "Invalid verification code provided, please try again.");
    }
    // Checked after the comparison, so only someone holding the right code learns that it has
    // expired. The expired code stays until another replaces it.
    if (issued.expiresAt < PoolTokens::now())
        throw PoolError("ExpiredCodeException", "Invalid code provided, please request a code again.");
    codes.erase(it);
}

Json PoolApi::confirmSignUp(const Json &body)
{
    PoolUser *known = knownUser(body);
    if (!known)
        throw PoolError("CodeMismatchException", "Invalid verification code provided, please try again.");
    PoolUser &user = *known;
    if (user.confirmed && m_settings.preventUserExistenceErrors) // answered as a name nobody holds
        throw PoolError("CodeMismatchException", "Invalid verification code provided, please try again.");
    if (user.confirmed)
        throw PoolError("NotAuthorizedException", "User cannot be confirmed. Current status is CONFIRMED");
    // Throws unless the code is right, so the lines below run for a proven address only, which is
    // why email_verified can be set there.
    takeCode(m_store.confirmationCodes, user, required(body, "ConfirmationCode"));
    user.confirmed = true;
    user.attributes["email_verified"] = "true";
    m_store.save();
    return Json::object();
}

Json PoolApi::resendConfirmationCode(const Json &body)
{
    PoolUser *known = knownUser(body);
    // With the prevention setting a confirmed user is treated like a missing one; a separate
    // answer would show that the account exists.
    if (!known || (known->confirmed && m_settings.preventUserExistenceErrors))
        return Json{{"CodeDeliveryDetails", pretendDelivery(required(body, "Username"))}};
    PoolUser &user = *known;
    if (user.confirmed)
        throw PoolError("InvalidParameterException", "User is already confirmed.");
    return Json{{"CodeDeliveryDetails", sendCode(m_store.confirmationCodes, user, kConfirmationLifetime)}};
}

Json PoolApi::forgotPassword(const Json &body)
{
    PoolUser *known = knownUser(body);
    // An unconfirmed user has no proven address to send a reset code to. With the prevention
    // setting that is hidden behind the answer for a missing name.
    if (!known || (!known->confirmed && m_settings.preventUserExistenceErrors))
        return Json{{"CodeDeliveryDetails", pretendDelivery(required(body, "Username"))}};
    PoolUser &user = *known;
    if (!user.confirmed)
        throw PoolError(
            "InvalidParameterException",
            "Cannot reset password for the user as there is no registered/verified email or phone_number");
    return Json{{"CodeDeliveryDetails", sendCode(m_store.resetCodes, user, kResetLifetime)}};
}

Json PoolApi::confirmForgotPassword(const Json &body)
{
    PoolUser *known = knownUser(body);
    const std::string password = required(body, "Password");
    const std::string code = required(body, "ConfirmationCode");
    // Checked before the code is taken, so a weak password does not use the code up, and before
    // the test for a missing user, so known and unknown names get the same policy errors.
    checkPolicy(password);
    if (!known)
        throw PoolError("CodeMismatchException", "Invalid verification code provided, please try again.");
    PoolUser &user = *known;
    takeCode(m_store.resetCodes, user, code);
    setPassword(user, password);
    // Lifts a running lock too, so the owner can sign in with the new password at once.
    user.tries = {};
    m_store.save();
    return Json::object();
}

// Ends each session of the token's user, not just the one the token came from. Removing a session
// stops its refresh token, and noting its originJti marks the tokens already issued from it as
// revoked.
Json PoolApi::globalSignOut(const Json &body)
{
    const PoolUser &user = m_tokens.userOfAccessToken(required(body, "AccessToken"));
    for (auto it = m_store.sessions.begin(); it != m_store.sessions.end();) {
        if (it->second.sub == user.sub) {
            m_store.revokedOrigins.insert(it->second.originJti);
            // erase() returns the next entry, so the iterator must move on only in the other
            // branch; moving in both would skip a session.
            it = m_store.sessions.erase(it);
        } else {
            ++it;
        }
    }
    m_store.save();
    return Json::object();
}

// Turns the attribute object into the list of Name and Value pairs the API uses. Username is the
// sub, not the address, which is among the attributes.
Json PoolApi::getUser(const Json &body)
{
    const PoolUser &user = m_tokens.userOfAccessToken(required(body, "AccessToken"));
    Json attributes = Json::array();
    for (const auto &[name, value] : user.attributes.items())
        attributes.push_back({{"Name", name}, {"Value", value}});
    return Json{{"Username", user.sub}, {"UserAttributes", attributes}};
}

// Needs both a valid access token and the old password. Wrong old passwords count in the same
// tries as sign-in, so guessing here locks sign-in as well, and a lock from sign-in holds here.
Json PoolApi::changePassword(const Json &body)
{
    PoolUser &user = m_tokens.userOfAccessToken(required(body, "AccessToken"));
    const std::string previous = required(body, "PreviousPassword");
    const std::string proposed = required(body, "ProposedPassword");
    const qint64 now = PoolTokens::now();
    if (now < user.tries.lockedUntil)
        throw PoolError("LimitExceededException", "Attempt limit exceeded, please try after some time.");
    const QString poolName = SrpMath::poolName(QString::fromStdString(m_settings.poolId));
    // A federated user has no password of the pool's to change.
    if (!user.provider.empty() ||
        !SrpServer::matches(
            {QByteArray::fromStdString(user.saltHex), QByteArray::fromStdString(user.verifierHex)}, poolName,
            QString::fromStdString(user.sub), QString::fromStdString(previous))) {
        countFailure(user.tries, now);
        throw PoolError("NotAuthorizedException", "Incorrect username or password.");
    }
    // Checked after the old password, so a proposal that breaks the policy is not counted as a
    // failure and changes nothing.
    checkPolicy(proposed);
    setPassword(user, proposed);
    user.tries = {};
    m_store.save();
    return Json::object();
}

Json PoolApi::revokeToken(const Json &body)
{
    checkClient(body);
    const std::string token = required(body, "Token");
    // Refresh tokens are opaque here; a JWT (an ID or access token) cannot be revoked alone.
    if (std::count(token.begin(), token.end(), '.') == 2)
        throw PoolError("UnsupportedTokenTypeException", "Unsupported token type");
    // The session ends with every access and ID token it issued; an unknown or spent token is
    // answered alike, so the call says nothing of which tokens exist.
    const auto it = m_store.sessions.find(PoolTokens::digest(token));
    if (it != m_store.sessions.end()) {
        // Has to come before the erase, which makes the iterator and the originJti it leads to
        // invalid.
        m_store.revokedOrigins.insert(it->second.originJti);
        m_store.sessions.erase(it);
        m_store.save();
    }
    return Json::object();
}

} // namespace zuvo::userpool
