// The user-pool stand-in under attack: hostile bodies, password guessing, floods of sign-in starts
// and probes for which users exist.

#include "services/auth/srp_client.h"
#include "support/userpool_process.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// start() seeds this name and password in each pool, while kUnknown is neither seeded nor signed
// up by a test here. That difference is what the probes for existing users rely on.
const QString kKnownUser = QStringLiteral("known@example.com");
const QString kPassword = QStringLiteral("Passw0rdOk");
const QString kUnknown = QStringLiteral("nobody@example.com");

// The status and parsed body of a reply. type() and message() give empty text unless the body is a
// JSON object, so a reply of another shape fails the comparison in a test instead of breaking the
// lookup.
struct Answer
{
    int status = 0;
    Json body;
    std::string type() const { return body.is_object() ? body.value("__type", "") : ""; }
    std::string message() const { return body.is_object() ? body.value("message", "") : ""; }
};

// A body that does not parse becomes null and the status is kept, so a test can still report what
// the pool answered.
Answer answerOf(const HttpResult &r)
{
    Json body;
    try {
        body = json::parse(r.body);
    } catch (const std::exception &) {
        body = nullptr;
    }
    return {r.status, body};
}

class UserPoolAttacks : public ::testing::Test
{
protected:
    // Each test calls this before anything else, since `pool` is empty until then. Flags from the
    // test go first, followed by the seeded user written as name:password, the test clock and the
    // shared key.
    void start(QStringList extra = {})
    {
        extra << QStringLiteral("--seed-user") << kKnownUser + QLatin1Char(':') + kPassword
              << QStringLiteral("--test-clock") << UserPoolProcess::sharedKeyArguments();
        pool = std::make_unique<UserPoolProcess>(extra);
        ASSERT_TRUE(pool->running());
    }

    Answer call(const QString &operation, const Json &body) const
    {
        return answerOf(pool->call(operation, body));
    }

    // Sends the bytes exactly as given, with the headers that name the operation. call() takes a
    // Json value, so a body that is hostile as text has to come this way.
    Answer rawCall(const QString &operation, const QByteArray &body) const
    {
        return answerOf(UserPoolProcess::post(
            pool->baseUrl() + "/", body,
            {{"Content-Type", "application/x-amz-json-1.1"},
             {"X-Amz-Target", "AWSCognitoIdentityProviderService." + operation.toLatin1()}}));
    }

    // Moves the pool's clock forward, so lock and throttle times pass without the test sleeping. A
    // refusal is recorded as a failure, but the test goes on.
    void advanceClock(int seconds) const
    {
        EXPECT_EQ(UserPoolProcess::post(
                      pool->baseUrl() + "/_local/advance-clock?seconds=" + QString::number(seconds), {})
                      .status,
                  200);
    }

    static Json startBody(const QString &user, const SrpClient &srp)
    {
        return UserPoolProcess::srpStart(user, srp);
    }

    // Opens a challenge without answering it. SRP ties the answer to the client's own secret
    // value, so respond() needs the same `srp` that was used here.
    Answer start(const QString &user, const SrpClient &srp) const
    {
        return call(QStringLiteral("InitiateAuth"), startBody(user, srp));
    }

    // A sign-in start sent from another loopback address.
    Answer startFrom(const std::string &from, const QString &user, const SrpClient &srp) const
    {
        return answerOf(pool->callFrom(from, QStringLiteral("InitiateAuth"), startBody(user, srp)));
    }

    // The answer to the challenge of `started`, claiming `password`.
    Answer respond(const Answer &started, const SrpClient &srp, const QString &password) const
    {
        // Reads the challenge out of `started`, so pass only a start that was answered with 200.
        return call(QStringLiteral("RespondToAuthChallenge"),
                    UserPoolProcess::srpAnswer(started.body["ChallengeParameters"], srp, password));
    }

    // Runs both steps of a sign-in with a fresh SRP client. The result is the pool's last word:
    // the tokens, or the refusal from whichever step refused.
    Answer signIn(const QString &user, const QString &password) const
    {
        const SrpClient srp;
        const Answer started = start(user, srp);
        // A refused start holds no challenge to answer. Returning it as it is lets the caller see
        // the type and message of a throttle.
        if (started.status != 200)
            return started;
        return respond(started, srp, password);
    }

    // Works on its own copy, so a caller can use one body for several calls.
    Json clientBody(Json extra) const
    {
        extra["ClientId"] = UserPoolProcess::clientId().toStdString();
        return extra;
    }

    std::unique_ptr<UserPoolProcess> pool;
};

// Builds nested empty arrays: deep(3) gives [[[]]]. With 100000 levels that is 200000 bytes of
// brackets, which are balanced, so the depth is the only thing wrong with them.
std::string deep(int levels)
{
    return std::string(size_t(levels), '[') + std::string(size_t(levels), ']');
}

