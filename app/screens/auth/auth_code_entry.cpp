/*
 * Keeps the typed code and reports its changes. User input, codes set by the screen and a changed
 * length all pass through filter() and then setText(), so the stored text stays within the digit
 * and length rules; only input() emits `edited` and `filled`.
 */
#include "screens/auth/auth_code_entry.h"

#include <algorithm>

namespace zuvo {

AuthCodeEntry::AuthCodeEntry(QObject *parent) : QObject(parent) {}

void AuthCodeEntry::setLength(int length)
{
    // At least one box, so the last box's index in currentBox() cannot fall below 0.
    length = std::max(1, length);
    if (m_length == length)
        return;
    m_length = length;
    emit lengthChanged();
    setText(filter(m_text));
}

void AuthCodeEntry::setFocused(bool focused)
{
    if (m_focused == focused)
        return;
    m_focused = focused;
    emit currentBoxChanged();
}

int AuthCodeEntry::currentBox() const
{
    if (!m_focused)
        return -1;
    // Boxes count from 0: with six of them, two digits give box 2, and six digits give 5, not 6.
    return std::min(int(m_text.size()), m_length - 1);
}

QString AuthCodeEntry::filter(const QString &raw) const
{
    QString digits;
    for (const QChar c : raw) {
        if (digits.size() == m_length)
            break;
        // Compared with '0' to '9' because QChar::isDigit would also accept the digits of other
        // scripts. At length 6, "12a 34-5678" gives 123456.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

void AuthCodeEntry::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
    emit currentBoxChanged();
}

QString AuthCodeEntry::input(const QString &raw)
{
    const QString code = filter(raw);
    // A seventh digit typed after a full code is cut off again and ends here, so `filled` is not
    // repeated.
    if (code == m_text)
        return m_text;
    setText(code);
    emit edited(code);
    if (code.size() == m_length)
        emit filled(code);
    return m_text;
}

QString AuthCodeEntry::reset(const QString &code)
{
    setText(filter(code));
    return m_text;
}

} // namespace zuvo
