/*
 * Picks the party rows out of an ageing report and works out what the ranked list draws from them.
 * RavOzeRankedRisk::build() settles the basis, value column and age bands once and copies what it
 * needs; RavOzeRankedRiskView takes that list through setList() and derives the strip, legend and
 * rows from it on each call. Bands are matched by position: labels, band totals and each party's
 * vector share one index, and the flip index marks where the colours turn red. Shares and bars use
 * absolute values, while the amounts written as text are passed on with their sign.
 */
#include "rav_oze/ranked_risk/rav_oze_ranked_risk.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/fmt/rav_oze_fmt.h"
#include "rav_oze/theme/answer_family_tones.h"
#include "reports/sql_fmt.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

// With t at 0 the result is a, at 1 it is b. Each channel is mixed and rounded by itself, and
// alpha is not carried over.
QColor blend(const QColor &a, const QColor &b, double t)
{
    const auto mix = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

// The pointers lead into rows, so they hold only while that list lives; build() copies the rows
// before it returns. With byView false the basis is ignored. Total lines are dropped by a prefix
// test in any letter case, so a sum is not ranked as a party.
std::vector<const Json *> partyRowsOf(const Json &rows, const QString &basis, bool byView)
{
    std::vector<const Json *> out;
    for (const Json &row : rows) {
        if (byView && cellText(row, "View") != basis)
            continue;
        if (!cellText(row, "Party").toUpper().startsWith(QLatin1String("TOTAL")))
            out.push_back(&row);
    }
    return out;
}

// Gives a reference to one shared null when map is not an object or lacks the key. Lookups can
// therefore be chained: if "buckets" is absent, the next step gets null and returns null again,
// and a loop over that runs zero times.
const Json &member(const Json &map, const std::string &key)
{
    static const Json null;
    return map.is_object() && map.contains(key) ? map[key] : null;
}

} // namespace

double RavOzeRankedRisk::_num(const Json &value)
{
    return _n(value);
}

double RavOzeRankedRisk::_num(const Json &row, const QString &column)
{
    return _n(cell(row, column));
}

