// The invoice import envelope ("Invoice Voucher View"): stock lines with their godown and ledger,
// the party, dispatch and e-way bill details, then the ledger lines.

#include "services/vouchers/tally_import_envelope.h"
#include "services/vouchers/tally_voucher_writer_service.h"
#include "utils/fixed_point.h"
#include "utils/log.h"

#include <cmath>

namespace zuvo {

using namespace voucher_writer;

namespace {

using Text = std::optional<QString>;

bool blank(const Text &value)
{
    return !EwayBillDetails::_hasText(value);
}

bool empty(const Text &value)
{
    return !value || value->isEmpty();
}

bool hasNonBlankLine(const QStringList &lines)
{
    for (const QString &l : lines)
        if (!l.trimmed().isEmpty())
            return true;
    return false;
}

Text _firstNonEmpty(std::initializer_list<Text> values)
{
    for (const Text &v : values)
        if (!blank(v))
            return v->trimmed();
    return std::nullopt;
}

QString _shortCompanyName(const QString &name)
{
    const qsizetype at = name.indexOf(QStringLiteral(" ("));
    return (at > 0 ? name.left(at) : name).trimmed();
}

Text _panFromGstin(const Text &gstin)
{
    if (!gstin)
        return std::nullopt;
    const QString t = gstin->trimmed();
    if (t.size() < 12)
        return std::nullopt;
    return t.mid(2, 10);
}

Text _gstRegistrationName(const Text &state)
{
    if (blank(state))
        return std::nullopt;
    return state->trimmed() + QStringLiteral(" Registration");
}

QString _formatQty(double quantity)
{
    if (std::isfinite(quantity) && quantity == std::floor(quantity))
        return QString::number(quantity, 'f', 0);
    return fixed_point::toFixed(quantity, 3);
}

class InvoiceWriter
{
public:
    explicit InvoiceWriter(const SalesVoucherPayload &p)
        : p(p), ewayApplies(p.eway && p.eway->hasAny()),
          w(TallyImportEnvelope::open(p.companyName, p.voucherType, QStringLiteral("Invoice Voucher View")))
    {
    }

    QString build()
    {
        const QString date = p.date;
        if (ewayApplies) {
            const QStringList address = p.party && hasNonBlankLine(p.party->buyerAddress)
                                            ? p.party->buyerAddress
                                            : p.eway->consigneeAddress;
            _writeStringList("ADDRESS.LIST", "ADDRESS", address);
            _writeStringList("DISPATCHFROMADDRESS.LIST", "DISPATCHFROMADDRESS", p.eway->consignorAddress);
        }
        text("DATE", date);
        if (ewayApplies)
            text("VCHSTATUSDATE", date);
        text("EFFECTIVEDATE", date);
        text("VOUCHERTYPENAME", p.voucherType);
        _writeOptional("VOUCHERNUMBER", p.voucherNumber);
        text("PARTYNAME", p.partyLedgerName);
        text("PARTYLEDGERNAME", p.partyLedgerName);
        whenNotEmpty("PARTYGSTIN", p.partyGstin);
        if (p.party)
            _writePartyBlock(*p.party);
        if (ewayApplies)
            _writeEwayHeaderFields();
        if (p.dispatch)
            _writeDispatchBlock(*p.dispatch);
        text("PERSISTEDVIEW", QStringLiteral("Invoice Voucher View"));
        whenNotEmpty("REFERENCE", p.reference);
        whenNotEmpty("NARRATION", p.narration);
        text("ISINVOICE", QStringLiteral("Yes"));
        text("VCHENTRYMODE", QStringLiteral("Item Invoice"));
        if (ewayApplies)
            _writeEwayBillBlock(*p.eway);
        text("REMOTEID", p.remoteId);
        for (const InventoryItem &item : p.items)
            stockLine(item);
        for (const voucher_writer::LedgerEntry &entry : p.ledgerEntries)
            ledgerLine(entry);
        return w.finish();
    }
    QString dropped() const { return w.droppedCharacters(); }

private:
    void text(const char *tag, const QString &value) { w.text(QString::fromLatin1(tag), value); }
    void whenNotEmpty(const char *tag, const Text &value)
    {
        if (!empty(value))
            text(tag, *value);
    }
    void _writeOptional(const char *tag, const Text &value)
    {
        if (!blank(value))
            text(tag, value->trimmed());
    }
    void open(const char *tag) { w.open(QString::fromLatin1(tag)); }

