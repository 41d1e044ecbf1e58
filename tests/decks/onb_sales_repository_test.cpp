// The sales repository over a recording call function: the statements go out byte for byte with
// their arguments in order, and a hand-worked set of rows folds into the figures an accountant
// would get by hand (net, returns, vouchers, rankings, the biggest bill, a partial last week).

#include "decks/onb_sales_repository.h"
#include "onb_recording_rpc.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

using namespace zuvo;
using zuvo::test::RecordingRpc;

namespace onb_sales_repository_test {

// Serves both as the guid of the remote database and as the company guid passed to load, so it is
// the value expected in every company slot of the argument lists below.
const QString kGuid = QStringLiteral("G-1");

// Twelve placeholders, filled strictly by position: two each for revGrp, naTree and cnTree, then
// the voucher company, the first and last day, the company of the entry subquery, and two more for
// sl. Counted from zero, the dates are therefore arguments 7 and 8. Adding or moving a placeholder
// shifts those indexes, which the tests read directly. The recursive parts use UNION rather than
// UNION ALL, so a guid already found is not walked again and a loop of parents still ends.
const char *const kExpectedPrelude = R"(WITH RECURSIVE revGrp(gg) AS (
  SELECT group_guid FROM groups
   WHERE company_guid = ?
     AND (name = 'Sales Accounts' OR reserved_name = 'Sales Accounts')
     AND COALESCE(is_deleted,0) = 0
  UNION
  SELECT x.group_guid FROM groups x JOIN revGrp ON x.parent_guid = revGrp.gg
   WHERE x.company_guid = ? AND COALESCE(x.is_deleted,0) = 0
     AND x.group_guid <> revGrp.gg
),
naTree(gg) AS (
  SELECT voucher_type_guid FROM voucher_types
   WHERE company_guid = ? AND reserved_name IN ('Sales Order','Purchase Order','Quotation','Delivery Note','Receipt Note','Rejections In','Rejections Out','Stock Journal','Physical Stock','Material In','Material Out','Job Work In Order','Job Work Out Order','Memorandum','Reversing Journal','Attendance')
  UNION
  SELECT vt.voucher_type_guid FROM voucher_types vt
    JOIN naTree ON vt.parent_guid = naTree.gg
   WHERE vt.company_guid = ?
),
cnTree(gg) AS (
  SELECT voucher_type_guid FROM voucher_types
   WHERE company_guid = ? AND reserved_name = 'Credit Note'
  UNION
  SELECT vt.voucher_type_guid FROM voucher_types vt
    JOIN cnTree ON vt.parent_guid = cnTree.gg
   WHERE vt.company_guid = ?
),
sv AS (
  SELECT v.voucher_guid AS g, v.party_ledger_name AS p, v.date AS d,
         (v.voucher_type_guid IN (SELECT gg FROM cnTree)) AS is_cn
  FROM vouchers v
  WHERE v.company_guid = ?
    AND COALESCE(v.is_deleted,0) = 0
    AND COALESCE(v.is_cancelled,0) = 0
    AND COALESCE(v.is_optional,0) = 0
    AND v.date BETWEEN ? AND ?
    AND v.voucher_type_guid NOT IN (SELECT gg FROM naTree)
    AND v.voucher_guid IN (
      SELECT DISTINCT vle.voucher_guid
      FROM voucher_ledger_entries vle
      JOIN ledgers l ON l.name = vle.ledger_name
                    AND l.company_guid = vle.company_guid
      WHERE vle.company_guid = ?
        AND l.parent_guid IN (SELECT gg FROM revGrp)
    )
),
sl AS (
  SELECT sv.g, sv.p, sv.d, sv.is_cn,
         vle.amount AS amt, vle.ledger_name AS lname
  FROM sv
  JOIN voucher_ledger_entries vle
    ON vle.voucher_guid = sv.g AND vle.company_guid = ?
  JOIN ledgers l ON l.name = vle.ledger_name AND l.company_guid = ?
  WHERE l.parent_guid IN (SELECT gg FROM revGrp)
)
)";

Json rows(const char *json)
{
    return Json::parse(json);
}

