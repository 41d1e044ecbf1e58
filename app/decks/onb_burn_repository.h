#pragma once
// Where the money that left the company's cash, bank and overdraft accounts went in a window, net of
// moves between those accounts: five sections (operating costs, loan repayments, the owner's
// withdrawals, assets bought, money parked), each supplier payment traced to what that supplier
// supplies, related ledgers folded, small lines clubbed, and the spending laid out in calendar
// cells. Read from the cloud books through the read-only handle.
//
// Ledger-entry amounts carry the cloud copy's sign: a credit is positive. A positive amount on a
// cash or bank ledger is money going out; the negated amount of any other line of that voucher is
// what went to that line's ledger. Groups are known by their primary name: the reserved name when
// there is one, else the name.

#include "decks/onb_period.h"
#include "decks/onb_remote_db.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

namespace zuvo {

// A reply cell of the wrong type: a voucher or supplier GUID that is no text, an amount that is no
// number.
class OnbTypeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class OnbBurnSectionId
{
    operating,
    finance,
    withdrawals,
    assets,
    parked
};

struct OnbBurnUnit
{
    QString name;
    double amount = 0;
    QList<OnbBurnUnit> children; // largest first
    bool flagged = false;        // paid straight to a ledger under Suspense A/c, or built over one
    std::optional<QString> note;
};

struct OnbBurnSection
{
    OnbBurnSectionId id;
    QString title;
    double total = 0;
    QList<OnbBurnUnit> units;
};

struct OnbBurnCell
{
    QString ymd; // the day, or the first day of the week or of the month
    double amount = 0;
};

struct OnbBurnSnapshot
{
    explicit OnbBurnSnapshot(OnbPeriod period) : period(std::move(period)) {}

    OnbPeriod period;
    QString latestYmd;
    double transfers = 0;
    double totalBurn = 0;
    QList<OnbBurnSection> sections;
    QList<OnbBurnCell> cells;
    bool cellsAreDays = false;
    qint64 outflowVouchers = 0;
    qint64 spanDays = 0;
    std::optional<double> compareTotalBurn;
    QList<OnbBurnCell> compareCells;

    std::optional<double> deltaPct() const;
};

class OnbBurnRepository
{
public:
    explicit OnbBurnRepository(std::shared_ptr<const OnbRemoteDb> db);

    struct _Led
    {
        QString name;
        std::optional<QString> parentGuid;
        QString parentName;
        QString parentPrimary;
        QString rootPrimary;
        QSet<QString> ancestry;
        bool isCash = false;
    };
    using LedgerMap = QHash<QString, _Led>;

    std::shared_ptr<const OnbRemoteDb> db;
    // The ledgers of each company read so far, kept for the repository's life.
    QHash<QString, std::shared_ptr<const LedgerMap>> ledgerCache;

    QCoro::Task<OnbBurnSnapshot> load(QString companyGuid, bool compare, OnbPeriod period);
    QCoro::Task<std::optional<QString>> latestVoucherYmd(QString companyGuid) const;

    static const QString kGroups;
    static const QString kLedgers;
    static const QString kLines;
    static const QString kSuppliersHead;
    static const QString kSuppliersTail;
    static const QString kLatest;
    static constexpr int kGuidsPerStatement = 400;

    static QString sectionTitle(OnbBurnSectionId id);
    static std::optional<QString> stemOf(const QString &name);
    // A yyyymmdd text as a calendar date, months and days rolling over; std::out_of_range for a
    // text under eight characters, std::invalid_argument for a part that is no number.
    static QDate _d(const QString &ymd);

    // What one window's ledger lines give before the suppliers are traced.
    struct _CashPass
    {
        QHash<QString, double> dayMap;
        qint64 outflowVouchers = 0;
        double moneyOut = 0;
        double transfers = 0;
        QList<std::pair<QString, double>> creditors; // ledger GUID and allocation, in order begun
        QList<std::pair<QString, double>> direct;
    };
    struct _Window
    {
        double transfers = 0;
        double totalBurn = 0;
        QList<OnbBurnSection> sections;
        QList<OnbBurnCell> cells;
        bool cellsAreDays = false;
        qint64 outflowVouchers = 0;
        qint64 spanDays = 0;
    };
    // A single supplier and what it was paid.
    struct _Supplier
    {
        QString guid;
        double amount = 0;
    };

    QCoro::Task<std::shared_ptr<const LedgerMap>> _ledgerMap(QString companyGuid);
    QCoro::Task<_Window> _fold(QString companyGuid, QString from, QString to,
                               std::shared_ptr<const LedgerMap> ledgers) const;
    static LedgerMap _buildLedgerMap(const QList<OnbRow> &groups, const QList<OnbRow> &ledgers);
    static _CashPass _cashPass(const QList<OnbRow> &lines, const LedgerMap &ledgers);
    // The supplier's main ledger GUID by supplier, from statement 4's rows.
    static QHash<QString, QString> _mainLedgers(const QList<OnbRow> &rows, const LedgerMap &ledgers);
    static QList<OnbBurnSection> _place(const _CashPass &pass, const QList<OnbBurnUnit> &supplierGroups,
                                        const QList<_Supplier> &singles,
                                        const QHash<QString, QString> &mainOf, const LedgerMap &ledgers);
    static OnbBurnSectionId _directSection(const _Led &ledger);
    static bool _isAdvanceTax(const QString &name);
    static QList<OnbBurnUnit> _stemFold(const QList<OnbBurnUnit> &units, const LedgerMap &ledgers);
    static QList<OnbBurnUnit> _club(const QList<OnbBurnUnit> &units);
    static QList<OnbBurnCell> _cells(const QString &from, const QString &to,
                                     const QHash<QString, double> &dayMap);
    static qint64 _span(const QString &from, const QString &to);
    // A unit over children, named `name`: their sum, largest first.
    static OnbBurnUnit _parent(const QString &name, QList<OnbBurnUnit> children);
};

} // namespace zuvo
