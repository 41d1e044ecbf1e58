// The condensed views of the party ageing bill rows: a summary row per view, a row per party, a row
// of day bands per view or per party; and the party's credit terms.
#include "reports/ageing/ageing_bill_folds.h"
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

// A row without the column passes a null to _cellNumber instead of failing on the lookup.
double amountOf(const Json &row, const QString &column)
{
    return _cellNumber(row.value(column.toStdString(), Json()));
}

// A bill row's cells that the condensed views read.
AgeingBill billOfRow(const Json &row, const QString &amountColumn)
{
    AgeingBill bill;
    bill.party = textAt(row, "Party");
    bill.group = textAt(row, "Group");
    bill.amount = amountOf(row, amountColumn);
    bill.ageDays = _cellNumber(row.value("Age Days", Json()));
    return bill;
}

// Expects text already trimmed: " total " would pass as a party, while "total" in any casing does
// not.
bool isPartyName(const QString &trimmed)
{
    return !trimmed.isEmpty() && trimmed.compare(QLatin1String("TOTAL"), Qt::CaseInsensitive) != 0;
}

} // namespace

// Every row goes into the fold, a TOTAL row included, since isPartyName is not applied here. The
// labels only reach finish and have no say in which rows count.
Json PartyAgeingReport::_ageingSummaryRow(const Json &rows, const QString &view, const QString &basisLabel,
                                          const QString &asOn, const QString &amountColumn,
                                          const QString &ruleLabel, const QString &scopeLabel)
{
    AgeingSummaryFold fold;
    for (const Json &r : rows)
        fold.add(billOfRow(r, amountColumn));
    return fold.finish(view, basisLabel, asOn, amountColumn, ruleLabel, scopeLabel);
}

// `view` is handed to finish and selects nothing, so the caller must pass the rows of one view
// only.
Json PartyAgeingReport::_ageingPartyRowsForView(const Json &rows, const QString &view,
                                                const QString &amountColumn)
{
    AgeingPartyRowsFold fold;
    for (const Json &r : rows)
        fold.add(billOfRow(r, amountColumn));
    return fold.finish(view, amountColumn);
}

// `scope` does not filter either: for a single party the caller passes that party's rows alone, as
// _ageingBucketRowsByParty does. Empty rows still produce the result of an unfed fold.
Json PartyAgeingReport::_ageingBucketRow(const Json &rows, const QString &view, const QString &scope,
                                         const QString &basisLabel, const QString &asOn,
                                         const QString &amountColumn, const QString &ruleLabel)
{
    AgeingBucketFold fold;
    for (const Json &r : rows)
        fold.add(billOfRow(r, amountColumn));
    return fold.finish(view, scope, basisLabel, asOn, ruleLabel);
}

// Groups each view's rows by party, settles the order of the parties, then makes one band row for
// each through _ageingBucketRow. All FIFO rows come before the bill-wise ones, and a party asked
// for by name appears under both views.
Json PartyAgeingReport::_ageingBucketRowsByParty(const Json &fifo, const Json &billwise,
                                                 const QString &basisLabel, const QString &asOn,
                                                 const QString &amountColumn, const QStringList &names,
                                                 const QString &ruleLabel)
{
    Json out = Json::array();
    // The pairs hold pointers, so neither set of rows is copied just to loop over the two views.
    for (const auto &[rows, view] : {std::pair{&fifo, kFifoView}, std::pair{&billwise, kBillwiseView}}) {
        QStringList grouped;
        std::map<QString, Json> byParty; // by the lower-cased name
        for (const Json &r : *rows) {
            const QString party = textAt(r, "Party").trimmed();
            if (!isPartyName(party))
                continue;
            // "Acme" and "ACME" share one key; the spelling met first is kept in `grouped` for
            // display.
            const QString key = party.toLower();
            if (!byParty.count(key)) {
                grouped << party;
                byParty[key] = Json::array();
            }
            byParty[key].push_back(r);
        }
        QStringList order;
        QSet<QString> listed;
        // Names asked for come first, in the caller's order, then the other parties as they first
        // appear. With names "beta" and "Zed" over rows of Acme and Beta, the order is Beta, Zed,
        // Acme.
        for (const QString &name : names) {
            const QString trimmed = name.trimmed();
            const auto match = std::find_if(grouped.begin(), grouped.end(), [&](const QString &g) {
                return g.compare(trimmed, Qt::CaseInsensitive) == 0;
            });
            // A name without rows keeps the caller's spelling, trimmed.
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
            // A party missing from this view gets an empty array, so it still has its band row.
            const Json own = it == byParty.end() ? Json::array() : it->second;
            out.push_back(_ageingBucketRow(own, view, party, basisLabel, asOn, amountColumn, ruleLabel));
        }
    }
    return out;
}

// Reads the credit terms of all parties in one query and then writes them into a copy of each row.
// The arguments are taken by value because the coroutine may be suspended while it waits for the
// books.
QCoro::Task<Json> PartyAgeingReport::_addTermsColumn(Json rows, QString companyGuid)
{
    QStringList parties;
    QSet<QString> listed;
    for (const Json &r : rows) {
        const QString party = textAt(r, "Party").trimmed();
        // Casing counts here, so two spellings of a party are both looked up.
        if (isPartyName(party) && !listed.contains(party)) {
            listed.insert(party);
            parties << party;
        }
    }
    // With no party to look up, the rows go back as they came, without a Terms column and without
    // touching the database.
    if (parties.isEmpty())
        co_return rows;
    // One mark is made per name, in step with `args`, whose first entry fills the company_guid
    // mark. The names are bound, so a quote in one cannot break the statement.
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
    // Keys are lower-cased; emplace keeps the first ledger found when two differ only in casing.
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
        // Written on every row, empty for TOTAL or a ledger not found, so all rows have the same
        // columns.
        row["Terms"] = value.toStdString();
        out.push_back(std::move(row));
    }
    co_return out;
}

} // namespace zuvo