TEST_F(UserPoolAttacks, DeepBodiesAreRefusedBeforeParsing)
{
    start();
    const std::string client = UserPoolProcess::clientId().toStdString();
    // Each row is an operation and its body. The first three nest 100000 levels deep at a
    // different member; the last one is flat but carries a 2 MiB user name, so it tests size
    // instead of depth.
    const std::string bodies[][2] = {
        {"SignUp", R"({"ClientId":")" + client +
                       R"(","Username":"d@example.com","Password":"Passw0rdOk",)"
                       R"("UserAttributes":[{"Name":"name","Value":)" +
                       deep(100000) + "}]}"},
        {"InitiateAuth", R"({"ClientId":")" + client + R"(","AuthFlow":"USER_SRP_AUTH","AuthParameters":)" +
                             deep(100000) + "}"},
        {"RespondToAuthChallenge", R"({"ClientId":")" + client +
                                       R"(","ChallengeName":"PASSWORD_VERIFIER","ChallengeResponses":)" +
                                       deep(100000) + "}"},
        {"ForgotPassword",
         R"({"ClientId":")" + client + R"(","Username":")" + std::string(2 * 1024 * 1024, 'u') + "\"}"},
    };
    for (const auto &[operation, body] : bodies) {
        const Answer a = rawCall(QString::fromStdString(operation), QByteArray::fromStdString(body));
        EXPECT_EQ(a.status, 400) << operation;
        EXPECT_EQ(a.type(), "SerializationException") << operation;
    }
    // An ordinary sign-in afterwards shows that the process survived all four bodies and still
    // serves.
    EXPECT_EQ(signIn(kKnownUser, kPassword).status, 200);
}

// The message tells the two refusals apart: "Incorrect username or password." means the password
// was checked, "Password attempts exceeded" means the lock answered first. The fifth wrong
// password in a row sets the first lock, of one second, and each further one doubles it.
TEST_F(UserPoolAttacks, LockoutIsTemporaryAndDoubles)
{
    start();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(signIn(kKnownUser, QStringLiteral("Wrong0ne")).message(), "Incorrect username or password.")
            << i;
    // Locked for about a second: the right password is refused for now.
    const Answer locked = signIn(kKnownUser, kPassword);
    EXPECT_EQ(locked.type(), "NotAuthorizedException");
    EXPECT_EQ(locked.message(), "Password attempts exceeded");
    // Two seconds outlast the one-second lock, so the next wrong password is checked and counted
    // as the sixth.
    advanceClock(2);
    EXPECT_EQ(signIn(kKnownUser, QStringLiteral("Wrong0ne")).message(), "Incorrect username or password.");
    // The sixth wrong one locks for two seconds.
    advanceClock(1);
    EXPECT_EQ(signIn(kKnownUser, kPassword).message(), "Password attempts exceeded");
    // Three seconds have now passed since the sixth wrong password, more than its two-second lock.
    // The attempt refused halfway must not count as a seventh, because that would lock for four
    // seconds and fail the sign-in below.
    advanceClock(2);
    const Answer in = signIn(kKnownUser, kPassword);
    EXPECT_EQ(in.status, 200) << in.body.dump();
    EXPECT_TRUE(in.body.contains("AuthenticationResult"));
    // A success starts the count again.
    EXPECT_EQ(signIn(kKnownUser, QStringLiteral("Wrong0ne")).message(), "Incorrect username or password.");
    // Had the earlier six still counted, the wrong password just before would have been the
    // seventh and this sign-in would meet a lock.
    EXPECT_EQ(signIn(kKnownUser, kPassword).status, 200);
}

// Wrong password number n locks for 2^(n-5) seconds until the cap of 900 applies: the 14th gives
// 512, the 15th would give 1024 and is the first to be cut.
TEST_F(UserPoolAttacks, LockNeverOutlastsFifteenMinutes)
{
    start();
    // Each wrong password after the last lock ran out: 16 in a row would lock for 2^11 s uncapped.
    for (int i = 0; i < 16; ++i) {
        // 901 seconds outlast even a capped lock, so each wrong password is really checked and
        // counted. The count has to survive these pauses, otherwise the 16th would set no lock at
        // all.
        if (i)
            advanceClock(15 * 60 + 1);
        EXPECT_EQ(signIn(kKnownUser, QStringLiteral("Wrong0ne")).message(), "Incorrect username or password.")
            << i;
    }
    // 899 seconds after the last wrong password the lock still holds. Two more make 901, past the
    // cap but far short of the 2048 seconds an uncapped lock would run.
    advanceClock(15 * 60 - 1);
    EXPECT_EQ(signIn(kKnownUser, kPassword).message(), "Password attempts exceeded");
    advanceClock(2);
    EXPECT_EQ(signIn(kKnownUser, kPassword).status, 200);
}