    void _writeStringList(const char *listTag, const char *childTag, const QStringList &values)
    {
        QStringList kept;
        for (const QString &v : values)
            if (!v.trimmed().isEmpty())
                kept << v.trimmed();
        if (kept.isEmpty())
            return;
        w.open(QString::fromLatin1(listTag), {{QStringLiteral("TYPE"), QStringLiteral("String")}});
        for (const QString &v : kept)
            text(childTag, v);
        w.close();
    }

    void plainList(const char *listTag, const char *childTag, const QStringList &lines)
    {
        if (lines.isEmpty())
            return;
        open(listTag);
        for (const QString &l : lines)
            text(childTag, l);
        w.close();
    }

    void _writePartyBlock(const PartyDetails &party)
    {
        whenNotEmpty("BASICBUYERNAME", party.buyerName);
        plainList("BASICBUYERADDRESS.LIST", "BASICBUYERADDRESS", party.buyerAddress);
        whenNotEmpty("CONSIGNEENAME", party.consigneeName);
        plainList("CONSIGNEEADDRESS.LIST", "CONSIGNEEADDRESS", party.consigneeAddress);
        whenNotEmpty("CONSIGNEESTATENAME", party.consigneeState);
        text("CONSIGNEECOUNTRYNAME", QStringLiteral("India"));
        whenNotEmpty("CONSIGNEEGSTIN", party.consigneeGstin);
        if (!empty(party.placeOfSupply)) {
            text("PLACEOFSUPPLY", *party.placeOfSupply);
            text("STATENAME", *party.placeOfSupply);
        }
        text("COUNTRYOFRESIDENCE", QStringLiteral("India"));
        if (!party.gstRegistrationType.isEmpty()) {
            text("GSTREGISTRATIONTYPE", party.gstRegistrationType);
            text("VATDEALERTYPE", party.gstRegistrationType);
        }
    }

    void _writeEwayHeaderFields()
    {
        const EwayBillDetails &e = *p.eway;
        const Text none;
        const Text buyerName = p.party ? p.party->buyerName : none;
        const Text consigneeName = p.party ? p.party->consigneeName : none;
        const Text buyerGstin = p.party ? p.party->buyerGstin : none;
        const Text consigneeGstin = p.party ? p.party->consigneeGstin : none;
        const Text party = p.partyLedgerName;
        const Text mailingName = _firstNonEmpty({buyerName, party});
        const Text consigneeMailingName = _firstNonEmpty({consigneeName, buyerName, party});
        const Text buyerGstinAny = _firstNonEmpty({buyerGstin, p.partyGstin});
        const Text consigneeGstinAny = _firstNonEmpty({consigneeGstin, buyerGstin, p.partyGstin});
        const Text registration = _gstRegistrationName(p.companyState);

        if (!blank(p.companyGstin)) {
            const QString gstin = p.companyGstin->trimmed();
            w.text(QStringLiteral("GSTREGISTRATION"),
                   registration.value_or(QStringLiteral("GST Registration")),
                   {{QStringLiteral("TAXTYPE"), QStringLiteral("GST")},
                    {QStringLiteral("TAXREGISTRATION"), gstin}});
            text("CMPGSTIN", gstin);
        }
        _writeOptional("PARTYMAILINGNAME", mailingName);
        _writeOptional("PARTYPINCODE", e.consigneePincode);
        _writeOptional("BILLTOPLACE", e.consigneePlace);
        _writeOptional("DISPATCHFROMNAME", _shortCompanyName(p.companyName));
        _writeOptional("DISPATCHFROMSTATENAME", e.shippedFromState);
        _writeOptional("DISPATCHFROMPINCODE", e.consignorPincode);
        _writeOptional("DISPATCHFROMPLACE", e.consignorPlace);
        _writeOptional("SHIPTOPLACE", e.consigneePlace);
        _writeOptional("CONSIGNEEMAILINGNAME", consigneeMailingName);
        _writeOptional("CONSIGNEEPINCODE", e.consigneePincode);
        _writeOptional("CMPGSTSTATE", p.companyState);
        _writeOptional("BASICBASEPARTYNAME", party);
        _writeOptional("CMPGSTREGISTRATIONTYPE",
                       p.party ? Text(p.party->gstRegistrationType) : Text(QStringLiteral("Regular")));
        text("VCHSTATUSTAXADJUSTMENT", QStringLiteral("Default"));
        text("VCHSTATUSVOUCHERTYPE", p.voucherType);
        _writeOptional("VCHSTATUSTAXUNIT", registration);
        _writeOptional("BUYERPINNUMBER", _panFromGstin(buyerGstinAny));
        _writeOptional("CONSIGNEEPINNUMBER", _panFromGstin(consigneeGstinAny));
    }

