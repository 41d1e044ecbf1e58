#pragma once
// A company as the application state and the screens see it: the few facts read back from a row of
// the local `companies` table. The full Tally record is `tally::Company`.

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace zuvo {

struct Company
{
    QString company_guid{};
    QString company_name{};
    QString starting_from{};
    QString ending_at{};
    std::optional<QString> books_from{};
    std::optional<QString> address{};
    std::optional<QString> last_synced_at{};

    // A `companies` row (column -> value). A value of the wrong type throws `JsonTypeError`; the
    // columns the summary does not keep are still checked for their type.
    static Company fromMap(const QVariantMap &row);
    static QList<Company> fromMaps(const QList<QVariantMap> &rows);

    // The seven keys for QML; absent texts are null.
    QVariantMap toVariantMap() const;

    bool operator==(const Company &) const = default;
};

} // namespace zuvo
