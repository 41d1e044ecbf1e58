#pragma once
// The pass of the stock calculation screen's valuations over one item's movement lines: vouchers in
// key order, each taken once, order types and Physical Stock passed over, the walk ended by the
// first voucher after the as-on date, and a year-change step between financial years. Also how the
// valuations read an item's opening balance.

#include "models/stock/stock_directory.h"
#include "models/tally/batch_allocation.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zuvo {

struct StockVoucherTypeLists
{
    const QStringList &purchase;
    const QStringList &sales;
    const QStringList &debitNote;
    const QStringList &creditNote;
};

class StockVoucherWalk
{
public:
    // The valuation by amounts counts every line of a taken voucher and has no financial years.
    enum class Mode
    {
        Full,
        AmountsOnly
    };

    struct Line
    {
        const StockTransaction &txn;
        const QString &godown;   // the godown it is filed under
        const QString &batchKey; // the batch key it is filed under, not its batch name
        double absAmount;
        bool debitNote;
        bool creditNote;
    };

    StockVoucherWalk(const StockDirectoryEntry &entry, StockVoucherTypeLists types, Mode mode);
    // A walk fed voucher by voucher (step) instead of over an entry.
    StockVoucherWalk(StockVoucherTypeLists types, Mode mode);

    using YearChange = std::function<void(const QString &fyStart)>;
    using LineStep = std::function<void(const Line &)>;
    void run(const QString &asOnDate, const YearChange &yearChange, const LineStep &lineStep);

    // A line of a voucher and where it is filed.
    struct Ref
    {
        const StockTransaction *txn;
        const QString *godown;
        const QString *batchKey;
    };
    // The walk's next voucher, its lines in walk order; nothing once the walk has ended.
    void step(const std::vector<Ref> &voucher, const QString &asOnDate, const YearChange &yearChange,
              const LineStep &lineStep);

    // 1 April of the date's financial year, yyyymmdd; StockDataException when the date has fewer than
    // six characters or they are not all digits.
    static QString getFinancialYearStartDate(const QString &date);

    // An opening allocation as the valuations count it.
    static QString openingGodown(const BatchAllocation &a); // "Main Location" when empty
    static double openingQuantity(const QString &text);     // white space allowed, 0 when not a number

private:
    struct TypeFlags
    {
        bool order = false, physical = false, purchase = false, sales = false, debitNote = false,
             creditNote = false;
    };
    const TypeFlags &flagsOf(const QString &type);

    StockVoucherTypeLists m_types;
    Mode m_mode;
    std::vector<Ref> m_lines;          // sorted by voucher key, stably
    std::vector<int> m_groupOf;        // per sorted line, its voucher's group
    std::vector<int> m_groupStart;     // per group, where its members start in m_members
    std::vector<int> m_members;        // sorted-line indices, group by group
    QHash<QString, TypeFlags> m_flags; // per voucher type name
    QString m_currentFy;
    bool m_ended = false; // a voucher after the as-on date was met
};

} // namespace zuvo
