// A reply that says its records are another company's fails the request instead of being read as
// the asked company's books; a reply that names the asked company, or none, passes.

#include "config/app_config.h"
#include "platform/preferences_store.h"
#include "services/tally/tally_foreign_company_exception.h"
#include "services/tally/tally_reply_company.h"
#include "services/tally/tally_requests.h"
#include "services/tally/tally_service.h"
#include "support/fake_tally_server.h"
#include "utils/wait_for.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// The name goes in as given, so callers pass it already XML-escaped. The NAME element holds a
// GUID, not a company name; the cases below expect the answer from REMOTECMPNAME.
QByteArray remoteCompany(const char *name)
{
    return QByteArray(
               "<COMPANY><REMOTECMPINFO.LIST MERGE=\"Yes\"><NAME>00000000-0000-4000-8000-00000000000a</NAME>"
               "<REMOTECMPNAME>") +
           name +
           "</REMOTECMPNAME><REMOTECMPSTATE>Maharashtra</REMOTECMPSTATE></REMOTECMPINFO.LIST></COMPANY>";
}

// The company in the request description and those in the messages are set apart, so a case can
// make the two disagree. Several messages are passed as one joined string.
QByteArray exportData(const char *company, const QByteArray &messages)
{
    return QByteArray(
               "<ENVELOPE><HEADER><TALLYREQUEST>Export Data</TALLYREQUEST></HEADER><BODY><IMPORTDATA>"
               "<REQUESTDESC><REPORTNAME>All Masters</REPORTNAME><STATICVARIABLES><SVCURRENTCOMPANY>") +
           company + "</SVCURRENTCOMPANY></STATICVARIABLES></REQUESTDESC><REQUESTDATA>" + messages +
           "</REQUESTDATA></IMPORTDATA></BODY></ENVELOPE>";
}

// A record and its closing remoteCompany() block share one wrapper, so a reply with two wrappers
// can hold records of two companies.
QByteArray message(const QByteArray &inside)
{
    return "<TALLYMESSAGE xmlns:UDF=\"TallyUDF\">" + inside + "</TALLYMESSAGE>";
}

// The group carries neither a company name nor a GUID, so each verdict rests on the elements put
// around it.
const QByteArray kGroup = "<GROUP NAME=\"Sundry Debtors\"><PARENT/></GROUP>";

// An unset foreign means the reply passes; a set one is the other company's name with its XML
// escapes resolved, such as "Victim <Traders>" for "Victim &lt;Traders&gt;".
struct ReplyCase
{
    const char *what;
    QByteArray reply;
    std::optional<QString> foreign; // for the company "Acme &amp; Sons"
};

class TallyReplyCompanyForms : public ::testing::TestWithParam<ReplyCase>
{
};

TEST_P(TallyReplyCompanyForms, AnotherCompanysRecordsAreFound)
{
    const ReplyCase &c = GetParam();
    // The asked name is itself given in escaped form, yet "Acme &#38; sons" must count as the same
    // company, so spelling of escapes and letter case may not decide the match.
    EXPECT_EQ(TallyReplyCompany::foreignCompany(c.reply, QStringLiteral("Acme &amp; Sons")), c.foreign)
        << c.what;
}

