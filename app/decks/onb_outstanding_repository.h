#pragma once
// What customers owe the company, or what it owes suppliers, as on today (or the books' last date),
// read from the cloud books through the read-only handle: each party's balance summed by the
// database, and aged on the device by payment-adjusted FIFO (every amount that lowers a balance
// settles the oldest open layer first).
//
// Amounts in the books carry Tally's sign, debits negative; the side's multiplier (−1 for
// receivables, +1 for payables) makes what is owed on the side positive.

#include "decks/onb_remote_db.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace zuvo {

enum class OnbOsSide
{
    receivable,
    payable
};

enum class OnbOsView
{
    afterPayments,
    tallyBillWise
};

enum class OnbAgeClock
{
    pastDue,
    sinceBill
};

// "OnbOsSide.receivable" or "OnbOsSide.payable": the one text form, which cache keys are built on.
QString onbOsSideText(OnbOsSide side);
// The deck's preload keys: "os:" + GUID + ":" + side, and "os:full:" + GUID + ":" + side.
QString onbOsCacheKey(const QString &companyGuid, OnbOsSide side, bool full);

struct OnbOsSideBinds
{
    // Tally's reserved root group of the side: "Sundry Debtors" or "Sundry Creditors".
    static QString root(OnbOsSide side);
    // −1 for receivables, +1 for payables.
    static double sign(OnbOsSide side);
};

struct OnbOsBill
{
    QString reference;
    double amount = 0; // what is still open of it
    QString dateYmd;
    int daysSinceBill = 0;
    int daysPastDue = 0; // equal to daysSinceBill when the layer has no due date of its own
};

struct OnbOsParty
{
    QString name;
    double amount = 0;   // positive
    int oldestDays = -1; // under the default clock; −1 when the party has no open layer
    QList<OnbOsBill> bills;

    double billsTotal() const;
};

struct OnbAgeBucket
{
    QString label;
    double amount = 0;
    int count = 0;
    QList<OnbOsParty> parties; // ranked, with −1 ages and no bills
};

struct OnbOutstandingSnapshot
{
    QString asOfYmd;
    QString booksEndYmd;
    bool asOfIsBooksEnd = false;
    double total = 0;
    double otherSideTotal = 0;
    QList<OnbOsParty> otherSideParties;
    QList<OnbOsParty> parties;
    std::map<std::pair<OnbOsView, OnbAgeClock>, QList<OnbAgeBucket>> buckets; // always the four pairs
    bool full = false;
    double billWiseTotal = 0;
    double termedValue = 0;
    OnbAgeClock defaultClock = OnbAgeClock::sinceBill;
    QList<OnbAgeClock> offeredClocks;

    QList<OnbAgeBucket> bucketsFor(OnbOsView view, OnbAgeClock clock) const;
    bool isEmpty() const;
    double untermedValue() const;
};

class OnbOutstandingRepository
{
public:
    OnbOutstandingRepository(std::shared_ptr<const OnbRemoteDb> db, OnbOsSide side);

    std::shared_ptr<const OnbRemoteDb> db;
    OnbOsSide side;

    // The statements run one after another; a full load reads Tally's bill references too.
    QCoro::Task<OnbOutstandingSnapshot> load(QDateTime reference, QString companyGuid, bool full) const;

    static const QString kBooksEnd;
    static const QString kPartyBalance;
    static const QString kOpeningBills;
    static const QString kLedgerLinesHead;
    static const QString kLedgerLinesTail;
    static constexpr int kGuidsPerStatement = 400;
    // Amounts within half a paisa of zero count as none.
    static constexpr double kEps = 0.005;
    // The bill-reference statement as read: the stored text with "  LIMIT -1" closing its `pl` part.
    static QString kBillReferenceFast();
    static QString _ledgerLines(int guids);

    // Company GUID, root group, GUID, the non-posting types' two GUIDs, GUID, GUID and as-on, GUID
    // and as-on, the sign.
    static Json partyFastBinds(const QString &companyGuid, const QString &asOfYmd, OnbOsSide side);
    Json _billBinds(const QString &companyGuid, const QString &asOfYmd) const;
    Json _openingBinds(const QString &companyGuid) const;
    static Json _lineBinds(const QString &companyGuid, const QString &asOfYmd, const QStringList &guids);

    // Private records of a load, exposed for tests.
    struct _Layer
    {
        QString party;
        QString reference;
        double amount = 0; // side sign, what remains open
        QDate date;
        QDate due;
    };
    struct _Bill
    {
        QString party;
        double amount = 0; // side sign
        std::optional<qint64> ageDays;
        std::optional<qint64> lateDays;
        bool explicitDue = false;
        QString dueYmd;
    };
    // What the statements of one load gave.
    struct _Rows
    {
        bool full = false;
        QString booksEndYmd;
        QDate asOf;
        bool asOfIsBooksEnd = false;
        QList<OnbRow> balances, bills, openings, lines;
    };
    struct ClockPolicy
    {
        OnbAgeClock defaultClock;
        QList<OnbAgeClock> offered;
    };

    static std::optional<QDate> _parseYmd(const QString &text); // a null text is none
    // A bill's due date (yyyymmdd) from its credit terms and bill date; none without terms.
    static std::optional<QString> _dueOf(const QString &terms, const QString &billYmd);
    // Adds a bill-reference row's "due_date_ymd", "has_explicit_due", "age_days_bill_clock" and
    // "days_late_due_clock" as on the day.
    static void _resolveDue(OnbRow &row, QDate asOf);
    static double _d(const Json &cell);
    static std::optional<qint64> _int(const Json &cell);
    static qint64 _daysBetween(QDate a, QDate b);
    static QString _toYmd(QDate date);

    static QList<_Layer> _fifo(QDate asOf, const QHash<QString, QString> &dueByKey, const QString &guid,
                               const QList<OnbRow> &lines, const QList<OnbRow> &seeds, const QString &party,
                               double opening, double sign);
    static QStringList labelsOf(OnbAgeClock clock);
    static QString _bucketOf(qint64 days, OnbAgeClock clock);
    static QList<OnbAgeBucket> _bucketLayers(const QList<_Layer> &layers, OnbAgeClock clock, QDate asOf);
    static QList<OnbAgeBucket> _bucketBills(const QList<_Bill> &bills, OnbAgeClock clock);
    static QList<OnbOsParty> _rankParties(const QList<std::pair<QString, double>> &sums);
    static void _rank(QList<OnbOsParty> &parties);
    static ClockPolicy _clockPolicy(double explicitDueShare);
    // The snapshot of one load's rows (`sign` is the side's multiplier).
    static OnbOutstandingSnapshot _fold(const _Rows &rows, double sign);
    static void _foldBills(const _Rows &rows, const QHash<QString, QString> &names, OnbOutstandingSnapshot &s,
                           QList<_Bill> &openBills, QHash<QString, QString> &dueByKey);
};

} // namespace zuvo
