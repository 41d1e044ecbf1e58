#pragma once
// The Burn page's plain rules: the latest date a window may reach, the section bar, the operating section's
// concentration line and the paths that open and close the "where" card's rows.

#include "decks/onb_burn_repository.h"
#include "decks/onb_period.h"
#include "decks/onb_swipe_burn.h"
#include "rav_oze/theme/onb_theme.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace zuvo {

struct OnbBurnSlice
{
    OnbBurnSectionId id;
    int weight = 0; // 1 … 1,000
    QColor color;
};

struct OnbBurnRules
{
    static QString kindLabel(OnbBurnPeriodKind kind);
    static QColor tone(OnbBurnSectionId id);
    static QString sectionKey(OnbBurnSectionId id); // "operating", "finance", …
    // The books' last date when it is before `now`, else `now`'s date.
    static QDate ceiling(const QString &booksEndYmd, const QDateTime &now);
    static QDate clamp(QDate date, QDate ceiling) { return date > ceiling ? ceiling : date; }
    // None: no bar at all (a burn under half a paisa). Empty: one plain track.
    static std::optional<QList<OnbBurnSlice>> sectionBar(const OnbBurnSnapshot &s);
    static QString concentration(const OnbBurnSection &section);
    static QString unitPath(const QString &parentPath, const QString &name)
    {
        return parentPath + QLatin1Char('/') + name;
    }
    static QString basisLine(const OnbBurnSnapshot &s);
    static QString emptyText(const OnbBurnSnapshot &s);
    static QString cap(const QString &text);
};

} // namespace zuvo
