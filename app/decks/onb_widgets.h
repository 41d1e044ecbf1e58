#pragma once
// The plain rules of the deck's building blocks, which the QML components draw: how a ledger name
// written in capitals is shown, what the row-count menu offers, the change chip's tone and text,
// and the hero figure's size.

#include "rav_oze/theme/onb_theme.h"

#include <QList>
#include <QString>
#include <optional>

namespace zuvo {

struct OnbLedgerName
{
    // A name written entirely in capitals is re-cased word by word (STATE BANK OF INDIA reads State
    // Bank of India); any other name is shown exactly as typed.
    static QString displayCase(const QString &name);
};

struct OnbRowCountEntry
{
    int value = 0; // a row count, or -1 for all rows
    QString label;
    bool current = false;
    bool operator==(const OnbRowCountEntry &) const = default;
};

struct OnbRowCountMenu
{
    static bool worthShowing(int totalRows);
    static QString _label(int rows);
    // "All" once the rows shown reach the total, else "Top <shown>".
    static QString buttonText(int totalRows, int shownRows);
    // 10, 15, 25 and 50 while under the total, then "All"; none when the menu is not worth showing.
    static QList<OnbRowCountEntry> entries(int totalRows, int shownRows);
};

struct OnbDeltaChipLook
{
    bool visible = false;
    QColor tone;
    bool arrowUp = true;
    QString text; // "+12.5%", "-3.0%", "0.0%", "—"
};

struct OnbDeltaChip
{
    static OnbDeltaChipLook look(std::optional<double> changePct, OnbFamily family);
};

struct OnbHeroFigure
{
    static constexpr double fontSizeFor(double screenWidth) { return screenWidth >= 360 ? 34 : 27; }
};

struct OnbPillToggle
{
    static bool visibleFor(int options) { return options >= 2; }
};

} // namespace zuvo
