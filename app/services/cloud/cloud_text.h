#pragma once
// The small value rules the cloud writers share: the name clean-up, the integer normaliser, Tally's
// eight-digit dates, schema names and the writers' own time stamps.

#include "services/cloud/cloud_value.h"

#include <QDate>
#include <QString>
#include <optional>

namespace zuvo {

class CloudText
{
public:
    // Removes U+0004 and "&#4;", then trims white space; no text or empty text gives no text.
    static std::optional<QString> cleanValue(const std::optional<QString> &text);
    // NULL, integer 0, "" and "null" give nothing; integers stay; texts are parsed as decimals.
    static std::optional<qint64> parseInt(const CloudValue &value);
    // Exactly eight digits, yyyymmdd; out-of-range parts carry over as calendar arithmetic does.
    static std::optional<QDate> parseTallyDate(const std::optional<QString> &text);
    // "2024-04-01" and "20240401" both give "20240401"; anything else is returned unchanged.
    static QString normaliseYmd(const QString &text);

    // "company_" and the GUID's canonical form with "_" for "-"; a text that is no UUID is
    // lower-cased instead (only tests and old stores hold such GUIDs).
    static QString schemaName(const QString &companyGuid);
    // Lower-case letters, digits and "_", not starting with a digit: the name as the server keeps it.
    static bool isSafeIdentifier(const QString &name);
    // Fails with std::invalid_argument "Unsafe company schema name: " + name.
    static void requireSafeSchema(const QString &schema);

    // Local time as ISO-8601 with fractional seconds and no zone, from Clock::instance().
    static QString localStamp();
    // A text array literal, bound as one parameter ("= ANY($1::text[])"), so a list of any length
    // is one statement.
    static QString textArray(const QStringList &values);
    // Statements without parameters as one statement, run in order and all or none: a server-side
    // block that executes each one's text.
    static QString asOneStatement(const QStringList &statements);
};

} // namespace zuvo