std::optional<RavOzeRankedRiskList> RavOzeRankedRisk::build(const RavOzeCtx &ctx, const Json &meta,
                                                            const Json &rows, const AskZuvoUiSpec &spec,
                                                            bool partyTap)
{
    RavOzeRankedRiskList list;
    list.basis = kFifo;
    // The rows may carry two ageing bases, told apart by View. If even one row has that key, only
    // rows of a single basis are kept, as mixing them could list a party twice. FIFO wins whenever
    // it has a party row; bill-wise is tried only when it has none.
    const bool byView =
        std::any_of(rows.begin(), rows.end(), [](const Json &r) { return hasKey(r, "View"); });
    std::vector<const Json *> parties = partyRowsOf(rows, list.basis, byView);
    if (byView && parties.empty()) {
        list.basis = kBillWise;
        parties = partyRowsOf(rows, list.basis, byView);
    }
    if (parties.empty())
        return std::nullopt;
    for (const Json *p : parties)
        list.rows.push_back(*p);

    // This refers into list.rows, so that vector must not grow or be reordered further down.
    const Json &first = list.rows.front();
    if (!spec.valueColumns.isEmpty()) {
        list.valueColumn = spec.valueColumns.front();
    } else {
        // Without a column from the spec, the first key containing "Outstanding" is used, case
        // included, and failing that the row's last key.
        for (auto it = first.begin(); it != first.end(); ++it)
            if (QString::fromStdString(it.key()).contains("Outstanding")) {
                list.valueColumn = QString::fromStdString(it.key());
                break;
            }
        if (list.valueColumn.isEmpty() && !first.empty())
            list.valueColumn = QString::fromStdString(std::prev(first.end()).key());
    }

    const Json &bands = member(meta, "age_bands");
    const std::string basis = list.basis.toStdString();
    for (const Json &l : member(bands, "labels"))
        list.labels << valueText(l);
    const Json &flip = member(bands, "flip_index");
    // Without a flip index no band turns red: 5 labels give 5. The zuvo:: prefix matters, because
    // inside this class a plain _num finds the static member, which reads through _n.
    list.flipIndex = flip.is_null() ? int(list.labels.size()) : int(zuvo::_num(flip));
    for (const Json &t : member(member(bands, "buckets"), basis))
        list.bandTotals.push_back(zuvo::_num(t));
    const Json &pb = member(member(bands, "party_buckets"), basis);
    if (!pb.is_null())
        list.partyBands = pb;

    // With no labels in the meta, the bands come from the rows' own columns, in this fixed order,
    // keeping those the first row has. "Not due", "0-30" and "90+" give a flip index of 2, so only
    // "90+" is red. Totals and party vectors are then filled in the same order and replace what
    // the meta gave.
    if (list.labels.isEmpty()) {
        QStringList cols;
        for (const char *c : {"Not due", "0-30", "31-60", "61-90", "90+"})
            if (hasKey(first, c))
                cols << c;
        if (!cols.isEmpty()) {
            list.labels = cols;
            list.flipIndex = int(cols.size()) - (cols.contains("90+") ? 1 : 0);
            Json amounts = Json::object();
            list.bandTotals.assign(size_t(cols.size()), 0.0);
            for (const Json &row : list.rows) {
                Json vec = Json::array();
                for (int i = 0; i < cols.size(); ++i) {
                    // Band cells parse as they stand: a text with a thousands comma reads 0.
                    const double v = _n(cell(row, cols[i]));
                    vec.push_back(v);
                    list.bandTotals[size_t(i)] += v;
                }
                amounts[cellText(row, "Party").toStdString()] = vec;
            }
            list.partyBands = amounts;
        }
    }

    double total = 0;
    for (const Json &row : list.rows)
        total += std::abs(zuvo::_num(row, list.valueColumn));
    // A zero sum becomes 1, so the stored total can be used as a divisor.
    list.total = total > 0 ? total : 1;
    list.companyName = ctx.companyName;
    list.asOn = SqlFmt::date(ctx.referenceYmd);
    list.partyTap = partyTap;
    if (spec.initialRows && *spec.initialRows > 0)
        list.initialRows = int(*spec.initialRows);
    return list;
}

// Bands below flip run from the income colour to its shade, the rest through reds that start a
// quarter of the way in. With n 6 and flip 3, bands 3, 4 and 5 get t 0.25, 0.625 and 1; a lone red
// band gets 0.6. The size tests keep both divisors above zero.
QColor RavOzeRankedRisk::bandColor(int i, int n, int flip)
{
    if (flip <= 0)
        flip = n;
    if (i < flip) {
        const double t = flip > 1 ? std::clamp(double(i) / (flip - 1), 0.0, 1.0) : 0.0;
        return blend(AnswerFamilyTones::base(RavOzeFamily::income),
                     AnswerFamilyTones::shade(RavOzeFamily::income, 1, 2), t);
    }
    const double t = n - flip > 1 ? std::clamp((i - flip) * 0.75 / (n - flip - 1) + 0.25, 0.0, 1.0) : 0.6;
    return blend(QColor(0xFE, 0xE2, 0xE2), QColor(0x99, 0x1B, 0x1B), t);
}

// A name that is not all capitals is only trimmed. Otherwise words of up to three characters with
// no vowel after the first stay as they are, and the others are lowered after their first letter:
// "SHREE RAM TDS" becomes "Shree Ram TDS". Double spaces survive, since split keeps empty words.
QString RavOzeRankedRisk::displayName(const QString &name)
{
    const QString t = name.trimmed();
    if (t.isEmpty() || t != t.toUpper())
        return t;
    QStringList words = t.split(QLatin1Char(' '));
    for (QString &w : words) {
        const bool keep = w.size() <= 3 && !w.mid(1).contains(QRegularExpression(QStringLiteral("[AEIOU]")));
        if (!keep && !w.isEmpty())
            w = w.left(1) + w.mid(1).toLower();
    }
    return words.join(QLatin1Char(' '));
}

