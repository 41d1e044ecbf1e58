#pragma once
// The small readers and writers that every answer composer shares: cells as numbers and texts,
// total lines, nouns, and the share message.

#include "rav_oze/composer/composed_answer.h"
#include "utils/json.h"

#include <functional>
#include <optional>

namespace zuvo {

// A cell as text: absent and null are empty, a text is itself, anything else its text form.
QString cellText(const Json &row, const QString &column);
QString valueText(const Json &value);
const Json &cell(const Json &row, const QString &column); // null when absent
bool hasKey(const Json &row, const QString &column);

double _num(const Json &value);
double _num(const Json &row, const QString &column);
double magnitude(const Json &row, const QString &column); // |_num|, never -0
qint64 roundHalfAway(double value);

bool _isTotalLabel(const Json &value);
bool _isTotalLabel(const Json &row, const QString &column);

QString _measureNoun(const QString &column);
QString _plural(const QString &word);
bool isIndianState(const QString &name);
bool rankedHasMixedSigns(const std::vector<double> &values);

using LabelFmt = std::function<QString(const Json &)>;
QString _shareText(const ComposeContext &ctx, const QString &summary, const QString &labelColumn,
                   const Json &rows, const QString &valueColumn, const LabelFmt &labelFmt = {});

// A bind read as trimmed text; absent and null are empty.
QString bindText(const Json &binds, const char *key);
// The question again with other binds, or with one bind left out.
AskZuvoDecoded withBinds(const AskZuvoDecoded &decoded, Json binds);
AskZuvoDecoded withoutBind(const AskZuvoDecoded &decoded, const char *key);

} // namespace zuvo
