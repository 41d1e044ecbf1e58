#pragma once
// Indian pincodes with their city and state, loaded once from the asset bundle; the state falls
// back to the two-digit prefix table when a pincode is not in the asset.

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <optional>
#include <utility>

namespace zuvo {

class AskZuvoPincodeDb
{
public:
    static inline const QString kAssetPath = QStringLiteral(":/Zuvo/assets/geo/pincodes_in.json");

    // Loads the table when it is absent; a failed load leaves it empty and is not tried again.
    static QCoro::Task<> ensureLoaded();
    // (city, state); none when the pincode is not in the table or has no value.
    static std::optional<std::pair<QString, QString>> lookup(const QString &pincode);

    // Tests and the stand-in read another file, or forget the table.
    static void setAssetPath(QString path);
    static void resetForTest();

private:
    static void loadFrom(const QString &path);
};

std::optional<QString> pincodeCity(const QString &pincode);
std::optional<QString> pincodeState(const QString &pincode);

} // namespace zuvo
