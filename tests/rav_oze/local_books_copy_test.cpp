// The local books copy over a cloud stand-in: a second SQLite file holding the hand-worked company
// in the cloud's shape, read through a row source that counts, fails and refuses on request.
#include "database/books_copy_tables.h"
#include "database/database_helper.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/books_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace zuvo::test {

namespace {

class SqliteCloudSource : public BooksRowSource
{
public:
    explicit SqliteCloudSource(std::shared_ptr<SqliteConnection> cloud) : m_cloud(std::move(cloud)) {}

    QCoro::Task<Json> read(QString, QString sql, Json args) override
    {
        ++calls;
        sent << sql;
        if (during)
            during();
        if (failAt && calls == *failAt)
            throw BooksSourceUnavailable("connection reset");
        if (refuse)
            throw BooksSourceRefused("403 forbidden");
        QVariantList params;
        for (const Json &a : args)
            params << books_copy_store::toSqlValue(a);
        co_return m_cloud->queryJson(sql, params);
    }

    int calls = 0;
    QStringList sent;
    std::optional<int> failAt;
    bool refuse = false;
    std::function<void()> during; // run at each read, as a reader would while the copy fills

private:
    std::shared_ptr<SqliteConnection> m_cloud;
};

} // namespace

class LocalBooksCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cloud = std::make_shared<SqliteConnection>(QDir(home()).filePath(QStringLiteral("cloud.db")));
        books_copy_store::ensureSchema(*cloud);
        cloud->execute(
            QStringLiteral("ALTER TABLE groups ADD COLUMN created_at TEXT DEFAULT '2024-04-01 10:00:00'"));
        cloud->execute(QStringLiteral("ALTER TABLE ledgers ADD COLUMN income_tax_number TEXT"));
        const QString text = QString::fromUtf8(readFixture(QStringLiteral("books/hand_worked.sql")));
        for (const QString &statement : text.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (statement.contains(QLatin1String("INSERT")))
                cloud->execute(statement);
        cloud->execute(QStringLiteral(
            "UPDATE ledgers SET income_tax_number = 'AAAPA1234A' WHERE name = 'Asha Traders'"));
        source = std::make_shared<SqliteCloudSource>(cloud);
        LocalBooksCopy::instance().setSource(source);
    }
    void TearDown() override { LocalBooksCopy::instance().setSource(nullptr); }

    static BooksRefreshResult fresh()
    {
        return zuvo::waitFor(LocalBooksCopy::instance().ensureFresh(kHwCompany));
    }

    static Json copyRows(const QString &table, LocalBooksCopy &copy = LocalBooksCopy::instance())
    {
        auto db = zuvo::waitFor(copy.database());
        return zuvo::waitFor(db->queryJson(
            QStringLiteral("SELECT * FROM %1 WHERE company_guid = ? ORDER BY id").arg(table), {kHwCompany}));
    }

    static double salesTaxable()
    {
        const AskZuvoResult r = runReport(question(QStringLiteral("sales_value")));
        return r.rows.empty() ? 0 : r.rows[0]["Amount"].get<double>();
    }

    // The cloud's stamp table as its writers keep it: every changed row bumps its table's writes,
    // a removed one its deletes too.
    void addStampTable()
    {
        cloud->execute(QStringLiteral("CREATE TABLE books_stamp (table_name TEXT PRIMARY KEY, writes INTEGER "
                                      "NOT NULL DEFAULT 0, deletes INTEGER NOT NULL DEFAULT 0, since TEXT "
                                      "NOT NULL DEFAULT '2024-04-01 10:00:00')"));
        for (const BooksCopyTable &t : booksCopyTables()) {
            const QString name = QLatin1String(t.name);
            cloud->execute(QStringLiteral("INSERT INTO books_stamp (table_name) VALUES (?)"), {name});
            for (const char *event : {"INSERT", "UPDATE", "DELETE"})
                cloud->execute(QStringLiteral("CREATE TRIGGER %1_stamp_%2 AFTER %2 ON %1 BEGIN UPDATE "
                                              "books_stamp SET writes = writes + 1, deletes = deletes + %3 "
                                              "WHERE table_name = '%1'; END")
                                   .arg(name, QLatin1String(event),
                                        QLatin1String(event) == QLatin1String("DELETE")
                                            ? QStringLiteral("1")
                                            : QStringLiteral("0")));
        }
    }

    // The tables named by the statements sent since `from`.
    QSet<QString> tablesAsked(qsizetype from) const
    {
        QSet<QString> out;
        for (qsizetype i = from; i < source->sent.size(); ++i)
            for (const BooksCopyTable &t : booksCopyTables())
                if (source->sent[i].contains(QStringLiteral(" FROM %1 ").arg(QLatin1String(t.name))))
                    out.insert(QLatin1String(t.name));
        return out;
    }

    // Added: a sale of 250; altered: S/6 now 400; deleted: S/1 with its lines.
    void changeBooks()
    {
        cloud->execute(QStringLiteral(
            "INSERT INTO vouchers (id, company_guid, voucher_guid, master_id, alter_id, date, voucher_type, "
            "voucher_type_guid, voucher_number, party_ledger_name) VALUES (16, 'hw-co', 'v-s9', 16, 16, "
            "'20240901', 'Sales', 'vt-sales', 'S/9', 'Asha Traders')"));
        cloud->execute(QStringLiteral("INSERT INTO voucher_ledger_entries (id, company_guid, voucher_guid, "
                                      "ledger_name, amount, is_party_ledger) "
                                      "VALUES (54, 'hw-co', 'v-s9', 'Asha Traders', -250, 1), (55, 'hw-co', "
                                      "'v-s9', 'Sales Local', 250, 0)"));
        cloud->execute(QStringLiteral(
            "UPDATE vouchers SET alter_id = 17, narration = 'repriced' WHERE voucher_guid = 'v-s6'"));
        cloud->execute(QStringLiteral("DELETE FROM voucher_ledger_entries WHERE voucher_guid = 'v-s6'"));
        cloud->execute(QStringLiteral("INSERT INTO voucher_ledger_entries (id, company_guid, voucher_guid, "
                                      "ledger_name, amount, is_party_ledger) "
                                      "VALUES (56, 'hw-co', 'v-s6', 'Chetan Kirana', -400, 1), (57, 'hw-co', "
                                      "'v-s6', 'Sales Local', 400, 0)"));
        cloud->execute(QStringLiteral("DELETE FROM voucher_ledger_entries WHERE voucher_guid = 'v-s1'"));
        cloud->execute(QStringLiteral("DELETE FROM voucher_inventory_entries WHERE voucher_guid = 'v-s1'"));
        cloud->execute(QStringLiteral("DELETE FROM vouchers WHERE voucher_guid = 'v-s1'"));
    }

    // The copy's vouchers as a reader sees them, through the store's file with the copy attached.
    static qint64 readersVouchers()
    {
        auto db = zuvo::waitFor(RavOzeDb::instance().database());
        const SqlRows rows = zuvo::waitFor(db->query(
            QStringLiteral("SELECT count(*) AS n FROM vouchers WHERE company_guid = ?"), {kHwCompany}));
        return rows.first().value(QStringLiteral("n")).toLongLong();
    }

    // The vouchers whose posting flag the refresh's rule would still change: none after any copy.
    static qint64 flagsToMend()
    {
        auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
        return zuvo::waitFor(db->transaction<qint64>(
            [](SqliteConnection &c) { return books_copy_store::markPostingVouchers(c, kHwCompany); }));
    }

    static std::map<QString, Json> everyTable(LocalBooksCopy &copy = LocalBooksCopy::instance())
    {
        std::map<QString, Json> out;
        for (const BooksCopyTable &t : booksCopyTables())
            out[QLatin1String(t.name)] = copyRows(QLatin1String(t.name), copy);
        return out;
    }

    static QStringList expectedIndexes()
    {
        QStringList names;
        for (const BooksCopyTable &t : booksCopyTables())
            for (const char *index : t.indexes)
                names << QString::fromLatin1(index).section(QLatin1Char(' '), 0, 0);
        names.sort();
        return names;
    }

    static QStringList indexes()
    {
        auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
        QStringList names;
        for (const SqlRow &row :
             zuvo::waitFor(db->query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                                    "name LIKE 'books%' ORDER BY name"))))
            names << row.value(QStringLiteral("name")).toString();
        return names;
    }

    // The books indexes on the books tables themselves, none on a fill table.
    static QStringList indexesOnBooksTables()
    {
        auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
        QStringList names;
        for (const SqlRow &row : zuvo::waitFor(db->query(
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'books%' "
                                "AND tbl_name NOT LIKE 'books_fill_%' ORDER BY name"))))
            names << row.value(QStringLiteral("name")).toString();
        return names;
    }

    // Each books index with its table and definition; a renamed table's name is quoted in it.
    static Json indexDefinitions(LocalBooksCopy &copy = LocalBooksCopy::instance())
    {
        auto db = zuvo::waitFor(copy.database());
        return zuvo::waitFor(db->queryJson(
            QStringLiteral("SELECT name, tbl_name, REPLACE(sql, '\"', '') AS sql FROM sqlite_master WHERE "
                           "type = 'index' AND name LIKE 'books%' ORDER BY name"),
            {}));
    }

    // How the copy's own connection waits for the disk: 0 not at all, 1 at each fold of its log.
    static qint64 synchronous()
    {
        auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
        return zuvo::waitFor(db->withConnection<qint64>([](SqliteConnection &c) {
            return c.query(QStringLiteral("PRAGMA synchronous"))
                .first()
                .value(QStringLiteral("synchronous"))
                .toLongLong();
        }));
    }

    // A refresh in pages of 3 rows and pieces of 4, with `reader` run at every page's read.
    BooksRefreshResult freshInSmallPieces(std::function<void()> reader)
    {
        LocalBooksCopy::instance().setPageSize(3);
        LocalBooksCopy::instance().setPieceRows(4);
        source->during = std::move(reader);
        const BooksRefreshResult r = fresh();
        source->during = nullptr;
        LocalBooksCopy::instance().setPageSize(5000);
        LocalBooksCopy::instance().setPieceRows(100000);
        return r;
    }

    // The books change and the cloud schema is rebuilt, so the next refresh copies everything again
    // in small pages and pieces; a reader reads at every page. It must see the old copy whole until
    // the new one is in, and then the new one.
    void refillWhileReading()
    {
        ASSERT_DOUBLE_EQ(salesTaxable(), 4900);
        changeBooks();
        cloud->execute(QStringLiteral("UPDATE groups SET created_at = '2025-01-01 00:00:00'"));
        std::vector<std::pair<double, qint64>> seen;
        const BooksRefreshResult r =
            freshInSmallPieces([&seen] { seen.emplace_back(salesTaxable(), readersVouchers()); });
        EXPECT_TRUE(r.full);
        EXPECT_GT(seen.size(), 20u);
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_DOUBLE_EQ(seen[i].first, 4900) << "read " << i;
            EXPECT_EQ(seen[i].second, 15) << "read " << i;
        }
        EXPECT_DOUBLE_EQ(salesTaxable(), 4900 - 1000 - 300 + 400 + 250);
        EXPECT_EQ(readersVouchers(), 15); // one added, one deleted
        EXPECT_EQ(flagsToMend(), 0);
    }

    std::shared_ptr<SqliteConnection> cloud;
    std::shared_ptr<SqliteCloudSource> source;
};

