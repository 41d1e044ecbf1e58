// Payment-adjusted FIFO and the age buckets of the outstanding repository, and the bill references'
// due dates and ages, worked out from their credit terms after the read so that the statement runs
// unchanged on the local copy and on the cloud. The terms Tally writes: a due date (yyyymmdd, or
// "15-Jan-2025" with a two- or four-digit year), or a period from the bill date ("30", "30 Days",
// "2 Weeks", "3 Months", "1 Year").
#include "decks/onb_outstanding_repository.h"
#include "decks/onb_row.h"

#include <QRegularExpression>
#include <algorithm>

namespace zuvo {

namespace {

// Stands in as the reference of a seed that has none, and names the seed that makes up the opening
// balance the bills do not explain.
const QString kOpeningBalance = QStringLiteral("Opening balance");

// One amount open before the ledger lines start. It may be positive or negative, so _fifo applies
// the side's sign before deciding whether it opens a layer or settles one.
struct Seed
{
    double amount = 0; // books sign
    std::optional<QDate> date;
    QString reference;
};

// The open layers of one party, oldest first, with the credit that found no layer to settle.
class FifoBook
{
public:
    // The due map is held by reference, not copied, so it must outlive the book. In _fifo it
    // belongs to the caller, which keeps it for the whole run.
    FifoBook(QString party, const QHash<QString, QString> &dueByKey)
        : m_party(std::move(party)), m_due(dueByKey)
    {
    }

    // Expects an amount already turned positive for the side. Layers are only appended, so the
    // order of the calls is the age order applyCredit relies on.
    void addLayer(double amount, QDate date, const QString &reference, const QString &billKey)
    {
        // Credit left over from earlier is used up before the layer opens. With 40 carried, a bill
        // of 100 opens a layer of 60; with 100 carried, a bill of 40 opens none and 60 stays
        // carried.
        if (m_carried > OnbOutstandingRepository::kEps) {
            const double taken = std::min(m_carried, amount);
            m_carried -= taken;
            amount -= taken;
        }
        if (amount <= OnbOutstandingRepository::kEps)
            return;
        // A bill without a readable due date falls due on its own date, so the past-due clock then
        // counts from the bill date.
        const auto due = m_due.constFind(billKey);
        const std::optional<QDate> dueDate =
            due == m_due.constEnd() ? std::nullopt : OnbOutstandingRepository::_parseYmd(*due);
        m_layers.append({m_party, reference, amount, date, dueDate.value_or(date)});
    }

    // Settles from the front, oldest first. Against layers of 100 and 50, a credit of 120 removes
    // the first and cuts the second to 30.
    void applyCredit(double credit)
    {
        while (credit > OnbOutstandingRepository::kEps && !m_layers.isEmpty()) {
            OnbOutstandingRepository::_Layer &oldest = m_layers.front();
            // The small tolerance removes a layer that the credit matches to within 0.0001 instead
            // of leaving a sliver. The credit may then end just below zero, which stops the loop.
            if (oldest.amount > credit + 0.0001) {
                oldest.amount -= credit;
                credit = 0;
            } else {
                credit -= oldest.amount;
                m_layers.removeFirst();
            }
        }
        // Credit is carried only once no layer is left, and addLayer spends it first, so carried
        // credit and open layers do not exist side by side beyond kEps.
        if (m_layers.isEmpty() && credit > OnbOutstandingRepository::kEps)
            m_carried += credit;
    }

