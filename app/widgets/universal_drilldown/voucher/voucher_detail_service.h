#pragma once
// Loads one voucher from the backend ("getVoucherDetail") and arranges it as a VoucherDetail: its
// family from Tally's reserved type names, its headline amount, every figure and date formatted.
// Nothing is computed that Tally did not store.

#include "models/voucher_detail_models.h"
#include "utils/json.h"
#include "widgets/universal_drilldown/universal_drilldown_models.h"

#include <QCoroTask>
#include <optional>

namespace zuvo {

class VoucherDetailService
{
public:
    static VoucherDetailService &instance();

    // No value when the synced books do not hold the voucher.
    QCoro::Task<std::optional<VoucherDetail>> fromDb(UniversalVoucherRequest request);
    // The detail of a reply of "getVoucherDetail"; no value without a "voucher" map.
    static std::optional<VoucherDetail> fromReply(const Json &reply, const UniversalVoucherRequest &request);

    static VoucherKind resolveKindFrom(const Json &voucherTypes, const QString &typeGuid,
                                       const QString &typeName);
    static VoucherKind kindForReserved(const QString &text);
    static QString s(const Json &value);
    static double d(const Json &value);
    static qint64 i(const Json &value);
    static QString mailingAddress(const Json &value);
    static QString inr(double amount);
    static QString dMY(const QString &text);

private:
    VoucherDetailService() = default;
};

} // namespace zuvo
