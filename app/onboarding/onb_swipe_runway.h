#pragma once
// The deck's Outflow page rules: the owner's own figures for askable payments (held by the page
// alone, never sent or stored) and every total, share, week span and explanation line the page
// shows of the outflow snapshot with them.

#include "onboarding/onb_runway.h"

#include <QHash>
#include <QString>
#include <optional>

namespace zuvo {

// "3–9 Mar" within one month, else "29 Mar–4 Apr"; only the months are compared.
QString onbRunwaySpan(const QDateTime &start, const QDateTime &end);
// "usual amount" for the backend's "median of recent months", else the basis as it is.
QString onbRunwayOwnerBasis(const QString &basis);
// The line under a payment's name: when it is expected and why then.
QString onbRunwayLineBasis(const OnbRunwayItem &item);
// The figure dialog's title.
QString onbRunwayAskTitle(const OnbRunwayItem &item);
// The dialog's text, trimmed, as a figure: none when it does not read as a number or is below 0.
std::optional<double> onbRunwayOwnerFigure(const QString &text);
// A share of 1000 for a bar segment: amount over base, rounded, clamped to 1 … 1000.
int onbRunwayFlex(double amount, double base);

// The snapshot with the owner's figures laid over it: every total that counts a named payment uses
// the owner's figure where there is one.
class OnbRunwayFigures
{
public:
    explicit OnbRunwayFigures(OnbRunwaySnapshot snapshot) : m_s(std::move(snapshot)) {}

    const OnbRunwaySnapshot &snapshot() const { return m_s; }
    // Name, "|" and the date as ISO text: two payments of one name on one date share a figure.
    static QString keyOf(const OnbRunwayItem &item);
    void setOwnerFigure(const OnbRunwayItem &item, double figure) { m_owner.insert(keyOf(item), figure); }
    bool hasOwnerFigure(const OnbRunwayItem &item) const { return m_owner.contains(keyOf(item)); }
    double amt(const OnbRunwayItem &item) const;
    double delta(const QList<OnbRunwayItem> &items) const;

    double heroTotal() const;
    // The category's total with the owner's figures; suppliers include the unnamed money.
    double categoryTotal(OnbRunwayClass cls) const;
    // The base the category shares are taken of: the hero total, 1 when that is 0 or below.
    double categoryBase() const;
    QList<OnbRunwayItem> itemsOf(OnbRunwayClass cls) const; // largest reply amount first
    double weekTotal(int week) const;
    // The first week of the largest total over every week total, not only those shown.
    int biggestWeek() const;
    // The week's supplier money without a named payee, never below 0.
    double weekUnnamed(int week) const;

private:
    OnbRunwaySnapshot m_s;
    QHash<QString, double> m_owner;
};

} // namespace zuvo
