#pragma once
// Month-end stock closing in a company schema against the simulator's summary of the books.

#include "services/cloud/pg_connection.h"
#include "utils/json.h"

#include <QString>
#include <functional>

namespace zuvo::test {

// Per month of the books: the godown and item closing rows, and their values to the paisa per row
// (Tally rounds each row's value).
void expectClosingEqualsBooks(const QString &schema, const Json &books,
                              const std::function<PgResult(const QString &)> &exec);

} // namespace zuvo::test
