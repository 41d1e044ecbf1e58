#pragma once
// Records read from the backend's book replies: voucher-entry masters, ageing and duties.

#include "utils/json.h"

#include <QList>
#include <QMap>
#include <QString>

namespace zuvo {

struct VoucherMasters
{
    Json company = Json::object();
    Json voucherTypes = Json::array();
    Json ledgers = Json::array();
    Json groups = Json::array();
    Json stockItems = Json::array();
    Json godowns = Json::array();

    static VoucherMasters fromJson(const Json &data);
    static Json _map(const Json &data, std::string_view key);
    static Json _list(const Json &data, std::string_view key);
};

// Bucket label -> amount, in the reply's order.
using AgeingBuckets = QList<QPair<QString, double>>;

struct DebtorsAgeing
{
    AgeingBuckets buckets;
    static DebtorsAgeing fromJson(const Json &data);
};

struct CreditorsAgeing
{
    AgeingBuckets buckets;
    static CreditorsAgeing fromJson(const Json &data);
};

struct TaxLedger
{
    QString ledgerGuid, name, parent, gstType, category;
    double openingBalance = 0, netMovement = 0, signedBalance = 0;
    static TaxLedger fromJson(const Json &row);
};

struct TaxLedgers
{
    double netGstPayable = 0;
    static TaxLedgers fromJson(const Json &data);
};

} // namespace zuvo
