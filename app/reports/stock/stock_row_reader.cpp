/*
 * Turns one cell of a row into text, an integer or a number, or throws a StockDataException naming
 * the column, what was expected and what was found. The readers come in two sets, over a JSON map
 * and over a row of a flat page, and both must accept the same types so that a row reads alike
 * either way. A reader finds its cell, matches the type, and only then treats null as nullopt or
 * as an error.
 */
#include "reports/stock/stock_row_reader.h"

#include "reports/stock/stock_data_exception.h"

namespace zuvo::stock_rows {

namespace {

const Json &cell(const Json &row, const char *column)
{
    // Static because a reference to it is returned; a missing column thus reads the same as one
    // that holds null.
    static const Json null;
    if (!row.is_object())
        throw StockDataException("A stock row is not a map of columns");
    const auto it = row.find(column);
    return it == row.end() ? null : *it;
}

[[noreturn]] void wrongType(const char *column, const char *expected, const char *found)
{
    throw StockDataException(std::string("Stock column \"") + column + "\" should be " + expected +
                             " but is " + found);
}

[[noreturn]] void wrongType(const char *column, const char *expected, const Json &value)
{
    wrongType(column, expected, value.type_name());
}

using Kind = StockReplyRows::Kind;

// A missing column reads as null, as in a map of columns.
Kind kindOf(const StockReplyRows::Cell *cell)
{
    return cell ? cell->kind : Kind::null;
}

} // namespace

std::optional<QString> text(const Json &row, const char *column, bool nullable)
{
    const Json &v = cell(row, column);
    if (v.is_string())
        return QString::fromStdString(v.get_ref<const std::string &>());
    if (!(v.is_null() && nullable))
        wrongType(column, nullable ? "text or null" : "text", v);
    return std::nullopt;
}

QString requiredText(const Json &row, const char *column)
{
    // With nullable false, text() throws on null instead of returning nullopt, so there is a value
    // to dereference.
    return *text(row, column, false);
}

std::optional<qint64> integer(const Json &row, const char *column)
{
    const Json &v = cell(row, column);
    // True of unsigned values as well, which the page readers meet as Kind::natural.
    if (v.is_number_integer())
        return v.get<qint64>();
    if (!v.is_null())
        wrongType(column, "an integer or null", v);
    return std::nullopt;
}

qint64 requiredInteger(const Json &row, const char *column)
{
    const Json &v = cell(row, column);
    if (!v.is_number_integer())
        wrongType(column, "an integer", v);
    return v.get<qint64>();
}

std::optional<double> number(const Json &row, const char *column)
{
    const Json &v = cell(row, column);
    if (v.is_number())
        return v.get<double>();
    if (!v.is_null())
        wrongType(column, "a number or null", v);
    return std::nullopt;
}

const StockReplyRows::Cell *textCell(const PageRow &row, const char *column, bool nullable)
{
    // The pointer is nullptr for a missing column, so it goes through kindOf before the cell is
    // touched.
    const StockReplyRows::Cell *c = row.cell(column);
    const Kind kind = kindOf(c);
    if (kind == Kind::text)
        return c;
    if (!(kind == Kind::null && nullable))
        wrongType(column, nullable ? "text or null" : "text", StockReplyRows::typeName(kind));
    return nullptr;
}

std::optional<QString> text(const PageRow &row, const char *column, bool nullable)
{
    const StockReplyRows::Cell *c = textCell(row, column, nullable);
    return c ? std::optional(row.text(*c)) : std::nullopt;
}

QString requiredText(const PageRow &row, const char *column)
{
    return *text(row, column, false);
}

std::optional<qint64> integer(const PageRow &row, const char *column)
{
    const StockReplyRows::Cell *c = row.cell(column);
    const Kind kind = kindOf(c);
    // The cell keeps its value in a union, so the kind decides which member may be read.
    if (kind == Kind::integer)
        return c->integer;
    if (kind == Kind::natural)
        return qint64(c->natural);
    if (kind != Kind::null)
        wrongType(column, "an integer or null", StockReplyRows::typeName(kind));
    return std::nullopt;
}

qint64 requiredInteger(const PageRow &row, const char *column)
{
    const StockReplyRows::Cell *c = row.cell(column);
    const Kind kind = kindOf(c);
    if (kind == Kind::natural)
        return qint64(c->natural);
    if (kind != Kind::integer)
        wrongType(column, "an integer", StockReplyRows::typeName(kind));
    // wrongType does not return, so here the kind is integer and c is not nullptr.
    return c->integer;
}

std::optional<double> number(const PageRow &row, const char *column)
{
    const StockReplyRows::Cell *c = row.cell(column);
    const Kind kind = kindOf(c);
    // Whole numbers widen to double, exact up to 2^53: 9007199254740993 reads as 9007199254740992.
    if (kind == Kind::integer)
        return double(c->integer);
    if (kind == Kind::natural)
        return double(c->natural);
    if (kind == Kind::number)
        return c->number;
    if (kind != Kind::null)
        wrongType(column, "a number or null", StockReplyRows::typeName(kind));
    return std::nullopt;
}

} // namespace zuvo::stock_rows
