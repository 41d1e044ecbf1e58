/*
 * Checks company GUIDs and brings them to one spelling. canonical() does the work; require() turns
 * its empty result into an exception, and isCanonical() compares its result with the input.
 */
#include "models/tally/company_guid.h"

namespace zuvo {

namespace {

// The five groups' lengths; the limit keeps a long text out of the refusal's log line.
constexpr int kGroups[] = {8, 4, 4, 4, 12};
constexpr qsizetype kShownLength = 80;

bool isHex(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Passes only 32 hexadecimal digits and 4 hyphens, 36 characters in all; the final size test
// refuses anything left over.
bool hasUuidShape(QStringView text)
{
    qsizetype at = 0;
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != QLatin1Char('-'))
                return false;
            ++at;
        }
        for (int n = 0; n < kGroups[i]; ++n, ++at)
            if (at >= text.size() || !isHex(text[at]))
                return false;
    }
    return at == text.size();
}

} // namespace

UnreadableCompanyGuid::UnreadableCompanyGuid(const QString &text)
    : std::invalid_argument(CompanyGuid::refusal(text).toStdString())
{
}

std::optional<QString> CompanyGuid::canonical(const QString &text)
{
    QStringView view = QStringView(text).trimmed();
    // Braces come off only as a pair and after trimming, so "{abc" keeps its brace and fails the
    // shape test, as do spaces inside the braces.
    if (view.size() >= 2 && view.front() == QLatin1Char('{') && view.back() == QLatin1Char('}'))
        view = view.mid(1, view.size() - 2);
    if (!hasUuidShape(view))
        return std::nullopt;
    return view.toString().toLower();
}

QString CompanyGuid::require(const QString &text)
{
    std::optional<QString> guid = canonical(text);
    if (!guid)
        throw UnreadableCompanyGuid(text);
    return *guid;
}

QString CompanyGuid::refusal(const QString &text)
{
    // A text of 200 characters is shown as its first 80 and an ellipsis.
    const QString shown = text.size() > kShownLength ? text.left(kShownLength) + QStringLiteral("…") : text;
    return QStringLiteral("Tally sent an unreadable company GUID: ") + shown;
}

bool CompanyGuid::isCanonical(const QString &text)
{
    // A valid GUID in capitals is still refused here, because its canonical form differs from the
    // text.
    const std::optional<QString> guid = canonical(text);
    return guid && *guid == text;
}

} // namespace zuvo
