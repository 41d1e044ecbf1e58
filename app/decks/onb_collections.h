#pragma once
// The collections insight as the backend sends it for "getOnbCollections": which customers to chase
// and what their payment habits say will come in. Built once from the reply, never changed.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace zuvo {

enum class OnbBillStanding
{
    veryLate,
    late,
    dueNow
};
QString onbBillStandingText(OnbBillStanding standing); // "OnbBillStanding.late"

struct OnbChaseBill
{
    bool leftover = false;
    QString ref;
    QDateTime billedOn;
    std::optional<QDateTime> dueOn;
    double amount = 0;
    qint64 waitedDays = 0;
    OnbBillStanding standing = OnbBillStanding::dueNow;
    QDateTime expectedOn;

    static OnbChaseBill fromJson(const Json &json);
};

struct OnbChaseParty
{
    QString name;
    qint64 habitDays = 0;
    bool habitIsBookMedian = false;
    QList<OnbChaseBill> bills;
    double unbilledAmount = 0;
    bool fifoImputed = false;

    // Leftovers belong to no standing.
    QList<OnbChaseBill> billsFor(OnbBillStanding standing) const;
    double amountFor(OnbBillStanding standing) const;
    QList<OnbChaseBill> leftovers() const;
    double leftoverAmount() const;
    // Every bill, leftovers included, plus what stands on the ledger with no bill behind it.
    double amount() const;

    static OnbChaseParty fromJson(const Json &json);
};

struct OnbChaseWeekEntry
{
    QString party;
    QDateTime expectedOn;
    double amount = 0;
    bool pastHisTime = false;
    std::optional<qint64> billCount;

    static OnbChaseWeekEntry fromJson(const Json &json);
};

struct OnbChaseWeek
{
    QList<OnbChaseWeekEntry> entries;

    double total() const;

    static OnbChaseWeek fromJson(const Json &json);
};

struct OnbCollectionsSnapshot
{
    QDateTime asOf;
    std::optional<QDateTime> booksEnd;
    qint64 days = 28;
    double low = 0;
    double high = 0;
    bool usable = false;
    QString caveat;
    double runRateWeekly = 0;
    double billCoverage = 0;
    QList<OnbChaseParty> parties;
    QList<OnbChaseWeek> weeks;

    double openTotal() const;
    qint64 billsOpen() const;
    double unbilledTotal() const;
    double leftoverTotal() const;
    // The open money the weekly schedule places after the window; never below 0.
    double beyondWindow() const;

    // Never fails on a missing or mistyped member, except a whole-number member holding something
    // other than a number (JsonTypeError): then no snapshot is built.
    static OnbCollectionsSnapshot fromJson(const Json &json);
};

} // namespace zuvo
