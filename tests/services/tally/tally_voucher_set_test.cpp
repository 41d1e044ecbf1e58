// The compact set of voucher GUIDs the deletion check compares, and Tally's GUID list read into it as
// it arrives: every form a GUID takes comes back as the very text it was, and a list in either
// encoding, cut anywhere by the network, reads as the whole list does.

#include "config/app_config.h"
#include "platform/preferences_store.h"
#include "services/tally/tally_guid_set.h"
#include "services/tally/tally_service.h"
#include "services/tally/tally_voucher_requests.h"
#include "support/fake_tally_server.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

using namespace zuvo;

// GUIDs print as text in a failure.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << text.toStdString();
}

namespace {

const char kCompany[] = "5d6b0c1e-2f3a-4b5c-8d9e-0a1b2c3d4e5f";

struct Form
{
    const char *name;
    QString guid;
    bool compact; // kept as a 24-byte key, not as text
};

const std::vector<Form> &forms()
{
    static const std::vector<Form> all = {
        {"a plain UUID", QString::fromLatin1(kCompany), true},
        {"a UUID in upper case", QString::fromLatin1(kCompany).toUpper(), true},
        {"the voucher form: company GUID and 8 hex digits", QString::fromLatin1(kCompany) + "-0000a1f3",
         true},
        {"the same in upper case", (QString::fromLatin1(kCompany) + "-0000a1f3").toUpper(), true},
        {"a master id of one digit", QString::fromLatin1(kCompany) + "-7", true},
        {"a master id of 14 digits", QString::fromLatin1(kCompany) + "-0123456789abcd", true},
        {"only digits", QStringLiteral("12345678-1234-1234-1234-123456789012-00000001"), true},
        {"a master id of 15 digits", QString::fromLatin1(kCompany) + "-0123456789abcde", false},
        {"two letter cases", QStringLiteral("5D6b0c1e-2f3a-4b5c-8d9e-0a1b2c3d4e5f-00000001"), false},
        {"a dash missing", QStringLiteral("5d6b0c1e2f3a-4b5c-8d9e-0a1b2c3d4e5f-00000001"), false},
        {"an empty master id", QString::fromLatin1(kCompany) + "-", false},
        {"not hexadecimal", QStringLiteral("5d6b0c1e-2f3a-4b5c-8d9e-0a1b2c3d4e5g"), false},
        {"another system's id", QStringLiteral("VCH-2024-000017"), false},
        {"a short one", QStringLiteral("h"), false},
        {"text beyond ASCII", QStringLiteral("g-\u00e9-\u20ac"), false},
    };
    return all;
}

TEST(TallyGuidSet, EveryFormComesBackAsTheTextItWas)
{
    for (const Form &f : forms()) {
        SCOPED_TRACE(f.name);
        const QByteArray utf8 = f.guid.toUtf8();
        const std::optional<TallyGuidSet::Key> key = TallyGuidSet::encode(utf8);
        EXPECT_EQ(key.has_value(), f.compact);
        if (key)
            EXPECT_EQ(TallyGuidSet::decode(*key), utf8);

        TallyGuidSet one;
        one.add(f.guid);
        one.add(f.guid); // a repeat is one GUID
        one.seal();
        EXPECT_EQ(one.size(), 1);
        EXPECT_TRUE(one.contains(utf8));
        const TallyGuidSet none;
        EXPECT_EQ(one.notIn(none), QStringList{f.guid});
        EXPECT_TRUE(none.notIn(one).isEmpty());
    }
}

// Texts that differ only in case or length are different GUIDs, as the cloud's text compares them.
TEST(TallyGuidSet, TheTwoDirectionsOfADifferenceTakeEveryForm)
{
    TallyGuidSet tally, cloud;
    QStringList onlyTally, onlyCloud;
    for (size_t k = 0; k < forms().size(); ++k) {
        const QString &guid = forms()[k].guid;
        tally.add(guid);
        cloud.add(guid);
        // Each form once more, its last character changed to one of its own, on one side alone.
        const QChar last = QLatin1Char("0123456789abcdef"[k % 16]);
        const QString other = guid.left(guid.size() - 1) + (guid.endsWith(last) ? QChar(u'x') : last);
        (k % 2 ? tally : cloud).add(other);
        (k % 2 ? onlyTally : onlyCloud) << other;
    }
    // The same digits in the other letter case.
    const QString lower = QString::fromLatin1(kCompany) + QStringLiteral("-0000abcd");
    tally.add(lower);
    onlyTally << lower;
    cloud.add(lower.toUpper());
    onlyCloud << lower.toUpper();
    tally.seal();
    cloud.seal();
    QStringList missing = tally.notIn(cloud), gone = cloud.notIn(tally);
    for (QStringList *list : {&missing, &gone, &onlyTally, &onlyCloud})
        list->sort();
    EXPECT_EQ(missing, onlyTally);
    EXPECT_EQ(gone, onlyCloud);
}

// A million voucher GUIDs take 24 bytes each, not a string each.
TEST(TallyGuidSet, AMillionVoucherGuidsStayCompact)
{
    TallyGuidSet set;
    set.reserve(1'000'000);
    for (int n = 1'000'000; n > 0; --n)
        set.add(QString::fromLatin1(kCompany) + QStringLiteral("-%1").arg(n, 8, 16, QLatin1Char('0')));
    set.seal();
    EXPECT_EQ(set.size(), 1'000'000);
    EXPECT_LE(set.bytes(), 24 * 1'000'000);
    EXPECT_TRUE(set.contains(QByteArray(kCompany) + "-000f4240"));
    EXPECT_FALSE(set.contains(QByteArray(kCompany) + "-000f4241"));
}

void pointAt(const QString &url)
{
    PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, url);
    zuvo::waitFor(AppConfig::load());
}

