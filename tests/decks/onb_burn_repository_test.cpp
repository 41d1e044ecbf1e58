// The burn repository over a recording call function and a small chart of accounts: what counts as
// money out, where each payment is placed, how ledgers fold and club, and the calendar cells.

#include "decks/onb_burn_repository.h"
#include "onb_recording_rpc.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>
#include <time.h>

using namespace zuvo;
using zuvo::test::RecordingRpc;

namespace onb_burn_repository_test {

// Feeds OnbBurnRepository canned replies through a RecordingRpc and checks both the snapshot and
// the statements it sent. Replies are consumed in call order: groups, ledgers, voucher lines, then
// supplier bookings or comparison lines when the load needs them, and the latest date last. A
// repository keeps its ledger map between loads, so a later load on the same fixture must be given
// fewer replies. The plain tests further down call the static helpers directly, some of them on a
// map built from the same groups and ledgers.
const QString kGuid = QStringLiteral("G-1");

// The column list stays empty because each row is an object that carries its own keys.
Json reply(Json rows)
{
    return Json{{"columns", Json::array()}, {"rows", std::move(rows)}};
}

// Reserved name and parent are Json so that a null can be passed: a null parent makes a top group,
// a null reserved name a group of the user's own.
Json group(const char *guid, const char *name, Json reserved, Json parent)
{
    return Json{{"group_guid", guid}, {"name", name}, {"reserved_name", reserved}, {"parent_guid", parent}};
}

// Tally's groups as the cloud copy holds them, with one user sub-group of Sundry Creditors
// ("Local Suppliers") and one user group under Current Liabilities ("Statutory Dues").
Json groups()
{
    // "Office Costs" is shown under a name that differs from its reserved one, so a lookup by
    // display name would miss that it is Indirect Expenses. The user's groups come both with a
    // null reserved name ("local") and with an empty one ("stat"), and both forms must be handled.
    return Json::array({group("ca", "Current Assets", "Current Assets", nullptr),
                        group("bank", "Bank Accounts", "Bank Accounts", "ca"),
                        group("cash", "Cash-in-Hand", "Cash-in-Hand", "ca"),
                        group("cl", "Current Liabilities", "Current Liabilities", nullptr),
                        group("sc", "Sundry Creditors", "Sundry Creditors", "cl"),
                        group("local", "Local Suppliers", nullptr, "sc"),
                        group("stat", "Statutory Dues", "", "cl"),
                        group("pa", "Purchase Accounts", "Purchase Accounts", nullptr),
                        group("ie", "Office Costs", "Indirect Expenses", nullptr),
                        group("ie2", "Branch Costs", nullptr, "ie"),
                        group("la", "Loans & Advances (Asset)", "Loans & Advances (Asset)", "ca"),
                        group("dep", "Deposits (Asset)", "Deposits (Asset)", "ca"),
                        group("susp", "Suspense A/c", "Suspense A/c", nullptr)});
}

Json ledger(const char *guid, const char *name, const char *parent)
{
    return Json{{"ledger_guid", guid}, {"name", name}, {"parent_guid", parent}};
}

Json ledgers()
{
    // The three yearly rents share a stem, but r25 sits in the sub-group "ie2" while r23 and r24
    // sit in "ie"; the folding test depends on that split. "atax" and "staff" share one group, so
    // only their names can tell them apart.
    return Json::array({ledger("b1", "HDFC Bank", "bank"),
                        ledger("b2", "SBI", "bank"),
                        ledger("c1", "Cash", "cash"),
                        ledger("supA", "Asha Metals", "sc"),
                        ledger("supB", "Bharat Services", "sc"),
                        ledger("supC", "Chitra Traders", "sc"),
                        ledger("sub1", "Deepak Stores", "local"),
                        ledger("sub2", "Esha Stores", "local"),
                        ledger("pur", "Purchases", "pa"),
                        ledger("rent", "Rent", "ie"),
                        ledger("r23", "Rent 2023-24", "ie"),
                        ledger("r24", "Rent 2024-25", "ie"),
                        ledger("r25", "Rent 2025-26", "ie2"),
                        ledger("tds", "TDS Payable", "stat"),
                        ledger("pf", "PF Payable", "stat"),
                        ledger("atax", "Advance Tax FY25", "la"),
                        ledger("staff", "Staff Advance", "la"),
                        ledger("fd", "FD 1", "dep"),
                        ledger("sus", "Unknown", "susp"),
                        ledger("cust", "Customer", "ca")});
}

// On a bank or cash ledger a positive amount is money out and a negative one money in; the other
// side of the voucher has the opposite sign. The name is a constant "x", so the names the tests
// expect have to come from the ledger map. Amount is Json so that a wrongly typed one can be sent.
Json line(const char *voucher, const char *date, const char *ledgerGuid, Json amount)
{
    return Json{{"vg", voucher}, {"d", date}, {"lg", ledgerGuid}, {"ln", "x"}, {"a", std::move(amount)}};
}

// One total of what a supplier's bookings debited, negative for a debit. The debited ledger is
// Json because it can be null.
Json booking(const char *supplier, Json debited, double amount)
{
    return Json{{"cg", supplier}, {"dg", std::move(debited)}, {"a", amount}};
}

Json latest(const char *ymd)
{
    return reply(Json::array({Json{{"d", ymd}}}));
}

OnbBurnRepository::LedgerMap ledgerMap()
{
    // Held in locals so that begin and end belong to the same array; calling groups() twice would
    // pair iterators of two different temporaries.
    const Json g = groups(), l = ledgers();
    return OnbBurnRepository::_buildLedgerMap(QList<OnbRow>(g.begin(), g.end()),
                                              QList<OnbRow>(l.begin(), l.end()));
}

// Returns a pointer into the caller's list, valid only while that list lives unchanged, or null
// when no unit has the name. Looking up by name keeps the tests independent of the order of equal
// amounts.
const OnbBurnUnit *unitNamed(const QList<OnbBurnUnit> &units, const char *name)
{
    for (const OnbBurnUnit &u : units)
        if (u.name == QLatin1String(name))
            return &u;
    return nullptr;
}

// The pointer leads into the snapshot passed in, so the snapshot must outlive it; null means the
// section is absent.
const OnbBurnSection *section(const OnbBurnSnapshot &s, OnbBurnSectionId id)
{
    for (const OnbBurnSection &sec : s.sections)
        if (sec.id == id)
            return &sec;
    return nullptr;
}

class OnbBurnRepositoryTest : public ::testing::Test
{
protected:
    // Declared before repo because members are initialised in this order and repo's initialiser
    // already uses rpc.
    std::shared_ptr<RecordingRpc> rpc = RecordingRpc::make();
    OnbBurnRepository repo{std::make_shared<OnbRemoteDb>(kGuid, rpc->callable(rpc))};
    const OnbPeriod tenDays = OnbPeriod::custom(QDate(2025, 1, 1), QDate(2025, 1, 10));

