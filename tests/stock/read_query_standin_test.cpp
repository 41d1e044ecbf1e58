// "runReadQuery" of the backend stand-in as the stock loaders use it: "?" placeholders, typed
// columns, refusals; and the voucher-type tree read on a real company schema.
#include "reports/stock/stock_data_exception.h"
#include "screens/analysis/stock_calculation_valuation.h"
#include "services/api/ask_zuvo_api.h"
#include "support/standin_fixture.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

namespace zuvo::test {

// Drives runReadQuery against a company schema seeded with two vouchers, sq-1 and sq-2, and one
// batch allocation for each. Some tests send statements directly, through read() or call(), and
// look at the JSON or the failure code; others go through StockCalculationValuation and look at
// the values it builds from the rows. SetUp restores the seed before each test, so expected counts
// and names depend on its exact contents.
class StockReadQueryTest : public StandinTest
{
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked again
        // before world is used.
        if (IsSkipped())
            return;
        const QString s = world->schema;
        // Both tables are emptied whole: the tests expect exact line counts and exact type names,
        // which leftover rows would change.
        sql(QStringLiteral("TRUNCATE %1.voucher_types, %1.voucher_batch_allocations").arg(s));
        // Vouchers are removed by prefix only, so other vouchers may remain. Tests that count this
        // table either filter on sq- or compare a count before and after.
        sql(QStringLiteral("DELETE FROM %1.vouchers WHERE voucher_guid LIKE 'sq-%'").arg(s));
        const QString c = world->companyGuid;
        // %1 is filled with the schema in the text, while $1 is bound to the company guid and used
        // by both rows. The two vouchers differ on purpose: sq-1 has a key too large for 32 bits,
        // sq-2 has a NULL key. Master ids 91 and 92 give a stable order to sort by.
        sql(QStringLiteral(
                "INSERT INTO %1.vouchers (voucher_guid, company_guid, master_id, voucher_key, date, "
                "voucher_type, voucher_type_guid, voucher_number) VALUES ('sq-1', $1, 91, 123456789012, "
                "'20240601', 'Sales', 'vt-s', 'S/1'), ('sq-2', $1, 92, NULL, '20240602', 'Purchase', "
                "'vt-p', 'P/1')")
                .arg(s),
            {c});
        // sq-1 is the outward line with a batch, a rate and a quantity with its unit, but a NULL
        // tracking number. sq-2 is the inward line with a tracking number, but NULL batch,
        // quantity and rate. Between them every nullable column the tests read is seen both filled
        // and NULL.
        sql(QStringLiteral(
                "INSERT INTO %1.voucher_batch_allocations (voucher_guid, company_guid, godown_name, "
                "stock_item_name, stock_item_guid, batch_name, amount, actual_qty, tracking_number, "
                "is_deemed_positive, batch_rate) VALUES ('sq-1', $1, 'Main Location', 'Bolt', 'i-1', "
                "'B1', -250.5, '5 Nos', NULL, 0, 50.1), ('sq-2', $1, 'Store', 'Bolt', 'i-1', NULL, 100, "
                "NULL, 'GRN-1', 1, NULL)")
                .arg(s),
            {c});
    }

    // Runs the statement as the owner and keeps only the rows; a test that needs the columns makes
    // the call itself.
    Json read(const std::string &statement, Json args)
    {
        return call(world->owner, world->accountA, QStringLiteral("runReadQuery"),
                    company(Json{{"sql", statement}, {"args", std::move(args)}}))["rows"];
    }
};