TEST_F(LocalBooksCopyTest, AFirstCopyIsFullAndAnUnchangedCompanyCostsOneQuery)
{
    const BooksRefreshResult first = fresh();
    EXPECT_TRUE(first.changed);
    EXPECT_TRUE(first.full);
    EXPECT_EQ(copyRows(QStringLiteral("vouchers")).size(), 15u);
    EXPECT_EQ(copyRows(QStringLiteral("ledgers"))[8]["pan"], "AAAPA1234A"); // from income_tax_number
    EXPECT_DOUBLE_EQ(salesTaxable(), 4900);
    // The planner's statistics come with the copy: without them the ageing joins crawl.
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    const Json stats = zuvo::waitFor(db->queryJson(
        QStringLiteral("SELECT count(*) AS n FROM sqlite_stat1 WHERE tbl = 'voucher_ledger_entries'"), {}));
    EXPECT_GT(stats.at(0).at("n").get<int>(), 0);

    source->calls = 0;
    const BooksRefreshResult again = fresh();
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(source->calls, 1);
    EXPECT_EQ(again.asOn, first.asOn);
}

TEST_F(LocalBooksCopyTest, ARefreshMovesOnlyWhatChangedAndEqualsAFreshFullCopy)
{
    fresh();
    changeBooks();

    const BooksRefreshResult r = fresh();
    EXPECT_TRUE(r.changed);
    EXPECT_FALSE(r.full);
    // 2 vouchers and 4 lines written; 1 voucher, 4 + 4 lines and 1 stock line taken out.
    EXPECT_EQ(r.rowsMoved, 2 + 4 + 1 + 8 + 1);
    EXPECT_DOUBLE_EQ(salesTaxable(), 4900 - 1000 - 300 + 400 + 250);

    std::map<QString, Json> incremental;
    for (const BooksCopyTable &t : booksCopyTables())
        incremental[QLatin1String(t.name)] = copyRows(QLatin1String(t.name));
    zuvo::waitFor(LocalBooksCopy::instance().purgeCompany(kHwCompany));
    EXPECT_TRUE(fresh().full);
    for (const BooksCopyTable &t : booksCopyTables())
        EXPECT_EQ(copyRows(QLatin1String(t.name)), incremental[QLatin1String(t.name)]) << t.name;
}