QString ravOzeComposeReminder(const QString &asOn, int bills, const QString &companyName, int oldestDays,
                              double past90, double outstanding)
{
    QStringList lines;
    lines << QStringLiteral("Namaste 🙏 Gentle reminder from ") + companyName + ".";
    lines << QString();
    QString owed = "Outstanding as on " + asOn + ": " + SqlFmt::moneyFixed(outstanding);
    if (bills > 0)
        owed += QStringLiteral(" (%1 bills)").arg(bills);
    lines << owed;
    // Anything up to half a paisa counts as zero, so float residue adds no sentence. The empty
    // text put before the sentence becomes a blank line in the joined message.
    if (std::abs(past90) > 0.005) {
        QString past = "Of this, " + SqlFmt::moneyFixed(past90) + " is past 90 days";
        if (oldestDays > 0)
            past += QStringLiteral(" (oldest %1 days)").arg(oldestDays);
        lines << QString() << past + ".";
    }
    lines << QString();
    lines << QStringLiteral(
        "Kindly arrange payment at your convenience. Reply here for the detailed statement.");
    lines << QStringLiteral("— Accounts, ") + companyName;
    return lines.join(QLatin1Char('\n'));
}

void RavOzeRankedRiskView::setList(RavOzeRankedRiskList list)
{
    // Compared before the move below, while m_list still holds the old rows.
    const bool reset = !m_hasList || list.rows.size() != m_list.rows.size();
    m_list = std::move(list);
    m_hasList = true;
    if (reset) {
        m_shown = initial();
        m_open.reset();
    }
}

QString RavOzeRankedRiskView::past60() const
{
    if (m_list.bandTotals.empty() || m_list.labels.isEmpty())
        return {};
    double sum = 0;
    const size_t n = std::min(m_list.bandTotals.size(), size_t(m_list.labels.size()));
    for (size_t i = 0; i < n; ++i) {
        // Bands are chosen by label, not by index. With "61-90" at 1,000 and "90+" at -200 the sum
        // is 1,200, as absolute values are added.
        const QString &l = m_list.labels[int(i)];
        if (l != "Not due" && l != "0-30" && l != "31-60")
            sum += std::abs(m_list.bandTotals[i]);
    }
    return sum > 0.005 ? SqlFmt::moneyAbbr(sum) + " past 60 days" : QString();
}

std::vector<RavOzeRiskSegment> RavOzeRankedRiskView::strip() const
{
    std::vector<RavOzeRiskSegment> out;
    if (m_list.labels.isEmpty())
        return out;
    double total = 0;
    for (double t : m_list.bandTotals)
        total += std::abs(t);
    if (total <= 0)
        return out;
    const int n = int(m_list.labels.size());
    for (int i = 0; i < n && i < int(m_list.bandTotals.size()); ++i) {
        const double share = std::abs(m_list.bandTotals[size_t(i)]) / total;
        // Flex is in thousandths: 50,000 out of 200,000 gives 250. Bands of 0.4% or less are left
        // out, so the flexes can add up to less than 1,000.
        if (share > 0.004)
            out.push_back(
                {i, int(std::lround(share * 1000)), RavOzeRankedRisk::bandColor(i, n, m_list.flipIndex)});
    }
    return out;
}

QStringList RavOzeRankedRiskView::legend() const
{
    QStringList out;
    for (int i = 0; i < m_list.labels.size() && i < int(m_list.bandTotals.size()); ++i)
        if (std::abs(m_list.bandTotals[size_t(i)]) > 0.005)
            out << m_list.labels[i] + " " + SqlFmt::moneyAbbr(m_list.bandTotals[size_t(i)]);
    return out;
}

double RavOzeRankedRiskView::largest() const
{
    double most = 0;
    for (const Json &row : m_list.rows)
        most = std::max(most, std::abs(RavOzeRankedRisk::_num(row, m_list.valueColumn)));
    // rows() divides by this, so an all-zero list gives 1.
    return most > 0 ? most : 1;
}

