#pragma once
// A catalogue request as data: the report key and `_b`'s options, with dates that are literals or
// names of the context's getters and rules. Reading one checks it against the vocabulary of report
// keys, binds and payment/receipt values, and yields the question's builder.

#include "rav_oze/catalog/rav_oze_catalog.h"

namespace zuvo {

// `where` opens every error message ("C11 #24"); the field and the fault follow it.
[[noreturn]] void ravOzeCatalogFault(const QString &where, const QString &field, const QString &fault);

// A getter of RavOzeCtx or a named rule, by its name; empty when the name is unknown.
RavOzeDateGetter ravOzeDateRule(const std::string &name);

// Throws RavOzeCatalogError on a request that breaks the vocabulary.
RavOzeBuilder ravOzeRequestBuilder(const Json &request, const QString &where);

// The report keys the catalogue may run.
const QStringList &ravOzeCatalogReportKeys();

} // namespace zuvo