TEST_F(LocalBooksCopyTest, WithTheStampTableARefreshAsksOnlyTheTablesThatChanged)
{
    addStampTable();
    EXPECT_TRUE(fresh().full);
    source->calls = 0;
    source->sent.clear();
    EXPECT_FALSE(fresh().changed);
    ASSERT_EQ(source->sent, QStringList{LocalBooksCopy::stampSql()});

    changeBooks();
    const qsizetype from = source->sent.size();
    const BooksRefreshResult r = fresh();
    EXPECT_TRUE(r.changed);
    EXPECT_FALSE(r.full);
    EXPECT_EQ(r.rowsMoved, 2 + 4 + 1 + 8 + 1);
    // No counts: the stamp shows which tables changed and which lost rows.
    EXPECT_FALSE(source->sent.mid(from).contains(LocalBooksCopy::countsSql()));
    EXPECT_EQ(tablesAsked(from),
              (QSet<QString>{QStringLiteral("vouchers"), QStringLiteral("voucher_ledger_entries"),
                             QStringLiteral("voucher_inventory_entries")}));
    for (const Json &v : copyRows(QStringLiteral("vouchers")))
        EXPECT_NE(v["voucher_guid"], "v-s1"); // a deleted voucher is gone from the copy
    EXPECT_DOUBLE_EQ(salesTaxable(), 4900 - 1000 - 300 + 400 + 250);

    std::map<QString, Json> incremental;
    for (const BooksCopyTable &t : booksCopyTables())
        incremental[QLatin1String(t.name)] = copyRows(QLatin1String(t.name));
    zuvo::waitFor(LocalBooksCopy::instance().purgeCompany(kHwCompany));
    EXPECT_TRUE(fresh().full);
    for (const BooksCopyTable &t : booksCopyTables())
        EXPECT_EQ(copyRows(QLatin1String(t.name)), incremental[QLatin1String(t.name)]) << t.name;

    // A schema rebuilt by a fresh full sync has stamp rows of a new time: copied in full again.
    cloud->execute(QStringLiteral("UPDATE books_stamp SET since = '2025-01-01 00:00:00'"));
    EXPECT_TRUE(fresh().full);
}

