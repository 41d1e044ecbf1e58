#pragma once
// Every figure and date text of the insight decks: "₹", lakh-crore grouping, " Cr", " L", " K",
// " Dr" for a negative amount and "—" for a missing or non-finite value. Texts are built by hand
// (grouping from AmountFormatter), never from locale data.

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zuvo {

enum class OnbUnit
{
    crore,
    lakh,
    rupee
};

class OnbFmt
{
public:
    static QString money(std::optional<double> amount);
    static QString count(std::optional<double> value);
    static QString compact(std::optional<double> amount);
    // A sales or purchase total is no balance: below zero (returns beyond sales) it takes a minus
    // sign ("−₹1.81 K"), never " Dr".
    static QString flow(std::optional<double> amount);
    // The same to the paisa ("−₹1,810.25"), for a flow's full figure.
    static QString flowExact(std::optional<double> amount);
    static QString pct(double value);
    static QString pctSigned(double value);
    static QString date(const QString &ymd);
    static QString window(const QString &fromYmd, const QString &toYmd);
    static QString month(const QString &ym);
    static QString monthShort(const QString &ym);
    static OnbUnit unitFor(const QList<double> &values);
    static QString inUnit(OnbUnit unit, double amount);
    // Two decimals, correctly rounded, with a trailing ".00" dropped (2 → "2", 2.5 → "2.50").
    static QString _trim(double value);

    static QString _inr2(double magnitude);
    static QString _inr0(double magnitude);
    static QString monthName(int month); // "Jan" … "Dec"
    // The text as a wrapping line draws it: a date ("19-Dec-2026", "5 Mar", "Dec 2026") and an amount
    // with its unit ("₹7.57 L", "₹1.20 L Dr", "12 d") or an age band with its share ("90+ 91.5%") never
    // break across lines. A word joiner after
    // the hyphen and a no-break space draw as before; the states' own texts stay as built.
    static QString unbroken(const QString &text);
    static QString dayMonth(const QDate &date); // "5 Mar"
};

} // namespace zuvo
