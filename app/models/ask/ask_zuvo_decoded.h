#pragma once
// A catalogue question decoded and ready to run: the builtin report request with its period, the
// payment/receipt view, the presentation spec and the entity references. Records are values; a
// changed one is made with copyWith, in which an argument left out keeps the field.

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
QString textForm(AskZuvoKind kind); // "AskZuvoKind.builtin"

using OptionalText = std::optional<QString>;

struct AskZuvoEntity
{
    QString type; // "ledger"
    QString bind; // the bind holding the entity's name, "party_1"
    bool operator==(const AskZuvoEntity &) const = default;
};

struct AskZuvoPaymentReceiptSpec
{
    QString type;    // "receipt", "payment", "all"
    QString view;    // "summary", "rank", "compare", "detail"
    QString groupBy; // "month", "counterparty", "cash_bank", "class_group", "top_group" or empty
    QString lineRole;
    QString sortOrder = QStringLiteral("desc");
    QString cashBankKind;
    QString counterpartyGroup; // "Sundry Debtors", "Sundry Creditors", another group or empty

    AskZuvoPaymentReceiptSpec copyWith(std::optional<QString> groupBy = std::nullopt) const;
    bool operator==(const AskZuvoPaymentReceiptSpec &) const = default;
};

struct AskZuvoBuiltinSpec
{
    QString reportKey;
    QString entityKey;     // "party", "item" or empty; a leading ":" is ignored by readers
    OptionalText fromDate; // yyyymmdd; none: the context's financial-year start
    OptionalText toDate;   // none: the context's reference date
    QString title;
    OptionalText compareFromDate;
    OptionalText compareToDate;
    QString compareLabel1;
    QString compareLabel2;
    std::optional<qint64> topN;
    QString valueBasis; // "invoice", "taxable" or empty
    std::optional<AskZuvoPaymentReceiptSpec> paymentReceipt;

    // Absent members keep the field; a present member that holds no value sets it to none.
    struct Changes
    {
        std::optional<OptionalText> fromDate;
        std::optional<OptionalText> toDate;
        std::optional<QString> title;
        std::optional<QString> valueBasis;
    };
    AskZuvoBuiltinSpec copyWith(Changes changes = {}) const;
    bool operator==(const AskZuvoBuiltinSpec &) const = default;
};

struct AskZuvoUiSpec
{
    QString format = QStringLiteral("table");
    QString title;
    QString rowNoun;
    QString family;
    QString basis;
    OptionalText x;
    QStringList y;
    QStringList valueColumns;
    OptionalText sort;
    QStringList kpiColumns;
    std::optional<qint64> initialRows;
    bool operator==(const AskZuvoUiSpec &) const = default;
};

struct AskZuvoDecoded
{
    AskZuvoKind kind = AskZuvoKind::builtin;
    Json binds = Json::object(); // text -> text, number, boolean, null or a list of texts
    AskZuvoUiSpec ui;
    std::vector<AskZuvoEntity> entities;
    AskZuvoBuiltinSpec builtin;
    QStringList assumptions;
    // Always empty in questions of the catalogue.
    QString sql;
    QString clarification;
    Json options = Json::array();
    QString error;

    struct Changes
    {
        std::optional<Json> binds;
        std::optional<AskZuvoBuiltinSpec> builtin;
        std::optional<QStringList> assumptions;
    };
    AskZuvoDecoded copyWith(Changes changes = {}) const;
    bool operator==(const AskZuvoDecoded &) const = default;
};

} // namespace zuvo