TEST_F(LocalBooksCopyTest, ACompanyStampedByItsCountsMovesToTheStampTableOnceItsWritersMakeIt)
{
    EXPECT_TRUE(fresh().full); // no stamp table: the counts stand in
    source->sent.clear();
    EXPECT_FALSE(fresh().changed);
    EXPECT_EQ(source->sent, QStringList{LocalBooksCopy::countsSql()}); // one query, as before

    addStampTable(); // a writer of this version prepared the schema; nothing else changed
    source->sent.clear();
    EXPECT_FALSE(fresh().changed);
    EXPECT_EQ(source->sent.size(), 1);

    changeBooks();
    const BooksRefreshResult moved = fresh();
    EXPECT_TRUE(moved.changed);
    EXPECT_DOUBLE_EQ(salesTaxable(), 4900 - 1000 - 300 + 400 + 250);
    source->sent.clear();
    EXPECT_FALSE(fresh().changed);
    EXPECT_EQ(source->sent, QStringList{LocalBooksCopy::stampSql()});
}

TEST_F(LocalBooksCopyTest, AFailureOnTheThirdPageLeavesTheOldCopyWhole)
{
    fresh();
    const Json before = copyRows(QStringLiteral("voucher_ledger_entries"));
    cloud->execute(
        QStringLiteral("UPDATE groups SET created_at = '2025-01-01 00:00:00'")); // a rebuilt schema
    LocalBooksCopy::instance().setPageSize(3);
    source->calls = 0;
    source->failAt = 3;
    const BooksRefreshResult r = fresh();
    EXPECT_TRUE(r.stale);
    EXPECT_EQ(copyRows(QStringLiteral("voucher_ledger_entries")), before);
    EXPECT_DOUBLE_EQ(salesTaxable(), 4900);
    LocalBooksCopy::instance().setPageSize(5000);
}

// A full copy drops a table's indexes while its rows go in and makes them again after them; a copy
// that fails half-way must leave them as they were.
TEST_F(LocalBooksCopyTest, EveryIndexStandsAfterAFullCopyAFailedOneAndASmallerCompanysCopy)
{
    const QStringList expected = expectedIndexes();

    fresh();
    EXPECT_EQ(indexes(), expected) << "after the first copy";

    cloud->execute(QStringLiteral("UPDATE groups SET created_at = '2025-01-01 00:00:00'"));
    LocalBooksCopy::instance().setPageSize(3);
    source->calls = 0;
    source->failAt = 3; // the first page of the first table, after its indexes were dropped
    EXPECT_TRUE(fresh().stale);
    EXPECT_EQ(indexes(), expected) << "after a failed full copy";
    LocalBooksCopy::instance().setPageSize(5000);

    // A second, smaller company is copied beside the first, whose rows keep the indexes in place.
    cloud->execute(QStringLiteral("UPDATE groups SET company_guid = 'hw-co-2' WHERE id = (SELECT min(id) "
                                  "FROM groups)"));
    source->failAt.reset();
    const BooksRefreshResult second =
        zuvo::waitFor(LocalBooksCopy::instance().ensureFresh(QStringLiteral("hw-co-2")));
    EXPECT_TRUE(second.full);
    EXPECT_EQ(indexes(), expected) << "after a second company's copy";
    EXPECT_EQ(copyRows(QStringLiteral("vouchers")).size(), 15u);
    EXPECT_DOUBLE_EQ(salesTaxable(), 4900);
}