// Thursday 3 April to Wednesday 30 April 2025: four weeks and a bit, charted by week.
OnbPeriod aprilFromThursday()
{
    return OnbPeriod::custom(QDate(2025, 4, 3), QDate(2025, 4, 30));
}

// Replies in the order the repository asks: A, B, C, D, E, F, then G.
QList<Json> aprilReplies(const char *booksEnd)
{
    // The fixture mixes the forms a value can arrive in: is_cn as 0, false or true, and amounts as
    // numbers or as text such as "1500.00". The fold has to treat them alike. Voucher v1 has two
    // lines, v3 has a blank party and an empty ledger name, and "Asha " carries a trailing space,
    // so each of these cases is met in one load.
    return {
        rows(R"({"columns":["g","p","d","is_cn","amt","lname"],"rows":[
            {"g":"v1","p":"Asha ","d":"20250403","is_cn":0,"amt":1000,"lname":"Sales GST 18%"},
            {"g":"v1","p":"Asha ","d":"20250403","is_cn":0,"amt":500,"lname":"Sales Exempt"},
            {"g":"v2","p":"Bharat","d":"20250410","is_cn":false,"amt":"1500.00","lname":"Sales GST 18%"},
            {"g":"cn1","p":"Chitra","d":"20250415","is_cn":true,"amt":-300,"lname":"Sales GST 18%"},
            {"g":"v3","p":"  ","d":"20250422","is_cn":0,"amt":200,"lname":""}]})"),
        rows(R"({"rows":[{"value":3776}]})"),
        rows(R"({"rows":[{"name":"Steel rod","amt":900,"d":"20250403"},
                         {"name":"Steel rod","amt":600,"d":"20250410"},
                         {"name":"Bolt","amt":1500,"d":"20250410"}]})"),
        rows(R"j({"rows":[{"name":"(no ledger)","value":200,"d":"20250422"}]})j"),
        Json{{"rows", Json::array({Json{{"d", booksEnd}}})}},
        rows(R"({"rows":[{"value":"1000.5","vouchers":3}]})"),
        rows(R"({"rows":[{"d":"20240405","amt":100},{"d":"20240406","amt":50},{"d":"short","amt":999}]})"),
    };
}

class OnbSalesRepositoryTest : public ::testing::Test
{
protected:
    // The reset is a static call, so what it clears is not held by any one repository. Clearing it
    // before each test keeps the recorded calls from depending on which test ran earlier.
    void SetUp() override { OnbSalesRepository::resetIndexFlagForTest(); }

    OnbSalesSnapshot load(bool compare, OnbPeriod period, QList<Json> replies)
    {
        // Replies are matched to statements by order alone, so they must be in place before load
        // starts. Without compare six are used and the seventh is left over.
        rpc->replies = std::move(replies);
        OnbSalesRepository repo(std::make_shared<OnbRemoteDb>(kGuid, rpc->callable(rpc)));
        // Waiting here also keeps the local repository alive until the read has finished. A failed
        // read comes out of this call as an exception.
        return zuvo::waitFor(repo.load(kGuid, compare, std::move(period)));
    }

    std::shared_ptr<RecordingRpc> rpc = RecordingRpc::make();
};

