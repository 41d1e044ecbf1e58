/*
 * Checks the validators for form fields, which return nullopt for an acceptable value and
 * otherwise the message to show. One table drives the four single-field validators through a
 * function pointer; the password confirmation compares two values and so has its own test. The
 * rules of a field run in a fixed order and the first that fails gives the message, which the
 * password rows rely on.
 */
#include "utils/validators.h"

#include <gtest/gtest.h>

using namespace zuvo;

struct FieldCase
{
    // A plain function pointer: a validator fits the table only with this signature and without an
    // object to call it on.
    std::optional<QString> (*validate)(const Validators::Text &);
    // None stands for a field with no value at all, which is a different input from the empty text
    // "".
    std::optional<const char *> value;
    std::optional<const char *> message; // none: acceptable
};

class ValidatorsField : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(ValidatorsField, GivesTheFirstFailingRule)
{
    const FieldCase &c = GetParam();
    // The explicit Text is needed, since QString and nullopt have no common type for the two
    // branches. A missing value stays missing and does not turn into an empty string.
    const Validators::Text value = c.value ? Validators::Text(QString::fromUtf8(*c.value)) : std::nullopt;
    const auto message = c.validate(value);
    if (c.message)
        EXPECT_EQ(message, QString::fromUtf8(*c.message)) << (c.value ? *c.value : "(none)");
    else
        EXPECT_EQ(message, std::nullopt) << (c.value ? *c.value : "(none)");
}

// "abcdefgh" lacks both a capital and a digit and must report the capital, which fixes the order
// of the password rules. Phone may be left out, so none and "" pass, but once filled it needs ten
// characters. Lengths count blanks: "987654321 " passes as ten and a name of two blanks as two. A
// mail domain needs a dot, unless it is an address in square brackets.
INSTANTIATE_TEST_SUITE_P(
    Fields, ValidatorsField,
    ::testing::Values(
        FieldCase{Validators::validateEmail, std::nullopt, "Email is required"},
        FieldCase{Validators::validateEmail, "", "Email is required"},
        FieldCase{Validators::validateEmail, "asha@example.in", std::nullopt},
        FieldCase{Validators::validateEmail, "a.b+tag@mail.example.co.in", std::nullopt},
        FieldCase{Validators::validateEmail, "\"asha k\"@example.in", std::nullopt},
        FieldCase{Validators::validateEmail, "asha@[192.168.1.10]", std::nullopt},
        FieldCase{Validators::validateEmail, " asha@example.in", "Please enter a valid email"}, // not trimmed
        FieldCase{Validators::validateEmail, "asha@", "Please enter a valid email"},
        FieldCase{Validators::validateEmail, "asha.example.in", "Please enter a valid email"},
        FieldCase{Validators::validateEmail, "asha..k@example.in", "Please enter a valid email"},
        FieldCase{Validators::validateEmail, "asha@example", "Please enter a valid email"},
        FieldCase{Validators::validateEmail, "asha@-example.in", "Please enter a valid email"},
        FieldCase{Validators::validatePassword, std::nullopt, "Password is required"},
        FieldCase{Validators::validatePassword, "Abc1234", "Password must be at least 8 characters"},
        FieldCase{Validators::validatePassword, "abcdefgh", "Password must contain an uppercase letter"},
        FieldCase{Validators::validatePassword, "ABCDEFGH", "Password must contain a lowercase letter"},
        FieldCase{Validators::validatePassword, "Abcdefgh", "Password must contain a number"},
        FieldCase{Validators::validatePassword, "Abcdefg1", std::nullopt},
        FieldCase{Validators::validatePhone, std::nullopt, std::nullopt},
        FieldCase{Validators::validatePhone, "", std::nullopt},
        FieldCase{Validators::validatePhone, "987654321", "Phone must be at least 10 digits"},
        FieldCase{Validators::validatePhone, "987654321 ", std::nullopt}, // a blank counts
        FieldCase{Validators::validateName, std::nullopt, "Name is required"},
        FieldCase{Validators::validateName, "A", "Name must be at least 2 characters"},
        FieldCase{Validators::validateName, "  ", std::nullopt}));

TEST(ValidatorsConfirm, MustEqualThePasswordExactly)
{
    // Missing and empty are tested before the comparison, so both ask for a confirmation and do
    // not report a mismatch.
    EXPECT_EQ(Validators::validateConfirmPassword(std::nullopt, QStringLiteral("Abcdefg1")),
              QStringLiteral("Please confirm your password"));
    EXPECT_EQ(Validators::validateConfirmPassword(QString(), QStringLiteral("Abcdefg1")),
              QStringLiteral("Please confirm your password"));
    // Neither side is trimmed: one blank at the end makes the passwords differ.
    EXPECT_EQ(Validators::validateConfirmPassword(QStringLiteral("Abcdefg1 "), QStringLiteral("Abcdefg1")),
              QStringLiteral("Passwords do not match"));
    EXPECT_EQ(Validators::validateConfirmPassword(QStringLiteral("Abcdefg1"), QStringLiteral("Abcdefg1")),
              std::nullopt);
}
