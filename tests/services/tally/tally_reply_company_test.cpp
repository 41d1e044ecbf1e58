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

QByteArray remoteCompany(const char *name)
{
    return QByteArray(
               "<COMPANY><REMOTECMPINFO.LIST MERGE=\"Yes\"><NAME>00000000-0000-4000-8000-00000000000a</NAME>"
               "<REMOTECMPNAME>") +
           name +
           "</REMOTECMPNAME><REMOTECMPSTATE>Maharashtra</REMOTECMPSTATE></REMOTECMPINFO.LIST></COMPANY>";
}

QByteArray exportData(const char *company, const QByteArray &messages)
{
    return QByteArray(
               "<ENVELOPE><HEADER><TALLYREQUEST>Export Data</TALLYREQUEST></HEADER><BODY><IMPORTDATA>"
               "<REQUESTDESC><REPORTNAME>All Masters</REPORTNAME><STATICVARIABLES><SVCURRENTCOMPANY>") +
           company + "</SVCURRENTCOMPANY></STATICVARIABLES></REQUESTDESC><REQUESTDATA>" + messages +
           "</REQUESTDATA></IMPORTDATA></BODY></ENVELOPE>";
}

QByteArray message(const QByteArray &inside)
{
    return "<TALLYMESSAGE xmlns:UDF=\"TallyUDF\">" + inside + "</TALLYMESSAGE>";
}

const QByteArray kGroup = "<GROUP NAME=\"Sundry Debtors\"><PARENT/></GROUP>";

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
    EXPECT_EQ(TallyReplyCompany::foreignCompany(c.reply, QStringLiteral("Acme &amp; Sons")), c.foreign)
        << c.what;
}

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

class TallyReplyCompanyService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreferencesStore::instance().setValue(AppConfig::kTallyUrlKey, m_tally.url());
        PreferencesStore::instance().setValue(AppConfig::kExtractionModeKey, AppConfig::kLive);
        zuvo::waitFor(AppConfig::load());
    }
    test::FakeTallyServer m_tally;
};

// The door every sync step goes through refuses the reply, in UTF-8 and in Tally's UTF-16.
TEST_F(TallyReplyCompanyService, TheRequestFailsAndNamesBothCompanies)
{
    const QByteArray utf8 = exportData("Victim Traders", message(kGroup));
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray utf16 = toUtf16(QString::fromUtf8(utf8));
    for (const QByteArray &reply : {utf8, utf16}) {
        m_tally.reply(200, reply);
        try {
            zuvo::waitFor(TallyService().getTallyData(TallyRequests::groups(QStringLiteral("Acme"), 0)));
            ADD_FAILURE() << "another company's records were taken";
        } catch (const TallyForeignCompanyException &e) {
            EXPECT_EQ(e.asked(), QStringLiteral("Acme"));
            EXPECT_EQ(e.answered(), QStringLiteral("Victim Traders"));
            EXPECT_STREQ(e.what(),
                         "Tally answered with records of \"Victim Traders\" when \"Acme\" was asked for; "
                         "nothing of the reply was written.");
        }
    }
    m_tally.reply(200, exportData("Acme", message(kGroup)));
    EXPECT_FALSE(zuvo::waitFor(TallyService().getTallyData(TallyRequests::groups(QStringLiteral("Acme"), 0)))
                     .isEmpty());
}

} // namespace