// In the two-message case the description and the first message both name the asked company, so a
// check that stopped at the first name would pass it; only the second message gives "Victim
// Traders". SVCURRENTCOMPANYX shows that an element name must match whole, not by its beginning.
INSTANTIATE_TEST_SUITE_P(
    Forms, TallyReplyCompanyForms,
    ::testing::Values(
        ReplyCase{"a collection export names no company",
                  "<ENVELOPE><BODY><DATA><COLLECTION>" + kGroup + "</COLLECTION></DATA></BODY></ENVELOPE>",
                  std::nullopt},
        ReplyCase{"the asked company, escaped and in another case",
                  exportData("ACME &amp; Sons", message(kGroup + remoteCompany("Acme &#38; sons"))),
                  std::nullopt},
        ReplyCase{"another company in the request description", exportData("Victim Traders", message(kGroup)),
                  QStringLiteral("Victim Traders")},
        ReplyCase{"another company closing a message",
                  exportData("Acme &amp; Sons", message(kGroup + remoteCompany("Victim &lt;Traders&gt;"))),
                  QStringLiteral("Victim <Traders>")},
        ReplyCase{"one message of two from another company",
                  exportData("Acme &amp; Sons", message(kGroup + remoteCompany("Acme &amp; Sons")) +
                                                    message(kGroup + remoteCompany("Victim Traders"))),
                  QStringLiteral("Victim Traders")},
        ReplyCase{"an empty or look-alike element names none",
                  "<ENVELOPE><SVCURRENTCOMPANY/><SVCURRENTCOMPANYX>Victim</SVCURRENTCOMPANYX>" + kGroup +
                      "</ENVELOPE>",
                  std::nullopt}));

// A reply that names no company is read by its records' GUIDs, which Tally forms from their
// company's GUID: records of one other company's GUID and none of the asked one's are foreign.
const char *const kAcme = "5d6b0c1e-2f3a-4b5c-8d9e-0a1b2c3d4e5f";
// Kept in lower case because the capitals case expects exactly this text back from an upper-case
// record GUID.
const char *const kVictim = "9f1c2d3e-aaaa-4bbb-8ccc-0123456789ab";

// Each GUID becomes one voucher in a reply that names no company, which leaves the GUIDs as the
// sole evidence. An empty list gives an empty collection.
QByteArray records(std::initializer_list<QByteArray> guids)
{
    QByteArray out = "<ENVELOPE><BODY><DATA><COLLECTION>";
    for (const QByteArray &g : guids)
        out += "<VOUCHER><GUID>" + g +
               "</GUID><LEDGERENTRIES.LIST><LEDGERNAME>Cash</LEDGERNAME>"
               "</LEDGERENTRIES.LIST></VOUCHER>";
    return out + "</COLLECTION></DATA></BODY></ENVELOPE>";
}

struct RecordsCase
{
    const char *what;
    QByteArray reply;
    // This is the company part alone: "9f1c2d3e-aaaa-4bbb-8ccc-0123456789ab-0000001a" must come
    // back without its last dash and eight digits.
    std::optional<QString> foreign;
};

class TallyReplyRecordGuids : public ::testing::TestWithParam<RecordsCase>
{
};

TEST_P(TallyReplyRecordGuids, AnotherCompanysRecordsAreFound)
{
    EXPECT_EQ(TallyReplyCompany::foreignRecordsGuid(GetParam().reply, QString::fromLatin1(kAcme)),
              GetParam().foreign);
}

const QByteArray kA = QByteArray(kAcme), kV = QByteArray(kVictim);

// One record of the asked company clears the whole reply, and two different other companies give
// no single one to name, so both cases expect nothing. The malformed GUIDs miss the form in
// different ways: "1" has no company part, kV alone has no record part, "xyz00001" is not
// hexadecimal and "000000010" has nine digits instead of eight.
INSTANTIATE_TEST_SUITE_P(
    Forms, TallyReplyRecordGuids,
    ::testing::Values(RecordsCase{"the asked company's records",
                                  records({kA + "-0000001a", kA + "-0000001b"}), std::nullopt},
                      RecordsCase{"another company's records", records({kV + "-0000001a", kV + "-00000fff"}),
                                  QString::fromLatin1(kVictim)},
                      RecordsCase{"in capitals", records({kV.toUpper() + "-0000001A"}),
                                  QString::fromLatin1(kVictim)},
                      RecordsCase{"the asked company's among them (imported masters)",
                                  records({kV + "-0000001a", kA + "-00000002"}), std::nullopt},
                      RecordsCase{"records of two other companies",
                                  records({kV + "-0000001a", "c2a9b61d-4e7f-4a10-8b2c-"
                                                             "0123456789ab-00000001"}),
                                  std::nullopt},
                      RecordsCase{"GUIDs not of Tally's form",
                                  records({"1", kV, kV + "-xyz00001", kV + "-000000010"}), std::nullopt},
                      RecordsCase{"no records", records({}), std::nullopt}));