// Tally's list as it arrives over the wire, large enough to come in many pieces, in UTF-8 and in
// UTF-16 with its mark: the set holds what a whole read of the same reply lists.
TEST(TallyGuidList, ReadAsItArrivesInEitherEncoding)
{
    QStringList guids;
    QString reply = QStringLiteral("<ENVELOPE>\n");
    for (int n = 1; n <= 8000; ++n) {
        const Form &f = forms()[size_t(n) % forms().size()];
        const QString guid =
            n % 3 ? QString::fromLatin1(kCompany) + QStringLiteral("-%1").arg(n, 8, 16, QLatin1Char('0'))
                  : f.guid + QString::number(n);
        guids << guid;
        reply +=
            (n % 7 ? QStringLiteral("<VOUCHER><GUID>") : QStringLiteral("<VOUCHER><GUID TYPE=\"String\"> ")) +
            guid + QStringLiteral("</GUID></VOUCHER>\n");
    }
    reply += QStringLiteral("</ENVELOPE>\n");
    const QByteArray utf16 = QByteArray("\xFF\xFE", 2) +
                             QByteArray(reinterpret_cast<const char *>(reply.utf16()), reply.size() * 2);
    test::FakeTallyServer server;
    pointAt(server.url());
    for (const QByteArray &body : {reply.toUtf8(), utf16}) {
        SCOPED_TRACE(body.startsWith('\xFF') ? "UTF-16" : "UTF-8");
        server.reply(200, body);
        TallyService tally;
        const TallyService::GuidList list = zuvo::waitFor(tally.readVoucherGuidList(
            TallyVoucherRequests::voucherGuids(QStringLiteral("Any"), "20240401", "20250331")));
        ASSERT_EQ(list.failure, "");
        EXPECT_EQ(list.listed, guids.size());
        TallyGuidSet expected;
        for (const QString &g : guids)
            expected.add(g);
        expected.seal();
        list.guids->seal();
        EXPECT_EQ(list.guids->size(), guids.size());
        EXPECT_TRUE(list.guids->notIn(expected).isEmpty());
        EXPECT_TRUE(expected.notIn(*list.guids).isEmpty());
    }

    // A refusal and a list cut short read as no list, however they arrive.
    const std::pair<QByteArray, std::string> broken[] = {
        {"<ENVELOPE><LINEERROR>Could not set 'SVCurrentCompany' to 'Any'</LINEERROR></ENVELOPE>",
         "Tally refused the voucher list: Could not set 'SVCurrentCompany' to 'Any'"},
        {reply.toUtf8().left(reply.size() / 2), "Tally's voucher list ended before its last element"},
    };
    for (const auto &[body, failure] : broken) {
        server.reply(200, body);
        TallyService tally;
        const TallyService::GuidList list = zuvo::waitFor(tally.readVoucherGuidList(
            TallyVoucherRequests::voucherGuids(QStringLiteral("Any"), "20240401", "20250331")));
        EXPECT_EQ(list.failure, failure);
    }
}

} // namespace
