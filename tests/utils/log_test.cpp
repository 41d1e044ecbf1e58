/*
 * Checks the log helpers from three sides: the tag in front of a line, the removal of secrets by
 * redact, and ordinary text that redact must hand back as it came. The tag test collects its lines
 * through a sink it sets itself, while the redaction tests call redact directly and compare its
 * result.
 */
#include "utils/log.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace zuvo;

TEST(Log, LinesStartWithTheirTag)
{
    QStringList lines;
    log::setSink([&](const QString &l) { lines << l; });
    log::line(log::kTally, QStringLiteral("request sent"));
    // No blank is written between tag and text here, yet the expected line has one, so it has to
    // come from the log helpers.
    log::line(log::syncTag(40) + QStringLiteral("ledgers"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("[TALLY] request sent"));
    EXPECT_EQ(lines[1], QStringLiteral("[SYNC 40%] ledgers"));
}

struct RedactCase
{
    const char *input;
    const char *secret; // must not survive
};

class LogRedact : public ::testing::TestWithParam<RedactCase>
{
};

TEST_P(LogRedact, RemovesTheSecret)
{
    const QString out = log::redact(QString::fromUtf8(GetParam().input));
    EXPECT_FALSE(out.contains(QString::fromUtf8(GetParam().secret))) << out.toStdString();
}

// The second row drops the tail of the first, so the password ends the text, and looks for the
// host instead: server names and user names count as secrets too.
INSTANTIATE_TEST_SUITE_P(
    Secrets, LogRedact,
    ::testing::Values(RedactCase{"host=db.local user=zuvo password=s3cret sslmode=verify-full", "s3cret"},
                      RedactCase{"host=db.local user=zuvo password=s3cret", "db.local"},
                      RedactCase{"authorization: Bearer abc.def.ghi", "abc.def.ghi"},
                      RedactCase{"got eyJhbGciOiJSUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln back", "eyJzdWIiOiIxIn0"},
                      RedactCase{"https://x/cb?code=XYZ123&state=1", "XYZ123"},
                      RedactCase{"FATAL:  password authentication failed for user \"zuvo_sync\"",
                                 "zuvo_sync"},
                      RedactCase{"connection to server at \"10.0.0.5\", port 5432 failed", "10.0.0.5"}));

TEST(Log, PlainTextIsUntouched)
{
    // Brackets, a percent sign and bare numbers are normal in progress lines and must not be taken
    // for a secret.
    const QString text = QStringLiteral("[SYNC 50%] vouchers 1200 of 2400");
    EXPECT_EQ(log::redact(text), text);
}
