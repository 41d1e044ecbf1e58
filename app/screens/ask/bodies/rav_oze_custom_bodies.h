#pragma once
// The bespoke answer bodies: which body a composed kind gets, and the other body rules of the
// answer page, in the order the page tries them. Each body is a QML file in this folder over a model
// built here from the result, the composed answer and the screen's fields; a rule or a kind whose
// body is not built gives none, and the page falls through to its next rule and at last to the
// generic renderer.
//
// A new body appends one row to the table of its kind (`customRows`) or a rule to `bodyRules`, and
// adds its QML file here; nothing else changes.

#include "models/ask/ask_zuvo_decoded.h"
#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"
#include "rav_oze/rav_oze_ctx.h"

#include <QVariantMap>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace zuvo {

class RavOzeAnswerBodyState;

// What a body is built from: the screen's answer, result and questions, and the width it gets.
struct RavOzeBodyInputs
{
    const ComposedAnswer &answer;
    const AskZuvoResult &result;
    const AskZuvoDecoded &decoded; // the screen's own question, with its binds
    AskZuvoDecoded effective;      // the question as it runs now
    RavOzeCtx ctx;
    Json viewRows = Json::array(); // the rows of the ageing view chosen on the screen
    Json bodyRows = Json::array(); // the rows the body shows
    QString reportKey;
    QString view = QStringLiteral("Payment-adjusted FIFO"); // the selected ageing view
    bool density = false;                                   // the party ageing report in density mode
    double width = std::numeric_limits<double>::infinity(); // unbounded counts as wide
    const RavOzeAnswerBodyState *fields = nullptr;          // the fields only the bodies keep
    QString fromYmd;                                        // the screen's current window
    QString toYmd;
    bool partyTaps = false; // the screen's party tap handler opens something for this answer

    QString bind(const char *key) const; // the screen's own bind as text, "" when absent
    QString meta(const char *key) const; // a meta value as text, "" when absent
    bool wide() const { return width >= 700; }
};

struct RavOzeCustomBody
{
    QString qml;       // the QML file of this folder that draws it, without ".qml"
    QVariantMap model; // what it draws
    bool operator==(const RavOzeCustomBody &) const = default;
};

class RavOzeCustomBodies
{
public:
    using Build = std::function<std::optional<RavOzeCustomBody>(const RavOzeBodyInputs &)>;
    struct Row
    {
        QString key; // the composed kind, or the rule's name
        Build build;
    };

    // The bespoke body of the composed kind, by exact match; none for a kind not in the table.
    static const std::vector<Row> &customRows();
    static std::optional<RavOzeCustomBody> _customBody(const RavOzeBodyInputs &in);

    // The page's body rules after the bespoke body, first match wins; none means the generic
    // renderer draws the rows.
    static const std::vector<Row> &bodyRules();
    struct Choice
    {
        std::optional<RavOzeCustomBody> body;
        bool custom = false; // the bespoke body gave it
    };
    static Choice choose(const RavOzeBodyInputs &in);
};

} // namespace zuvo
