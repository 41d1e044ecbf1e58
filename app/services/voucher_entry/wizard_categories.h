#pragma once
// The wizard's voucher categories: the primary types the company's voucher types fall into, in the
// order the basics step offers them, the voucher type preferred for each, and each one's icon.

#include "services/voucher_entry/voucher_master_rows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo::voucher_entry {

// 0 to 7 for the eight everyday categories, 8 for any other.
int categoryRank(const QString &category);
// Lower is preferred: for sales a "GST Tax Invoice" before other tax invoices, for purchases a GST
// purchase type, then a type named as the category.
int voucherTypePreference(const QString &category, const VoucherTypeRow &row);
// The distinct trimmed primary types, by rank, equal ranks alphabetically.
QStringList wizardCategories(const QList<VoucherTypeRow> &types);
// The category the wizard opens on: "Sales" when offered (or nothing is), else the first.
QString openingCategory(const QList<VoucherTypeRow> &types);
// The voucher types of a category, in master order.
QList<VoucherTypeRow> voucherTypesOf(const QList<VoucherTypeRow> &types, const QString &category);
// The preferred type of the category; none when it has none.
std::optional<VoucherTypeRow> preferredVoucherType(const QList<VoucherTypeRow> &types,
                                                   const QString &category);
// A Material icon name; "article" for a category outside the table.
QString categoryIcon(const QString &category);

} // namespace zuvo::voucher_entry
