/*
 * Condenses ageing bills into report rows as they stream past: add() keeps only running figures
 * per fold, and finish() turns those into JSON without changing the fold. One fold gives a row per
 * party, one a single row of day bands, one a single summary row. They differ in how they treat
 * empty party names, a party called TOTAL and tiny amounts, so their counts need not agree.
 */
#include "reports/ageing/ageing_bill_folds.h"

#include "reports/ageing/party_ageing_report.h"
#include "reports/report_helpers.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

using namespace reports;

namespace {

// Expects trimmed text, so that blanks count as empty and " Total " is still recognised as a total
// line.
bool isListedParty(const QString &trimmed)
{
    return !trimmed.isEmpty() && trimmed.compare(QLatin1String("TOTAL"), Qt::CaseInsensitive) != 0;
}

} // namespace

void AgeingPartyRowsFold::add(const AgeingBill &bill)
{
    if (bill.party.isEmpty())
        return;
    // m_order and m_parties gain a party together, which is what lets finish() use at() on each
    // listed name. The group is taken from the first bill only.
    auto [it, fresh] = m_parties.try_emplace(bill.party);
    Party &p = it->second;
    if (fresh) {
        m_order << bill.party;
        p.group = bill.group;
    }
    p.amount += bill.amount;
    p.weighted += bill.ageDays * bill.amount;
    p.oldest = std::max(p.oldest, bill.ageDays);
    if (bill.ageDays > 90)
        p.over90 += bill.amount;
    ++p.bills;
}

Json AgeingPartyRowsFold::finish(const QString &view, const QString &amountColumn) const
{
    const std::string amountKey = amountColumn.toStdString();
    Json out = Json::array();
    for (const QString &party : m_order) {
        const Party &p = m_parties.at(party);
        Json row = Json::object();
        row["View"] = view.toStdString();
        row["Party"] = party.toStdString();
        row[amountKey] = p.amount;
        row["Bills"] = p.bills;
        row["Oldest Days"] = std::max<qint64>(0, std::llround(p.oldest));
        row["Overdue 90+"] = _round2(p.over90);
        row["Group"] = p.group.toStdString();
        // Average age weighted by amount: 100 at 30 days and 300 at 70 days give 24000 / 400 = 60.
        // A balance that is near zero or negative gives 0 instead of a meaningless quotient.
        row["Avg Days"] = p.amount > 0.01 ? std::llround(p.weighted / p.amount) : 0;
        out.push_back(std::move(row));
    }
    // Stable, so parties with equal amounts stay in the order their first bills arrived.
    std::stable_sort(out.begin(), out.end(), [&](const Json &a, const Json &b) {
        return _cellNumber(a.value(amountKey, Json())) > _cellNumber(b.value(amountKey, Json()));
    });
    return out;
}

AgeingBucketFold::AgeingBucketFold() : m_bands(size_t(PartyAgeingReport::_ageingBandLabels().size()), 0.0) {}

void AgeingBucketFold::add(const AgeingBill &bill)
{
    const QString party = bill.party.trimmed();
    // Counted before the amount check below, so a party whose bills are all near zero still shows
    // in "Parties" but not in "Bills".
    if (isListedParty(party))
        m_parties.insert(party);
    if (std::abs(bill.amount) <= 0.01)
        return;
    // Signed, so that a credit item nets inside its band and "Total" equals the party's balance.
    const QString band = PartyAgeingReport::_ageingBandLabel(std::llround(bill.ageDays));
    // The label has to be one of those that sized m_bands, since its position there is the index.
    m_bands[size_t(PartyAgeingReport::_ageingBandLabels().indexOf(band))] += bill.amount;
    ++m_bills;
}

Json AgeingBucketFold::finish(const QString &view, const QString &scope, const QString &basisLabel,
                              const QString &asOn, const QString &ruleLabel) const
{
    const QStringList &labels = PartyAgeingReport::_ageingBandLabels();
    Json row = Json::object();
    row["View"] = view.toStdString();
    row["Scope"] = scope.toStdString();
    row["As On"] = asOn.toStdString();
    row["Ageing By"] = basisLabel.toStdString();
    row["Filter"] = ruleLabel.toStdString();
    row["Parties"] = m_parties.size();
    row["Bills"] = m_bills;
    double total = 0;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        row[labels[i].toStdString()] = m_bands[size_t(i)];
        total += m_bands[size_t(i)];
    }
    row["Total"] = total;
    return row;
}

void AgeingSummaryFold::add(const AgeingBill &bill)
{
    m_sum += bill.amount;
    m_parties.insert(bill.party);
    ++m_bills;
}

Json AgeingSummaryFold::finish(const QString &view, const QString &basisLabel, const QString &asOn,
                               const QString &amountColumn, const QString &ruleLabel,
                               const QString &scopeLabel) const
{
    Json row = Json::object();
    row["View"] = view.toStdString();
    row[amountColumn.toStdString()] = m_sum;
    row["Scope"] = scopeLabel.toStdString();
    row["As On"] = asOn.toStdString();
    row["Ageing By"] = basisLabel.toStdString();
    row["Age Rule"] = ruleLabel.toStdString();
    row["Parties"] = m_parties.size();
    row["Bills"] = m_bills;
    return row;
}

} // namespace zuvo
