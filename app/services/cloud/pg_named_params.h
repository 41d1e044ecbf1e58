#pragma once
// libpq numbers its parameters ($1, $2, ...). Statements written with named markers (@name) are
// rewritten here, in one place: each distinct name gets one number, in order of first use, and the
// values are laid out to match. Markers inside quoted literals or identifiers are left alone.

#include "services/cloud/cloud_value.h"

#include <QHash>
#include <QString>
#include <vector>

namespace zuvo {

struct PgNamedParams
{
    QString sql;
    std::vector<CloudValue> params;

    // Fails with std::invalid_argument when the statement names a marker that has no value.
    static PgNamedParams rewrite(const QString &sql, const QHash<QString, CloudValue> &values);
};

} // namespace zuvo