TEST_F(OnbSalesRepositoryTest, StatementsGoOutByteForByteWithTheirArgumentsInOrder)
{
    load(false, aprilFromThursday(), aprilReplies("20250423"));
    ASSERT_EQ(rpc->calls.size(), 6);
    const QString prelude = QString::fromUtf8(kExpectedPrelude);
    EXPECT_EQ(rpc->calls[0].sql(), prelude + QStringLiteral("SELECT g, p, d, is_cn, amt, lname FROM sl"));
    // Seven guids come before the two dates and three after them. The first read covers the whole
    // chosen window, up to 30 April, because the books' last date is only asked for later, in the
    // fifth statement.
    EXPECT_EQ(rpc->calls[0].params.at("args").dump(),
              R"(["G-1","G-1","G-1","G-1","G-1","G-1","G-1","20250403","20250430","G-1","G-1","G-1"])");
    // The invoice statement reuses the twelve arguments of the prelude and adds one company guid
    // of its own at the end.
    EXPECT_EQ(rpc->calls[1].params.at("args").size(), 13u);
    EXPECT_EQ(rpc->calls[1].params.at("args").back(), "G-1");
    // The last date is looked up over all undeleted vouchers of the company, not just sales and
    // not just this window, which is why it takes a single argument.
    EXPECT_EQ(rpc->calls[4].sql(),
              QStringLiteral("SELECT MAX(date) AS d FROM vouchers WHERE company_guid = ? "
                             "AND COALESCE(is_deleted,0) = 0"));
    EXPECT_EQ(rpc->calls[4].params.at("args").dump(), R"(["G-1"])");
    // The comparison total covers as many days from the comparison start as the window has read.
    EXPECT_EQ(rpc->calls[5].sql(),
              prelude + QStringLiteral("SELECT COALESCE(SUM(amt),0) AS value, COUNT(DISTINCT "
                                       "g) AS vouchers FROM sl\n"));
    // The books stop on 23 April 2025, so the window counts as 3 to 23 April and the comparison is
    // the same 21 days of 2024. Using the full window to 30 April would set three weeks of sales
    // against four.
    EXPECT_EQ(rpc->calls[5].params.at("args")[7], "20240403");
    EXPECT_EQ(rpc->calls[5].params.at("args")[8], "20240423");
    // Loading must stay a pure read here: an index statement among the calls would also shift the
    // positions checked above.
    for (const auto &call : rpc->calls)
        EXPECT_FALSE(call.sql().contains(QStringLiteral("CREATE INDEX")));
}

TEST_F(OnbSalesRepositoryTest, CompareAddsTheComparisonSeriesAsASeventhStatement)
{
    const OnbSalesSnapshot s = load(true, aprilFromThursday(), aprilReplies("20250423"));
    ASSERT_EQ(rpc->calls.size(), 7);
    EXPECT_EQ(rpc->calls[6].sql(),
              QString::fromUtf8(kExpectedPrelude) + QStringLiteral("SELECT d, amt FROM sl"));
    // One month touched: compare keeps the week buckets; 5 and 6 April 2024 fall in one week.
    ASSERT_EQ(s.compareSeries.size(), 1);
    // 5 and 6 April 2024 are a Friday and a Saturday, so both belong to the week of Monday 1 April
    // and add up to 100 + 50 = 150. The key is that Monday even though the comparison starts on
    // the 3rd. The row dated "short" is dropped, otherwise its 999 would show in the sum.
    EXPECT_EQ(s.compareSeries[0].key, QStringLiteral("20240401"));
    EXPECT_DOUBLE_EQ(s.compareSeries[0].value, 150);
    // Comparison points carry only what was sold and get no projection.
    EXPECT_FALSE(s.compareSeries[0].projected.has_value());
}

