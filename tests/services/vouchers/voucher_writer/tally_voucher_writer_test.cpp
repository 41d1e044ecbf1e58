// The accounting envelope, the remote ids, Tally's replies as the simulator plays them, and the
// diagnostic trail of every post.

#include "platform/plugin_channels.h"
#include "support/closed_port.h"
#include "support/fake_plugins.h"
#include "utils/wait_for.h"
#include "writer_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace zuvo;
using namespace zuvo::test;
using namespace std::chrono_literals;

namespace {

class TallyVoucherWriter : public WriterTest
{
};

TEST_F(TallyVoucherWriter, AccountingEnvelopeIsWrittenAsTallyImportsIt)
{
    VoucherPayload p = journal(QStringLiteral("Writer & Sons (Pune)"), QStringLiteral("Rent <Office>"),
                               QStringLiteral("Cash"));
    p.remoteId = QStringLiteral("3f2c9a1e-7b4d-4e21-9c3a-5d6e7f809a1b");
    p.voucherNumber = QStringLiteral("   ");
    p.narration = QStringLiteral("Rent for April\n  paid in\tcash ");
    p.reference = QStringLiteral("R-1");
    p.partyLedgerName = QString();
    p.placeOfSupply = QStringLiteral("Maharashtra");
    expectGolden(QStringLiteral("accounting_journal.xml"), TallyVoucherWriterService::_buildEnvelope(p));
}

TEST_F(TallyVoucherWriter, ANarrationOfOneBlankIsWrittenEmpty)
{
    VoucherPayload p = journal(kWriterCompany, QStringLiteral("Cash"), QStringLiteral("Owner's Capital"));
    p.narration = QStringLiteral(" ");
    p.voucherNumber = QStringLiteral(" 7 ");
    const QString xml = TallyVoucherWriterService::_buildEnvelope(p);
    EXPECT_TRUE(xml.contains(QStringLiteral("            <NARRATION></NARRATION>\n"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<VOUCHERNUMBER>7</VOUCHERNUMBER>"))) << xml.toStdString();
}

TEST_F(TallyVoucherWriter, RemoteIdsAreDistinctVersionFourUuids)
{
    static const QRegularExpression v4(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 10000; ++i) {
        const QString id = TallyVoucherWriterService::generateRemoteId();
        ASSERT_TRUE(v4.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 10000);
}

struct ReplyCase
{
    const char *name;
    Json reply;
    bool success;
    const char *id;    // "" for none
    const char *error; // exact, or the start when it ends in "*"
};

void PrintTo(const ReplyCase &c, std::ostream *os)
{
    *os << c.name;
}

class TallyVoucherWriterReplies : public TallyVoucherWriter, public ::testing::WithParamInterface<ReplyCase>
{
};

TEST_P(TallyVoucherWriterReplies, AreJudgedAsTallyMeansThem)
{
    const ReplyCase &c = GetParam();
    sim->queueImportReplies(Json::array({c.reply}));
    const TallyWriteResult r = post(simJournal());
    EXPECT_EQ(r.success, c.success) << r.error.value_or(QString()).toStdString();
    EXPECT_EQ(r.tallyVoucherId.value_or(QString()).toStdString(), c.id);
    const std::string error = r.error.value_or(QString()).toStdString();
    const std::string expected = c.error;
    if (!expected.empty() && expected.back() == '*')
        EXPECT_EQ(error.substr(0, expected.size() - 1), expected.substr(0, expected.size() - 1)) << error;
    else
        EXPECT_EQ(error, expected);
    EXPECT_TRUE(r.requestXml.contains(QStringLiteral("<TALLYREQUEST>Import Data</TALLYREQUEST>")));
    ASSERT_TRUE(r.responseXml.has_value());
    if (c.reply.contains("body"))
        EXPECT_EQ(r.responseXml->toStdString(), c.reply["body"].get<std::string>());
    EXPECT_TRUE(sim->control("GET", "/_sim/import-replies")["replies"].empty()) << "one reply per request";
}

const Json kTwoRoots = Json{{"body", "<RESPONSE><CREATED>1</CREATED></RESPONSE><RESPONSE/>"}};

INSTANTIATE_TEST_SUITE_P(
    TallyVoucherWriter, TallyVoucherWriterReplies,
    ::testing::Values(
        ReplyCase{"CreatedWithVoucherId", {{"created", 1}, {"lastvchid", 345}}, true, "345", ""},
        ReplyCase{"MasterIdAlone", {{"created", 1}, {"lastmid", 77}}, true, "77", ""},
        ReplyCase{"NeitherId", {{"created", 1}}, true, "", ""},
        ReplyCase{"BothIdsZero", {{"created", 1}, {"lastvchid", 0}, {"lastmid", 0}}, true, "", ""},
        ReplyCase{"VoucherIdZeroFallsBackToMasterId",
                  {{"created", 1}, {"lastvchid", "0"}, {"lastmid", 77}},
                  true,
                  "77",
                  ""},
        ReplyCase{
            "BlankCountersAndIdAreTrimmed", {{"created", " 1 "}, {"lastvchid", " 345 "}}, true, "345", ""},
        ReplyCase{
            "EnvelopeForm", {{"created", 1}, {"lastvchid", 345}, {"form", "envelope"}}, true, "345", ""},
        ReplyCase{"Imported", {{"imported", 1}, {"lastvchid", 9}}, true, "9", ""},
        ReplyCase{
            "ExceptionsDecideNothing", {{"created", 1}, {"exceptions", 3}, {"lastvchid", 5}}, true, "5", ""},
        ReplyCase{"ExceptionsWithoutCreatedAreARefusal",
                  {{"created", 0}, {"exceptions", 2}},
                  false,
                  "",
                  "Tally refused the voucher (2 exceptions)"},
        ReplyCase{"ExceptionsWithALineError",
                  {{"created", 0}, {"exceptions", 1}, {"lineerror", "Ledger 'Petty' does not exist!"}},
                  false,
                  "",
                  "Ledger 'Petty' does not exist!"},
        ReplyCase{"LineErrorWithCreated",
                  {{"created", 1}, {"lineerror", "Ledger 'Petty' does not exist!"}},
                  false,
                  "",
                  "Ledger 'Petty' does not exist!"},
        ReplyCase{"LineErrorInTheEnvelope",
                  {{"created", 0},
                   {"errors", 1},
                   {"lineerror", "Voucher Type 'X' does not exist!"},
                   {"form", "envelope"}},
                  false,
                  "",
                  "Voucher Type 'X' does not exist!"},
        ReplyCase{"BlankLineErrorIsNone",
                  {{"created", 0}, {"lineerror", "   "}},
                  false,
                  "",
                  "Voucher was not created"},
        ReplyCase{"EmptyLineErrorWithCreatedSucceeds",
                  {{"created", 1}, {"lineerror", ""}, {"lastvchid", 4}},
                  true,
                  "4",
                  ""},
        ReplyCase{"ErrorsCounted", {{"created", 0}, {"errors", 2}}, false, "", "Tally returned 2 error(s)"},
        ReplyCase{
            "ErrorsBesideCreated", {{"created", 1}, {"errors", 1}}, false, "", "Tally returned 1 error(s)"},
        ReplyCase{"AlteredIsNotCreated",
                  {{"created", 0}, {"altered", 1}, {"lastvchid", 500}},
                  false,
                  "",
                  "Voucher was not created"},
        ReplyCase{"CounterThatIsNoNumber", {{"created", "one"}}, false, "", "Voucher was not created"},
        ReplyCase{"PlainText",
                  {{"body", "Unknown Request, cannot be processed"}},
                  false,
                  "",
                  "Invalid XML response: *"},
        ReplyCase{"TwoRoots", kTwoRoots, false, "", "Invalid XML response: *"},
        ReplyCase{"NotFound",
                  {{"body", "<RESPONSE>No such page</RESPONSE>"}, {"status", 404}},
                  false,
                  "",
                  "HTTP 404"},
        ReplyCase{"ServerError", {{"body", ""}, {"status", 500}}, false, "", "HTTP 500"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TallyVoucherWriter, AnEmptyReplyIsNoXmlAndSaysSoOnTheConsole)
{
    sim->queueImportReplies(Json::array({Json{{"body", ""}}}));
    const TallyWriteResult r = post(simJournal());
    EXPECT_FALSE(r.success);
    EXPECT_TRUE(r.error.value_or(QString()).startsWith(QStringLiteral("Invalid XML response: ")))
        << r.error.value_or(QString()).toStdString();
    EXPECT_EQ(r.responseXml, QString());
    const QStringList &lines = log->lines;
    const qsizetype start = lines.indexOf(QStringLiteral("===== TALLY RESPONSE (HTTP 200) START ====="));
    ASSERT_GE(start, 0) << lines.join('\n').toStdString();
    EXPECT_TRUE(
        lines.value(start + 1).startsWith(QStringLiteral("(empty body — Tally accepted the connection")));
    EXPECT_EQ(lines.value(start + 2), QStringLiteral("===== TALLY RESPONSE END ====="));
}

TEST_F(TallyVoucherWriter, AUtf16ReplyIsReadLikeAnyOther)
{
    TallySimProcess unicode(kWriterCompany, 50, {QStringLiteral("--utf16")});
    ASSERT_TRUE(unicode.running()) << unicode.output().toStdString();
    unicode.queueImportReplies(Json::array({Json{{"created", 1}, {"lastvchid", 345}}}));
    const TallyVoucherWriterService w(unicode.url(), 60s);
    const TallyWriteResult r = zuvo::waitFor(w.postVoucher(simJournal()));
    EXPECT_TRUE(r.success) << r.error.value_or(QString()).toStdString();
    EXPECT_EQ(r.tallyVoucherId, QStringLiteral("345"));
}

TEST_F(TallyVoucherWriter, NoAnswerIsANetworkErrorWithoutReply)
{
    struct Case
    {
        const char *name;
        QString url;
        Json faults;
    };
    const test::ClosedPort closed;
    const Case cases[] = {
        {"closed port", closed.url(), Json::array()},
        {"slow past the time-out", sim->url(),
         Json::array({Json{{"kind", "slow"}, {"match", "Import"}, {"delay_ms", 1500}}})},
    };
    for (const Case &c : cases) {
        sim->control("POST", "/_sim/faults", Json{{"faults", c.faults}});
        log->lines.clear();
        const TallyVoucherWriterService w(c.url, 300ms);
        const TallyWriteResult r = zuvo::waitFor(w.postVoucher(simJournal()));
        EXPECT_FALSE(r.success) << c.name;
        EXPECT_TRUE(r.error.value_or(QString()).startsWith(QStringLiteral("Network error: ")))
            << c.name << ": " << r.error.value_or(QString()).toStdString();
        EXPECT_FALSE(r.responseXml.has_value()) << c.name;
        EXPECT_FALSE(r.requestXml.isEmpty()) << c.name;
        EXPECT_TRUE(log->lines.filter(QStringLiteral("TALLY RESPONSE")).isEmpty()) << c.name;
    }
}

TEST_F(TallyVoucherWriter, ASalesVoucherWithoutItemsGoesAsAnAccountingVoucher)
{
    sim->queueImportReplies(Json::array({Json{{"created", 1}, {"lastvchid", 12}}}));
    const VoucherPayload plain = simJournal();
    SalesVoucherPayload p;
    p.companyName = plain.companyName;
    p.companyGstin = QStringLiteral("27AAACW1234F1Z5");
    p.voucherType = QStringLiteral("Journal");
    p.date = plain.date;
    p.partyLedgerName = plain.ledgerEntries[0].ledgerName;
    p.partyGstin = QStringLiteral("27AAACP0000A1Z1");
    p.remoteId = plain.remoteId;
    p.ledgerEntries = plain.ledgerEntries;
    p.party = PartyDetails{QStringLiteral("Buyer"),       {QStringLiteral("1 Road")}, {}, {}, {}, {}, {},
                           QStringLiteral("Maharashtra"), QStringLiteral("Regular")};
    p.dispatch = DispatchDetails{QStringLiteral("DN-1"), {}, {}, {}, {}, {}, {}, {}};
    p.eway = EwayBillDetails{};
    p.eway->ewayBillNumber = QStringLiteral("EWB1");
    const TallyWriteResult r = postSales(p);
    EXPECT_TRUE(r.success) << r.error.value_or(QString()).toStdString();
    EXPECT_TRUE(r.requestXml.contains(QStringLiteral("OBJVIEW=\"Accounting Voucher View\"")));
    EXPECT_TRUE(r.requestXml.contains(QStringLiteral("<PLACEOFSUPPLY>Maharashtra</PLACEOFSUPPLY>")));
    for (const char *absent : {"PARTYGSTIN", "BASICBUYERNAME", "BASICSHIPDELIVERYNOTE", "EWAYBILLDETAILS",
                               "CMPGSTIN", "ISINVOICE"})
        EXPECT_FALSE(r.requestXml.contains(QString::fromLatin1(absent))) << absent;
}

mode_t modeOf(const QString &path)
{
    struct stat st
    {
    };
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode;
}

QString fileText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("(unreadable)");
}

TEST_F(TallyVoucherWriter, EachPostReplacesTheTwoPrivateDiagnosticFiles)
{
    const QString request = supportFile(TallyVoucherWriterService::kRequestFileName);
    const QString response = supportFile(TallyVoucherWriterService::kResponseFileName);
    sim->queueImportReplies(
        Json::array({Json{{"created", 1}, {"lastvchid", 345}}, Json{{"created", 1}, {"lastvchid", 346}}}));
    for (const char *id : {"345", "346"}) {
        log->lines.clear();
        const TallyWriteResult r = post(simJournal());
        ASSERT_EQ(r.tallyVoucherId, QString::fromLatin1(id));
        EXPECT_EQ(fileText(request), r.requestXml);
        EXPECT_EQ(fileText(response), *r.responseXml);
        for (const QString &path : {request, response}) {
            EXPECT_TRUE(S_ISREG(modeOf(path))) << path.toStdString();
            EXPECT_EQ(modeOf(path) & 0777, 0600u) << path.toStdString();
        }
        EXPECT_TRUE(log->lines.contains(QStringLiteral("POST TO TALLY RAW XML FILE: ") + request));
        EXPECT_TRUE(log->lines.contains(QStringLiteral("TALLY RAW RESPONSE FILE: ") + response));
        EXPECT_TRUE(
            log->lines.contains(QStringLiteral("TALLY VERDICT: created=1 errors=0 exceptions=0 lastVchId=") +
                                QString::fromLatin1(id)))
            << log->lines.join('\n').toStdString();
    }
    // Only the two files are left behind: no temporary one.
    EXPECT_EQ(QDir(QFileInfo(request).absolutePath())
                  .entryList({QStringLiteral("zuvo_last_tally_*")}, QDir::Files)
                  .size(),
              2);
}

TEST_F(TallyVoucherWriter, ALinkPlantedAtTheFilePathIsReplacedNotFollowed)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("precious.txt"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    const QString request = supportFile(TallyVoucherWriterService::kRequestFileName);
    const QString response = supportFile(TallyVoucherWriterService::kResponseFileName);
    QFile::remove(request);
    QFile::remove(response);
    ASSERT_TRUE(QFile::link(target, request));
    ASSERT_TRUE(QFile::link(target, response));
    sim->queueImportReplies(Json::array({Json{{"created", 1}, {"lastvchid", 1}}}));
    const TallyWriteResult r = post(simJournal());
    EXPECT_TRUE(r.success);
    EXPECT_EQ(fileText(target), QStringLiteral("keep me"));
    EXPECT_TRUE(S_ISREG(modeOf(request)));
    EXPECT_TRUE(S_ISREG(modeOf(response)));
    EXPECT_EQ(fileText(request), r.requestXml);
}

TEST_F(TallyVoucherWriter, AFolderThatCannotBeWrittenChangesNothingButTheConsole)
{
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("file"));
    {
        QFile f(notAFolder);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FakePluginRegistry plugins;
    plugins.channel(QString::fromLatin1(channels::kDirectories))
        .answer(QStringLiteral("getApplicationSupportDirectory"), notAFolder + QStringLiteral("/support"));
    sim->queueImportReplies(Json::array({Json{{"created", 1}, {"lastvchid", 345}}}));
    const TallyWriteResult r = post(simJournal());
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.tallyVoucherId, QStringLiteral("345"));
    EXPECT_EQ(
        log->lines.filter(QRegularExpression(QStringLiteral("^POST TO TALLY RAW XML FILE WRITE FAILED: .+")))
            .size(),
        1)
        << log->lines.join('\n').toStdString();
    EXPECT_EQ(
        log->lines.filter(QRegularExpression(QStringLiteral("^TALLY RAW RESPONSE FILE WRITE FAILED: .+")))
            .size(),
        1);
    EXPECT_TRUE(log->lines.contains(QStringLiteral("===== POST TO TALLY RAW REQUEST XML START =====")));
}

} // namespace