TEST_F(StockReadQueryTest, QuestionMarksBindInOrderAndColumnsComeBackTyped)
{
    // The loader call below names no user, so the acting user and account are set first.
    actAs(world->owner, world->accountA);
    StockCalculationValuation v;
    // Two items are asked for but only i-1 has allocations, so the map holds one entry: an item
    // without lines gets no empty one. Both voucher dates, 20240601 and 20240602, lie inside the
    // range.
    const OrderedTextMap<StockBatchLines> lines = zuvo::waitFor(v._fetchTransactionsBulk(
        world->companyGuid, {QStringLiteral("i-1"), QStringLiteral("i-2")}, QStringLiteral("20240531"),
        QStringLiteral("20240630"), {QStringLiteral("Stock Journal")}));
    ASSERT_EQ(lines.size(), 1u);
    const StockBatchLines &l = *lines.find(QStringLiteral("i-1"));
    // Asserted, not expected, because the lines below index both elements.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].voucherId, 123456789012);
    EXPECT_EQ(l[0].voucherNumber, "S/1");
    EXPECT_DOUBLE_EQ(l[0].amount, -250.5);
    // The stored text is "5 Nos"; the loader takes the number from it.
    EXPECT_DOUBLE_EQ(l[0].quantity, 5);
    EXPECT_FALSE(l[0].isInward);
    // A NULL tracking number is read as this text, not as an empty string.
    EXPECT_EQ(l[0].trackingNumber, "Not Applicable");
    // From here on the second line shows the defaults for NULL: key 0, empty batch name, quantity
    // 0.
    EXPECT_EQ(l[1].voucherId, 0);
    EXPECT_TRUE(l[1].isInward);
    EXPECT_EQ(l[1].batchName, "");
    EXPECT_DOUBLE_EQ(l[1].quantity, 0);

    // The JSON types of the movement query's columns, as the loader requires them.
    const Json rows =
        read("SELECT v.voucher_key AS voucher_id, v.date AS voucher_date, vba.actual_qty AS stock, "
             "COALESCE(vba.batch_rate, 0) AS rate, vba.amount AS amount, vba.is_deemed_positive AS "
             "is_inward, vba.tracking_number, 'it''s ?' AS literal, 2.50::numeric AS n FROM vouchers v "
             "JOIN voucher_batch_allocations vba ON vba.voucher_guid = v.voucher_guid WHERE "
             "v.company_guid = ? AND v.voucher_guid IN (?, ?) ORDER BY v.master_id",
             Json::array({world->companyGuid.toStdString(), "sq-1", "sq-2"}));
    // Three arguments bind to the three real placeholders; the question mark inside the quoted
    // literal takes none. Ordering by master_id puts sq-1 first.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0]["voucher_id"].is_number_integer());
    EXPECT_TRUE(rows[0]["voucher_date"].is_string());
    // The quantity stays text, unit included, which is why the loader has to parse it.
    EXPECT_TRUE(rows[0]["stock"].is_string());
    EXPECT_TRUE(rows[0]["rate"].is_number_float());
    EXPECT_TRUE(rows[0]["amount"].is_number());
    EXPECT_TRUE(rows[0]["is_inward"].is_number_integer());
    EXPECT_TRUE(rows[0]["tracking_number"].is_null());
    EXPECT_EQ(rows[0]["literal"], "it's ?");
    EXPECT_EQ(rows[0]["n"], 2.5);
    // NULL arrives as JSON null, so the zeros seen above come from the loader and not from the
    // reply.
    EXPECT_TRUE(rows[1]["voucher_id"].is_null());
    EXPECT_TRUE(rows[1]["stock"].is_null());
}

