/*
 * Checks the step from raw error text to the sentence a user reads. The rules behind friendly are
 * ordered and the first match gives the sentence, so the table pins the wording and also the order
 * where two rules could claim one text. The error may arrive as a string, an exception or an
 * exception_ptr, and an optional action puts its own "Couldn’t" sentence in front. The other tests
 * cover errors that match no rule or carry no text.
 */
#include "utils/user_messages.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace zuvo;

// The sentence is written without the action, because the test puts that in front itself for its
// second check.
struct FriendlyCase
{
    const char *error;
    const char *sentence;
};

class UserMessagesFriendly : public ::testing::TestWithParam<FriendlyCase>
{
};

TEST_P(UserMessagesFriendly, FirstMatchingRuleGivesTheSentence)
{
    const FriendlyCase &c = GetParam();
    EXPECT_EQ(UserMessages::friendly(QString::fromUtf8(c.error)), QString::fromUtf8(c.sentence));
    // An exception's text must lead to the same sentence as the bare string. "HTTP 401" with "load
    // accounts" gives "Couldn’t load accounts. Your session has expired. Please sign in again."
    EXPECT_EQ(UserMessages::friendly(std::runtime_error(c.error), QStringLiteral("load accounts")),
              QStringLiteral("Couldn’t load accounts. ") + QString::fromUtf8(c.sentence));
}

// Matching ignores case, as the rows in capitals show, and several rows hold the words of more
// than one rule. "Tally request timed out" must get the Tally sentence, while "Operation TIMEOUT"
// gets the one about waiting. A 403 that speaks of no access to a company must get the company
// sentence, while a plain "Forbidden" gets the one about the role. Moving a rule can therefore
// change a sentence although no text was edited. The two sentences on a reply cut short differ by
// one letter, "vouchers reply" and "voucher reply", and the comparison is exact.
INSTANTIATE_TEST_SUITE_P(
    Rules, UserMessagesFriendly,
    ::testing::Values(
        FriendlyCase{"You must keep AT LEAST ONE WORKSPACE",
                     "Keep at least one workspace. Create another workspace before deleting this one."},
        FriendlyCase{"ApiException(403): role_restricted",
                     "Your role does not allow this action in the selected account."}, // rule 2 before 7
        FriendlyCase{"Forbidden", "Your role does not allow this action in the selected account."},
        // A company outside the account is not a role problem.
        FriendlyCase{"ApiException(403, forbidden, This account has no access to that company.)",
                     "This account has no access to that company."},
        // Another workspace's company, refused by the backend before anything is written or dropped.
        FriendlyCase{"The company 00000000-0000-4000-8000-000000000001 belongs to another workspace.",
                     "This company belongs to another workspace."},
        // Another company's records in Tally's reply: Tally answered, so it is no network problem.
        FriendlyCase{
            "Tally answered with records of \"Other\" when \"Acme\" was asked for; nothing of the "
            "reply was written.",
            "Tally answered with another company\u2019s books, so nothing was written. Open the company "
            "in Tally and try again."},
        // A company not synced yet answers; the server was reached.
        FriendlyCase{"ApiException(400, query_failed, This company cannot be queried yet.)",
                     "This company\u2019s books are not in the cloud yet. Sync it from Tally, or try again "
                     "once its sync has finished."},
        FriendlyCase{"ApiException(404, not_synced, This company has no cloud data yet.)",
                     "This company\u2019s books are not in the cloud yet. Sync it from Tally, or try again "
                     "once its sync has finished."},
        FriendlyCase{"HTTP 401", "Your session has expired. Please sign in again."},
        FriendlyCase{"Please sign in first", "Your session has expired. Please sign in again."},
        FriendlyCase{"no such column: alter_id",
                     "This part of the app still needs the books downloaded to this device. Open it from a "
                     "device that has synced this company."},
        FriendlyCase{"Tally request timed out",
                     "Couldn’t reach Tally. Make sure Tally is open and try again."},
        // A reply Tally cut short names the reply, not an unreachable Tally.
        FriendlyCase{"Apr 2024: Malformed Tally XML in the vouchers reply: unexpected end at offset 90",
                     "Tally’s vouchers reply stopped short, so nothing of it was saved. Please sync again."},
        FriendlyCase{"Apr 2024: Tally's voucher list ended before its last element",
                     "Tally’s voucher reply stopped short, so nothing of it was saved. Please sync again."},
        FriendlyCase{"Operation TIMEOUT", "This is taking longer than usual. Please try again in a moment."},
        FriendlyCase{"TLS handshake failed",
                     "Couldn’t reach the server. Please check your connection and try again."},
        FriendlyCase{"amount 15000 too large", // the digits 500 anywhere
                     "Couldn’t reach the server. Please check your connection and try again."},
        FriendlyCase{"Postgres: could not connect",
                     "Couldn’t reach the server. Please check your connection and try again."},
        // Before the time-out rule: a keyring that never answered is a locked one.
        FriendlyCase{
            "Secure storage is locked or not answering (timed out)",
            "Zuvo couldn’t open your keyring, where it keeps your sign-in. Unlock the keyring and try "
            "again."}));

TEST(UserMessagesFriendly, WithoutARuleTheGenericSentence)
{
    // With an action the generic opening is replaced, not added to: "save" gives "Couldn’t save.
    // Please try again." with no "Something went wrong" in between.
    EXPECT_EQ(UserMessages::friendly(nullptr), QStringLiteral("Something went wrong. Please try again."));
    EXPECT_EQ(UserMessages::friendly(nullptr, QStringLiteral("save")),
              QStringLiteral("Couldn’t save. Please try again."));
    // The same expectation with the apostrophe spelled as UTF-8 bytes, so a plain ' typed into
    // both the code and the other literals would still fail here.
    EXPECT_EQ(UserMessages::friendly(nullptr, QStringLiteral("save")),
              QString::fromUtf8("Couldn\xE2\x80\x99t save. Please try again.")); // U+2019
    // There is text here but no rule for it. The raw "Bad state: x" must not show up in the
    // sentence.
    EXPECT_EQ(UserMessages::friendly(QStringLiteral("Bad state: x")),
              QStringLiteral("Something went wrong. Please try again."));
    // An exception_ptr that holds nothing counts as having no text. std::rethrow_exception needs a
    // non-null pointer, so reading the text by rethrowing has to be preceded by a null check.
    EXPECT_EQ(UserMessages::friendly(std::exception_ptr{}, QStringLiteral("save")),
              QStringLiteral("Couldn’t save. Please try again."));
}

TEST(UserMessagesFriendly, ReadsTheTextOfACaughtException)
{
    // Declared outside the try, as the pointer keeps the exception alive after the handler has
    // ended, and friendly is called only then.
    std::exception_ptr caught;
    try {
        throw std::runtime_error("Socket closed");
    } catch (...) {
        caught = std::current_exception();
    }
    // "Socket closed" must be read out of the pointer for this to pass: without it the answer
    // would be the generic "Please try again."
    EXPECT_EQ(UserMessages::friendly(caught, QStringLiteral("select account")),
              QStringLiteral("Couldn’t select account. Couldn’t reach the server. Please check your "
                             "connection and try again."));

    try {
        throw 42; // not a standard exception: no text, no throw
    } catch (...) {
        caught = std::current_exception();
    }
    // Reading the text with a handler for std::exception alone would let the int escape from
    // friendly and end the test.
    EXPECT_EQ(UserMessages::friendly(caught), QStringLiteral("Something went wrong. Please try again."));
}
