#pragma once
// The ageing controls' rules, free of the screen: which control shows for a question, the days and
// amount chips, the two ageing views of a result with their totals and selector texts, the ageing
// clock a result was aged on and the rows the body shows.

#include "models/ask/ask_zuvo_decoded.h"
#include "models/ask/ask_zuvo_result.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace zuvo {

struct RavOzeViewCard
{
    QString label;
    QString subline;
    QString amount;
    bool selected = false;
};

class RavOzeAnswerAgeing
{
public:
    static inline const QString kFifo = QStringLiteral("Payment-adjusted FIFO");
    static inline const QString kBillWise = QStringLiteral("Tally bill-wise");

    // Binds of a question: "" for a missing one; a whole number from a number or a text.
    static QString bindText(const Json &binds, const char *key);
    static qint64 bindInt(const Json &binds, const char *key);

    static bool showDaysControl(const QString &rule, const QString &analysis);
    static QString daysControlLabel(const QString &rule, const QString &analysis);
    static QList<int> daysPresets(const QString &rule, const QString &analysis);
    static QString amountLabel(qint64 amount); // ₹2.5L, ₹1Cr
    static inline const QList<qint64> kAmountPresets = {100000, 500000, 1000000};

    static bool hasAgeingToggle(const Json &rows);
    static Json ageingViewRows(const Json &rows, const QString &view);
    static double ageingViewTotal(const AskZuvoResult &result, const QString &view);
    static std::vector<RavOzeViewCard> viewCards(const AskZuvoResult &result, const QString &view,
                                                 bool payables);
    static QString viewExplainer(const QString &view, bool payables);
    // The clock the result was aged on: the age bands' "basis", else meta "ageing_basis"; "" when none.
    static QString resultBasis(const AskZuvoResult &result);
    // Rows of a forecast within the next `days`: "Age Days" from -days to 0.
    static Json forecastRows(const Json &rows, int days);
};

} // namespace zuvo
