/*
 * Turns an opening balance and a JSON array of rows into a statement that is read many times
 * afterwards. The constructor does the accumulating: each row gets its running balance written
 * into it, and its month's totals are updated in the same loop. Later reads index or sum those
 * stored rows, so row order decides both the balances and a month's closing. The static helpers
 * hold no state and turn row members, balances and dates into text and back.
 */
#include "screens/analysis/ledger_statement.h"

#include "utils/amount_formatter.h"
#include "utils/clock.h"
#include "utils/tally_dates.h"

#include <QHash>
#include <cmath>

namespace zuvo {

LedgerStatement::LedgerStatement(double opening, Json rows) : m_opening(opening)
{
    // With no array the statement stays empty, and closing() then falls back to the opening
    // balance.
    if (!rows.is_array())
        return;
    m_rows.reserve(rows.size());
    // Maps a month key to its index in m_months; an index stays right when the vector grows, where
    // a pointer would not.
    QHash<QString, size_t> monthAt;
    double running = opening;
    for (Json &row : rows) {
        // An entry that is not an object becomes an empty one, which adds nothing but keeps its
        // place and repeats the previous balance.
        Json copy = row.is_object() ? std::move(row) : Json::object();
        const double debit = amount(copy, "debit"), credit = amount(copy, "credit");
        // From an opening of 100, a credit of 50 gives 150 and a debit of 180 then gives -30, a
        // debit balance.
        running += credit - debit;
        copy["balance"] = running;
        const auto dateAt = copy.find("date");
        const std::string *date =
            dateAt != copy.end() && dateAt->is_string() ? &dateAt->get_ref<const std::string &>() : nullptr;
        // A row without a date of at least six characters still moves the running balance but
        // belongs to no month.
        if (date && date->size() >= 6) {
            const QString key = QString::fromLatin1(date->data(), 6);
            auto it = monthAt.find(key);
            if (it == monthAt.end()) {
                // The size before the push is the index the new month is about to take.
                it = monthAt.insert(key, m_months.size());
                m_months.push_back(Month{key});
            }
            Month &m = m_months[*it];
            m.debit += debit;
            m.credit += credit;
            ++m.count;
            // Overwritten by each row of the month, so the last one received decides it.
            m.closing = running;
        }
        // The date pointer refers into copy, so the move has to come after the month has been
        // updated.
        m_rows.push_back(std::move(copy));
    }
}

std::vector<int> LedgerStatement::visible(const QString &month) const
{
    std::vector<int> out;
    out.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (month.isEmpty() || text(m_rows[i], "date").startsWith(month))
            out.push_back(int(i));
    return out;
}

double LedgerStatement::total(const char *key) const
{
    double sum = 0;
    for (const Json &row : m_rows)
        sum += amount(row, key);
    return sum;
}

double LedgerStatement::amount(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<double>() : 0.0;
}

QString LedgerStatement::text(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>())
                           : QString::fromStdString(it->dump());
}

QString LedgerStatement::_formatBalance(double balance)
{
    const QString digits = QStringLiteral("₹") + AmountFormatter::formatIndian(std::abs(balance));
    // The sign is dropped from the digits, so the suffix alone tells the side: -500 ends in Dr.
    if (std::abs(balance) < 0.005)
        return digits;
    return digits + (balance > 0 ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
}

QString LedgerStatement::_monthName(const QString &key)
{
    if (key.size() < 6)
        return key;
    bool ok = false;
    const int m = QStringView(key).mid(4, 2).toInt(&ok);
    const QString name = ok && m >= 1 && m <= 12 ? tally_dates::monthAbbreviation(m) : QStringLiteral("??");
    return name + QLatin1Char(' ') + key.left(4);
}

QString LedgerStatement::_toYmd(QDate date)
{
    // Zero padding keeps the text eight characters long, so 1 April 2024 gives 20240401.
    return QStringLiteral("%1%2%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QDate LedgerStatement::_parseYmd(const QString &text)
{
    // Parts that are not numbers read as 0 and make an invalid date, which falls through to the
    // ISO attempts below.
    if (text.size() == 8 && !text.contains(QLatin1Char('-'))) {
        const QDate d(QStringView(text).left(4).toInt(), QStringView(text).mid(4, 2).toInt(),
                      QStringView(text).mid(6, 2).toInt());
        if (d.isValid())
            return d;
    }
    QDate d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid())
        d = QDateTime::fromString(text, Qt::ISODate).date();
    return d.isValid() ? d : Clock::instance().now().date();
}

} // namespace zuvo