// Alone in its file the company's full copy fills tables of its own, committed in pieces.
TEST_F(LocalBooksCopyTest, ReadersSeeTheOldCopyWholeUntilAFullCopyInPiecesIsSwappedIn)
{
    fresh();
    refillWhileReading();
    // Every flag as the refresh's rule sets it, and the same rows as an incremental refresh gives.
    EXPECT_EQ(flagsToMend(), 0);
    const auto &orders = copyRows(QStringLiteral("vouchers"));
    EXPECT_TRUE(
        std::any_of(orders.begin(), orders.end(), [](const Json &v) { return v["posts_to_books"] == 0; }));
}

// Beside another company's rows the full copy is written in place, in one transaction; its rows and
// flags equal those of a copy made in pieces.
TEST_F(LocalBooksCopyTest, BesideAnotherCompanyAFullCopyIsWrittenInPlaceWithTheSameRows)
{
    cloud->execute(
        QStringLiteral("INSERT INTO groups (id, company_guid, group_guid, name, created_at) VALUES "
                       "(900, 'hw-co-2', 'g-other', 'Other', '2024-04-01 10:00:00')"));
    zuvo::waitFor(LocalBooksCopy::instance().ensureFresh(QStringLiteral("hw-co-2")));
    fresh();
    refillWhileReading();
    const std::map<QString, Json> inPlace = everyTable();

    zuvo::waitFor(LocalBooksCopy::instance().purgeCompany(QStringLiteral("hw-co-2")));
    cloud->execute(QStringLiteral("UPDATE groups SET created_at = '2025-02-01 00:00:00'"));
    EXPECT_TRUE(fresh().full); // alone now: in pieces
    for (const auto &[table, rows] : everyTable())
        EXPECT_EQ(rows, inPlace.at(table)) << table.toStdString();
}

// The cloud's books are replaced while a full copy of them is being read (its vouchers read, their
// lines not yet): the copy must hold the new books whole, never the old vouchers beside the new lines.
struct ReplacedMidCopy
{
    const char *name;
    bool stampTable;    // the cloud keeps its stamp table; else its counts stand in
    bool besideAnother; // another company's rows share the file: the copy is made in place
};

void PrintTo(const ReplacedMidCopy &c, std::ostream *out)
{
    *out << c.name;
}

class LocalBooksCopyReplacedTest : public LocalBooksCopyTest,
                                   public ::testing::WithParamInterface<ReplacedMidCopy>
{
};

TEST_P(LocalBooksCopyReplacedTest, BooksReplacedWhileTheyAreCopiedAreCopiedAgainWhole)
{
    if (GetParam().stampTable)
        addStampTable();
    if (GetParam().besideAnother) {
        cloud->execute(
            QStringLiteral("INSERT INTO groups (id, company_guid, group_guid, name, created_at) VALUES "
                           "(900, 'hw-co-2', 'g-other', 'Other', '2024-04-01 10:00:00')"));
        zuvo::waitFor(LocalBooksCopy::instance().ensureFresh(QStringLiteral("hw-co-2")));
    }
    fresh();
    ASSERT_DOUBLE_EQ(salesTaxable(), 4900);
    // A schema rebuilt by a fresh sync, so the next refresh copies everything again.
    cloud->execute(GetParam().stampTable
                       ? QStringLiteral("UPDATE books_stamp SET since = '2025-01-01 00:00:00'")
                       : QStringLiteral("UPDATE groups SET created_at = '2025-01-01 00:00:00'"));
    bool replaced = false;
    source->during = [this, &replaced] {
        if (!replaced && source->sent.last().contains(QLatin1String(
                             " FROM voucher_ledger_entries WHERE company_guid = ? AND id > ?"))) {
            replaced = true;
            changeBooks();
        }
    };
    const BooksRefreshResult r = fresh();
    source->during = nullptr;
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(r.full);
    EXPECT_FALSE(r.stale);
    // Read before any report refreshes the copy again: what this refresh left is what its caller reads.
    const std::map<QString, Json> copied = everyTable();
    zuvo::waitFor(LocalBooksCopy::instance().purgeCompany(kHwCompany));
    EXPECT_TRUE(fresh().full);
    for (const auto &[table, rows] : everyTable())
        EXPECT_EQ(copied.at(table), rows) << table.toStdString();
    EXPECT_DOUBLE_EQ(salesTaxable(), 4900 - 1000 - 300 + 400 + 250);
}

INSTANTIATE_TEST_SUITE_P(Stamps, LocalBooksCopyReplacedTest,
                         ::testing::Values(ReplacedMidCopy{"countsAlone", false, false},
                                           ReplacedMidCopy{"stampAlone", true, false},
                                           ReplacedMidCopy{"countsInPlace", false, true},
                                           ReplacedMidCopy{"stampInPlace", true, true}),
                         [](const ::testing::TestParamInfo<ReplacedMidCopy> &info) {
                             return std::string(info.param.name);
                         });

