/*
 * Turns rows of the local table into Company values and a Company into a map. fromMap converts the
 * variants to JSON first, so that the shared json readers do the type checks. fromMaps lets an
 * exception from one row pass through, so a single bad row means no list at all rather than a
 * shorter one.
 */
#include "models/company_model.h"

#include "utils/json.h"

namespace zuvo {

namespace {

std::optional<QString> optionalText(const Json &row, std::string_view key)
{
    // Absence is settled before the text is read, so none stays distinct from an empty text.
    if (!json::has(row, key))
        return std::nullopt;
    return json::text(row, key);
}

// Any present value as text: strings as they are, numbers in their JSON form.
std::optional<QString> textForm(const Json &row, std::string_view key)
{
    if (!json::has(row, key))
        return std::nullopt;
    const Json &value = row.at(std::string(key));
    // dump() would put quotes around a string, so strings are taken directly; the number
    // 1700000000 becomes the text "1700000000".
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

QVariant nullable(const std::optional<QString> &value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

Company Company::fromMap(const QVariantMap &rowMap)
{
    const Json row = json::fromVariant(rowMap);
    // Read for their type only: a row holding a wrong kind of value is not a company.
    json::integer(row, "master_id");
    json::integer(row, "alter_id");
    for (const char *key : {"reserved_name", "email", "phone_number", "city", "pincode", "state", "country",
                            "pan", "gsttin", "currency_name", "created_at", "updated_at"})
        json::text(row, key);

    // Nothing is copied until the checks above have passed; their results are dropped, and only a
    // throw from them matters.
    Company company;
    company.company_guid = json::text(row, "company_guid");
    company.company_name = json::text(row, "company_name");
    company.starting_from = json::text(row, "starting_from");
    company.ending_at = json::text(row, "ending_at");
    company.books_from = optionalText(row, "books_from");
    company.address = optionalText(row, "address");
    // The sync time goes through textForm because it may be held as a number or as text; the other
    // kept columns must pass json::text.
    company.last_synced_at = textForm(row, "last_synced_at");
    return company;
}

QList<Company> Company::fromMaps(const QList<QVariantMap> &rows)
{
    QList<Company> companies;
    companies.reserve(rows.size());
    for (const QVariantMap &row : rows)
        companies.append(fromMap(row));
    return companies;
}

QVariantMap Company::toVariantMap() const
{
    // This is not a full row: the ids and contact columns that fromMap merely checks are not here.
    return {
        {QStringLiteral("company_guid"), company_guid},
        {QStringLiteral("company_name"), company_name},
        {QStringLiteral("starting_from"), starting_from},
        {QStringLiteral("ending_at"), ending_at},
        {QStringLiteral("books_from"), nullable(books_from)},
        {QStringLiteral("address"), nullable(address)},
        {QStringLiteral("last_synced_at"), nullable(last_synced_at)},
    };
}

} // namespace zuvo