// One name may be started 20 times from one address before the pool refuses. None of these
// challenges is answered, so no wrong password is involved and the refusal comes from the
// throttle, not from the lock.
TEST_F(UserPoolAttacks, SignInStartsAreThrottledPerUser)
{
    start();
    const SrpClient srp;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(start(kKnownUser, srp).status, 200) << i;
    // The 21st start. The sign-up below comes from the same sender and must still pass, which
    // shows that the limit belongs to the name.
    const Answer refused = start(kKnownUser, srp);
    EXPECT_EQ(refused.type(), "TooManyRequestsException");
    // Another user is not held up by it.
    EXPECT_EQ(call(QStringLiteral("SignUp"),
                   clientBody(Json{{"Username", "fresh@example.com"}, {"Password", "Passw0rdOk"}}))
                  .status,
              200);
    // Once 61 seconds have gone by, the same name can be started again.
    advanceClock(61);
    EXPECT_EQ(signIn(kKnownUser, kPassword).status, 200);
}

// The limit counts name and sender together. If it counted the name alone, anyone could keep the
// owner out by spending the 20 starts from another address.
TEST_F(UserPoolAttacks, SignInStartsFromElsewhereNeverLockTheOwnerOut)
{
    start();
    const SrpClient srp;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(startFrom("127.0.0.2", kKnownUser, srp).status, 200) << i;
    EXPECT_EQ(startFrom("127.0.0.2", kKnownUser, srp).type(), "TooManyRequestsException");
    // The sender is throttled; the name's owner, elsewhere, is not.
    EXPECT_EQ(signIn(kKnownUser, kPassword).status, 200);
}

// Five addresses each send 200 made-up names and 20 starts for the owner, 1100 in all. With 220
// starts an address stays under its own limit of 300, and 20 for one name just fits the limit per
// user, so the throttles refuse nothing and only the caps on open challenges are tested. The flag
// is needed because made-up names would otherwise be refused instead of given a challenge.
TEST_F(UserPoolAttacks, ChallengeFloodsPushOutOnlyTheFloodersOwn)
{
    start({QStringLiteral("--prevent-user-existence-errors")});
    const SrpClient srp;
    // Opened before the flood, this is the oldest challenge in the pool and the first to go if a
    // cap were shared among senders.
    const Answer mine = start(kKnownUser, srp);
    ASSERT_EQ(mine.status, 200);
    // Five addresses: made-up names past the old pool-wide cap, and the owner's own name.
    for (int a = 2; a <= 6; ++a) {
        const std::string from = "127.0.0." + std::to_string(a);
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(startFrom(from, QStringLiteral("made-up-%1-%2@example.com").arg(a).arg(i), srp).status,
                      200)
                << from << " " << i;
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(startFrom(from, kKnownUser, srp).status, 200) << from << " " << i;
    }
    // The owner's open challenge still answers, and a fresh sign-in goes through.
    const Answer in = respond(mine, srp, kPassword);
    EXPECT_EQ(in.status, 200) << in.body.dump();
    EXPECT_EQ(signIn(kKnownUser, kPassword).status, 200);
}

// A lock that appeared only for real names would tell a guesser which names exist. Both names must
// therefore give the ordinary refusal five times and the lock message on the sixth try.
TEST_F(UserPoolAttacks, LockoutReadsAlikeForUnknownNames)
{
    start({QStringLiteral("--prevent-user-existence-errors")});
    for (const QString &user : {kKnownUser, kUnknown}) {
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(signIn(user, QStringLiteral("Wrong0ne")).message(), "Incorrect username or password.")
                << user.toStdString() << " " << i;
        const Answer locked = signIn(user, QStringLiteral("Wrong0ne"));
        EXPECT_EQ(locked.type(), "NotAuthorizedException") << user.toStdString();
        EXPECT_EQ(locked.message(), "Password attempts exceeded") << user.toStdString();
    }
    advanceClock(2);
    EXPECT_EQ(signIn(kKnownUser, kPassword).status, 200);
}

// Every guess uses a new name, so the limit of 20 per user stays out of play and only the sender's
// total can cause the refusal.
TEST_F(UserPoolAttacks, SignInStartsAreThrottledPerAddress)
{
    start({QStringLiteral("--prevent-user-existence-errors")});
    const SrpClient srp;
    // Stays -1 if nothing is refused within 400 starts, which fails the check below. As `i` counts
    // from 0, a value of 300 means that 300 starts were answered and the 301st was refused.
    int refusedAt = -1;
    for (int i = 0; i < 400 && refusedAt < 0; ++i)
        if (start(QStringLiteral("guess-%1@example.com").arg(i), srp).type() == "TooManyRequestsException")
            refusedAt = i;
    EXPECT_EQ(refusedAt, 300);
    advanceClock(61);
    EXPECT_EQ(signIn(kKnownUser, kPassword).status, 200);
}