    void _writeDispatchBlock(const DispatchDetails &d)
    {
        whenNotEmpty("BASICSHIPDELIVERYNOTE", d.deliveryNoteNo);
        whenNotEmpty("BASICSHIPDOCUMENTNO", d.dispatchDocNo);
        whenNotEmpty("BASICSHIPPEDBY", d.dispatchedThrough);
        whenNotEmpty("BASICDESTINATION", d.destination);
        whenNotEmpty("BASICFINALDESTINATION", d.destination);
        QStringList terms;
        for (const Text *v : {&d.dispatchedThrough, &d.carrierName, &d.destination})
            if (*v)
                terms << **v;
        _writeStringList("BASICORDERTERMS.LIST", "BASICORDERTERMS", terms);
        whenNotEmpty("BASICSHIPCARRIERNAME", d.carrierName);
        whenNotEmpty("BASICSHIPPINGBILLNO", d.billOfLadingNo);
        whenNotEmpty("BASICSHIPPINGBILLDATE", d.billOfLadingDate);
        whenNotEmpty("BILLOFLADINGDATE", d.billOfLadingDate);
        whenNotEmpty("BASICSHIPVESSELNO", d.motorVehicleNo);
    }

    void flags(std::initializer_list<std::pair<const char *, bool>> values)
    {
        for (const auto &[tag, value] : values)
            text(tag, TallyImportEnvelope::yesNo(value));
    }

    void _writeEwayBillBlock(const EwayBillDetails &e)
    {
        flags({{"ISEWAYBILLAPPLICABLE", true},
               {"VCHGSTSTATUSISINCLUDED", true},
               {"VCHGSTSTATUSISUNCERTAIN", false},
               {"VCHGSTSTATUSISEXCLUDED", false},
               {"VCHGSTSTATUSISAPPLICABLE", true},
               {"OVRDNEWAYBILLAPPLICABILITY", false},
               {"ISDELIVERYSAMEASCONSIGNEE", false},
               {"ISDISPATCHSAMEASCONSIGNOR", false}});
        open("EWAYBILLDETAILS.LIST");
        _writeStringList("CONSIGNORADDRESS.LIST", "CONSIGNORADDRESS", e.consignorAddress);
        _writeStringList("CONSIGNEEADDRESS.LIST", "CONSIGNEEADDRESS", e.consigneeAddress);
        _writeOptional("DOCUMENTTYPE", e.documentType);
        _writeOptional("CONSIGNEEPINCODE", e.consigneePincode);
        _writeOptional("BILLNUMBER", e.ewayBillNumber);
        _writeOptional("SUBTYPE", e.subType);
        _writeOptional("CONSIGNORPLACE", e.consignorPlace);
        _writeOptional("CONSIGNORPINCODE", e.consignorPincode);
        _writeOptional("CONSIGNEEPLACE", e.consigneePlace);
        _writeOptional("SHIPPEDFROMSTATE", e.shippedFromState);
        _writeOptional("SHIPPEDTOSTATE", e.shippedToState);
        flags({{"ISCANCELLED", false},
               {"IGNOREGSTINVALIDATION", false},
               {"ISCANCELPENDING", false},
               {"IGNOREGENERATIONVALIDATION", false},
               {"ISEXPORTEDFORGENERATION", false},
               {"INTRASTATEAPPLICABILITY", false}});
        if (e.hasTransportDetails())
            transportDetails(e);
        for (const char *tag :
             {"EXTENSIONDETAILS.LIST", "MULTIVEHICLEDETAILS.LIST", "STATEWISETHRESHOLD.LIST"})
            w.empty(QString::fromLatin1(tag));
        w.close();
    }

