#pragma once
// The bill-wise outstanding screen's rules over its stored rows: the side's texts, the parties a
// gathering asks for and the fallback row of a party whose bills are not listed, the order of the
// gathered bills, the visible rows with their totals and counts, the balance texts and the dates.
// Rows are maps of the backend's keys; numbers are read leniently.

#include "utils/json.h"

#include <QDate>
#include <QString>
#include <vector>

namespace zuvo {

class BillWiseRows
{
public:
    // Any side but "Receivables" behaves as "Payables".
    static bool receivables(const QString &side) { return side == QLatin1String("Receivables"); }
    static QString title(bool receivables);          // "Bill-Wise Receivables"
    static QString group(bool receivables);          // "Sundry Debtors"
    static QString _balanceSuffix(bool receivables); // "Dr" / "Cr"
    static QString ledgerType(bool receivables);     // "Receivables" / "Payables"

    static double _asDouble(const Json &value);
    static qint64 _asInt(const Json &value);
    static QString text(const Json &row, const char *key); // empty when absent
    static const Json &member(const Json &row, const char *key);

    struct Party
    {
        QString name, group;
        double outstanding = 0;
    };
    // The parties a gathering asks for, in ledger order: a name that is not blank and an absolute
    // outstanding above 0.01.
    static std::vector<Party> partiesToAsk(const Json &ledgers);
    static Json _fallbackBillRow(const Party &party);
    // One party's reply rows as bill rows of the party (its name and group set), or its fallback row.
    static void appendBills(Json &result, const Party &party, const Json &reply);
    // The end of a gathering: the fallback of every owing ledger when nothing was gathered, then the
    // largest absolute outstanding first.
    static Json finishGathering(Json result, const Json &ledgers);

    // Parties or bills open either way, in their order: a party whose balance stands on the other side
    // (a debtor that paid in advance) and an overpaid bill or an advance (below -0.01) are listed on
    // that side and net the total, as in Tally's bills outstanding, ledger wise and bill wise. Leaving
    // them out made the bill-wise total larger than the ledgers' (29.88 L against 26.41 L), and the
    // ledger-wise total larger than the group's balance.
    static Json open(const Json &rows);
    static double openTotal(const Json &rows);
    // The magnitude as _formatBal writes it, with the other side's suffix for an amount below -0.005.
    static QString _formatSided(double amount, bool wide, bool receivables);

    // The magnitude, Indian grouping when wide and short spaced when narrow, then " Dr"/" Cr" from
    // 0.005 up.
    static QString _formatBal(double amount, bool wide, bool receivables);
    // yyyymmdd as dd-mm-yyyy; any other length gives "".
    static QString _formatExcelDate(const Json &value);
    // Eight characters as that day, else today.
    static QDate _parseTallyDate(const QString &text);
    // The reference trimmed, or "Opening / Unallocated Balance".
    static QString referenceOf(const Json &bill);
};

} // namespace zuvo
