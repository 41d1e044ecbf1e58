#pragma once
// Headline voices: which of the many questions that one report serves was asked, and the
// one-sentence headline that the plain table and the single figure write for it.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

#include <optional>

namespace zuvo {

QString ravOzeHeadlineVoice(const AskZuvoDecoded &decoded);
QString headlineLabel(const QString &label, const QString &kind);

// What the plain table has worked out before it asks for a sentence.
struct PlainTableFrame
{
    const AskZuvoResult &result;
    const AskZuvoDecoded &decoded;
    const QStringList &cols;
    QStringList valueColumns; // visible, in the display settings' order
    QString labelColumn;
    Json dataRows;                     // rows that are not total lines
    std::optional<double> singleTotal; // with exactly one value column
};

QString plainTableVoiceSentence(const QString &voice, const PlainTableFrame &frame);
QString stockVoiceSentence(const QString &voice, const Json &figureRow, const QStringList &cols,
                           const ComposeContext &ctx);

} // namespace zuvo