// Each cell comes back as JSON reads it: texts with their quotes, backslashes, control characters
// and non-ASCII letters whole, integers exact, numerics as numbers, booleans and nulls.
TEST_F(StockReadQueryTest, CellsComeBackWholeAndTyped)
{
    // Each entry pairs an SQL expression with the JSON it must become. Texts pass through two
    // layers of escaping: four backslashes in the C++ source are two in the SQL and one in the
    // value. 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through
    // floating point would give a number one lower.
    const struct
    {
        const char *sql;
        Json want;
    } cells[] = {
        {"'plain text'", "plain text"},
        {"'say \"hi\"'", "say \"hi\""},
        {"E'back\\\\slash'", "back\\slash"},
        {"E'tab\\there' || chr(10)", "tab\there\n"},
        {"chr(1) || 'x' || chr(127)", "\x01x\x7f"},
        {"'\u20b9 1,500 \u00e9'", "\u20b9 1,500 \u00e9"},
        {"-42::int", -42},
        {"9007199254740993::bigint", 9007199254740993LL},
        {"2.50::numeric", 2.5},
        {"true", true},
        {"NULL::text", nullptr},
    };
    std::string select = "SELECT ";
    // All expressions go into one SELECT under the aliases c0, c1 and so on; the index in the
    // alias ties each cell back to its entry.
    for (size_t i = 0; i < std::size(cells); ++i)
        select += (i ? ", " : "") + std::string(cells[i].sql) + " AS c" + std::to_string(i);
    const Json rows = read(select, Json::array());
    ASSERT_EQ(rows.size(), 1u);
    for (size_t i = 0; i < std::size(cells); ++i)
        EXPECT_EQ(rows[0]["c" + std::to_string(i)], cells[i].want) << cells[i].sql;
}

// Checks what is refused and with which code, and that a refused write leaves the table as it was.
TEST_F(StockReadQueryTest, CountMismatchIsABadRequestAndWritesStayRefused)
{
    const Json company = Json{{"companyGuid", world->companyGuid.toStdString()}};
    // Works on a copy of the company object, so one call's statement and arguments do not carry
    // over into the next.
    auto params = [&](const char *statement, Json args) {
        Json p = company;
        p["sql"] = statement;
        p["args"] = std::move(args);
        return p;
    };
    // Two placeholders, one argument.
    EXPECT_EQ(failCode(world->owner, world->accountA, QStringLiteral("runReadQuery"),
                       params("SELECT name FROM voucher_types WHERE company_guid = ? AND name = ?",
                              Json::array({"x"}))),
              "bad_request");
    // One placeholder, two arguments. The same request is sent again at the end by an outsider and
    // must give "forbidden" instead, which shows that access is decided before the count is looked
    // at.
    EXPECT_EQ(failCode(world->owner, world->accountA, QStringLiteral("runReadQuery"),
                       params("SELECT 1 WHERE 1 = ?", Json::array({1, 2}))),
              "bad_request");
    // A statement in $n form keeps working.
    EXPECT_EQ(read("SELECT COUNT(*) AS n FROM vouchers WHERE voucher_guid LIKE $1", Json::array({"sq-%"})),
              Json::parse(R"([{"n":2}])"));
    const QString counted = QStringLiteral("SELECT COUNT(*) FROM %1.vouchers").arg(world->schema);
    // Taken over the whole table, because the first two deletes have no WHERE clause and would hit
    // other vouchers too.
    const qint64 before = count(counted);
    // A plain write, a write behind a harmless SELECT, and a write with a placeholder.
    for (const char *statement : {"DELETE FROM vouchers", "SELECT 1; DELETE FROM vouchers",
                                  "DELETE FROM vouchers WHERE voucher_guid = ?"}) {
        // The argument count is made to fit the statement, so a refusal cannot be put down to a
        // count mismatch.
        const Json args =
            QString::fromLatin1(statement).contains('?') ? Json::array({"sq-1"}) : Json::array();
        // failCode gives "<succeeded>" when the call went through, so any failure code is accepted
        // here.
        EXPECT_NE(
            failCode(world->owner, world->accountA, QStringLiteral("runReadQuery"), params(statement, args)),
            "<succeeded>")
            << statement;
    }
    EXPECT_EQ(count(counted), before);
    // The company's access check stays in front: an outsider is refused before any statement runs.
    EXPECT_EQ(failCode(world->outsider, world->accountB, QStringLiteral("runReadQuery"),
                       params("SELECT 1 WHERE 1 = ?", Json::array({1, 2}))),
              "forbidden");
}

