#pragma once
// What the capability cards share: their drop-down options, their dates (parsing, the picker's
// opening day, the windows of the period presets) and the shape of the question a card runs.

#include "models/ask/ask_zuvo_decoded.h"
#include "rav_oze/rav_oze_ctx.h"

#include <QDate>
#include <QVariantList>
#include <initializer_list>
#include <optional>
#include <utility>

namespace zuvo {

// Sets a field that changed; true when it did.
template <typename T> bool cardAssign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// [{key, label}] for a drop-down.
QVariantList cardOptions(std::initializer_list<std::pair<const char *, const char *>> options);

// The day of an 8-character yyyymmdd text whose parts read as numbers; none otherwise.
std::optional<QDate> _parseYmd(const QString &ymd);
// The date picker's first day for a value: the value, or today when it does not parse, kept inside
// the picker's range of 1 January 2000 to 1 January 2100.
QDate ravOzePickerDate(const QString &ymd);

// The window of the P&L and comparison cards' presets ("this_fy", "this_quarter", "this_month");
// "custom" and any other key leave both dates as they are.
void cardApplyPeriod(const QString &period, const RavOzeCtx &ctx, QString &fromYmd, QString &toYmd);

// A card's question: builtin, no SQL, the default presentation, the binds as given.
AskZuvoDecoded cardDecoded(const QString &reportKey, Json binds, OptionalText fromDate, OptionalText toDate,
                           const QString &title, const QString &entityKey = {});

} // namespace zuvo
