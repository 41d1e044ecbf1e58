#pragma once
// How the headline figure adds up: the rows behind it, largest first, with their Dr and Cr totals
// and the net, or their plain sum, and a note when the headline applies more than a plain addition.

#include "rav_oze/composer/composed_answer.h"
#include "rav_oze/renderer/rav_oze_renderer.h"

#include <optional>
#include <vector>

namespace zuvo {

struct RavOzeCalcComponent
{
    QString label;
    double value = 0; // the row amount's magnitude
    QString side;     // "Dr", "Cr" or empty as the row has it
    RavOzeCellTap tap;
};

struct RavOzeCalcLine
{
    QString label;
    QString amount;
    bool bold = false;
};

struct RavOzeCalcSheet
{
    std::vector<RavOzeCalcComponent> components; // sorted, all of them
    std::optional<double> drTotal;
    std::optional<double> crTotal;
    double rowsTotal = 0;
    QString headline; // empty when none
    QString note;     // empty when none

    std::vector<RavOzeCalcComponent> shown() const; // the first 30
    QString overflow() const;                       // empty with 30 or fewer
    std::vector<RavOzeCalcLine> totals() const;
    static QString componentAmount(const RavOzeCalcComponent &c);
    // For the sheet's window: title, headline, rows [{label, amount, link, request}], overflow,
    // totals [{label, amount, bold}] and note; a row's request opens its voucher or ledger.
    QVariantMap toVariant(const RavOzeCtx &ctx) const;

    static inline const QString kTitle = QStringLiteral("How this number adds up");
    static inline const QString kTooltip = QStringLiteral("See how this number adds up");
    static constexpr int kShown = 30;
};

class RavOzeOpenability
{
public:
    // None when there is nothing to add up.
    static std::optional<RavOzeCalcSheet> showHeroCalcSheet(const ComposedAnswer &answer,
                                                            const RavOzeCtx &ctx, const AskZuvoResult &result,
                                                            const Json &rows);
    static QString _labelColumn(const Json &rows, const AskZuvoUiSpec &spec);
    static QString _valueColumn(const Json &rows, const AskZuvoUiSpec &spec);
    static RavOzeCellTap _componentTap(const Json &row, const QString &labelColumn);
    static double _num(const Json &value);

    static inline const QString kNote = QStringLiteral(
        "The headline applies further rules on top of these rows · the exact working is under \"How is this "
        "worked out?\".");
};

} // namespace zuvo