TEST_F(OnbSalesRepositoryTest, FoldsTheRowsAsByHand)
{
    const OnbSalesSnapshot s = load(false, aprilFromThursday(), aprilReplies("20250423"));
    // Gross is 1000 + 500 + 1500 + 200 = 3200. The credit note's -300 stays out of it and is
    // reported as returns of plus 300, which leaves a net of 2900.
    EXPECT_DOUBLE_EQ(s.gross, 3200);
    EXPECT_DOUBLE_EQ(s.returns, 300);
    EXPECT_DOUBLE_EQ(s.net, s.gross - s.returns);
    EXPECT_DOUBLE_EQ(s.invoiceValue, 3776);
    EXPECT_DOUBLE_EQ(s.compareNet, 1000.5);
    // The credit note is one of the four, next to v1, v2 and v3, and is counted again on its own
    // below.
    EXPECT_EQ(s.vouchers, 4); // v1 has two sales ledgers and counts once
    EXPECT_EQ(s.creditNotes, 1);

    // Asha (trimmed) and Bharat tie at 1,500 and rank by name; a blank party has a name of its own.
    ASSERT_EQ(s.parties.size(), 4);
    EXPECT_EQ(s.parties[0].name, QStringLiteral("Asha"));
    EXPECT_EQ(s.parties[1].name, QStringLiteral("Bharat"));
    EXPECT_EQ(s.parties[2].name, QStringLiteral("(no customer recorded)"));
    EXPECT_EQ(s.parties[3].name, QStringLiteral("Chitra"));
    // Party values are net of returns, so a customer with nothing but a credit note goes negative
    // and ranks last.
    EXPECT_DOUBLE_EQ(s.parties[3].value, -300);
    ASSERT_EQ(s.ledgers.size(), 3);
    EXPECT_EQ(s.ledgers[0].name, QStringLiteral("Sales GST 18%"));
    // 1000 + 1500 - 300 = 2200. The credit note also moves the ledger's last date to 15 April. The
    // line with an empty ledger name still gets an entry, which makes three ledgers.
    EXPECT_DOUBLE_EQ(s.ledgers[0].value, 2200);
    EXPECT_EQ(s.ledgers[0].lastYmd, QStringLiteral("20250415"));

    ASSERT_EQ(s.items.size(), 2);
    // Item rows are summed by name across dates: Steel rod is 900 + 600 = 1500, level with Bolt.
    EXPECT_EQ(s.items[0].name, QStringLiteral("Bolt")); // 1,500 each; by name
    EXPECT_TRUE(s.hasItemLines);
    EXPECT_DOUBLE_EQ(s.noItemTotal, 200);
    EXPECT_TRUE(s.noItemIsMaterial());
    // The merged ranking puts the sales without item lines among the items: two items plus the one
    // "(no ledger)" row.
    EXPECT_EQ(s.rankedItemsMerged().size(), 3);

    // v1 and v2 both come to 1,500: the first met is the biggest bill.
    ASSERT_TRUE(s.biggestBill.has_value());
    // The biggest bill is judged by voucher, not by line: v1 reaches 1500 only when its 1000 and
    // 500 are added together.
    EXPECT_DOUBLE_EQ(s.biggestBill->amount, 1500);
    EXPECT_EQ(s.biggestBill->party, QStringLiteral("Asha"));
    EXPECT_EQ(s.biggestBill->dateYmd, QStringLiteral("20250403"));

    // Weeks from Monday 31 March; the first is labelled with the Thursday the window starts on.
    EXPECT_EQ(s.endYmd, QStringLiteral("20250423"));
    EXPECT_TRUE(s.truncatedByBooks());
    // The weeks start on 31 March and on 7, 14 and 21 April. The week of 28 April lies after the
    // books' last date and gets no point.
    ASSERT_EQ(s.series.size(), 4);
    EXPECT_EQ(s.series[0].key, QStringLiteral("20250331"));
    EXPECT_EQ(s.series[0].label, QStringLiteral("3 Apr"));
    EXPECT_EQ(s.series[1].label, QStringLiteral("7 Apr"));
    EXPECT_DOUBLE_EQ(s.series[2].value, -300);
    const OnbPoint &last = s.series[3];
    EXPECT_TRUE(last.partial);
    EXPECT_EQ(last.elapsedDays, 3); // Monday to Wednesday
    EXPECT_EQ(last.totalDays, 7);
    ASSERT_TRUE(last.projected.has_value());
    // 200 in three days becomes 200 / 3 * 7, about 466.67, for the full week. Only the unfinished
    // bucket is projected.
    EXPECT_DOUBLE_EQ(*last.projected, 200.0 / 3 * 7);
    EXPECT_FALSE(s.series[1].partial);
    EXPECT_FALSE(s.series[1].projected.has_value());
    double sum = 0;
    for (const OnbPoint &p : s.series)
        sum += p.value;
    // The buckets give 1500 + 1500 - 300 + 200 = 2900, so no row is lost or charted twice.
    EXPECT_DOUBLE_EQ(sum, s.net);
    ASSERT_TRUE(s.bestMonth().has_value());
    // The first two weeks tie at 1500 and the earlier one wins. Despite its name the method
    // returns the best bucket, here a week.
    EXPECT_EQ(s.bestMonth()->key, QStringLiteral("20250331"));
}

TEST_F(OnbSalesRepositoryTest, BooksEndingBeforeTheWindowGiveAOneDayComparison)
{
    const OnbSalesSnapshot s = load(false, aprilFromThursday(), aprilReplies("20250301"));
    // The books end on 1 March, before the window opens. The end is held at the window's first
    // day, so the range never runs backwards and the comparison is 3 April 2024 alone.
    EXPECT_EQ(s.endYmd, QStringLiteral("20250403"));
    EXPECT_TRUE(s.truncatedByBooks());
    EXPECT_EQ(rpc->calls[5].params.at("args")[7], "20240403");
    EXPECT_EQ(rpc->calls[5].params.at("args")[8], "20240403");
}

