#pragma once
// What a composition hands to the answer screen and the renderer: the answer with its figure,
// sentences, tiles, actions, share text and reconciliation block; and the context it was made in.
// All plain values; composing the same inputs twice gives equal answers.

#include "models/ask/ask_zuvo_decoded.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace zuvo {

struct ComposeContext
{
    QString fromYmd;
    QString toYmd;
    QString todayYmd;    // the reference date of the run
    QString booksEndYmd; // the date the books run to; empty when unknown
    QString title;
    QString basisLabel;
    bool operator==(const ComposeContext &) const = default;
};

struct ComposedKpi
{
    QString label;
    QString value;
    QString note;
    bool operator==(const ComposedKpi &) const = default;
};

struct ComposedAction
{
    QString label;
    std::optional<AskZuvoDecoded> question;
    bool share = false;
    bool emailPdf = false;
    bool openLedger = false;
    QString ledger;

    static ComposedAction shareAction(const QString &label);
    bool operator==(const ComposedAction &) const = default;
};

struct RecoDrill
{
    QString kind; // "on_account", "ledger_window", "ledger_till" or "vouchers"
    QString party;
    QString from;
    QString asOn;
    QStringList voucherTypes;
    QString label;
    bool operator==(const RecoDrill &) const = default;
};

using AmountLine = std::pair<QString, QString>; // label, amount text

struct ComposedAnswer
{
    QString kind = QStringLiteral("empty");
    QString caption;
    QString hero;
    QString heroUnit;
    std::optional<double> heroValue;
    QString method;
    QString headline;
    std::vector<ComposedKpi> kpis;
    QStringList meaning;
    QStringList notes;
    std::vector<ComposedAction> actions;
    QString shareText;
    std::vector<AmountLine> recoLines;
    std::vector<AmountLine> whyLines;
    QString recoNote;
    QString whyNote;
    QString body;
    Json position = Json::object();
    std::map<QString, RecoDrill> recoDrills;

    static const ComposedAnswer &empty();
    // The heat-map restatement: the given meaning lines and the "age_heatmap" body; the rest kept.
    ComposedAnswer withAnalysis(QStringList lines) const;
    bool operator==(const ComposedAnswer &) const = default;
};

} // namespace zuvo