    void transportDetails(const EwayBillDetails &e)
    {
        const bool transporterUpdated = !blank(e.transporterId) || !blank(e.transporterName);
        const bool partBUpdated = !blank(e.transportMode) || !blank(e.vehicleNumber) || !blank(e.vehicleType);
        const QString vehicleType = !blank(e.vehicleType)     ? e.vehicleType->trimmed()
                                    : !blank(e.vehicleNumber) ? QStringLiteral("R - Regular")
                                                              : QStringLiteral("Not Applicable");
        open("TRANSPORTDETAILS.LIST");
        _writeOptional("DOCUMENTDATE", e.documentDate);
        _writeOptional("TRANSPORTERID", e.transporterId);
        _writeOptional("TRANSPORTERNAME", e.transporterName);
        _writeOptional("TRANSPORTMODE", e.transportMode);
        _writeOptional("VEHICLENUMBER", e.vehicleNumber);
        text("OLDVEHICLETYPE", vehicleType);
        if (partBUpdated)
            text("VEHICLETYPE", vehicleType);
        flags({{"IGNOREVEHICLENOVALIDATION", false},
               {"ISTRANSIDPENDING", false},
               {"ISTRANSIDUPDATED", transporterUpdated},
               {"IGNORETRANSIDVALIDATION", false},
               {"ISEXPORTEDFORTRANSPORTERID", false},
               {"ISPARTBPENDING", false},
               {"ISPARTBUPDATED", partBUpdated},
               {"IGNOREPARTBVALIDATION", false},
               {"ISEXPORTEDFORPARTB", false}});
        _writeOptional("DISTANCE", e.distance);
        w.close();
    }

    void stockLine(const InventoryItem &item)
    {
        // A sale credits the stock line, a purchase debits it.
        const bool debit = !p.isSales;
        const QString deemedPositive = TallyImportEnvelope::yesNo(debit);
        const QString amount =
            TallyImportEnvelope::amount(TallyImportEnvelope::signedAmount(item.amount, debit));
        const QString qty = _formatQty(item.quantity) + QLatin1Char(' ') + item.unit;
        open("ALLINVENTORYENTRIES.LIST");
        text("STOCKITEMNAME", item.stockItemName);
        text("ISDEEMEDPOSITIVE", deemedPositive);
        whenNotEmpty("GSTHSNNAME", item.hsnCode);
        text("RATE", TallyImportEnvelope::amount(item.rate) + QLatin1Char('/') + item.unit);
        text("AMOUNT", amount);
        text("ACTUALQTY", qty);
        text("BILLEDQTY", qty);
        open("BATCHALLOCATIONS.LIST");
        text("GODOWNNAME", item.godownName);
        text("BATCHNAME", QStringLiteral("Primary Batch"));
        text("AMOUNT", amount);
        text("ACTUALQTY", qty);
        text("BILLEDQTY", qty);
        w.close();
        open("ACCOUNTINGALLOCATIONS.LIST");
        text("LEDGERNAME", item.ledgerName);
        text("ISDEEMEDPOSITIVE", deemedPositive);
        text("AMOUNT", amount);
        w.close();
        w.close();
    }

    void ledgerLine(const voucher_writer::LedgerEntry &e)
    {
        const bool tax = e.isGstTaxLedger;
        const QString amount =
            TallyImportEnvelope::amount(TallyImportEnvelope::signedAmount(e.amount, e.isDebit));
        open("LEDGERENTRIES.LIST");
        if (tax) {
            text("APPROPRIATEFOR", QStringLiteral("Not Applicable"));
            text("ROUNDTYPE", QStringLiteral("Not Applicable"));
        }
        text("LEDGERNAME", e.ledgerName);
        if (tax) {
            text("METHODTYPE", QStringLiteral("GST"));
            text("GSTCLASS", QStringLiteral("Not Applicable"));
        }
        text("ISDEEMEDPOSITIVE", TallyImportEnvelope::yesNo(e.isDebit));
        if (tax) {
            text("LEDGERFROMITEM", QStringLiteral("No"));
            text("REMOVEZEROENTRIES", QStringLiteral("Yes"));
        }
        if (e.isPartyLedger || tax)
            text("ISPARTYLEDGER", TallyImportEnvelope::yesNo(e.isPartyLedger));
        text("AMOUNT", amount);
        if (tax)
            text("VATEXPAMOUNT", amount);
        TallyImportEnvelope::billAllocations(w, e);
        w.close();
    }

    const SalesVoucherPayload &p;
    const bool ewayApplies;
    TallyXmlWriter w;
};

} // namespace

TallyVoucherWriterService::Envelope
TallyVoucherWriterService::_writeSalesEnvelope(const SalesVoucherPayload &payload)
{
    if (payload.eway && payload.eway->hasAny() && blank(payload.companyGstin))
        log::line(
            QStringLiteral("E-WAY XML WARNING: company GSTIN is blank, so GSTREGISTRATION and CMPGSTIN were "
                           "not written."));
    InvoiceWriter writer(payload);
    const QString xml = writer.build();
    return {xml, writer.dropped()};
}

} // namespace zuvo
