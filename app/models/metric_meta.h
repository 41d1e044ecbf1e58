#pragma once
// What each figure means, what it counts and leaves out, its GST and time basis: the text of the
// metric information sheet and the detail screens.

#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo {

enum class GstBasis
{
    excludes,      // before GST; the tax sits in the Duties & Taxes ledgers
    includes,      // the gross amount including GST, as on the invoice
    notApplicable, // GST does not arise
};

enum class TimeBasis
{
    periodFlow, // adds up the selected period
    asOn,       // a balance on the end date
};

struct MetricMeta
{
    QString id;
    QString title;
    QString summary;
    QStringList counted;
    QStringList notCounted;
    GstBasis gstBasis = GstBasis::excludes;
    TimeBasis timeBasis = TimeBasis::periodFlow;
    QString whereFrom;
    QStringList worthKnowing;

    // "as on 31-Mar-2025", or "01-Apr-2024 to 31-Mar-2025".
    QString periodLine(const QString &fromText, const QString &toText) const;
};

// None for an id without an explanation; screens then show none.
std::optional<MetricMeta> metricMetaById(const QString &id);

} // namespace zuvo
