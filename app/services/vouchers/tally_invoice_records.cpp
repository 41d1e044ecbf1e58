/*
 * Tells whether an invoice's e-way bill details hold anything: a text counts once it has a
 * character that is not whitespace, so an optional set to "  " is as good as unset.
 */
#include "services/vouchers/tally_invoice_records.h"

namespace zuvo::voucher_writer {

bool EwayBillDetails::_hasText(const std::optional<QString> &value)
{
    return value && !value->trimmed().isEmpty();
}

bool EwayBillDetails::hasTransportDetails() const
{
    for (const auto *v : {&transporterId, &transporterName, &documentDate, &transportMode, &vehicleNumber,
                          &vehicleType, &distance})
        if (_hasText(*v))
            return true;
    return false;
}

bool EwayBillDetails::hasAny() const
{
    for (const QStringList *list : {&consignorAddress, &consigneeAddress})
        for (const QString &line : *list)
            if (!line.trimmed().isEmpty())
                return true;
    // The transport fields are left to hasTransportDetails() below; a field named in neither list
    // nor there does not count.
    for (const auto *v : {&documentType, &consigneePincode, &ewayBillNumber, &subType, &consignorPlace,
                          &consignorPincode, &consigneePlace, &shippedFromState, &shippedToState})
        if (_hasText(*v))
            return true;
    return hasTransportDetails();
}

} // namespace zuvo::voucher_writer
