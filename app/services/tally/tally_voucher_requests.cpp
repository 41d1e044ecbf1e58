/*
 * Builds the request texts for voucher and stock exports. Each builder describes a collection or
 * names a report, pairs it with static variables for the company and, except in newVouchers(), a
 * date window, and lets TallyEnvelope write the text. The builders that take GUIDs go through
 * guidFormula(), which has requireGuids() check the whole list first, so a malformed GUID throws
 * before a request is made. Nothing is kept between calls except constant data.
 */
#include "services/tally/tally_voucher_requests.h"

#include "services/tally/invalid_tally_guid_exception.h"
#include "services/tally/tally_envelope.h"

#include <QRegularExpression>

namespace zuvo {

namespace {

QList<TallyStaticVariable> windowVariables(const QString &companyName, const QString &fromDate,
                                           const QString &toDate)
{
    // The order of this list is part of the request text, so moving an entry changes the hash by
    // which capture files are found.
    return {TallyEnvelope::exportFormat(), TallyEnvelope::company(companyName),
            TallyEnvelope::fromDate(fromDate), TallyEnvelope::toDate(toDate)};
}

// The pieces prefix + "\"" + GUID + "\"", joined by " OR ".
QString guidFormula(const QString &prefix, const QStringList &guids)
{
    TallyVoucherRequests::requireGuids(guids);
    QStringList pieces;
    pieces.reserve(guids.size());
    // With the prefix "$GUID = " the GUIDs g1 and g2 become $GUID = "g1" OR $GUID = "g2". The
    // quotes around each GUID are written plain; only the GUID itself is escaped.
    for (const QString &guid : guids)
        pieces << prefix + QLatin1Char('"') + TallyXmlWriter::escape(guid) + QLatin1Char('"');
    // An empty list passes the check above and gives an empty formula; a GUID listed twice gives
    // two equal pieces.
    return pieces.join(QStringLiteral(" OR "));
}

// Carries no filter yet: stockClosing() sends it as it stands, while stockClosingByGuids() sets
// the filter name and formula on its own copy.
TallyCollection stockClosingCollection()
{
    TallyCollection c{QStringLiteral("StockClosing"), QStringLiteral("StockItem"), true, {}, {}, {}, {}};
    c.nativeMethods = QStringList{"NAME", "GUID", "CLOSINGBALANCE", "CLOSINGVALUE", "CLOSINGRATE"};
    return c;
}

} // namespace

const QStringList &TallyVoucherRequests::voucherFetch()
{
    // Built once and handed out by reference. newVouchers() and voucherBatch() both send this
    // list, so a property added here is asked for in both, and any change of order or grouping
    // alters both texts.
    static const QStringList fetch = {
        "GUID, DATE, EFFECTIVEDATE, VOUCHERTYPENAME, VOUCHERNUMBER",
        "PARTYLEDGERNAME, PARTYGSTIN, NARRATION, REFERENCE",
        "MASTERID, ALTERID, VOUCHERKEY, VOUCHERRETAINKEY",
        "PERSISTEDVIEW, VOUCHERNUMBERSERIES",
        "ISDELETED, ISCANCELLED, ISINVOICE, ISOPTIONAL, ISDEEMEDPOSITIVE",
        "HASDISCOUNTS",
        "GSTREGISTRATIONTYPE, PLACEOFSUPPLY, STATENAME, COUNTRYOFRESIDENCE",
        "EWAYBILLDETAILS",
        "ALLLEDGERENTRIES",
        "ALLLEDGERENTRIES.BILLALLOCATIONS",
        "ALLLEDGERENTRIES.BANKALLOCATIONS",
        "ALLINVENTORYENTRIES",
        "ALLINVENTORYENTRIES.BATCHALLOCATIONS",
        // Named on their own: a property not asked for by name does not come with its parent list.
        "ALLINVENTORYENTRIES.BATCHALLOCATIONS.ORDERNO",
        "ALLINVENTORYENTRIES.BATCHALLOCATIONS.ORDERDUEDATE",
    };
    return fetch;
}

// A UUID followed by "-0000001a" matches; one followed by a bare "-" or by a group of 17 digits
// does not, nor does an empty text. Only hexadecimal digits and hyphens can pass, so an accepted
// text cannot end the quoted literal that guidFormula() puts it in.
bool TallyVoucherRequests::isGuidShaped(const QString &text)
{
    // "\z", not "$": "$" would also match before a final line feed.
    static const QRegularExpression shape(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}(?:-[0-"
                       "9A-Fa-f]{1,16})*\\z"));
    return shape.match(text).hasMatch();
}

// Stops at the first GUID that does not fit and puts it in the exception.
void TallyVoucherRequests::requireGuids(const QStringList &guids)
{
    for (const QString &guid : guids)
        if (!isGuidShaped(guid))
            throw InvalidTallyGuidException(guid);
}

QString TallyVoucherRequests::newVouchers(const QString &companyName, qint64 alterId)
{
    TallyCollection c{
        QStringLiteral("AllVouchers"), QStringLiteral("Voucher"), false, {}, {}, voucherFetch(), {}};
    // No dates are sent here: the filter made from alterId is what narrows the collection, so a
    // voucher of any date can qualify.
    TallyEnvelope::filterByAlterId(c, QStringLiteral("ModifiedVouchers"), alterId);
    return TallyEnvelope::collectionExport(
        {TallyEnvelope::exportFormat(), TallyEnvelope::company(companyName)}, c);
}

// Asks for the GUID alone, which keeps the reply small next to one with the whole voucherFetch()
// list; the GUIDs can then be handed to voucherBatch() in portions.
QString TallyVoucherRequests::voucherGuids(const QString &companyName, const QString &fromDate,
                                           const QString &toDate)
{
    const TallyCollection c{QStringLiteral("VoucherGUIDs"),
                            QStringLiteral("Voucher"),
                            false,
                            {},
                            {},
                            {QStringLiteral("GUID")},
                            {}};
    return TallyEnvelope::collectionExport(windowVariables(companyName, fromDate, toDate), c);
}

// Differs from voucherGuids() in the collection name and in fetching DATE as well.
QString TallyVoucherRequests::voucherDates(const QString &companyName, const QString &fromDate,
                                           const QString &toDate)
{
    const TallyCollection c{QStringLiteral("VoucherDates"),
                            QStringLiteral("Voucher"),
                            false,
                            {},
                            {},
                            {QStringLiteral("GUID"), QStringLiteral("DATE")},
                            {}};
    return TallyEnvelope::collectionExport(windowVariables(companyName, fromDate, toDate), c);
}

QString TallyVoucherRequests::voucherBatch(const QString &companyName, const QString &fromDate,
                                           const QString &toDate, const QStringList &guids)
{
    // The members are filled by position: the fourth and fifth are the filter name and its
    // formula, which belong together, and the sixth is the list of properties to fetch.
    const TallyCollection c{QStringLiteral("VoucherBatch"),
                            QStringLiteral("Voucher"),
                            false,
                            QStringLiteral("GuidBatchFilter"),
                            guidFormula(QStringLiteral("$GUID = "), guids),
                            voucherFetch(),
                            {}};
    return TallyEnvelope::collectionExport(windowVariables(companyName, fromDate, toDate), c);
}

// The month's first and last date serve as the window, passed on as the strings they are.
QString TallyVoucherRequests::stockClosing(const QString &companyName, const MonthEntry &month)
{
    return TallyEnvelope::collectionExport(windowVariables(companyName, month.from_date, month.to_date),
                                           stockClosingCollection());
}

QString TallyVoucherRequests::stockClosingByGuids(const QString &companyName, const MonthEntry &month,
                                                  const QStringList &guids)
{
    TallyCollection c = stockClosingCollection();
    c.filterName = QStringLiteral("GuidFilter");
    // This prefix ends in a colon with no blank, so each piece reads $$IsEqual:$GUID:"g1", unlike
    // the "=" comparison in voucherBatch().
    c.formula = guidFormula(QStringLiteral("$$IsEqual:$GUID:"), guids);
    return TallyEnvelope::collectionExport(windowVariables(companyName, month.from_date, month.to_date), c);
}

QString TallyVoucherRequests::stockSummary(const QString &companyName, const MonthEntry &month)
{
    QList<TallyStaticVariable> variables = windowVariables(companyName, month.from_date, month.to_date);
    // Every flag is sent as "Yes" after the four window variables; the order here is the order in
    // the list handed on.
    for (const char *flag : {"ISITEMWISE", "SHOWGODOWN", "SHOWBATCHWISE", "EXPLODEFLAG", "SHOWOPENING",
                             "SHOWGOODSINWARDS", "SHOWGOODSOUTWARDS"})
        variables.append({QString::fromLatin1(flag), QStringLiteral("Yes")});
    return TallyEnvelope::reportExport(QStringLiteral("Stock Summary"), variables);
}

} // namespace zuvo
