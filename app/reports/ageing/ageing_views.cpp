// The condensed views of the party ageing bill rows: a summary row per view, a row per party, a row
// of day bands per view or per party; and the party's credit terms.
#include "reports/ageing/ageing_dates.h"
#include "reports/ageing/party_ageing_report.h"
#include "reports/report_helpers.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace zuvo {

using namespace reports;

namespace {

using ageing_dates::kBillwiseView;
using ageing_dates::kFifoView;

using ageing_dates::textAt;

double amountOf(const Json &row, const QString &column)
{
    return _cellNumber(row.value(column.toStdString(), Json()));
}

double ageOf(const Json &row)
{
    return _cellNumber(row.value("Age Days", Json()));
}

bool isPartyName(const QString &trimmed)
{
    return !trimmed.isEmpty() && trimmed.compare(QLatin1String("TOTAL"), Qt::CaseInsensitive) != 0;
}

Json concat(Json a, const Json &b)
{
    for (const Json &r : b)
        a.push_back(r);
    return a;
}

} // namespace

Json PartyAgeingReport::_ageingSummaryRow(const Json &rows, const QString &view, const QString &basisLabel,
                                          const QString &asOn, const QString &amountColumn,
                                          const QString &ruleLabel, const QString &scopeLabel)
{
    double sum = 0;
    QSet<QString> parties;
    for (const Json &r : rows) {
        sum += amountOf(r, amountColumn);
        parties.insert(textAt(r, "Party"));
    }
    Json row = Json::object();
    row["View"] = view.toStdString();
    row[amountColumn.toStdString()] = sum;
    row["Scope"] = scopeLabel.toStdString();
    row["As On"] = asOn.toStdString();
    row["Ageing By"] = basisLabel.toStdString();
    row["Age Rule"] = ruleLabel.toStdString();
    row["Parties"] = parties.size();
    row["Bills"] = rows.size();
    return row;
}

Json PartyAgeingReport::_ageingSummaryRows(const Json &fifo, const Json &billwise, const QString &basisLabel,
                                           const QString &asOn, const QString &amountColumn,
                                           const QString &ruleLabel, const QString &scopeLabel)
{
    return Json::array(
        {_ageingSummaryRow(fifo, kFifoView, basisLabel, asOn, amountColumn, ruleLabel, scopeLabel),
         _ageingSummaryRow(billwise, kBillwiseView, basisLabel, asOn, amountColumn, ruleLabel, scopeLabel)});
}

Json PartyAgeingReport::_ageingPartyRowsForView(const Json &rows, const QString &view,
                                                const QString &amountColumn)
{
    QStringList order;
    std::map<QString, std::vector<const Json *>> byParty;
    for (const Json &r : rows) {
        const QString party = textAt(r, "Party");
        if (party.isEmpty())
            continue;
        if (!byParty.count(party))
            order << party;
        byParty[party].push_back(&r);
    }
    Json out = Json::array();
    for (const QString &party : order) {
        const std::vector<const Json *> &own = byParty[party];
        double amount = 0, over90 = 0, weighted = 0, oldest = 0;
        for (const Json *r : own) {
            const double m = amountOf(*r, amountColumn), age = ageOf(*r);
            amount += m;
            weighted += age * m;
            oldest = std::max(oldest, age);
            if (age > 90)
                over90 += m;
        }
        Json row = Json::object();
        row["View"] = view.toStdString();
        row["Party"] = party.toStdString();
        row[amountColumn.toStdString()] = amount;
        row["Bills"] = own.size();
        row["Oldest Days"] = std::max<qint64>(0, std::llround(oldest));
        row["Overdue 90+"] = _round2(over90);
        row["Group"] = textAt(*own.front(), "Group").toStdString();
        row["Avg Days"] = amount > 0.01 ? std::llround(weighted / amount) : 0;
        out.push_back(std::move(row));
    }
    std::stable_sort(out.begin(), out.end(), [&](const Json &a, const Json &b) {
        return amountOf(a, amountColumn) > amountOf(b, amountColumn);
    });
    return out;
}

Json PartyAgeingReport::_ageingPartyRows(const Json &fifo, const Json &billwise, const QString &amountColumn)
{
    return concat(_ageingPartyRowsForView(fifo, kFifoView, amountColumn),
                  _ageingPartyRowsForView(billwise, kBillwiseView, amountColumn));
}

