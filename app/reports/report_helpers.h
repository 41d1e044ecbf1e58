#pragma once
// The helpers that every report family shares: bind readers, dates, numbers, names, the period of a
// sales or purchase report and the SQL of its counted vouchers. Pure functions, tested alone.

#include "models/ask/ask_zuvo_result.h"

#include <QDate>
#include <QString>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace zuvo::reports {

// Query and bind helpers.
QString _bindString(const AskZuvoDecoded &decoded, const QString &key, const QString &fallback);
qint64 _bindInt(const AskZuvoDecoded &decoded, const QString &key, qint64 fallback);

// Date, number and text helpers.
// A text as the reports' queries bind it.
inline std::string s(const QString &text)
{
    return text.toStdString();
}
std::optional<QString> _validYmd(const std::optional<QString> &text);
std::optional<QDate> _parseYmd(const QString &text);
QString _prettyDate(const QString &text);
QString _prettyMonth(const QString &text);
// The day before a yyyymmdd date; a text that is no date stays as it is.
QString _dayBefore(const QString &ymd);
QString _shiftYmdYear(const QString &text, int years);
std::optional<double> _pctChange(double current, double base);
double _round2(double value);
qint64 _toInt(const Json &value);
// The cell-to-number rule of the local reports.
double _cellNumber(const Json &value);
QString _safeLabel(const QString &text, const QString &fallback);
// The text between double quotes, as titles and notes name what was asked for.
QString quoted(const QString &text);

// The question's names and limits.
Json _trimToN(const AskZuvoDecoded &decoded, const Json &rows);
std::optional<QString> spec0(const AskZuvoDecoded &decoded);
QString _resolvedEntityName(const AskZuvoDecoded &decoded);
QString _resolvedLedgerNameForBuiltin(const AskZuvoDecoded &decoded);
std::pair<QString, QString> _twoEntities(const AskZuvoDecoded &decoded);
std::vector<AskZuvoRelated> _basisRelated(const AskZuvoDecoded &decoded, bool basisIsTaxable);

// The period and the main group of a sales or a purchase report.
struct KindPeriod
{
    QString from;
    QString mainGroup;
    QString label;
    QString sign;
    QString to;
};
KindPeriod _kindPeriod(const AskZuvoDecoded &decoded, const QString &toYmd, bool purchase,
                       const QString &fromYmd);
// The arguments of kindCtes: company, main group, from, to and, when given, the party.
Json kindArgs(const QString &companyGuid, const KindPeriod &kind, const QString &party = QString());
// " for \"<party>\"", or nothing without a party.
QString forFragment(const QString &party);

// The live-voucher test of the accounting reports, on the vouchers alias `alias`.
QString liveVoucherSql(const QString &alias = QStringLiteral("v"));
// "pl_groups(guid, depth) AS (...)", a recursive table of the company's (bound as `company`) groups
// under a profit-and-loss primary: the six of Tally's reserved trees and any primary group of its
// own that is of revenue nature. Its ledgers open each financial year at zero.
QString plGroupsCte(const QString &company = QStringLiteral("?1"));
// The WITH clause naming the kind's main and tax trees, the scope and the counted vouchers;
// binds ?1 company, ?2 main group name, ?3 from, ?4 to and, with a party, ?5 the party.
QString kindCtes(bool withParty);

// The answer of a report this device does not work out.
AskZuvoResult notAvailableResult();
// A report's failure: its title and format with the notice as the error.
AskZuvoResult failedResult(const QString &title, const QString &format, const QString &notice);
QString errorOf(std::exception_ptr error);

} // namespace zuvo::reports
