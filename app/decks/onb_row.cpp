/*
 * Finds cells by reference, without copying, and turns them into text.
 */
#include "decks/onb_row.h"

namespace zuvo::onb_row {

const Json &cell(const Json &row, const char *key)
{
    // One shared null lets a missing cell be returned by reference too.
    static const Json none;
    if (!row.is_object())
        return none;
    const auto it = row.find(key);
    return it == row.end() ? none : *it;
}

QString text(const Json &row, const char *key)
{
    const Json &c = cell(row, key);
    if (c.is_null())
        return {};
    return QString::fromStdString(c.is_string() ? c.get<std::string>() : c.dump());
}

QString guid(const Json &row, const char *key)
{
    // Unlike text(), a null cell gives "null" here.
    const Json &c = cell(row, key);
    return QString::fromStdString(c.is_string() ? c.get<std::string>() : c.dump());
}

} // namespace zuvo::onb_row
