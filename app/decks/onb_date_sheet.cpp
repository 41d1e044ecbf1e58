/*
 * Holds the sheet's two fields as text and turns them into dates only when the calendar or Apply
 * needs them. Typing, presets and calendar picks all end up in m_from and m_to, clear the message
 * and emit changed(). tryApply() parses both texts through apply() and emits applied() for a good
 * pair; otherwise the message stays until the next edit or open(). Reading and writing share one
 * day-first form, so a date written by onbTypedDate() can be parsed back.
 */
#include "decks/onb_date_sheet.h"

#include <QRegularExpression>

namespace zuvo {

QString onbTypedDate(QDate date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year());
}

std::optional<QDate> onbParseTypedDate(const QString &text)
{
    static const QRegularExpression eightDigits(QStringLiteral("^[0-9]{8}$"));
    static const QRegularExpression separators(QStringLiteral("[-/.\\s]+"));
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]+$"));
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Has to come before the split, since a text without separators would be a single part and be
    // refused. "20260806" reads as 6 August 2026.
    if (eightDigits.match(t).hasMatch())
        return OnbDateSheetState::_valid(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    // Runs of separators count as one and empty parts are dropped, so "6 / 8 / 26" gives 6, 8 and
    // 26, read as 6 August 2026.
    const QStringList parts = t.split(separators, Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    for (const QString &p : parts)
        if (!wholeNumber.match(p).hasMatch())
            return std::nullopt;
    int year = parts[2].toInt();
    if (year < 100)
        year += 2000;
    return OnbDateSheetState::_valid(year, parts[1].toInt(), parts[0].toInt());
}

OnbDateSheetState::OnbDateSheetState(QObject *parent) : QObject(parent) {}

OnbDateSheetState::OnbDateSheetState(QDate firstDate, QDate initialFrom, QDate initialTo, QDate lastDate,
                                     QDate today, QObject *parent)
    : QObject(parent)
{
    open(firstDate, initialFrom, initialTo, lastDate, today);
}

void OnbDateSheetState::open(QDate firstDate, QDate initialFrom, QDate initialTo, QDate lastDate, QDate today)
{
    m_firstDate = firstDate;
    m_initialTo = initialTo;
    m_lastDate = lastDate;
    m_today = today;
    m_from = onbTypedDate(initialFrom);
    m_to = onbTypedDate(initialTo);
    m_error.reset();
    emit changed();
}

std::optional<QDate> OnbDateSheetState::_valid(int year, int month, int day)
{
    // Keeps the month valid for the QDate below, which starts from day 1 and is moved on by day -
    // 1.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const QDate date(year, month, 1);
    const QDate rolled = date.addDays(day - 1);
    // A day the month lacks rolls into the next one: 31 February 2026 becomes 3 March, the month
    // differs, and the result is none. Year 0, which QDate does not have, fails here too, because
    // an invalid date reports month 0.
    if (rolled.year() != year || rolled.month() != month || rolled.day() != day)
        return std::nullopt;
    return rolled;
}

QDate OnbDateSheetState::_quarterStart(QDate date)
{
    // (month - 1) % 3 is how many months the quarter has already run: for August 7 % 3 = 1, so 8 -
    // 1 gives 1 July.
    return QDate(date.year(), date.month() - (date.month() - 1) % 3, 1);
}

QList<OnbDatePreset> OnbDateSheetState::presets(QDate today)
{
    const QDate monthStart(today.year(), today.month(), 1);
    // The ranges include both ends. On 6 August 2026, last month is 1 to 31 July, and the last 6
    // months start on 1 March because the current month counts as one of the six.
    return {{QStringLiteral("This month"), monthStart, today},
            {QStringLiteral("Last month"), monthStart.addMonths(-1), monthStart.addDays(-1)},
            {QStringLiteral("This quarter"), _quarterStart(today), today},
            {QStringLiteral("Last 6 months"), monthStart.addMonths(-5), today}};
}

QString OnbDateSheetState::typedInput(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
            c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char(' '))
            out.append(c);
    // Cut only after filtering, so dropped characters take no room; a full "06-08-2026" is exactly
    // 10 long.
    return out.left(10);
}

void OnbDateSheetState::setFromText(const QString &text)
{
    const QString typed = typedInput(text);
    // Unchanged text is ignored to spare a needless signal, except while a message stands, which
    // must still be cleared.
    if (typed == m_from && !m_error)
        return;
    m_from = typed;
    m_error.reset();
    emit changed();
}

void OnbDateSheetState::setToText(const QString &text)
{
    const QString typed = typedInput(text);
    if (typed == m_to && !m_error)
        return;
    m_to = typed;
    m_error.reset();
    emit changed();
}

void OnbDateSheetState::applyPreset(const OnbDatePreset &preset)
{
    m_from = onbTypedDate(preset.from);
    m_to = onbTypedDate(preset.to);
    m_error.reset();
    emit changed();
}

QStringList OnbDateSheetState::presetLabels() const
{
    QStringList out;
    for (const OnbDatePreset &p : presets(m_today.isValid() ? m_today : QDate::currentDate()))
        out << p.label;
    return out;
}

void OnbDateSheetState::choosePreset(int index)
{
    const QList<OnbDatePreset> all = presets(m_today);
    if (index >= 0 && index < all.size())
        applyPreset(all[index]);
}

QDate OnbDateSheetState::calendarStartFor(bool fromField) const
{
    return calendarStart(fromField ? m_from : m_to);
}

void OnbDateSheetState::pick(bool fromField, QDate date)
{
    picked(fromField, date);
}

bool OnbDateSheetState::tryApply()
{
    const auto range = apply();
    if (!range)
        return false;
    emit applied(range->first, range->second);
    return true;
}

QDate OnbDateSheetState::calendarStart(const QString &fieldText) const
{
    // Half-typed or unreadable text falls back to the initial end date, for the from field as
    // well.
    QDate start = onbParseTypedDate(fieldText).value_or(m_initialTo);
    if (start < m_firstDate)
        start = m_firstDate;
    if (start > m_lastDate)
        start = m_lastDate;
    return start;
}

void OnbDateSheetState::picked(bool fromField, QDate date)
{
    (fromField ? m_from : m_to) = onbTypedDate(date);
    m_error.reset();
    emit changed();
}

std::optional<std::pair<QDate, QDate>> OnbDateSheetState::apply()
{
    const std::optional<QDate> from = onbParseTypedDate(m_from), to = onbParseTypedDate(m_to);
    if (!from || !to) {
        m_error = QStringLiteral("Use a date like 06-08-2026.");
        emit changed();
        return std::nullopt;
    }
    // Equal dates pass, giving a range of one day.
    if (*to < *from) {
        m_error = QStringLiteral("The second date cannot be before the first.");
        emit changed();
        return std::nullopt;
    }
    return std::pair{*from, *to};
}

} // namespace zuvo
