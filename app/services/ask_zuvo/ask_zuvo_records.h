#pragma once
// The records the free-form assistant passes around: the decoded model reply, how an answer is drawn,
// the names the model took from the question, clarification choices, the stock request and the
// outcome of a run. The Ask catalogue's records of the same names (models/ask/) are other types.

#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zuvo::free_form {

enum class AskZuvoKind
{
    clarification,
    error,
    query,
    stock
};

QString kindName(AskZuvoKind kind);

struct AskZuvoUiSpec
{
    QString format = QStringLiteral("table");
    QString title;
    std::optional<QString> x;
    QStringList y;
    std::optional<QString> series;
    QStringList valueColumns;
    std::optional<QString> sort;

    // Null or any other non-object gives the default spec.
    static AskZuvoUiSpec fromJson(const Json &value);
    bool operator==(const AskZuvoUiSpec &) const = default;
};

struct AskZuvoEntity
{
    QString type; // lower case
    QString raw;
    QString bind; // never empty
    bool operator==(const AskZuvoEntity &) const = default;
};

struct AskZuvoOption
{
    QString id;
    QString label;

    static AskZuvoOption fromJson(const Json &value);
    bool operator==(const AskZuvoOption &) const = default;
};

struct AskZuvoStockSpec
{
    QString mode = QStringLiteral("closing"); // closing, opening, both, as_on
    std::optional<QString> fromDate;
    std::optional<QString> toDate;
    QString groupBy = QStringLiteral("total"); // total, item, godown
    bool ranking = false;
    std::optional<int> topN;
    QString rankOrder = QStringLiteral("desc");
    bool detail = false;
    bool withQuantity = false;
    bool withRate = false;
    bool nonZeroQuantityOnly = false;
    QStringList itemBinds;
    QStringList godownBinds;
    QString title;

    static AskZuvoStockSpec fromJson(const Json &value);
    bool operator==(const AskZuvoStockSpec &) const = default;
};

struct AskZuvoDecoded
{
    AskZuvoKind kind = AskZuvoKind::error;
    QString sql;
    Json binds = Json::object(); // bind name to any JSON value, in the model's order
    AskZuvoUiSpec ui;
    std::vector<AskZuvoEntity> entities;
    std::optional<AskZuvoStockSpec> stock;
    QString clarificationQuestion;
    std::vector<AskZuvoOption> options;
    QString error;
    QStringList assumptions;
    QStringList related;

    AskZuvoDecoded copyWith(Json newBinds, std::optional<QStringList> newAssumptions = std::nullopt) const;
};

struct AskZuvoResult
{
    Json rows = Json::array(); // column name to value, in column order
    AskZuvoUiSpec ui;
    std::optional<QString> error; // none: the run succeeded
    QStringList assumptions;
};

// The decoder's readers of a value's text: a text is itself, a number its digits, true/false, and
// null or a missing key an empty text.
QString textOf(const Json &object, std::string_view key);
QString textOfValue(const Json &value);
std::optional<QString> _asNullableString(const Json &object, std::string_view key);
QStringList _asStringList(const Json &object, std::string_view key);

} // namespace zuvo::free_form