class TallyReplyCompanyService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, m_tally.url());
        // Live mode makes the answers come from the fake server and not from a stored capture.
        PreferencesStore::instance().setValue(AppConfig::kExtractionModeKey, AppConfig::kLive);
        // The load is waited for after both values are stored, so the service under test starts
        // from these settings.
        zuvo::waitFor(AppConfig::load());
    }
    // As a member it is built before SetUp() runs, which needs its address, and gtest gives each
    // test a new one.
    test::FakeTallyServer m_tally;
};

// The door every sync step goes through refuses the reply, in UTF-8 and in Tally's UTF-16.
TEST_F(TallyReplyCompanyService, TheRequestFailsAndNamesBothCompanies)
{
    const QByteArray utf8 = exportData("Victim Traders", message(kGroup));
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    // The same text is sent again as little-endian UTF-16 with a byte order mark, so the check has
    // to work on decoded text and not on the raw bytes.
    const QByteArray utf16 = toUtf16(QString::fromUtf8(utf8));
    for (const QByteArray &reply : {utf8, utf16}) {
        m_tally.reply(200, reply);
        try {
            zuvo::waitFor(TallyService().getTallyData(TallyRequests::groups(QStringLiteral("Acme"), 0)));
            // A non-fatal failure lets the loop go on to the second encoding.
            ADD_FAILURE() << "another company's records were taken";
        } catch (const TallyForeignCompanyException &e) {
            EXPECT_EQ(e.asked(), QStringLiteral("Acme"));
            EXPECT_EQ(e.answered(), QStringLiteral("Victim Traders"));
            EXPECT_STREQ(e.what(),
                         "Tally answered with records of \"Victim Traders\" when \"Acme\" was asked for; "
                         "nothing of the reply was written.");
        }
    }
    // The same reply shape with the asked name must pass, which shows that the refusal came from
    // the name and not from the form of the reply.
    m_tally.reply(200, exportData("Acme", message(kGroup)));
    EXPECT_FALSE(zuvo::waitFor(TallyService().getTallyData(TallyRequests::groups(QStringLiteral("Acme"), 0)))
                     .isEmpty());
}

// A sync's requests know their company's GUID: the door refuses a reply of another company's
// records that names none, and takes the company's own.
TEST_F(TallyReplyCompanyService, RecordsOfAnotherCompanysGuidFailTheRequest)
{
    TallyService tally;
    // The expected GUID is given in capitals while the records carry lower case, so the company's
    // own records at the end pass only if case is ignored.
    tally.expectCompany(QStringLiteral("Acme"), QString::fromLatin1(kAcme).toUpper());
    // This reply also stays in place for the "Other" request below, where the same foreign records
    // are accepted.
    m_tally.reply(200, records({kV + "-0000001a"}));
    try {
        zuvo::waitFor(tally.getTallyData(TallyRequests::groups(QStringLiteral("Acme"), 0)));
        ADD_FAILURE() << "another company's records were taken";
    } catch (const TallyForeignCompanyException &e) {
        // With no name in the reply, the exception describes the company by the GUID taken from
        // its records.
        EXPECT_EQ(e.answered(), QStringLiteral("another company (GUID ") + kVictim + QLatin1Char(')'));
    }
    // Another company asked by name is not checked against this GUID; the company's own passes.
    EXPECT_FALSE(
        zuvo::waitFor(tally.getTallyData(TallyRequests::groups(QStringLiteral("Other"), 0))).isEmpty());
    m_tally.reply(200, records({kA + "-0000001a"}));
    EXPECT_FALSE(
        zuvo::waitFor(tally.getTallyData(TallyRequests::groups(QStringLiteral("acme"), 0))).isEmpty());
}

} // namespace
