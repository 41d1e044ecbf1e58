#include "decks/onb_widgets.h"

#include "decks/onb_fmt.h"

#include <QRegularExpression>
#include <cmath>

namespace zuvo {

namespace {

bool isSmallWord(const QString &word)
{
    return word == QLatin1String("AND") || word == QLatin1String("OF") || word == QLatin1String("THE") ||
           word == QLatin1String("FOR");
}

// Lower-cased, then upper-cased at the start and after anything but an ASCII letter or digit.
QString titleCased(const QString &word)
{
    static const QRegularExpression letterOrDigit(QStringLiteral("^[a-z0-9]$"));
    const QString lower = word.toLower();
    QString out = lower;
    for (qsizetype i = 0; i < lower.size(); ++i)
        if (i == 0 || !letterOrDigit.match(lower.mid(i - 1, 1)).hasMatch())
            out[i] = lower[i].toUpper();
    return out;
}

} // namespace

QString OnbLedgerName::displayCase(const QString &name)
{
    if (name != name.toUpper())
        return name;
    QStringList words = name.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString &word = words[i];
        if (i > 0 && isSmallWord(word))
            word = word.toLower();
        else if (word.size() > 3 && !(i == 0 && isSmallWord(word)))
            word = titleCased(word);
    }
    return words.join(QLatin1Char(' '));
}

bool OnbRowCountMenu::worthShowing(int totalRows)
{
    return totalRows > 10;
}

QString OnbRowCountMenu::_label(int rows)
{
    return rows == -1 ? QStringLiteral("All") : QString::number(rows);
}

QString OnbRowCountMenu::buttonText(int totalRows, int shownRows)
{
    return shownRows >= totalRows ? QStringLiteral("All") : QStringLiteral("Top ") + _label(shownRows);
}

QList<OnbRowCountEntry> OnbRowCountMenu::entries(int totalRows, int shownRows)
{
    QList<OnbRowCountEntry> out;
    if (!worthShowing(totalRows))
        return out;
    const bool all = shownRows >= totalRows;
    for (const int n : {10, 15, 25, 50})
        if (n < totalRows)
            out.append({n, _label(n), !all && n == shownRows});
    out.append({-1, _label(-1), all});
    return out;
}

OnbDeltaChipLook OnbDeltaChip::look(std::optional<double> changePct, OnbFamily family)
{
    OnbDeltaChipLook look;
    if (!changePct)
        return look;
    const double d = *changePct;
    look.visible = true;
    look.tone = OnbTheme::deltaColor(family, d);
    look.arrowUp = !std::isnan(d) && d >= 0;
    look.text = OnbFmt::pctSigned(d);
    return look;
}

} // namespace zuvo
