#pragma once
// The one-sentence verdict that opens a ranked answer, in the voice of the question, and the lead
// for lists that have nothing to say under their voice.

#include <QString>
#include <optional>

namespace zuvo {

struct RankedHeadlineStats
{
    qint64 count = 0;
    double total = 0;
    QString topLabel;
    double topValue = 0;
    QString topSide;
    QString secondLabel;
    double secondValue = 0;
    double drTotal = 0;
    double crTotal = 0;
    bool twoSided = false;
    QString labelColumn;
    QString asOn;
    bool allZero = false;

    double topShare() const;
};

std::optional<QString> rankedHeadline(const QString &voice, const RankedHeadlineStats &stats);
std::optional<QString> rankedDegenerateLead(const RankedHeadlineStats &stats, const QString &singular,
                                            const QString &plural);
bool _isBlankLabel(const QString &text);

} // namespace zuvo