Json PartyAgeingReport::_ageingBucketRow(const Json &rows, const QString &view, const QString &scope,
                                         const QString &basisLabel, const QString &asOn,
                                         const QString &amountColumn, const QString &ruleLabel)
{
    const QStringList &labels = _ageingBandLabels();
    std::vector<double> bands(labels.size(), 0.0);
    QSet<QString> parties;
    qint64 bills = 0;
    for (const Json &r : rows) {
        const QString party = textAt(r, "Party").trimmed();
        if (isPartyName(party))
            parties.insert(party);
        const double amount = amountOf(r, amountColumn);
        if (std::abs(amount) <= 0.01)
            continue;
        // Signed, so that a credit item nets inside its band and "Total" equals the party's balance.
        const QString band = _ageingBandLabel(std::llround(ageOf(r)));
        bands[labels.indexOf(band)] += amount;
        ++bills;
    }
    Json row = Json::object();
    row["View"] = view.toStdString();
    row["Scope"] = scope.toStdString();
    row["As On"] = asOn.toStdString();
    row["Ageing By"] = basisLabel.toStdString();
    row["Filter"] = ruleLabel.toStdString();
    row["Parties"] = parties.size();
    row["Bills"] = bills;
    double total = 0;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        row[labels[i].toStdString()] = bands[i];
        total += bands[i];
    }
    row["Total"] = total;
    return row;
}

Json PartyAgeingReport::_ageingBucketRows(const Json &fifo, const Json &billwise, const QString &basisLabel,
                                          const QString &asOn, const QString &amountColumn,
                                          const QString &ruleLabel, const QString &scopeLabel)
{
    return Json::array(
        {_ageingBucketRow(fifo, kFifoView, scopeLabel, basisLabel, asOn, amountColumn, ruleLabel),
         _ageingBucketRow(billwise, kBillwiseView, scopeLabel, basisLabel, asOn, amountColumn, ruleLabel)});
}

Json PartyAgeingReport::_ageingBucketRowsByParty(const Json &fifo, const Json &billwise,
                                                 const QString &basisLabel, const QString &asOn,
                                                 const QString &amountColumn, const QStringList &names,
                                                 const QString &ruleLabel)
{
    Json out = Json::array();
    for (const auto &[rows, view] : {std::pair{&fifo, kFifoView}, std::pair{&billwise, kBillwiseView}}) {
        QStringList grouped;
        std::map<QString, Json> byParty; // by the lower-cased name
        for (const Json &r : *rows) {
            const QString party = textAt(r, "Party").trimmed();
            if (!isPartyName(party))
                continue;
            const QString key = party.toLower();
            if (!byParty.count(key)) {
                grouped << party;
                byParty[key] = Json::array();
            }
            byParty[key].push_back(r);
        }
        QStringList order;
        QSet<QString> listed;
        for (const QString &name : names) {
            const QString trimmed = name.trimmed();
            const auto match = std::find_if(grouped.begin(), grouped.end(), [&](const QString &g) {
                return g.compare(trimmed, Qt::CaseInsensitive) == 0;
            });
            const QString shown = match == grouped.end() ? trimmed : *match;
            if (!listed.contains(shown.toLower())) {
                listed.insert(shown.toLower());
                order << shown;
            }
        }
        for (const QString &g : grouped)
            if (!listed.contains(g.toLower())) {
                listed.insert(g.toLower());
                order << g;
            }
        for (const QString &party : order) {
            const auto it = byParty.find(party.toLower());
            const Json own = it == byParty.end() ? Json::array() : it->second;
            out.push_back(_ageingBucketRow(own, view, party, basisLabel, asOn, amountColumn, ruleLabel));
        }
    }
    return out;
}

QCoro::Task<Json> PartyAgeingReport::_addTermsColumn(Json rows, QString companyGuid)
{
    QStringList parties;
    QSet<QString> listed;
    for (const Json &r : rows) {
        const QString party = textAt(r, "Party").trimmed();
        if (isPartyName(party) && !listed.contains(party)) {
            listed.insert(party);
            parties << party;
        }
    }
    if (parties.isEmpty())
        co_return rows;
    QStringList marks;
    Json args = Json::array();
    args.push_back(companyGuid.toStdString());
    for (const QString &p : parties) {
        marks << QStringLiteral("?");
        args.push_back(p.toStdString());
    }
    const QString sql =
        QStringLiteral("SELECT name, COALESCE(bill_credit_period,'') AS terms FROM ledgers WHERE "
                       "company_guid=? AND name IN (") +
        marks.join(QLatin1Char(',')) + QLatin1Char(')');
    auto db = co_await m_context.books().database();
    const Json found = co_await m_context.query(db, sql, args);
    std::map<QString, QString> terms;
    for (const Json &f : found)
        terms.emplace(textAt(f, "name").toLower(), textAt(f, "terms").trimmed());
    Json out = Json::array();
    for (const Json &r : rows) {
        Json row = r;
        const QString party = textAt(r, "Party");
        QString value;
        if (party.trimmed().compare(QLatin1String("TOTAL"), Qt::CaseInsensitive) != 0) {
            const auto it = terms.find(party.toLower());
            if (it != terms.end())
                value = it->second;
        }
        row["Terms"] = value.toStdString();
        out.push_back(std::move(row));
    }
    co_return out;
}

} // namespace zuvo
