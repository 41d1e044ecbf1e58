/*
 * Declares the values a sales deck draws from and the repository that fills them. A caller builds
 * the repository around a shared database handle and awaits load(), which answers with a single
 * OnbSalesSnapshot for the period asked. The static helpers work on text dates and bucket keys
 * alone and need no repository, so they can be called without a database.
 */
#pragma once
// One company's sales over one reporting window, read from the cloud books through the read-only
// handle and condensed on the device: net, gross, returns, invoice value, the bucketed series with
// a pace projection, the like-for-like comparison, rankings and the biggest bill.

#include "decks/onb_period.h"
#include "decks/onb_point.h"
#include "decks/onb_remote_db.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace zuvo {

struct OnbRankedRow
{
    QString name;
    double value = 0;
    QString lastYmd; // the latest eight-character date seen; empty when none
    // Compares the name, the value and the last date together; the value is compared exactly, with
    // no tolerance for rounding.
    bool operator==(const OnbRankedRow &) const = default;
};

enum class OnbRankKind
{
    party,
    item,
    ledger
};

struct OnbBestMonth
{
    QString key;
    QString label;
    double value = 0;
};

struct OnbBiggestBill
{
    double amount = 0;
    QString party;
    QString dateYmd;
};

struct OnbSalesSnapshot
{
    // Taking the period here removes the default constructor, so a snapshot can't exist without
    // the window its figures belong to.
    explicit OnbSalesSnapshot(OnbPeriod period) : period(std::move(period)) {}

    OnbPeriod period;
    double net = 0;
    double gross = 0;
    double invoiceValue = 0;
    double compareNet = 0;
    qint64 vouchers = 0;
    QList<OnbPoint> series;
    QList<OnbPoint> compareSeries;
    QList<OnbRankedRow> parties;
    QList<OnbRankedRow> items;
    QList<OnbRankedRow> ledgers;
    bool hasItemLines = false;
    double noItemTotal = 0;
    QList<OnbRankedRow> noItemLedgers;
    double returns = 0;
    qint64 creditNotes = 0;
    // Empty means that no bill was found, which an amount of 0 could not tell apart from a real
    // bill.
    std::optional<OnbBiggestBill> biggestBill;
    QString booksEndYmd;
    QString endYmd;

    bool noItemIsMaterial() const;
    QStringList noItemLedgerNames() const;
    QList<OnbRankedRow> rankedItemsMerged() const;
    bool itemsCardWorthShowing() const;
    std::optional<OnbBestMonth> bestMonth() const;
    bool truncatedByBooks() const;
};

class OnbSalesRepository
{
public:
    // The repository shares ownership of the handle, so the handle stays alive at least as long as
    // the repository does.
    explicit OnbSalesRepository(std::shared_ptr<const OnbRemoteDb> db);

    std::shared_ptr<const OnbRemoteDb> db;

    // The arguments are taken by value, so a suspended read doesn't lean on the caller's strings
    // or period. The repository itself is not copied and must outlive the task.
    QCoro::Task<OnbSalesSnapshot> load(QString companyGuid, bool compare, OnbPeriod period) const;

    // The fixed texts, exposed so tests and the benchmark send exactly what a deck sends.
    static const QString kPrelude;
    static const QString kStatementA;
    static const QString kStatementB;
    static const QString kStatementC;
    static const QString kStatementD;
    static const QString kStatementE;
    static const QString kStatementF;
    static const QString kStatementG;
    static const QString kIndexStatement;

    static Json _preludeArgs(const QString &companyGuid, const QString &from, const QString &to);

    struct Bucket
    {
        QString key;
        QString label;
    };
    static Bucket _bucketOf(QDate date, OnbBucket bucket);
    static QList<Bucket> _bucketsIn(const QString &from, const QString &to, OnbBucket bucket);
    static QString _bucketStarts(const QString &key, OnbBucket bucket);
    static QString _bucketEnds(const QString &key, OnbBucket bucket);
    static int _lengthOf(const QString &key, OnbBucket bucket);
    // The result is optional, so a caller must handle the case of no elapsed count separately from
    // a count of 0.
    static std::optional<int> _elapsedIn(const QString &key, OnbBucket bucket, const QString &end);
    static QList<OnbPoint> _trimTrailingEmpty(QList<OnbPoint> points);
    static QList<OnbRankedRow> _rank(const QHash<QString, double> &values,
                                     const QHash<QString, QString> &last);
    static qint64 _daysBetween(const QString &a, const QString &b);
    static QString _shift(const QString &ymd, qint64 days);
    static double _d(const Json &cell);
    static qint64 _i(const Json &cell);

    // Static, like the statements: what it resets belongs to the whole process and not to one
    // repository.
    static void resetIndexFlagForTest();

private:
    QCoro::Task<QList<OnbRow>> _run(QString companyGuid, QString from, QString to, QString statement,
                                    Json extraArgs) const;
    QCoro::Task<> _ensureIndex() const;
    QCoro::Task<QList<OnbPoint>> _bucketSeries(QString companyGuid, QString from, QString to,
                                               OnbBucket bucket) const;
};

} // namespace zuvo