    // Replaces the queued replies but leaves rpc->calls alone, so a test that loads twice has to
    // clear the calls itself before counting again.
    OnbBurnSnapshot load(QList<Json> replies, const OnbPeriod &period, bool compare = false)
    {
        rpc->replies = std::move(replies);
        return zuvo::waitFor(repo.load(kGuid, compare, period));
    }
};

TEST_F(OnbBurnRepositoryTest, MoneyOutIsNetOfMovesBetweenTheCompanysOwnAccounts)
{
    const Json lines = Json::array({
        // A contra from one bank to the other.
        line("v1", "20250102", "b1", 1000),
        line("v1", "20250102", "b2", -1000),
        // A receipt: money in only.
        line("v2", "20250103", "b1", -500),
        line("v2", "20250103", "cust", 500),
        // 100 out of the bank and 150 into cash.
        line("v3", "20250104", "b1", 100),
        line("v3", "20250104", "c1", -150),
        line("v3", "20250104", "tds", 50),
    });
    const OnbBurnSnapshot s =
        load({reply(groups()), reply(ledgers()), reply(lines), latest("20250110")}, tenDays);
    // v1 and v3 count because each has a positive bank or cash line; v2 has none. Their outgoing
    // lines make 1000 + 100 = 1100 and their incoming ones 1000 + 150 = 1150, which is the
    // transfers figure. Burn is the difference, 1100 - 1150 = -50, and it may be negative.
    EXPECT_EQ(s.outflowVouchers, 2);
    EXPECT_DOUBLE_EQ(s.transfers, 1150);
    EXPECT_DOUBLE_EQ(s.totalBurn, -50);
    ASSERT_EQ(s.cells.size(), 10);
    EXPECT_TRUE(s.cellsAreDays);
    EXPECT_EQ(s.cells[1].ymd, QStringLiteral("20250102"));
    // The contra nets to 1000 - 1000 = 0 on its day, and the receipt adds nothing to the next;
    // only v3 leaves an amount, 100 - 150 = -50.
    EXPECT_DOUBLE_EQ(s.cells[1].amount, 0);
    EXPECT_DOUBLE_EQ(s.cells[2].amount, 0);
    EXPECT_DOUBLE_EQ(s.cells[3].amount, -50);
    EXPECT_EQ(s.latestYmd, QStringLiteral("20250110"));
    // The contra allocates nothing; the receipt is not an outflow.
    const OnbBurnSection *operating = section(s, OnbBurnSectionId::operating);
    ASSERT_NE(operating, nullptr);
    ASSERT_EQ(operating->units.size(), 1);
    EXPECT_EQ(operating->units[0].name, QStringLiteral("TDS Payable"));
    // The line on the ledger was +50; a unit takes the opposite sign, which makes the section
    // agree with the total burn.
    EXPECT_DOUBLE_EQ(operating->units[0].amount, -50);
}

TEST_F(OnbBurnRepositoryTest, SupplierPaymentsAreTracedToWhatTheySupply)
{
    const Json lines = Json::array({
        line("p1", "20250102", "b1", 500),
        line("p1", "20250102", "supA", -500),
        line("p2", "20250103", "b1", 300),
        line("p2", "20250103", "supB", -300),
        line("p3", "20250104", "c1", 200),
        line("p3", "20250104", "rent", -200),
        line("p4", "20250105", "b1", 60),
        line("p4", "20250105", "supC", -60),
        line("p5", "20250106", "b1", 100),
        line("p5", "20250106", "sub1", -70),
        line("p5", "20250106", "sub2", -30),
    });
    // For supA the 400 of purchases outweighs the 100 of rent, and the 900 booked against itself
    // is left out. For supB the larger rows name a bank ledger and no ledger at all; neither
    // counts, so rent decides.
    const Json bookings = Json::array({booking("supA", "pur", -400), booking("supA", "rent", -100),
                                       booking("supA", "supA", -900), booking("supB", "rent", -300),
                                       booking("supB", "b1", -999), booking("supB", nullptr, -999)});
    const OnbBurnSnapshot s =
        load({reply(groups()), reply(ledgers()), reply(lines), reply(bookings), latest("20250110")}, tenDays);
    // One supplier statement for the three single suppliers, in order.
    ASSERT_EQ(rpc->calls.size(), 5);
    // One placeholder per supplier. The two creditors under "Local Suppliers" are not asked about,
    // because together they already form a unit of their group.
    EXPECT_TRUE(rpc->calls[3].sql().startsWith(OnbBurnRepository::kSuppliersHead + QStringLiteral("?,?,?)")));
    EXPECT_EQ(rpc->calls[3].params["args"], Json::array({"G-1", "supA", "supB", "supC"}));

    const OnbBurnSection *operating = section(s, OnbBurnSectionId::operating);
    ASSERT_NE(operating, nullptr);
    // 500 + 300 + 200 + 60 + 100 = 1160: tracing moves payments between units and must not change
    // the sum.
    EXPECT_DOUBLE_EQ(operating->total, 1160);
    EXPECT_DOUBLE_EQ(s.totalBurn, 1160);
    const OnbBurnUnit *suppliers = unitNamed(operating->units, "Suppliers");
    ASSERT_NE(suppliers, nullptr);
    ASSERT_EQ(suppliers->children.size(), 1);
    EXPECT_EQ(suppliers->children[0].name, QStringLiteral("Asha Metals"));
    const OnbBurnUnit *rent = unitNamed(operating->units, "Rent");
    ASSERT_NE(rent, nullptr);
    // Bharat's 300 plus the 200 paid direct. Asha's payment goes whole to Suppliers; had it been
    // split by her bookings, a fifth of her 500 would show here and make 600.
    EXPECT_DOUBLE_EQ(rent->amount, 500);
    ASSERT_EQ(rent->children.size(), 2);
    EXPECT_EQ(rent->children[0].name, QStringLiteral("Bharat Services"));
    EXPECT_EQ(rent->children[1].name, QStringLiteral("Paid direct"));
    // No booking came back for this supplier, so the payment stays under the supplier's own name
    // with nothing beneath it.
    const OnbBurnUnit *unbooked = unitNamed(operating->units, "Chitra Traders");
    ASSERT_NE(unbooked, nullptr);
    EXPECT_TRUE(unbooked->children.isEmpty());
    const OnbBurnUnit *local = unitNamed(operating->units, "Local Suppliers");
    ASSERT_NE(local, nullptr);
    EXPECT_DOUBLE_EQ(local->amount, 100);
    ASSERT_EQ(local->children.size(), 2);
    EXPECT_EQ(local->children[0].name, QStringLiteral("Deepak Stores"));
    // Largest first.
    for (qsizetype i = 1; i < operating->units.size(); ++i)
        EXPECT_GE(operating->units[i - 1].amount, operating->units[i].amount);
}

TEST_F(OnbBurnRepositoryTest, ALoneCreditorOfASubGroupIsTracedLikeAnyOther)
{
    const Json lines = Json::array({line("p1", "20250102", "b1", 70), line("p1", "20250102", "sub1", -70)});
    load({reply(groups()), reply(ledgers()), reply(lines), reply(Json::array()), latest("20250110")},
         tenDays);
    ASSERT_EQ(rpc->calls.size(), 5);
    // With only one creditor paid in the sub-group there is nothing to gather, so sub1 goes into
    // the supplier statement; in the test above, sub1 and sub2 together did not.
    EXPECT_EQ(rpc->calls[3].params["args"], Json::array({"G-1", "sub1"}));
}

TEST_F(OnbBurnRepositoryTest, ASecondLoadReadsOnlyTheVouchersAgain)
{
    const QList<Json> replies{reply(groups()), reply(ledgers()), reply(Json::array()), latest("20250110")};
    load(replies, tenDays);
    // Groups, ledgers and lines, no supplier statement since nobody was paid, then the latest
    // date.
    EXPECT_EQ(rpc->calls.size(), 3 + 0 + 1);
    rpc->calls.clear();
    // Only two replies are queued: the repository is the same object and still has its ledger map.
    // If it read the groups again, it would take the empty voucher reply for them.
    load({reply(Json::array()), latest("20250110")}, tenDays);
    ASSERT_EQ(rpc->calls.size(), 2);
    EXPECT_EQ(rpc->calls[0].sql(), OnbBurnRepository::kLines);
    EXPECT_EQ(rpc->calls[0].params["args"], Json::array({"G-1", "20250101", "20250110"}));
    EXPECT_EQ(rpc->calls[1].sql(), OnbBurnRepository::kLatest);
}

TEST_F(OnbBurnRepositoryTest, AnAmountOfTheWrongTypeFailsTheLoad)
{
    const Json lines = Json::array({line("p1", "20250102", "b1", "70")});
    rpc->replies = {reply(groups()), reply(ledgers()), reply(lines)};
    EXPECT_THROW(zuvo::waitFor(repo.load(kGuid, false, tenDays)), OnbTypeError);
    const Json guidLines = Json::array({Json{{"vg", 7}, {"d", "20250102"}, {"lg", "b1"}, {"a", 70}}});
    // A single reply is enough because the first load had already read groups and ledgers before
    // it failed on the lines. This time the voucher guid is the number 7, which is refused as the
    // text amount was.
    rpc->replies = {reply(guidLines)};
    EXPECT_THROW(zuvo::waitFor(repo.load(kGuid, false, tenDays)), OnbTypeError);
}

TEST_F(OnbBurnRepositoryTest, ComparisonCountsOnlyAWindowThatHadMoneyOut)
{
    const OnbPeriod period = OnbPeriod::custom(QDate(2025, 2, 1), QDate(2025, 2, 28));
    const Json feb = Json::array({line("p1", "20250203", "b1", 50), line("p1", "20250203", "rent", -50)});
    const OnbBurnSnapshot none =
        load({reply(groups()), reply(ledgers()), reply(feb), reply(Json::array()), latest("20250228")},
             period, true);
    EXPECT_FALSE(none.compareTotalBurn.has_value());
    EXPECT_TRUE(none.compareCells.isEmpty());
    EXPECT_FALSE(none.deltaPct().has_value());
    // The comparison takes the same dates a year earlier, so it ends on the 28th although February
    // 2024 had 29 days. It is read after the main lines and before the latest date.
    EXPECT_EQ(rpc->calls[3].params["args"], Json::array({"G-1", "20240201", "20240228"}));
}

TEST(OnbBurnRepository, DirectSectionsFollowTheLedgersGroups)
{
    const OnbBurnRepository::LedgerMap map = ledgerMap();
    EXPECT_TRUE(map.value(QStringLiteral("b1")).isCash);
    EXPECT_FALSE(map.value(QStringLiteral("supA")).isCash);
    // The root is found by climbing local, sc, cl, not by stopping at the first group with a
    // reserved name, which would give Sundry Creditors.
    EXPECT_EQ(map.value(QStringLiteral("sub1")).rootPrimary, QStringLiteral("Current Liabilities"));
    EXPECT_EQ(map.value(QStringLiteral("rent")).parentName, QStringLiteral("Office Costs"));
    EXPECT_EQ(map.value(QStringLiteral("rent")).parentPrimary, QStringLiteral("Indirect Expenses"));
    // Both this ledger and "staff" sit under Loans & Advances, which is parked; the advance tax
    // name alone moves this one to operating.
    EXPECT_EQ(OnbBurnRepository::_directSection(map.value(QStringLiteral("atax"))),
              OnbBurnSectionId::operating);
    EXPECT_EQ(OnbBurnRepository::_directSection(map.value(QStringLiteral("staff"))),
              OnbBurnSectionId::parked);
    EXPECT_EQ(OnbBurnRepository::_directSection(map.value(QStringLiteral("fd"))), OnbBurnSectionId::parked);
    // Letter case and a hyphen do not matter, but the two words must be separated.
    EXPECT_TRUE(OnbBurnRepository::_isAdvanceTax(QStringLiteral("ADVANCE-TAX")));
    EXPECT_FALSE(OnbBurnRepository::_isAdvanceTax(QStringLiteral("ADVANCETAX")));
}

TEST(OnbBurnRepository, StemsDropTrailingQualifiers)
{
    const struct
    {
        const char *name;
        // An empty optional means that nothing was dropped, so the ledger has no stem to fold by.
        // More than one trailing part can go, as "No." and "5" do, but the first word stays: "2023
        // 24" gives "2023" and not an empty name.
        std::optional<QString> stem;
    } cases[] = {{"Rent 2023-24", QStringLiteral("Rent")},
                 {"Salary A/c", QStringLiteral("Salary")},
                 {"Electricity Bill No. 5", QStringLiteral("Electricity Bill")},
                 {"2023 24", QStringLiteral("2023")},
                 {"GST 18%", QStringLiteral("GST")},
                 {"Rent", std::nullopt},
                 {"Rent Office", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(OnbBurnRepository::stemOf(QString::fromUtf8(c.name)), c.stem) << c.name;
}

TEST(OnbBurnRepository, LedgersOfOneStemFoldOnlyUnderOneGroup)
{
    const OnbBurnRepository::LedgerMap map = ledgerMap();
    const auto unit = [](const char *name, double amount) {
        return OnbBurnUnit{name, amount, {}, false, {}};
    };
    const QList<OnbBurnUnit> one =
        OnbBurnRepository::_stemFold({unit("Rent 2023-24", 10), unit("Rent 2024-25", 20)}, map);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one[0].name, QStringLiteral("Rent"));
    EXPECT_DOUBLE_EQ(one[0].amount, 30);
    // Children run from the largest down, so the 20 comes before the 10 although it was passed
    // second.
    EXPECT_EQ(one[0].children[0].name, QStringLiteral("Rent 2024-25"));
    // The groups are compared directly: "ie2" lies inside "ie", yet that is not enough to fold the
    // two rents.
    const QList<OnbBurnUnit> two =
        OnbBurnRepository::_stemFold({unit("Rent 2023-24", 10), unit("Rent 2025-26", 20)}, map);
    EXPECT_EQ(two.size(), 2);
    // A ledger without a partner keeps its full name and is not cut down to the stem.
    const QList<OnbBurnUnit> alone = OnbBurnRepository::_stemFold({unit("Rent 2024-25", 20)}, map);
    ASSERT_EQ(alone.size(), 1);
    EXPECT_EQ(alone[0].name, QStringLiteral("Rent 2024-25"));
}

TEST(OnbBurnRepository, SmallOperatingLinesAreClubbedLast)
{
    const auto units = [](std::initializer_list<double> amounts) {
        QList<OnbBurnUnit> out;
        int i = 0;
        // A braced list is evaluated from left to right, so i has already been raised when it is
        // compared: the flagged unit is the fourth one, named U3.
        for (const double a : amounts)
            out.append({QStringLiteral("U%1").arg(i++), a, {}, i == 4, {}});
        return out;
    };
    // Of the total of 85, the 3 and the 2 are small and join as 5, placed last. The flag of the
    // fourth unit passes to the clubbed line, which also gets the note.
    const QList<OnbBurnUnit> clubbed = OnbBurnRepository::_club(units({50, 30, 3, 2}));
    ASSERT_EQ(clubbed.size(), 3);
    EXPECT_EQ(clubbed[2].name, QStringLiteral("Other Exps"));
    EXPECT_DOUBLE_EQ(clubbed[2].amount, 5);
    ASSERT_EQ(clubbed[2].children.size(), 2);
    EXPECT_TRUE(clubbed[2].flagged);
    EXPECT_EQ(clubbed[2].note, QStringLiteral("includes money paid with no name in the books"));
    // A single small line is not clubbed, and neither are the two small ones in the list of three
    // below.
    EXPECT_EQ(OnbBurnRepository::_club(units({50, 30, 10, 3})).size(), 4);
    EXPECT_EQ(OnbBurnRepository::_club(units({50, 1, 1})).size(), 3);
}

void expectCellsByTheWindowsLength()
{
    const QString from = QStringLiteral("20250101");
    const QHash<QString, double> days{
        {QStringLiteral("20250101"), 1}, {QStringLiteral("20250204"), 2}, {QStringLiteral("20250410"), 4}};
    const struct
    {
        const char *to;
        qsizetype cells;
        // The window counts both ends: 31 days give day cells, 32 give weeks (four full ones and 4
        // days), 100 still weeks (14 full ones and 2 days), and 101 give months. Zero skips the
        // check of the last cell.
        qint64 lastDays; // days in the last cell, for weeks
    } cases[] = {{"20250131", 31, 1}, {"20250201", 5, 4}, {"20250410", 15, 2}, {"20250411", 4, 0}};
    for (const auto &c : cases) {
        const QString to = QString::fromLatin1(c.to);
        SCOPED_TRACE(c.to);
        EXPECT_EQ(OnbBurnRepository::_span(from, to) <= 31, c.cells == 31);
        const QList<OnbBurnCell> cells = OnbBurnRepository::_cells(from, to, days);
        ASSERT_EQ(cells.size(), c.cells);
        double sum = 0;
        for (const OnbBurnCell &cell : cells)
            sum += cell.amount;
        double inWindow = 0;
        // Dates as yyyymmdd text sort in calendar order, so a string comparison decides what lies
        // in the window. Up to 20250201 only the 1 counts; up to 20250410 it is 1 + 2 + 4 = 7.
        for (auto it = days.cbegin(); it != days.cend(); ++it)
            inWindow += it.key() <= to ? it.value() : 0;
        EXPECT_DOUBLE_EQ(sum, inWindow);
        if (c.lastDays > 0 && c.cells < 31)
            EXPECT_EQ(OnbBurnRepository::_d(cells.last().ymd).daysTo(OnbBurnRepository::_d(to)) + 1,
                      c.lastDays);
    }
    // 106 days, so months. Each cell is dated the first of its month, even though the window opens
    // on the 15th, and the amount of 1 January falls in that first cell.
    const QList<OnbBurnCell> months =
        OnbBurnRepository::_cells(QStringLiteral("20250115"), QStringLiteral("20250430"), days);
    ASSERT_EQ(months.size(), 4);
    EXPECT_EQ(months[0].ymd, QStringLiteral("20250101"));
    EXPECT_DOUBLE_EQ(months[0].amount, 1);
    EXPECT_DOUBLE_EQ(months[3].amount, 4);
}

// Cells step by calendar days, so the table gives the same cells in a zone without daylight saving
// (India, where the tests run) and in UTC.
TEST(OnbBurnRepository, CellsAreDaysWeeksOrMonthsByTheWindowsLength)
{
    expectCellsByTheWindowsLength();
    // Kept so that an unset TZ can be told from an empty one and put back as it was. An assert
    // that fails in the helper only leaves the helper, so the restoring still runs.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "UTC");
    // The C library picks up a changed TZ here; without this call the second run could still use
    // the old zone.
    tzset();
    expectCellsByTheWindowsLength();
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

TEST(OnbBurnRepository, DeltaPctDividesByTheSignedComparison)
{
    OnbBurnSnapshot s(OnbPeriod::custom(QDate(2025, 1, 1), QDate(2025, 1, 31)));
    s.totalBurn = 50;
    // A comparison this close to zero counts as none, which avoids a huge percentage.
    s.compareTotalBurn = 0.004;
    EXPECT_FALSE(s.deltaPct().has_value());
    s.compareTotalBurn = -100;
    ASSERT_TRUE(s.deltaPct().has_value());
    // (50 - (-100)) / -100 = -1.5, so -150 percent; dividing by the absolute value would turn the
    // sign round.
    EXPECT_DOUBLE_EQ(*s.deltaPct(), -150);
}

TEST(OnbBurnRepository, DatesReadByPartsAndRollOver)
{
    // Seven characters leave the day part too short and letters cannot be converted, so each
    // throws its own standard exception.
    EXPECT_THROW(OnbBurnRepository::_d(QStringLiteral("2025010")), std::out_of_range);
    EXPECT_THROW(OnbBurnRepository::_d(QStringLiteral("2025ab01")), std::invalid_argument);
    // February 2024 has 29 days, so day 30 becomes 1 March. Month 13 rolls into the next January,
    // and day 0 steps back to the last day of the month before.
    EXPECT_EQ(OnbBurnRepository::_d(QStringLiteral("20240230")), QDate(2024, 3, 1));
    EXPECT_EQ(OnbBurnRepository::_d(QStringLiteral("20241301")), QDate(2025, 1, 1));
    EXPECT_EQ(OnbBurnRepository::_d(QStringLiteral("20240300")), QDate(2024, 2, 29));
    // Only the first eight characters are read; what follows is ignored.
    EXPECT_EQ(OnbBurnRepository::_d(QStringLiteral("20240301xyz")), QDate(2024, 3, 1));
}

} // namespace onb_burn_repository_test
