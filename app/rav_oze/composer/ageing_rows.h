#pragma once
// Small readers over the rows of an ageing result that the ageing answers share: the amount
// column, the actual-dues rows, sums of amounts, the bucket columns, the heat-map rows, and the
// yyyymmdd date texts that bill ages are counted between.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

#include <QDate>
#include <optional>

namespace zuvo {

// The first column that names an outstanding amount, or is "Amount" or "Total"; else the last.
QString _cOutCol(const QStringList &cols);
// The rows of the actual dues ("Payment-adjusted FIFO"), total lines left out, in result order.
Json _fifoBillRows(const AskZuvoResult &result);
// Rows of one view, total lines left out.
Json ageingViewRows(const Json &rows, const QString &view);
double _absSum(const Json &rows, const QString &column);
bool _hasTerms(const Json &row);
// "0-30", "> 2 yr", "1-2 yr", "Not due": the columns that hold an age bucket.
bool _isAgeBucketColumn(const QString &name);
// The actual-dues bill rows whose age is a number, as the heat map spreads them over buckets.
Json _heatMapRows(const Json &rows);

// A bind read as a whole number: a number rounded, a text parsed, anything else 0.
qint64 wholeNumberBind(const Json &binds, const char *key);

// Eight digits of the text as year, month and day; a month or day past its end carries over.
std::optional<QDate> _ymdToDate(const QString &text);
// The text moved by whole days, written as yyyymmdd; a text that does not read comes back as is.
QString _addDaysYmd(const QString &ymd, qint64 days);
// The date bill ages count to: the books' last date when they end before the as-on date.
QString billAgeReference(const ComposeContext &ctx);
// Days from a bill's date to the reference date; none when either does not read.
std::optional<qint64> daysSinceBill(const Json &row, const QString &reference);

// The WhatsApp button every ageing answer ends with.
ComposedAnswer ageingAnswerShell(const QString &shareLabel);
QString ageingSideNoun(bool receivables); // "customers" or "suppliers"

} // namespace zuvo