// Five open challenges are allowed for one name from one sender. Six are opened before any is
// answered, so started[0] is dropped and started[5] still leads to tokens.
TEST_F(UserPoolAttacks, UnansweredChallengesAreCappedPerUser)
{
    start();
    const SrpClient srp;
    std::vector<Answer> started;
    for (int i = 0; i < 6; ++i)
        started.push_back(start(kKnownUser, srp));
    // The oldest gave way to the sixth; the newest still answers.
    EXPECT_EQ(respond(started.front(), srp, kPassword).message(),
              "Invalid session for the user, session is expired.");
    EXPECT_EQ(respond(started.back(), srp, kPassword).status, 200);
}

// Walks through the operations that take a user name and expects the same answer for a real and a
// made-up one. Sign-up is the exception checked at the end.
TEST_F(UserPoolAttacks, UnknownUsersAreAnsweredLikeKnownOnes)
{
    start({QStringLiteral("--prevent-user-existence-errors")});
    // Sign-in: a challenge for both, refused alike at the answer.
    const SrpClient srp;
    const Answer known = start(kKnownUser, srp), unknown = start(kUnknown, srp);
    // Stops the test here if no challenge came, since the checks that follow read its parameters.
    ASSERT_EQ(unknown.status, 200) << unknown.body.dump();
    EXPECT_EQ(unknown.body["ChallengeName"], known.body["ChallengeName"]);
    // Only the names of the parameters are compared, because their values belong to each user.
    std::vector<std::string> knownKeys, unknownKeys;
    for (const auto &[key, value] : known.body["ChallengeParameters"].items())
        knownKeys.push_back(key);
    for (const auto &[key, value] : unknown.body["ChallengeParameters"].items())
        unknownKeys.push_back(key);
    EXPECT_EQ(unknownKeys, knownKeys);
    // Both ids are version-4 UUIDs, as the pool makes them.
    static const QRegularExpression uuid4(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    for (const Answer *a : {&known, &unknown})
        EXPECT_TRUE(uuid4
                        .match(QString::fromStdString(
                            a->body["ChallengeParameters"]["USER_ID_FOR_SRP"].get<std::string>()))
                        .hasMatch())
            << a->body.dump();
    // A stored user keeps one salt from start to start. A made-up user whose salt changed each
    // time would be found out by asking twice.
    EXPECT_EQ(start(kUnknown, srp).body["ChallengeParameters"]["SALT"],
              unknown.body["ChallengeParameters"]["SALT"]);
    const Answer wrongKnown = respond(known, srp, QStringLiteral("Wrong0ne"));
    const Answer wrongUnknown = respond(unknown, srp, QStringLiteral("Wrong0ne"));
    EXPECT_EQ(wrongUnknown.status, wrongKnown.status);
    // Compares whole bodies, so any extra or missing member would show up, not just a different
    // type or message.
    EXPECT_EQ(wrongUnknown.body, wrongKnown.body);

    // Sends the same body twice with only the user name changed and compares status, type and
    // message. It returns the answer for the unknown name, so the caller can also check what both
    // of them said.
    const auto alike = [&](const char *operation, Json body) {
        body["Username"] = kKnownUser.toStdString();
        const Answer a = call(QString::fromLatin1(operation), clientBody(body));
        body["Username"] = kUnknown.toStdString();
        const Answer b = call(QString::fromLatin1(operation), clientBody(body));
        EXPECT_EQ(a.status, b.status) << operation;
        EXPECT_EQ(a.type(), b.type()) << operation;
        EXPECT_EQ(a.message(), b.message()) << operation;
        return b;
    };
    EXPECT_EQ(alike("ForgotPassword", Json::object()).body["CodeDeliveryDetails"]["DeliveryMedium"], "EMAIL");
    EXPECT_EQ(alike("ResendConfirmationCode", Json::object()).status, 200);
    EXPECT_EQ(
        alike("ConfirmForgotPassword", Json{{"ConfirmationCode", "000000"}, {"Password", "Passw0rdNew"}})
            .type(),
        "CodeMismatchException");
    // The seeded user is confirmed already: confirming it reads like confirming nobody.
    EXPECT_EQ(alike("ConfirmSignUp", Json{{"ConfirmationCode", "000000"}}).type(), "CodeMismatchException");
    // Signing up under a taken name still says so.
    EXPECT_EQ(call(QStringLiteral("SignUp"),
                   clientBody(Json{{"Username", kKnownUser.toStdString()}, {"Password", "Passw0rdOk"}}))
                  .type(),
              "UsernameExistsException");
    // The refused ConfirmForgotPassword must not have set its new password, so the seeded one
    // still works.
    EXPECT_EQ(signIn(kKnownUser, kPassword).status, 200);
}

} // namespace
