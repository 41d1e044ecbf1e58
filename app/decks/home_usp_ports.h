#pragma once
// What the home money cards read: an outstanding snapshot per company and side, and a sales
// snapshot per company, through the insight decks' repositories and their shared cache. The cards
// hold only these seams; the decks' data layer fills them when it is part of the application.

#include "models/company_type.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zuvo {

struct HomeOsParty
{
    QString name;
    double amount = 0;
    int ageDays = -1; // none known
};

struct HomeOutstandingSnapshot
{
    QString asOn; // yyyymmdd
    bool booksEnd = false;
    double total = 0;
    QList<HomeOsParty> parties;                // largest first
    QList<std::pair<QString, double>> buckets; // the after-payments ageing, label and amount
    bool isEmpty() const;
};

struct HomeRankedRow
{
    QString name;
    double value = 0;
};

struct HomeSalesSnapshot
{
    QString periodLabel; // "This FY", "Last 12 months"
    double salesTotal = 0;
    int salesVouchers = 0;
    QList<HomeRankedRow> parties;
    bool hasItemLines = false;
    QList<HomeRankedRow> rankedItemsMerged;
    QStringList noItemLedgerNames;
    std::optional<QString> truncatedAt; // the books' last voucher date when the read stops early
};

struct HomeUspPorts
{
    // Whether the reads below are served; until the decks' data layer serves them the block stays
    // off the page rather than showing a failure for every company.
    bool available = false;
    // Through the shared cache under "os:" + GUID + ":" + side; none when there is nothing.
    std::function<QCoro::Task<std::optional<HomeOutstandingSnapshot>>(QString guid, QString side,
                                                                      QDateTime asOn)>
        outstanding;
    // Through the shared cache under "sales:" + GUID, for the default period ending now.
    std::function<QCoro::Task<std::optional<HomeSalesSnapshot>>(QString guid, QDateTime now)> sales;
    std::function<QCoro::Task<std::optional<CompanyType>>(QString guid)> companyType;
    std::function<void(QString guid)> invalidateType;
    std::function<void(QString key)> forget; // drops one cached read

    static HomeUspPorts &instance();
};

namespace home_usp {
// The deck's cache keys of the cards' reads.
QString osKey(const QString &guid, const QString &side); // side "receivable" or "payable"
QString salesKey(const QString &guid);
} // namespace home_usp

} // namespace zuvo
