#pragma once
// The catalogue's records: a capability with its questions, a question as a label and a builder
// from the run context to the decoded question; and `_b`, the builder most questions use.

#include "models/ask/ask_zuvo_decoded.h"
#include "rav_oze/rav_oze_ctx.h"

#include <functional>
#include <vector>

namespace zuvo {

struct RavOzeQuestion
{
    QString label;
    std::function<AskZuvoDecoded(const RavOzeCtx &)> builder;
    OptionalText note;
    std::vector<RavOzeQuestion> related;
    OptionalText awsId; // "sales_1"
};

struct RavOzeCapability
{
    QString id; // "C1", "C1P", "C14B"
    QString title;
    QString tagline;
    QString description;
    QString measure;
    QStringList dimensions;
    QStringList reportKeys;
    std::vector<RavOzeQuestion> questions;

    RavOzeCapability(QString id, QString title, QString tagline, QString description, QString measure,
                     QStringList dimensions, QStringList reportKeys, std::vector<RavOzeQuestion> questions);
};

// The named options of `_b`; every one may be left out.
struct RavOzeBuild
{
    Json binds = Json::object();
    OptionalText fromDate;
    OptionalText toDate;
    QString title;
    std::optional<qint64> topN;
    QString valueBasis;
    std::optional<AskZuvoPaymentReceiptSpec> paymentReceipt;
    OptionalText compareFromDate;
    OptionalText compareToDate;
    QString compareLabel1;
    QString compareLabel2;
};

// A builtin question of the report with the default presentation and no entities.
AskZuvoDecoded _b(const QString &reportKey, RavOzeBuild options = {});

} // namespace zuvo