    QList<OnbOutstandingRepository::_Layer> open() const
    {
        // A partly settled layer can be left with no more than kEps; such remainders are dropped
        // here.
        QList<OnbOutstandingRepository::_Layer> out;
        for (const auto &layer : m_layers)
            if (layer.amount > OnbOutstandingRepository::kEps)
                out.append(layer);
        return out;
    }

private:
    QString m_party;
    const QHash<QString, QString> &m_due;
    QList<OnbOutstandingRepository::_Layer> m_layers;
    double m_carried = 0;
};

// Must build the same key as BillFold::add, which fills the due map; both use the trimmed
// reference. The NUL between the parts keeps different pairs of GUID and reference from running
// together into one key.
QString billKey(const QString &guid, const QString &reference)
{
    return guid + QChar(u'\0') + reference;
}

// The seeds of a party in the order they open layers: undated first, then by date.
QList<Seed> seedsOf(const QList<OnbRow> &rows, double opening, const QList<OnbRow> &lines, QDate asOf)
{
    QList<Seed> seeds;
    double seeded = 0;
    for (const OnbRow &row : rows) {
        Seed s;
        s.amount = OnbOutstandingRepository::_d(onb_row::cell(row, "allocation_books"));
        const Json &date = onb_row::cell(row, "bill_date_ymd");
        s.date = date.is_null() ? std::nullopt
                                : OnbOutstandingRepository::_parseYmd(onb_row::text(row, "bill_date_ymd"));
        s.reference = onb_row::text(row, "bill_ref").trimmed();
        seeded += s.amount;
        seeds.append(std::move(s));
    }
    // Whatever the bills do not explain becomes a seed of its own. In books sign, an opening of
    // -1000 with bills of -600 and -300 leaves -100; if the bills exceed the opening, the rest has
    // the other sign and acts as a credit.
    const double rest = opening - seeded;
    if (std::abs(rest) > OnbOutstandingRepository::kEps) {
        // The rest is dated like the earliest dated bill, else like the first ledger line, else
        // the as-on date.
        std::optional<QDate> earliest;
        for (const Seed &s : seeds)
            if (s.date && (!earliest || *s.date < *earliest))
                earliest = s.date;
        if (!earliest && !lines.isEmpty() && !onb_row::cell(lines.first(), "vdate").is_null())
            earliest = OnbOutstandingRepository::_parseYmd(onb_row::text(lines.first(), "vdate"));
        seeds.append({rest, earliest.value_or(asOf), kOpeningBalance});
    }
    // Two undated seeds compare as equal, and the stable sort then keeps their row order. The rest
    // was appended last, so it follows the bills that share its date.
    std::stable_sort(seeds.begin(), seeds.end(), [](const Seed &a, const Seed &b) {
        if (a.date.has_value() != b.date.has_value())
            return !a.date.has_value();
        return a.date && *a.date < *b.date;
    });
    return seeds;
}

// The layer date of a ledger line: its bill date, else the voucher date, else the as-on date.
QDate lineDate(const OnbRow &row, QDate asOf)
{
    // A date that is present but unreadable is passed over just like a null one.
    for (const char *column : {"bd", "vdate"})
        if (!onb_row::cell(row, column).is_null())
            if (const auto date = OnbOutstandingRepository::_parseYmd(onb_row::text(row, column)))
                return *date;
    return asOf;
}

// Only the text shown for the layer. The due date is looked up by the bill name alone, even when a
// voucher number is shown instead.
QString lineReference(const OnbRow &row, const QString &billName)
{
    if (!billName.isEmpty())
        return billName;
    const QString number = onb_row::text(row, "vno").trimmed();
    if (!number.isEmpty())
        return number;
    return onb_row::cell(row, "vt").is_null() ? QStringLiteral("Entry") : onb_row::text(row, "vt");
}

} // namespace

// Replays one party's account: seeds first, then the ledger lines in the order given, which must
// be oldest first because nothing here sorts them. After the sign is applied, a positive value
// opens a layer and a negative one settles: for receivables, -500 in the books opens 500 and 200
// settles 200. Values within kEps are ignored.
QList<OnbOutstandingRepository::_Layer>
OnbOutstandingRepository::_fifo(QDate asOf, const QHash<QString, QString> &dueByKey, const QString &guid,
                                const QList<OnbRow> &lines, const QList<OnbRow> &seeds, const QString &party,
                                double opening, double sign)
{
    FifoBook book(party, dueByKey);
    for (const Seed &seed : seedsOf(seeds, opening, lines, asOf)) {
        const double value = seed.amount * sign;
        if (value > OnbOutstandingRepository::kEps)
            book.addLayer(value, seed.date.value_or(asOf),
                          seed.reference.isEmpty() ? kOpeningBalance : seed.reference,
                          billKey(guid, seed.reference));
        else if (value < -OnbOutstandingRepository::kEps)
            book.applyCredit(-value);
    }
    for (const OnbRow &row : lines) {
        const double value = _d(onb_row::cell(row, "amt")) * sign;
        if (value > OnbOutstandingRepository::kEps) {
            const QString billName = onb_row::text(row, "bn").trimmed();
            book.addLayer(value, lineDate(row, asOf), lineReference(row, billName), billKey(guid, billName));
        } else if (value < -OnbOutstandingRepository::kEps) {
            book.applyCredit(-value);
        }
    }
    return book.open();
}

// The order here is the order of the buckets in the result. The texts must match those of
// _bucketOf exactly, because Bucketing finds its slot by label.
QStringList OnbOutstandingRepository::labelsOf(OnbAgeClock clock)
{
    QStringList labels{QStringLiteral("0-30"), QStringLiteral("31-60"), QStringLiteral("61-90"),
                       QStringLiteral("90+")};
    if (clock == OnbAgeClock::pastDue)
        labels.prepend(QStringLiteral("Not due"));
    return labels;
}

// On the past-due clock, day 0 is still "Not due" and day 1 starts "0-30". On the other clock a
// bill dated after the as-on date has negative days and lands in "0-30".
QString OnbOutstandingRepository::_bucketOf(qint64 days, OnbAgeClock clock)
{
    if (clock == OnbAgeClock::pastDue && days <= 0)
        return QStringLiteral("Not due");
    if (days <= 30)
        return QStringLiteral("0-30");
    if (days <= 60)
        return QStringLiteral("31-60");
    if (days <= 90)
        return QStringLiteral("61-90");
    return QStringLiteral("90+");
}

namespace {

// One bucketing: amounts, counts and per-party sums by label, in label order.
class Bucketing
{
public:
    explicit Bucketing(OnbAgeClock clock)
        : m_clock(clock), m_labels(OnbOutstandingRepository::labelsOf(clock))
    {
        // The lists run parallel to the labels, so one index addresses a bucket in all of them.
        m_amounts.resize(m_labels.size());
        m_counts.resize(m_labels.size());
        m_parties.resize(m_labels.size());
        m_index.resize(m_labels.size());
    }

