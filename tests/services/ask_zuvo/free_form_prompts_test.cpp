// The two system prompts: their first lines (which the model stand-in keys on), their sections in
// order, and the tables they describe, held against the schema the sync really makes.

#include "rav_oze/free_form/ask_zuvo_prompt_blocks.h"
#include "services/cloud/company_schema_ddl.h"
#include "services/cloud/shared_cloud_schema.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

namespace zuvo::free_form {
namespace {

// Table name to its column names, from the schema's own statements.
std::map<QString, QStringList> schemaColumns()
{
    // Columns are gathered per table from two sources, CREATE TABLE lists and later ADD COLUMN
    // statements. Their order and any repeats don't matter, because the tests only ask whether a
    // name is contained.
    std::map<QString, QStringList> out;
    // The dot doesn't match a line break, so a CREATE statement has to be a single line to be
    // read. The greedy group runs to the last closing bracket, which keeps bracketed types inside
    // the column list.
    const QRegularExpression create(QStringLiteral("^CREATE TABLE IF NOT EXISTS s\\.(\\w+) \\((.*)\\)$"));
    const QStringList statements = CompanySchemaDdl::tablesBeforeUdfDescriptions(QStringLiteral("s")) +
                                   CompanySchemaDdl::udfDescriptions(QStringLiteral("s")) +
                                   CompanySchemaDdl::tablesAfterUdfDescriptions(QStringLiteral("s"));
    const QRegularExpression added(QStringLiteral("^ALTER TABLE s\\.(\\w+) ADD COLUMN IF NOT EXISTS (\\w+)"));
    for (const QString &s : statements) {
        // The column name is the first word of each comma-separated piece: "guid TEXT, name TEXT"
        // gives "guid" and "name". A comma inside a type would add a stray fragment, which a
        // contains check ignores.
        if (const auto m = create.match(s); m.hasMatch())
            for (const QString &col : m.captured(2).split(QLatin1Char(',')))
                out[m.captured(1)] << col.trimmed().section(QLatin1Char(' '), 0, 0);
        if (const auto m = added.match(s); m.hasMatch())
            out[m.captured(1)] << m.captured(2);
    }
    // The companies columns come from the shared schema's own list, since a company schema exposes
    // companies as a view. Assigning replaces whatever the loop may have stored under that name.
    out[QStringLiteral("companies")] = SharedCloudSchema::companyOwnColumns();
    return out;
}

TEST(FreeFormPrompts, FirstLinesAreTheOnesTheStandInKeysOn)
{
    // The closing newline is part of the match, so extra words at the end of the first line fail
    // too.
    EXPECT_TRUE(AskZuvoPromptBlocks::sqlPrompt().startsWith(
        QStringLiteral("ASK ZUVO FREE-FORM \u00b7 SQL AND VISUALISATION ENGINE\n")));
    EXPECT_TRUE(AskZuvoPromptBlocks::stockPrompt().startsWith(
        QStringLiteral("ASK ZUVO FREE-FORM \u00b7 STOCK INTENT CLASSIFIER\n")));
}

TEST(FreeFormPrompts, SectionsComeInOrder)
{
    const struct
    {
        const QString &text;
        QStringList headings;
    } prompts[] = {
        {AskZuvoPromptBlocks::sqlPrompt(),
         {"ROLE", "DATABASE", "POSTGRESQL DIALECT", "CRITICAL CONVENTIONS", "RAW TALLY TABLES",
          "GENERAL RULES", "FOLLOW-UPS", "OUTPUT \u2014 return ONLY this JSON", "RULES FOR OUTPUT",
          "UI FORMAT GUIDANCE"}},
        {AskZuvoPromptBlocks::stockPrompt(),
         {"ROLE", "DATES", "MEANING", "THE \"stock\" OBJECT", "ENTITIES", "CLARIFY OR REFUSE",
          "OUTPUT \u2014 return ONLY this JSON", "FOLLOW-UPS", "RULES FOR OUTPUT", "EXAMPLES"}},
    };
    for (const auto &p : prompts) {
        // Each search starts where the last heading was found, so a heading that appears only
        // earlier counts as missing.
        qsizetype at = 0;
        for (const QString &heading : p.headings) {
            // The leading newline ties the match to the start of a line. Without it, "OUTPUT"
            // could be found inside "RULES FOR OUTPUT".
            const qsizetype found = p.text.indexOf(QLatin1Char('\n') + heading, at);
            EXPECT_GT(found, at) << heading.toStdString();
            // A missing heading gives -1. Taking the larger value keeps the last good position, so
            // one failure doesn't upset the checks after it.
            at = std::max(at, found);
        }
    }
}

TEST(FreeFormPrompts, TheTwentyTwoTablesHaveTheirRealColumns)
{
    const QStringList expected = {"companies",
                                  "voucher_types",
                                  "groups",
                                  "ledgers",
                                  "ledger_bill_allocations",
                                  "ledger_contacts",
                                  "ledger_mailing_details",
                                  "ledger_gst_registrations",
                                  "ledger_closing_balances",
                                  "godowns",
                                  "stock_groups",
                                  "stock_items",
                                  "stock_item_hsn_history",
                                  "stock_item_batch_allocation",
                                  "stock_item_closing_balance",
                                  "stock_item_gst_history",
                                  "vouchers",
                                  "voucher_ledger_entries",
                                  "voucher_inventory_entries",
                                  "voucher_batch_allocations",
                                  "udf_values",
                                  "udf_descriptions"};
    const std::map<QString, QStringList> schema = schemaColumns();
    const QString &prompt = AskZuvoPromptBlocks::sqlPrompt();
    // Keeps the text between the section heading and the first line starting with "Notes". If the
    // heading is gone the result is empty, and the comparison with the expected list fails.
    const QString tables =
        prompt.section(QStringLiteral("\nRAW TALLY TABLES\n"), 1).section(QStringLiteral("\nNotes"), 0, 0);
    // A table counts only with a "# " description line directly above it. "#
    // Parties\nledgers(name, parent)" yields "ledgers" and "name, parent"; the multiline option
    // lets ^ and $ match at inner lines.
    const QRegularExpression line(QStringLiteral("^# .+\\n(\\w+)\\((.*)\\)$"),
                                  QRegularExpression::MultilineOption);
    QStringList listed;
    for (auto it = line.globalMatch(tables); it.hasNext();) {
        const auto m = it.next();
        const QString table = m.captured(1);
        listed << table;
        // Stops the test here because schema.at() below would throw for an unknown table.
        ASSERT_TRUE(schema.count(table)) << table.toStdString();
        // The check runs one way: a column in the prompt must exist in the schema, while a schema
        // column left out of the prompt passes. Words after the column name are ignored.
        for (const QString &col : m.captured(2).split(QStringLiteral(", ")))
            EXPECT_TRUE(schema.at(table).contains(col.section(QLatin1Char(' '), 0, 0)))
                << table.toStdString() << "." << col.toStdString();
    }
    // Compares order and repeats as well as names, so moving a table in the prompt means moving it
    // in the expected list.
    EXPECT_EQ(listed, expected);
    EXPECT_FALSE(schema.at(QStringLiteral("companies")).contains(QStringLiteral("account_id")));
    EXPECT_FALSE(schema.at(QStringLiteral("companies")).contains(QStringLiteral("user_id")));
}

TEST(FreeFormPrompts, TheRulesTheRestOfTheRoadReliesOn)
{
    const QString &sql = AskZuvoPromptBlocks::sqlPrompt();
    // Phrases are matched letter for letter, so rewording the prompt means changing them here as
    // well.
    for (const char *phrase :
         {"\"company_guid\": \"PLACEHOLDER\"", ":company_guid", "__ROUTE_STOCK__", "needs_clarification",
          "\"value_columns\"", "Did you mean:", "No SQL comments", "exactly ONE statement", "is_deleted = 0",
          "COALESCE(g.is_deemed_positive, 1)", "\"related\" always holds 2 to 4",
          "Ask Zuvo only reads your books; it cannot change them.",
          "names the period it covers in an \"assumptions\" line that starts \"Period: \""})
        EXPECT_TRUE(sql.contains(QLatin1String(phrase))) << phrase;
    const QString &stock = AskZuvoPromptBlocks::stockPrompt();
    // The quotes are part of each key, so the bare word in running text doesn't satisfy the check.
    for (const char *key : {"\"mode\"", "\"from_date\"", "\"to_date\"", "\"group_by\"", "\"ranking\"",
                            "\"top_n\"", "\"rank_order\"", "\"detail\"", "\"with_qty\"", "\"with_rate\"",
                            "\"non_zero_qty\"", "\"item_binds\"", "\"godown_binds\"", "\"title\""})
        EXPECT_TRUE(stock.contains(QLatin1String(key))) << key;
    // Together these say that some numbered list reaches 8 and none has a line starting with 9.
    EXPECT_TRUE(stock.contains(QLatin1String("\n8. ")));
    EXPECT_FALSE(stock.contains(QLatin1String("\n9. ")));
}

TEST(FreeFormPrompts, TheCompaniesViewNamesOnlyItsOwnRow)
{
    const QStringList view = CompanySchemaDdl::companiesView(QStringLiteral("company_ab_12"));
    ASSERT_EQ(view.size(), 1);
    EXPECT_TRUE(view[0].startsWith(
        QLatin1String("CREATE OR REPLACE VIEW company_ab_12.companies WITH (security_barrier)")));
    // The view's last condition compares with its own schema name, which is what narrows it to one
    // row.
    EXPECT_TRUE(view[0].endsWith(QLatin1String("= 'company_ab_12'")));
    EXPECT_FALSE(view[0].contains(QLatin1String("account_id")));
    // The name ends up both as an identifier and inside a quoted literal, so one containing a
    // quote must throw rather than produce a statement.
    EXPECT_THROW(CompanySchemaDdl::companiesView(QStringLiteral("x'; DROP TABLE y; --")), std::exception);
    // Schema names are made lower case from the GUID; another spelling is refused, never folded.
    EXPECT_THROW(CompanySchemaDdl::companiesView(QStringLiteral("Company_AB_12")), std::exception);
}

} // namespace
} // namespace zuvo::free_form