TEST_F(OnbSalesRepositoryTest, AnEmptyWindow)
{
    // With no row in the books-end reply the last date stays empty, and the window keeps its own
    // end instead of counting as cut short.
    QList<Json> replies(7, rows(R"({"rows":[]})"));
    const OnbSalesSnapshot s = load(false, aprilFromThursday(), replies);
    EXPECT_EQ(s.vouchers, 0);
    EXPECT_DOUBLE_EQ(s.net, 0);
    // No sales means no points at all, not a row of zero weeks.
    EXPECT_TRUE(s.series.isEmpty());
    EXPECT_TRUE(s.parties.isEmpty());
    EXPECT_FALSE(s.biggestBill.has_value());
    EXPECT_FALSE(s.bestMonth().has_value());
    EXPECT_FALSE(s.itemsCardWorthShowing());
    EXPECT_FALSE(s.noItemIsMaterial());
    EXPECT_TRUE(s.booksEndYmd.isEmpty());
    EXPECT_EQ(s.endYmd, QStringLiteral("20250430"));
    EXPECT_FALSE(s.truncatedByBooks());
}

TEST_F(OnbSalesRepositoryTest, AFailedStatementFailsTheLoadAndStopsTheRest)
{
    // Calls are counted from zero, so this fails the third statement. The failing call is recorded
    // too, which gives the three calls expected below.
    rpc->failOnCall = 2;
    OnbSalesRepository repo(std::make_shared<OnbRemoteDb>(kGuid, rpc->callable(rpc)));
    EXPECT_THROW(zuvo::waitFor(repo.load(kGuid, false, aprilFromThursday())), ApiException);
    EXPECT_EQ(rpc->calls.size(), 3);
}

TEST(OnbSalesRepositoryBuckets, KeysLabelsAndLengths)
{
    using R = OnbSalesRepository;
    EXPECT_EQ(R::_bucketOf(QDate(2025, 4, 5), OnbBucket::day).label, QStringLiteral("05"));
    // 6 April 2025 is a Sunday, the last day of the week that began on Monday 31 March. Counting
    // weeks from Sunday would give another key.
    EXPECT_EQ(R::_bucketOf(QDate(2025, 4, 6), OnbBucket::week).key, QStringLiteral("20250331"));
    EXPECT_EQ(R::_bucketOf(QDate(2025, 4, 6), OnbBucket::week).label, QStringLiteral("31 Mar"));
    EXPECT_EQ(R::_bucketOf(QDate(2025, 4, 6), OnbBucket::month).label, QStringLiteral("Apr"));
    EXPECT_EQ(R::_lengthOf(QStringLiteral("202402"), OnbBucket::month), 29);
    EXPECT_EQ(R::_lengthOf(QStringLiteral("20250331"), OnbBucket::week), 7);
    // A bucket that the data covers to its last day has no elapsed count. The empty result is what
    // marks it as complete rather than partial.
    EXPECT_EQ(R::_elapsedIn(QStringLiteral("202504"), OnbBucket::month, QStringLiteral("20250430")),
              std::nullopt);
    // One day in a month is enough for a bucket, so 31 January to 1 April gives four. Starting on
    // the 31st also checks that stepping month by month does not skip February.
    const auto months =
        R::_bucketsIn(QStringLiteral("20250131"), QStringLiteral("20250401"), OnbBucket::month);
    ASSERT_EQ(months.size(), 4);
    EXPECT_EQ(months.last().key, QStringLiteral("202504"));

    // The values are 1, 0, 2, 0. Only the zero at the end goes, since dropping the one between
    // sales would close a real gap in the chart.
    QList<OnbPoint> points(4);
    points[0].value = 1;
    points[2].value = 2;
    EXPECT_EQ(R::_trimTrailingEmpty(points).size(), 3); // the inner zero stays
}

} // namespace onb_sales_repository_test
