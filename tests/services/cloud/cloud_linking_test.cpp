/*
 * Checks how empty reference columns of a company schema are filled by looking up the name a row
 * carries among that company's masters. The tests insert rows with plain SQL, run
 * resolveForeignKeys for the whole schema or ReferenceLinker::resolve for a list of vouchers, and
 * then read the guid columns and the captured log lines. Rows must be in place before the pass
 * runs, since a pass links what it finds at that moment. Dropping a column is the way used here to
 * make one rule fail while its neighbours can still succeed.
 */
#include "services/cloud/cloud_test_support.h"
#include "services/cloud/reference_linker.h"
#include "utils/wait_for.h"

using namespace zuvo;
using namespace zuvo::test;

namespace {

class CloudLinking : public CloudDbTest
{
protected:
    void SetUp() override
    {
        CloudDbTest::SetUp();
        // A skip in the base set-up leaves only that function, so it has to be checked here before
        // the schema is touched.
        if (IsSkipped())
            return;
        zuvo::waitFor(service->checkSchemaExists(schema));
    }
    void insertLedger(const QString &guid, const QString &company, const QString &name,
                      const QString &parent = QString())
    {
        // An empty parent is stored as NULL, meaning no parent at all, rather than as an empty
        // name.
        query(QStringLiteral(
                  "INSERT INTO %1.ledgers (ledger_guid, company_guid, name, parent) VALUES ($1, $2, $3, $4)")
                  .arg(schema),
              {guid, company, name, parent.isEmpty() ? CloudValue() : CloudValue(parent)});
    }
    // Leaving out ledgerGuid stores NULL, the state that the linking pass looks for.
    void insertLine(const QString &voucher, const CloudValue &ledgerName,
                    const CloudValue &ledgerGuid = CloudValue())
    {
        query(QStringLiteral("INSERT INTO %1.voucher_ledger_entries (voucher_guid, company_guid, "
                             "ledger_name, ledger_guid, amount) "
                             "VALUES ($1, $2, $3, $4, 0)")
                  .arg(schema),
              {voucher, companyGuid, ledgerName, ledgerGuid});
    }
    // An unlinked line reads back as "<null>", the text the expectations compare with. The tests
    // give each voucher a single ledger line, so one value is enough.
    QString linkOf(const QString &voucher)
    {
        return scalar(
            QStringLiteral("SELECT ledger_guid FROM %1.voucher_ledger_entries WHERE voucher_guid = $1")
                .arg(schema),
            {voucher});
    }
};

TEST_F(CloudLinking, FillsEmptyReferencesByExactOrCleanedNameWithinTheCompany)
{
    query(QStringLiteral(
              "INSERT INTO %1.groups (group_guid, company_guid, name) VALUES ('G1', $1, 'Current Assets')")
              .arg(schema),
          {companyGuid});
    // The parent ends in the separator character, so it reaches G1 only through its cleaned form.
    insertLedger(QStringLiteral("L1"), companyGuid, QStringLiteral("Cash"),
                 QStringLiteral("Current Assets\x04"));
    insertLedger(QStringLiteral("L2"), companyGuid, QStringLiteral("Sales A/c"));
    // The same name under another company: the "other-company" line asks for Bank and must not get
    // LX.
    insertLedger(QStringLiteral("LX"), QStringLiteral("another-company"), QStringLiteral("Bank"));

    struct Case
    {
        // Used both as the voucher guid of the line and as the label of a failed expectation.
        const char *voucher;
        CloudValue name;
        const char *expected;
    };
    const QString code4 = QString(QChar(4));
    // "  Cash" with its trailing tab and line end cleans to "Cash" and finds L1. "only-marker"
    // leaves a single space once both markers are removed, so trimming has to come after the
    // removal; the empty name that results must match nothing.
    const std::vector<Case> cases = {
        {"exact", QStringLiteral("Cash"), "L1"},
        {"code4", QStringLiteral("Sales A/c") + code4, "L2"},
        {"entity", QStringLiteral("Sales A/c&#4;"), "L2"},
        {"padded", QStringLiteral("  Cash\t\r\n"), "L1"},
        {"unmatched", QStringLiteral("Nobody"), "<null>"},
        {"empty", QStringLiteral(""), "<null>"},
        {"only-marker", code4 + QStringLiteral(" &#4;"), "<null>"},
        {"other-company", QStringLiteral("Bank"), "<null>"},
    };
    for (const Case &c : cases)
        insertLine(QString::fromLatin1(c.voucher), c.name);
    // The name would lead to L1, but the reference is already filled and a pass may only fill
    // empty ones.
    insertLine(QStringLiteral("kept"), QStringLiteral("Cash"), QStringLiteral("KEEP"));
    for (int i = 0; i < 3; ++i)
        query(QStringLiteral("INSERT INTO %1.voucher_inventory_entries (voucher_guid, company_guid, "
                             "stock_item_name, amount) "
                             "VALUES ('v', $1, 'No such item', 0)")
                  .arg(schema),
              {companyGuid});

    zuvo::waitFor(service->resolveForeignKeys(companyGuid));

    for (const Case &c : cases)
        EXPECT_EQ(linkOf(QString::fromLatin1(c.voucher)), QString::fromLatin1(c.expected)) << c.voucher;
    EXPECT_EQ(linkOf(QStringLiteral("kept")), QStringLiteral("KEEP"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT parent_guid FROM %1.ledgers WHERE ledger_guid = 'L1'").arg(schema)),
        QStringLiteral("G1"));
    EXPECT_TRUE(logLines.contains(
        QStringLiteral("[FK][WARN] ") + schema +
        QStringLiteral(".voucher_inventory_entries.stock_item_guid: 3 rows still NULL after resolution")))
        << logLines.join(QLatin1Char('\n')).toStdString();
    // This table has no rows, so nothing is left unresolved and no warning may appear for it.
    EXPECT_TRUE(logLines.filter(QStringLiteral("voucher_batch_allocations.stock_item_guid")).isEmpty());
    EXPECT_TRUE(logLines.filter(QStringLiteral("[FK][ERROR]")).isEmpty());
}

TEST_F(CloudLinking, AFailingRuleIsLoggedAndTheOthersStillRun)
{
    // The rule for groups now fails in the server with a missing column.
    query(QStringLiteral("ALTER TABLE %1.groups DROP COLUMN parent_guid").arg(schema));
    insertLedger(QStringLiteral("L1"), companyGuid, QStringLiteral("Cash"));
    insertLine(QStringLiteral("v1"), QStringLiteral("Cash"));
    zuvo::waitFor(service->resolveForeignKeys(companyGuid));
    EXPECT_EQ(
        logLines
            .filter(QStringLiteral("[FK][ERROR] resolveForeignKeys: \"groups.parent_guid\" failed for ") +
                    schema)
            .size(),
        1);
    EXPECT_EQ(linkOf(QStringLiteral("v1")), QStringLiteral("L1"));
}

// A table's rules run as one statement; when it fails they run one by one, so each failing rule is
// named and the others still link.
TEST_F(CloudLinking, AFailingRuleOfATableWithSeveralIsNamedAndItsOthersStillLink)
{
    // Takes away the target of one rule; the stock item and destination godown rules of the same
    // table keep theirs.
    query(QStringLiteral("ALTER TABLE %1.voucher_batch_allocations DROP COLUMN godown_guid").arg(schema));
    query(QStringLiteral("INSERT INTO %1.stock_items (stock_item_guid, company_guid, name) VALUES ('S1', $1, "
                         "'Bolt')")
              .arg(schema),
          {companyGuid});
    query(QStringLiteral("INSERT INTO %1.godowns (godown_guid, company_guid, name) VALUES ('D1', $1, 'Main')")
              .arg(schema),
          {companyGuid});
    query(QStringLiteral("INSERT INTO %1.voucher_batch_allocations (voucher_guid, company_guid, godown_name, "
                         "stock_item_name, destination_godown_name, amount) VALUES ('v', $1, 'Main', "
                         "'Bolt', 'Main', 0)")
              .arg(schema),
          {companyGuid});
    zuvo::waitFor(service->resolveForeignKeys(companyGuid));
    const QStringList errors = logLines.filter(QStringLiteral("[FK][ERROR]"));
    // Exactly one error: the failure of the combined statement may not add an error line of its
    // own beside the rule's.
    ASSERT_EQ(errors.size(), 1) << logLines.join('\n').toStdString();
    EXPECT_TRUE(errors[0].startsWith(
        QStringLiteral(
            "[FK][ERROR] resolveForeignKeys: \"voucher_batch_allocations.godown_guid\" failed for ") +
        schema))
        << errors[0].toStdString();
    // In SQL, joining with NULL gives NULL, so this single comparison fails if either of the two
    // links is missing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT stock_item_guid || '/' || destination_godown_guid FROM "
                                    "%1.voucher_batch_allocations")
                         .arg(schema)),
              QStringLiteral("S1/D1"));
}

