/*
 * Converts statement lines between the Report struct and JSON rows, and prints them for people to
 * read. fromMap() and toMap() share the key names and the stored spellings of the report type, so
 * a change to one side must be made on the other too.
 */
#include "models/report_model.h"

#include <QLocale>

namespace zuvo {

namespace {
// Keeps a missing value apart from an empty text: absent or null gives none, while "" gives an
// empty string.
std::optional<QString> optionalText(const Json &row, const char *key)
{
    if (!json::has(row, key) || row.at(key).is_null())
        return std::nullopt;
    return json::text(row, key);
}

std::optional<QString> nonNull(const Json &row, const char *key)
{
    auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return std::nullopt;
    return json::text(row, key);
}

Json textOrNull(const std::optional<QString> &text)
{
    return text ? Json(text->toStdString()) : Json(nullptr);
}
} // namespace

ReportType report_type::fromDb(const QString &text)
{
    if (text == QLatin1String("BalanceSheet"))
        return ReportType::balanceSheet;
    if (text == QLatin1String("ProfitLoss"))
        return ReportType::profitLoss;
    if (text == QLatin1String("TrialBalance"))
        return ReportType::trialBalance;
    // There is no fallback type, so one bad row raises an exception that the caller has to handle.
    throw std::invalid_argument(("Unknown report type: " + text).toStdString());
}

// These spellings must stay equal to the ones fromDb() accepts, or rows written here could not be
// read back.
QString report_type::toDb(ReportType type)
{
    switch (type) {
    case ReportType::balanceSheet:
        return QStringLiteral("BalanceSheet");
    case ReportType::profitLoss:
        return QStringLiteral("ProfitLoss");
    case ReportType::trialBalance:
        return QStringLiteral("TrialBalance");
    }
    // The switch has no default, so a compiler can warn when a new type lacks a case.
    return {};
}

QString report_type::name(ReportType type)
{
    switch (type) {
    case ReportType::balanceSheet:
        return QStringLiteral("ReportType.balanceSheet");
    case ReportType::profitLoss:
        return QStringLiteral("ReportType.profitLoss");
    case ReportType::trialBalance:
        return QStringLiteral("ReportType.trialBalance");
    }
    return {};
}

Report Report::fromMap(const Json &row)
{
    Report r;
    if (json::has(row, "id") && !row.at("id").is_null())
        r.id = json::integer(row, "id");
    r.company_guid = json::text(row, "company_guid");
    r.start_date = json::text(row, "start_date");
    r.end_date = json::text(row, "end_date");
    r.name = json::text(row, "name");
    r.guid = nonNull(row, "guid");
    r.kind = nonNull(row, "kind");
    r.amount = json::number(row, "amount");
    r.debit = json::number(row, "debit");
    r.credit = json::number(row, "credit");
    // The number is cut to an integer first, so 1 and 1.0 give true, while 0 and 2 give false.
    r.is_sub = qint64(json::number(row, "is_sub")) == 1;
    r.created_at = optionalText(row, "created_at");
    r.updated_at = optionalText(row, "updated_at");
    // A row without a type reads as empty text, which fromDb() rejects, so no report is returned
    // for it.
    r.type = report_type::fromDb(json::text(row, "type"));
    return r;
}

Json Report::toMap() const
{
    Json map = Json::object();
    // An unset id or timestamp leaves its key out, whereas guid and kind are written as explicit
    // nulls.
    if (id)
        map["id"] = *id;
    map["company_guid"] = company_guid.toStdString();
    map["start_date"] = start_date.toStdString();
    map["end_date"] = end_date.toStdString();
    map["type"] = report_type::toDb(type).toStdString();
    map["name"] = name.toStdString();
    map["guid"] = textOrNull(guid);
    map["kind"] = textOrNull(kind);
    map["amount"] = amount;
    map["debit"] = debit;
    map["credit"] = credit;
    map["is_sub"] = is_sub ? 1 : 0;
    if (created_at)
        map["created_at"] = created_at->toStdString();
    if (updated_at)
        map["updated_at"] = updated_at->toStdString();
    return map;
}

QString Report::toString() const
{
    // Doubles print as Dart would: always with a fraction ("100.0", "1250.5").
    QString number = QString::number(amount, 'g', QLocale::FloatingPointShortest);
    // 100 prints as "100" and gains ".0"; 1e+20 already has an exponent and stays as it is.
    if (!number.contains(QLatin1Char('.')) && !number.contains(QLatin1Char('e')))
        number += QStringLiteral(".0");
    // All five texts go in at once, so a name containing "%3" is printed literally.
    return QStringLiteral("Report(%1 \"%2\" %3  %4..%5)")
        .arg(report_type::toDb(type), name, number, start_date, end_date);
}

} // namespace zuvo