    void add(qint64 days, const QString &party, double amount)
    {
        // indexOf would give -1 for a label that labelsOf does not list, and the index is used
        // unchecked below.
        const qsizetype i = m_labels.indexOf(OnbOutstandingRepository::_bucketOf(days, m_clock));
        m_amounts[i] += amount;
        ++m_counts[i];
        // Sums go by party name, so ledgers that share a name become one entry in a bucket. The
        // count above still rises for each layer or bill.
        const auto at = m_index[i].constFind(party);
        if (at == m_index[i].constEnd()) {
            m_index[i].insert(party, m_parties[i].size());
            m_parties[i].append({party, amount});
        } else {
            m_parties[i][*at].second += amount;
        }
    }

    QList<OnbAgeBucket> result() const
    {
        QList<OnbAgeBucket> out;
        for (qsizetype i = 0; i < m_labels.size(); ++i)
            out.append({m_labels[i], m_amounts[i], m_counts[i],
                        OnbOutstandingRepository::_rankParties(m_parties[i])});
        return out;
    }

private:
    OnbAgeClock m_clock;
    QStringList m_labels;
    QList<double> m_amounts;
    QList<int> m_counts;
    QList<QList<std::pair<QString, double>>> m_parties; // in the order the names were met
    // Per bucket, the position of a name in m_parties, which spares a search through the list.
    QList<QHash<QString, qsizetype>> m_index;
};

} // namespace

QList<OnbAgeBucket> OnbOutstandingRepository::_bucketLayers(const QList<_Layer> &layers, OnbAgeClock clock,
                                                            QDate asOf)
{
    Bucketing b(clock);
    for (const _Layer &layer : layers)
        b.add(_daysBetween(clock == OnbAgeClock::pastDue ? layer.due : layer.date, asOf), layer.party,
              layer.amount);
    return b.result();
}

QList<OnbAgeBucket> OnbOutstandingRepository::_bucketBills(const QList<_Bill> &bills, OnbAgeClock clock)
{
    // A bill without known days counts as 0 days, which is "Not due" on the past-due clock and
    // "0-30" on the other.
    Bucketing b(clock);
    for (const _Bill &bill : bills)
        b.add((clock == OnbAgeClock::pastDue ? bill.lateDays : bill.ageDays).value_or(0), bill.party,
              bill.amount);
    return b.result();
}

// Largest amount first, and the name decides between equal amounts, so the ranking does not depend
// on row order.
void OnbOutstandingRepository::_rank(QList<OnbOsParty> &parties)
{
    std::stable_sort(parties.begin(), parties.end(), [](const OnbOsParty &a, const OnbOsParty &b) {
        if (a.amount != b.amount)
            return a.amount > b.amount;
        return a.name < b.name;
    });
}

QList<OnbOsParty> OnbOutstandingRepository::_rankParties(const QList<std::pair<QString, double>> &sums)
{
    QList<OnbOsParty> out;
    // Bucket entries carry no oldest age and no bills, hence the -1 and the empty list.
    for (const auto &[name, sum] : sums)
        if (sum > OnbOutstandingRepository::kEps)
            out.append({name, sum, -1, {}});
    _rank(out);
    return out;
}

// The share is the part of the open bill value that has a due date from its terms. At 0.85 the
// past-due clock leads, at 0.6 it is offered second, and at 0.3 it is not offered at all.
OnbOutstandingRepository::ClockPolicy OnbOutstandingRepository::_clockPolicy(double explicitDueShare)
{
    if (explicitDueShare >= 0.8)
        return {OnbAgeClock::pastDue, {OnbAgeClock::pastDue, OnbAgeClock::sinceBill}};
    if (explicitDueShare >= 0.5)
        return {OnbAgeClock::sinceBill, {OnbAgeClock::sinceBill, OnbAgeClock::pastDue}};
    return {OnbAgeClock::sinceBill, {OnbAgeClock::sinceBill}};
}

namespace {

// The whole number a text starts with (after spaces and a sign), 0 when it starts with none.
qint64 leadingWhole(QStringView text)
{
    text = text.trimmed();
    qsizetype at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        negative = text[at++] == u'-';
    qint64 value = 0;
    // Stops taking digits once the value reaches 100000000, so the result has at most nine digits
    // and cannot overflow. "30 Days" gives 30.
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9' && value < 100000000; ++at)
        value = value * 10 + (text[at].unicode() - u'0');
    return negative ? -value : value;
}

// Compares the first three letters in lower case. An unknown name gives -1 + 1 = 0, which namedDue
// takes as no month.
int monthOfName(QStringView name)
{
    static const QStringList months =
        QStringLiteral("jan feb mar apr may jun jul aug sep oct nov dec").split(QLatin1Char(' '));
    return int(months.indexOf(name.left(3).toString().toLower())) + 1;
}

// Looks for a hyphen, three letters, a hyphen and a digit anywhere in the text; namedDue then
// checks that the letters are a month.
bool isNamedDate(const QString &terms)
{
    static const QRegularExpression shape(QStringLiteral("-[A-Za-z]{3}-[0-9]"));
    return shape.match(terms).hasMatch();
}

// "15-Jan-25" / "15-Jan-2025": day, month name, year; none when the month is not one.
std::optional<QString> namedDue(const QString &terms)
{
    const qsizetype dash = terms.indexOf(u'-');
    const QString rest = terms.mid(dash + 1);
    const int month = monthOfName(rest);
    if (month == 0)
        return std::nullopt;
    // The year follows the second hyphen. Two-digit years from 70 up fall in the 1900s and the
    // others in the 2000s: 98 becomes 1998 and 25 becomes 2025.
    qint64 year = leadingWhole(QStringView(rest).mid(rest.indexOf(u'-') + 1));
    if (year < 100)
        year += year >= 70 ? 1900 : 2000;
    const qint64 day = leadingWhole(QStringView(terms).left(dash));
    // The day is not checked against the month. "31-Feb-2025" gives 20250231, which _parseYmd
    // later reads as 3 March.
    return QString::asprintf("%04lld%02d%02lld", year, month, day);
}

// A period from the bill date.
std::optional<QString> periodDue(const QString &terms, const QString &billYmd)
{
    // Terms that start with no number, or with zero or less, give no due date.
    const qint64 count = leadingWhole(terms);
    if (count <= 0)
        return std::nullopt;
    const std::optional<QDate> bill = OnbOutstandingRepository::_parseYmd(billYmd);
    if (!bill)
        return std::nullopt;
    const QString lower = terms.toLower();
    // Months count as 30 days and years as 365, not as calendar steps: "1 Month" from 20250131
    // gives 20250302. Without a known unit the number is taken as days.
    const qint64 unit = lower.contains(QLatin1String("week"))    ? 7
                        : lower.contains(QLatin1String("month")) ? 30
                        : lower.contains(QLatin1String("year"))  ? 365
                                                                 : 1;
    return OnbOutstandingRepository::_toYmd(bill->addDays(count * unit));
}

// Positive when the date lies before the as-on date, negative when after. A missing date becomes a
// JSON null, which _int reads back as no value.
Json daysOrNull(std::optional<QDate> from, QDate asOf)
{
    return from ? Json(from->daysTo(asOf)) : Json();
}

} // namespace

// The order of the tests matters: a full date also starts with a number, so periodDue would read
// "15-Jan-2025" as 15 days. Without a bill date nothing is due, even if the terms hold a date.
std::optional<QString> OnbOutstandingRepository::_dueOf(const QString &terms, const QString &billYmd)
{
    if (terms.isEmpty() || billYmd.isEmpty())
        return std::nullopt;
    static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
    if (eightDigits.match(terms).hasMatch())
        return terms;
    if (isNamedDate(terms))
        return namedDue(terms);
    return periodDue(terms, billYmd);
}

// Writes the columns BillFold::add reads, so it must run on each bill row before _fold. A bill of
// 20250101 with "30 Days", seen on 20250215, is due 20250131, is 45 days old and 15 days late.
void OnbOutstandingRepository::_resolveDue(OnbRow &row, QDate asOf)
{
    const QString terms = onb_row::text(row, "terms_raw").trimmed();
    const QString billYmd = onb_row::text(row, "bill_date_ymd").trimmed();
    const std::optional<QString> due = _dueOf(terms, billYmd);
    row["due_date_ymd"] = due ? Json(due->toStdString()) : Json();
    row["has_explicit_due"] = due ? 1 : 0;
    row["age_days_bill_clock"] = daysOrNull(_parseYmd(billYmd), asOf);
    // Without usable terms the late days count from the bill date, and has_explicit_due = 0 tells
    // such rows apart.
    row["days_late_due_clock"] = daysOrNull(_parseYmd(due ? *due : billYmd), asOf);
}

} // namespace zuvo