// Books that change at every read never give a whole copy: after a few tries the old copy stands,
// and without one the caller hears that the books could not be copied.
TEST_F(LocalBooksCopyTest, BooksThatKeepChangingLeaveTheOldCopyWhole)
{
    addStampTable();
    int alter = 100;
    const auto keepChanging = [this, &alter] {
        cloud->execute(QStringLiteral("UPDATE vouchers SET alter_id = ? WHERE voucher_guid = 'v-s2'"),
                       {++alter});
    };
    source->during = keepChanging;
    EXPECT_THROW(fresh(), BooksSourceUnavailable);
    EXPECT_FALSE(zuvo::waitFor(LocalBooksCopy::instance().asOn(kHwCompany)));

    source->during = nullptr;
    fresh();
    const Json before = copyRows(QStringLiteral("vouchers"));
    cloud->execute(QStringLiteral("UPDATE books_stamp SET since = '2025-01-01 00:00:00'"));
    source->during = keepChanging;
    const BooksRefreshResult r = fresh();
    source->during = nullptr;
    EXPECT_TRUE(r.stale);
    EXPECT_EQ(copyRows(QStringLiteral("vouchers")), before);
    EXPECT_DOUBLE_EQ(salesTaxable(), 4900);
}

// A first fill over an empty file makes each table's indexes as soon as its rows are in. Its copy
// must equal, row by row and index by index, the one written in place in one transaction (as beside
// another company), before and after a refresh by the change stamp; a reader during it sees nothing
// marked ready and no rows, never part of the copy.
TEST_F(LocalBooksCopyTest, AFirstFillOverAnEmptyFileEqualsTheCopyWrittenInPlaceAcrossARefresh)
{
    addStampTable();
    cloud->execute(
        QStringLiteral("INSERT INTO groups (id, company_guid, group_guid, name, created_at) VALUES "
                       "(900, 'hw-co-2', 'g-other', 'Other', '2024-04-01 10:00:00')"));
    LocalBooksCopy inPlace(QDir(home()).filePath(QStringLiteral("in_place_books.db")), source);
    const BooksRefreshResult other = zuvo::waitFor(inPlace.ensureFresh(QStringLiteral("hw-co-2")));
    ASSERT_TRUE(other.full);
    const BooksRefreshResult reference = zuvo::waitFor(inPlace.ensureFresh(kHwCompany));
    ASSERT_TRUE(reference.full);

    struct Seen
    {
        qint64 ready;
        qint64 rows;
    };
    std::vector<Seen> seen;
    const BooksRefreshResult first = freshInSmallPieces([&seen] {
        auto db = zuvo::waitFor(RavOzeDb::instance().database());
        QStringList counts{QStringLiteral("SELECT count(*) AS n FROM books.books_copy_state")};
        for (const BooksCopyTable &t : booksCopyTables())
            counts << QStringLiteral("SELECT count(*) AS n FROM books.%1").arg(QLatin1String(t.name));
        const SqlRows rows = zuvo::waitFor(db->query(counts.join(QStringLiteral(" UNION ALL "))));
        qint64 books = 0;
        for (qsizetype i = 1; i < rows.size(); ++i)
            books += rows[i].value(QStringLiteral("n")).toLongLong();
        seen.push_back({rows.first().value(QStringLiteral("n")).toLongLong(), books});
    });
    EXPECT_TRUE(first.full);
    EXPECT_GT(seen.size(), 20u);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].ready, 0) << "read " << i;
        EXPECT_EQ(seen[i].rows, 0) << "read " << i;
    }
    EXPECT_EQ(everyTable(), everyTable(inPlace));
    EXPECT_EQ(indexDefinitions(), indexDefinitions(inPlace));
    EXPECT_EQ(flagsToMend(), 0);
    EXPECT_DOUBLE_EQ(salesTaxable(), 4900);

    changeBooks();
    for (LocalBooksCopy *copy : {&LocalBooksCopy::instance(), &inPlace}) {
        const BooksRefreshResult r = zuvo::waitFor(copy->ensureFresh(kHwCompany));
        EXPECT_TRUE(r.changed);
        EXPECT_FALSE(r.full);
        EXPECT_EQ(r.rowsMoved, 2 + 4 + 1 + 8 + 1);
    }
    const std::map<QString, Json> refreshed = everyTable();
    EXPECT_EQ(refreshed, everyTable(inPlace));
    EXPECT_EQ(indexDefinitions(), indexDefinitions(inPlace));
    EXPECT_DOUBLE_EQ(salesTaxable(), 4900 - 1000 - 300 + 400 + 250);
    zuvo::waitFor(inPlace.close());

    // And a first fill of the changed books equals both refreshed copies.
    zuvo::waitFor(LocalBooksCopy::instance().purgeCompany(kHwCompany));
    EXPECT_TRUE(fresh().full);
    EXPECT_EQ(everyTable(), refreshed);
    EXPECT_EQ(flagsToMend(), 0);
}