std::optional<std::vector<double>> RavOzeRankedRiskView::_vectorFor(const QString &party) const
{
    if (!m_list.partyBands)
        return std::nullopt;
    const Json &entry = member(*m_list.partyBands, party.toStdString());
    if (!entry.is_array())
        return std::nullopt;
    std::vector<double> out;
    bool any = false;
    for (const Json &v : entry) {
        out.push_back(RavOzeRankedRisk::_num(v));
        any = any || std::abs(out.back()) > 0.005;
    }
    // A vector with nothing above half a paisa counts as none. The row then has no bands, and the
    // sum that rows() divides by stays above zero.
    return any ? std::optional(out) : std::nullopt;
}

QString RavOzeRankedRiskView::caption() const
{
    return "Ageing by due date (bill date where no terms) · darkest red = oldest · as on " + m_list.asOn;
}

std::vector<RavOzeRiskRow> RavOzeRankedRiskView::rows() const
{
    std::vector<RavOzeRiskRow> out;
    const double most = largest();
    const int n = int(m_list.labels.size());
    for (int i = 0; i < shown(); ++i) {
        const Json &row = m_list.rows[size_t(i)];
        RavOzeRiskRow r;
        r.rank = i + 1;
        r.party = cellText(row, "Party");
        r.name = RavOzeRankedRisk::displayName(r.party);
        const double amount = RavOzeRankedRisk::_num(row, m_list.valueColumn);
        r.amount = SqlFmt::moneyAbbr(amount);
        // An amount of 50,000 against a largest of 200,000 gives 0.25; tiny and zero amounts still
        // get 0.02.
        r.bar = std::clamp(std::abs(amount) / most, 0.02, 1.0);
        if (const auto vec = _vectorFor(r.party); vec && n > 0) {
            double sum = 0;
            for (double v : *vec)
                sum += std::abs(v);
            for (int b = 0; b < n && b < int(vec->size()); ++b) {
                // The share is of the vector's own sum, not of the row's amount, so the bands fill
                // the bar even where the two differ.
                const double share = std::abs((*vec)[size_t(b)]) / sum;
                if (share > 0.01)
                    r.bands.push_back({b, int(std::lround(share * 1000)),
                                       RavOzeRankedRisk::bandColor(b, n, m_list.flipIndex)});
            }
        }
        r.open = m_open == i;
        QStringList facts;
        // A blank Terms cell is reported as having no terms, while a row without that column adds
        // no fact at all.
        const QString terms = cellText(row, "Terms").trimmed();
        if (!terms.isEmpty())
            facts << terms + " terms";
        else if (hasKey(row, "Terms"))
            facts << QStringLiteral("no credit terms on file");
        const double past90 = RavOzeRankedRisk::_num(row, hasKey(row, "Overdue 90+") ? "Overdue 90+" : "90+");
        if (std::abs(past90) > 0.005)
            facts << SqlFmt::moneyAbbr(past90) + " past 90 days";
        const int oldest = int(roundHalfAway(RavOzeRankedRisk::_num(row, "Oldest Days")));
        if (oldest > 0)
            facts << QStringLiteral("oldest %1 d").arg(oldest);
        r.facts = facts.join(QStringLiteral(" · "));
        r.factsRed = std::abs(past90) > 0.005;
        const int bills = int(roundHalfAway(RavOzeRankedRisk::_num(row, "Bills")));
        if (m_list.partyTap)
            r.billsButton =
                bills <= 0 ? QStringLiteral("Open bills") : QStringLiteral("All %1 bills").arg(bills);
        // The reminder gets the numbers, not the abbreviated texts above, because it formats them
        // itself with moneyFixed.
        r.reminder = ravOzeComposeReminder(m_list.asOn, bills, m_list.companyName, oldest, past90, amount);
        out.push_back(std::move(r));
    }
    return out;
}

} // namespace zuvo
