#pragma once
// The offline directory of Indian pincodes (city and state), loaded once from the app's asset, with
// the two-digit prefix table for the state of a pincode the asset does not hold.

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <optional>
#include <utility>

namespace zuvo {

class AskZuvoPincodeDb
{
public:
    static AskZuvoPincodeDb &instance();

    // Loads the asset once; a missing or malformed asset leaves the directory empty. Never fails.
    QCoro::Task<> ensureLoaded();
    std::optional<std::pair<QString, QString>> lookup(const QString &pincode) const;

    // For tests: replaces the directory.
    void setEntries(QHash<QString, QString> entries) { m_entries = std::move(entries); }

    static inline const QString kAsset = QStringLiteral(":/assets/geo/pincodes_in.json");

private:
    AskZuvoPincodeDb() = default;
    std::optional<QHash<QString, QString>> m_entries;
};

std::optional<QString> pincodeCity(const QString &pincode);
std::optional<QString> pincodeState(const QString &pincode);

} // namespace zuvo