// Over an empty file the fill tables hold the indexes' names while the fill runs; a fill that fails,
// or whose process ends, part-way must leave them on the books tables.
TEST_F(LocalBooksCopyTest, AFirstFillStoppedPartWayLeavesEveryIndexOnTheBooksTables)
{
    LocalBooksCopy::instance().setPageSize(3);
    source->failAt = 12; // past the first tables, whose fill tables have their indexes by then
    EXPECT_THROW(fresh(), BooksSourceUnavailable);
    LocalBooksCopy::instance().setPageSize(5000);
    source->failAt.reset();
    EXPECT_EQ(indexesOnBooksTables(), expectedIndexes()) << "after a failed first fill";
    EXPECT_EQ(synchronous(), 1) << "after a failed first fill";
    EXPECT_EQ(indexes(), expectedIndexes());
    EXPECT_FALSE(zuvo::waitFor(LocalBooksCopy::instance().asOn(kHwCompany)));

    // A process that ended in a fill left fill tables with the names taken from the empty tables.
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    zuvo::waitFor(db->withConnection<int>([](SqliteConnection &c) {
        books_copy_store::createFillTables(c);
        for (const BooksCopyTable &t : booksCopyTables()) {
            books_copy_store::dropIndexes(c, t);
            books_copy_store::createFillIndexes(c, t);
        }
        return 0;
    }));
    zuvo::waitFor(RavOzeDb::instance().resetForTest());
    zuvo::waitFor(LocalBooksCopy::instance().close());
    EXPECT_EQ(indexesOnBooksTables(), expectedIndexes()) << "after reopening";
    EXPECT_EQ(indexes(), expectedIndexes());

    EXPECT_TRUE(fresh().full);
    EXPECT_EQ(indexes(), expectedIndexes()) << "after the next fill";
    EXPECT_DOUBLE_EQ(salesTaxable(), 4900);
}

// Only the fill of an empty file, which no reader sees before its swap, writes without waiting for
// the disk; the swap and every refresh after it wait as before.
TEST_F(LocalBooksCopyTest, OnlyTheFillOfAnEmptyFileWritesWithoutWaitingForTheDisk)
{
    std::vector<qint64> first;
    EXPECT_TRUE(freshInSmallPieces([&first] { first.push_back(synchronous()); }).full);
    ASSERT_GT(first.size(), 20u);
    EXPECT_EQ(first.front(), 1) << "the stamp's read comes before the fill";
    EXPECT_EQ(first[first.size() / 2], 0) << "the fill of an empty file";
    EXPECT_EQ(synchronous(), 1) << "after the swap";

    // A fill beside the copy readers see is written as a refresh is.
    changeBooks();
    cloud->execute(QStringLiteral("UPDATE groups SET created_at = '2025-01-01 00:00:00'"));
    std::vector<qint64> again;
    EXPECT_TRUE(freshInSmallPieces([&again] { again.push_back(synchronous()); }).full);
    ASSERT_GT(again.size(), 20u);
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i], 1) << "read " << i;
    EXPECT_EQ(synchronous(), 1);
    EXPECT_DOUBLE_EQ(salesTaxable(), 4900 - 1000 - 300 + 400 + 250);
}

// A copy's file that a power cut tore in a fill (its header, or a page the fill was writing) is
// made again from the cloud at its next open, never read nor left to fail every report.
struct TornCopy
{
    const char *name;
    bool fillTables; // torn in a fill's own pages, not in the file's header
    friend void PrintTo(const TornCopy &c, std::ostream *out) { *out << c.name; }
};

class LocalBooksCopyTornTest : public LocalBooksCopyTest, public ::testing::WithParamInterface<TornCopy>
{
};

