#pragma once
// One party's bill drawer under its row of an ageing list: its load state and the panel it shows,
// the oldest bills first, from the ageing view the screen has selected.

#include "models/ask/ask_zuvo_result.h"

#include <QVariantMap>
#include <optional>
#include <vector>

namespace zuvo {

struct RavOzeBillDrawer
{
    bool loading = false;
    bool failed = false;
    std::optional<AskZuvoResult> result;

    static RavOzeBillDrawer loadingState() { return {true, false, std::nullopt}; }
    static RavOzeBillDrawer failedState() { return {false, true, std::nullopt}; }
    static RavOzeBillDrawer loaded(AskZuvoResult r) { return {false, false, std::move(r)}; }
};

struct RavOzeBillLine
{
    QString bill;
    QString sub; // bill date and age, empty when neither
    QString amount;
};

struct RavOzeBillDrawerPanel
{
    enum class State
    {
        loading,
        failed,
        empty,
        bills
    };
    State state = State::loading;
    QString message; // the loading, failure or empty text
    QString header;  // "9 open bills"
    QString sum;
    std::vector<RavOzeBillLine> lines;
    QString footer;

    QVariantMap toVariant() const;

    static inline const QString kLoading = QStringLiteral("Opening the bills…");
    static inline const QString kFailed =
        QStringLiteral("We could not open the bills just now. Check your internet and try again.");
    static inline const QString kEmpty = QStringLiteral("No open bills against this party on this date.");
    static constexpr int kShown = 8;
};

class RavOzeBillDrawers
{
public:
    // The panel of an entry (none: not loaded yet) with the bills of `view` when the result has both.
    static RavOzeBillDrawerPanel panel(const RavOzeBillDrawer *entry, const QString &view);
    static RavOzeBillLine _billDrawerLine(const Json &bill, const QString &outCol, bool dueDateClock);
};

} // namespace zuvo