TEST_F(StockReadQueryTest, ChildVoucherTypesFollowTheTree)
{
    const QString c = world->companyGuid;
    // Sales Order is a seed by name, Customer Order and Twin by reserved name. Export Rush sits
    // two levels below Sales Order, so one step of parent lookup would miss it. Old Order is a
    // child marked deleted, and Looped names itself as parent.
    sql(QStringLiteral("INSERT INTO %1.voucher_types (company_guid, name, voucher_type_guid, reserved_name, "
                       "parent_guid, alter_id, master_id, is_deleted, numbering_method) VALUES "
                       "($1, 'Sales Order', 'so', 'Sales Order', '', 1, 1, 0, 'Auto'), "
                       "($1, 'Export Order', 'eo', '', 'so', 1, 2, 0, 'Auto'), "
                       "($1, 'Export Rush', 'er', '', 'eo', 1, 3, 0, 'Auto'), "
                       "($1, 'Old Order', 'oo', '', 'so', 1, 4, 1, 'Auto'), "
                       "($1, 'Looped', 'lp', '', 'lp', 1, 5, 0, 'Auto'), "
                       "($1, 'Customer Order', 'co', 'Sales Order', '', 1, 6, 0, 'Auto'), "
                       "($1, 'Under Customer', 'uc', '', 'co', 1, 7, 0, 'Auto'), "
                       "($1, 'Twin', 'tw', 'Sales Order', 'so', 1, 8, 0, 'Auto')")
            .arg(world->schema),
        {c});
    actAs(world->owner, world->accountA);
    StockCalculationValuation v;
    QStringList names = zuvo::waitFor(v._childVoucherTypeNames(c, QStringLiteral("Sales Order")));
    // Sorted so that the comparison does not depend on the order in which the tree is walked.
    names.sort();
    // Seeds by name or reserved name, descendants by parent, deleted ones left out; a type that is both
    // a seed and a child comes twice.
    EXPECT_EQ(names, (QStringList{"Customer Order", "Export Order", "Export Rush", "Sales Order", "Twin",
                                  "Twin", "Under Customer"}));
    // A type that is its own parent is not followed.
    EXPECT_EQ(zuvo::waitFor(v._childVoucherTypeNames(c, QStringLiteral("Looped"))), QStringList{"Looped"});
}

// The decks read columns beside rows: in order, and also when no row comes back.
TEST_F(StockReadQueryTest, ColumnsComeInOrderAlsoForZeroRows)
{
    // Returns the whole reply, since columns stand beside rows and read() would drop them.
    const auto reply = [&](const char *statement, Json args) {
        Json p = Json{{"companyGuid", world->companyGuid.toStdString()}};
        p["sql"] = statement;
        p["args"] = std::move(args);
        return call(world->owner, world->accountA, QStringLiteral("runReadQuery"), p);
    };
    // The aliases are deliberately not alphabetical: names taken from the sorted keys of a row
    // object would come as a, master_id, z.
    const Json some =
        reply("SELECT voucher_number AS z, date AS a, master_id FROM vouchers WHERE voucher_guid = ?",
              Json::array({"sq-1"}));
    EXPECT_EQ(some["columns"], Json::parse(R"(["z","a","master_id"])"));
    EXPECT_EQ(some["rows"].size(), 1u);
    // With no row to take names from, the columns must come from the statement's result itself.
    const Json none = reply("SELECT date AS d, voucher_guid AS g FROM vouchers WHERE voucher_guid = ?",
                            Json::array({"no-such-voucher"}));
    EXPECT_EQ(none["columns"], Json::parse(R"(["d","g"])"));
    // Zero rows are an empty array, not null.
    EXPECT_EQ(none["rows"], Json::array());
    // A session change stays refused.
    EXPECT_NE(failCode(world->owner, world->accountA, QStringLiteral("runReadQuery"),
                       Json{{"companyGuid", world->companyGuid.toStdString()},
                            {"sql", "SET search_path TO public"},
                            {"args", Json::array()}}),
              "<succeeded>");
}

} // namespace zuvo::test