TEST_P(LocalBooksCopyTornTest, ATornFileIsMadeAgainAtItsNextOpen)
{
    fresh();
    const std::map<QString, Json> whole = everyTable();
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    if (GetParam().fillTables) {
        // Fill tables of many pages, as a fill stopped by the power cut leaves them.
        zuvo::waitFor(db->withConnection<int>([](SqliteConnection &c) {
            books_copy_store::createFillTables(c);
            c.execute(
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                               "i < 2000) INSERT INTO books_fill_vouchers (id, company_guid, narration) "
                               "SELECT i, 'hw-co', printf('%0400d', i) FROM n"));
            return 0;
        }));
    }
    const QString path = zuvo::waitFor(LocalBooksCopy::instance().filePath());
    zuvo::waitFor(RavOzeDb::instance().resetForTest());
    zuvo::waitFor(LocalBooksCopy::instance().close());
    ASSERT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 page = 4096;
    ASSERT_GT(file.size(), 10 * page);
    // The last pages are the fill's; the header is the first 100 bytes.
    ASSERT_TRUE(file.seek(GetParam().fillTables ? file.size() - 3 * page : 0));
    ASSERT_EQ(file.write(QByteArray(GetParam().fillTables ? 3 * page : 100, '\0')),
              GetParam().fillTables ? 3 * page : 100);
    file.close();

    const BooksRefreshResult again = fresh();
    EXPECT_TRUE(again.full);
    EXPECT_EQ(everyTable(), whole);
    EXPECT_EQ(indexes(), expectedIndexes());
    EXPECT_DOUBLE_EQ(salesTaxable(), 4900);
}

INSTANTIATE_TEST_SUITE_P(Damage, LocalBooksCopyTornTest,
                         ::testing::Values(TornCopy{"Header", false}, TornCopy{"FillTablesPages", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LocalBooksCopyTest, ARefusedCallerGetsTheRefusalAndTheCompanysRowsAreGone)
{
    fresh();
    cloud->execute(QStringLiteral("UPDATE vouchers SET alter_id = 99 WHERE voucher_guid = 'v-s2'"));
    source->refuse = true;
    EXPECT_THROW(fresh(), BooksSourceRefused);
    for (const BooksCopyTable &t : booksCopyTables())
        EXPECT_TRUE(copyRows(QLatin1String(t.name)).empty()) << t.name;
    EXPECT_FALSE(zuvo::waitFor(LocalBooksCopy::instance().asOn(kHwCompany)));
}

// A copy written by an earlier version has every index keyed by the company first, under other
// names. Its next open drops those and builds the current ones over the same rows, with statistics,
// and the copy stays as fresh as it was.
TEST_F(LocalBooksCopyTest, ACopyWithTheEarlierIndexesMovesOverOnItsNextOpenWithTheSameRows)
{
    fresh();
    const std::map<QString, Json> before = everyTable();
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    zuvo::waitFor(db->withConnection<int>([](SqliteConnection &c) {
        for (const BooksCopyTable &t : booksCopyTables()) {
            books_copy_store::dropIndexes(c, t);
            for (const char *index : t.indexes) {
                // "books_vle_by_ledger (ledger_name, company_guid)" was "books_vle_ledger (company_guid,
                // ledger_name)"; an index still keyed by the company first kept its name.
                const QString current = QString::fromLatin1(index);
                const QString name = current.section(QLatin1Char(' '), 0, 0);
                const QString keys = current.mid(name.size() + 2).chopped(1);
                if (keys.endsWith(QLatin1String(", company_guid")))
                    c.execute(QStringLiteral("CREATE INDEX %1 ON %2 (company_guid, %3)")
                                  .arg(QString(name).replace(QLatin1String("_by_"), QLatin1String("_")),
                                       QLatin1String(t.name), keys.chopped(14)));
                else
                    c.execute(
                        QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(name, QLatin1String(t.name), keys));
            }
        }
        c.execute(QStringLiteral("ANALYZE"));
        return 0;
    }));
    ASSERT_NE(indexes(), expectedIndexes());
    db.reset();
    zuvo::waitFor(LocalBooksCopy::instance().close());

    EXPECT_EQ(indexes(), expectedIndexes()) << "after reopening";
    EXPECT_EQ(everyTable(), before);
    EXPECT_DOUBLE_EQ(salesTaxable(), 4900);
    db = zuvo::waitFor(LocalBooksCopy::instance().database());
    const Json stats = zuvo::waitFor(db->queryJson(
        QStringLiteral("SELECT count(*) AS n FROM sqlite_stat1 WHERE idx = 'books_vle_by_ledger_clean'"),
        {}));
    EXPECT_EQ(stats.at(0).at("n").get<int>(), 1);
    source->calls = 0;
    EXPECT_FALSE(fresh().changed);
    EXPECT_EQ(source->calls, 1);
}

TEST_F(LocalBooksCopyTest, ReopeningTheLocalStoreLeavesTheCopyIntact)
{
    fresh();
    EXPECT_DOUBLE_EQ(salesTaxable(), 4900); // through the store's own file with the copy attached
    zuvo::waitFor(RavOzeDb::instance().resetForTest());
    zuvo::waitFor(DatabaseHelper::instance().closeDatabase());
    zuvo::waitFor(DatabaseHelper::instance().database()); // runs its clean-up again
    EXPECT_EQ(copyRows(QStringLiteral("vouchers")).size(), 15u);
    EXPECT_DOUBLE_EQ(salesTaxable(), 4900);
    const QString path = zuvo::waitFor(LocalBooksCopy::instance().filePath());
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

} // namespace zuvo::test