// After a push of some vouchers only their lines are linked; masters and the run's last, whole pass
// still link everything else.
TEST_F(CloudLinking, APushLinksOnlyItsOwnVouchersAndTheWholePassTheRest)
{
    query(QStringLiteral(
              "INSERT INTO %1.groups (group_guid, company_guid, name) VALUES ('G1', $1, 'Current Assets')")
              .arg(schema),
          {companyGuid});
    insertLedger(QStringLiteral("L1"), companyGuid, QStringLiteral("Cash"), QStringLiteral("Current Assets"));
    // A guid with a double quote, a single quote and a backslash, characters that would break a
    // list of vouchers put together without escaping.
    const QString quoted = QStringLiteral("v\"q'\\1");
    for (const QString &voucher : {QStringLiteral("pushed"), quoted, QStringLiteral("older")})
        insertLine(voucher, QStringLiteral("Cash"));

    zuvo::waitFor(ReferenceLinker::resolve(*service, CompanySchema::forCompany(companyGuid),
                                           QStringList{QStringLiteral("pushed"), quoted}));
    EXPECT_EQ(linkOf(QStringLiteral("pushed")), QStringLiteral("L1"));
    EXPECT_EQ(linkOf(quoted), QStringLiteral("L1"));
    EXPECT_EQ(linkOf(QStringLiteral("older")), QStringLiteral("<null>"));
    // Masters are linked even though the call named only vouchers.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT parent_guid FROM %1.ledgers WHERE ledger_guid = 'L1'").arg(schema)),
        QStringLiteral("G1"));
    EXPECT_TRUE(logLines.filter(QStringLiteral("[FK][ERROR]")).isEmpty())
        << logLines.join('\n').toStdString();

    // This pass has no voucher list, so it also reaches the line left over above.
    zuvo::waitFor(service->resolveForeignKeys(companyGuid));
    EXPECT_EQ(linkOf(QStringLiteral("older")), QStringLiteral("L1"));
}

TEST(CloudCleanValue, RemovesTheSeparatorAndItsEntityThenTrims)
{
    EXPECT_EQ(CloudText::cleanValue(std::nullopt), std::nullopt);
    // A null string counts as no value, whereas the blanks in the next case are a value that
    // cleans to an empty string.
    EXPECT_EQ(CloudText::cleanValue(QString()), std::nullopt);
    EXPECT_EQ(CloudText::cleanValue(QStringLiteral("   ")), QString());
    // Without the entity and the separator this is " Sundry Debtors ", and trimming then takes the
    // outer spaces.
    EXPECT_EQ(CloudText::cleanValue(QStringLiteral(" Sundry&#4; Debtors\x04 ")),
              QStringLiteral("Sundry Debtors"));
}

} // namespace
