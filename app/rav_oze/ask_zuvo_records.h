/*
 * Plain value records with no logic beyond copyWith. A decoded request nests the report spec, the
 * display spec and the binds; a result carries rows with their own display spec, and its related
 * questions each hold a complete decoded request. Several fields also steer which server question
 * id is chosen, so changing them can change what runs.
 */
#pragma once
// The records that carry a built-in report question from its decoding to its answer. Binds, meta
// and rows are ordered JSON objects, so a row's first column stays its label column and an integer
// stays apart from a real.

#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zuvo {

enum class AskZuvoKind
{
    builtin
};

struct AskZuvoEntity
{
    QString type;
    QString bind;
};

struct AskZuvoPaymentReceiptSpec
{
    QString type;
    QString view;
    QString groupBy;
    QString lineRole;
    QString sortOrder = QStringLiteral("desc");
    QString cashBankKind;
    QString counterpartyGroup;
};

struct AskZuvoBuiltinSpec
{
    QString reportKey;
    QString entityKey;
    std::optional<QString> fromDate;
    std::optional<QString> toDate;
    // Not only for display: for pending sales and purchase orders, a title containing "overdue" in
    // any case selects a different question id.
    QString title;
    std::optional<QString> compareFromDate;
    std::optional<QString> compareToDate;
    QString compareLabel1;
    QString compareLabel2;
    // When unset, the question id choice counts it as 0, which lands on the ids for fewer than 25
    // rows.
    std::optional<int> topN;
    // "taxable", compared after trimming and lower-casing, selects a separate question id for
    // customer-wise sales.
    QString valueBasis;
    std::optional<AskZuvoPaymentReceiptSpec> paymentReceipt;

    AskZuvoBuiltinSpec copyWith(std::optional<std::optional<QString>> fromDate = std::nullopt,
                                std::optional<std::optional<QString>> toDate = std::nullopt,
                                std::optional<QString> title = std::nullopt,
                                std::optional<QString> valueBasis = std::nullopt) const;
};

struct AskZuvoUiSpec
{
    QString format = QStringLiteral("table");
    QString title;
    QString rowNoun;
    QString family;
    QString basis;
    std::optional<QString> x;
    QStringList y;
    std::optional<QString> series;
    QStringList valueColumns;
    std::optional<QString> sort;
    QStringList kpiColumns;
    std::optional<int> initialRows;
};

struct AskZuvoDecoded
{
    AskZuvoKind kind = AskZuvoKind::builtin;
    // Keys such as "_item_rank", "_spend_view" and "_profile_kind" act as options that pick the
    // question id. An absent or null key means the default choice.
    Json binds = Json::object();
    AskZuvoUiSpec ui;
    std::vector<AskZuvoEntity> entities;
    AskZuvoBuiltinSpec builtin;
    QStringList assumptions;
    QString sql;
    QString clarification;
    QStringList options;
    QString error;

    AskZuvoDecoded copyWith(std::optional<Json> binds = std::nullopt,
                            std::optional<AskZuvoBuiltinSpec> builtin = std::nullopt,
                            std::optional<QStringList> assumptions = std::nullopt) const;
};

// Declared ahead because AskZuvoResult holds a vector of it. std::vector accepts an incomplete
// element type, but the full definition must come before that vector is used.
struct AskZuvoRelated;

struct AskZuvoResult
{
    Json rows = Json::array();
    AskZuvoUiSpec ui;
    std::optional<QString> error; // the notice: set when the report did not run
    QStringList assumptions;
    std::vector<AskZuvoRelated> related;
    Json meta = Json::object();
};

struct AskZuvoRelated
{
    QString label;
    AskZuvoDecoded decoded;
};

struct AskZuvoCapturedQuery
{
    QString sql;
    // Starts as an empty array, so a query without arguments still carries a list.
    Json args = Json::array();
};

} // namespace zuvo
