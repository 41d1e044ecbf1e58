#pragma once
// A company's GUID in its one spelling. Tally's company GUID is a UUID; a Tally (or a script
// posing as one) may write it in capitals, in mixed case or in braces, and PostgreSQL folds the
// unquoted schema name made from it to lower case, so two spellings would name one schema. Every
// comparison and every schema name uses the canonical form: lower case, 8-4-4-4-12 hexadecimal.

#include <QString>
#include <optional>
#include <stdexcept>

namespace zuvo {

class UnreadableCompanyGuid : public std::invalid_argument
{
public:
    explicit UnreadableCompanyGuid(const QString &text);
};

class CompanyGuid
{
public:
    // The canonical form of a UUID written in any case, surrounding white space or one pair
    // of braces; none for anything else (a suffix, a missing group, other characters).
    static std::optional<QString> canonical(const QString &text);
    // The same, or UnreadableCompanyGuid "Tally sent an unreadable company GUID: " + the text.
    static QString require(const QString &text);
    static bool isCanonical(const QString &text);
    // "Tally sent an unreadable company GUID: " and the text (shortened when long).
    static QString refusal(const QString &text);
};

} // namespace zuvo
