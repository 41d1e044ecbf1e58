#include "services/tally/tally_requests.h"

#include "services/tally/tally_envelope.h"

#include <array>
#include <utility>
#include <vector>

namespace zuvo {

namespace {

using Field = std::pair<const char *, const char *>; // field name, Tally expression

// One entry per FIELDS line of the company list report, in order.
const std::vector<std::vector<Field>> &companyFieldLines()
{
    static const std::vector<std::vector<Field>> lines = {
        {{"CompName", "$Name"},
         {"CompReservedName", "$ReservedName"},
         {"CompGUID", "$GUID"},
         {"CompMasterID", "$MasterID"},
         {"CompAlterID", "$AlterID"}},
        {{"CompStartDate", "$StartingFrom"},
         {"CompEndDate", "$EndingAt"},
         {"CompBooksBeginDate", "$BooksBeginningFrom"},
         {"CompGSTDate", "$GSTApplicableDate"}},
        {{"CompEmail", "$Email"},
         {"CompPhone", "$PhoneNumber"},
         {"CompFax", "$FaxNumber"},
         {"CompWebsite", "$Website"}},
        {{"CompAddress", "$Address"},
         {"CompPincode", "$Pincode"},
         {"CompCity", "$CityName"},
         {"CompState", "$StateName"},
         {"CompCountry", "$CountryName"}},
        {{"CompITNo", "$IncomeTaxNumber"},
         {"CompPAN", "$PANITNumber"},
         {"CompGSTIN", "$GSTRegistrationNumber"}},
        {{"CompCurrency", "$CurrencyName"}, {"CompBaseCurrency", "$BaseCurrencyName"}},
        {{"CompBooksFrom", "$BooksFrom"}},
        {{"CompMaintainAccounts", "$IsMaintainAccountsOn"},
         {"CompMaintainBillWise", "$IsBillWiseOn"},
         {"CompEnableCostCentres", "$IsCostCentresOn"},
         {"CompEnableInterestCalc", "$IsInterestCalcOn"}},
        {{"CompInventory", "$IsInventoryOn"},
         {"CompIntegrateInventory", "$IsIntegrated"},
         {"CompMultiPriceLevel", "$IsMultiPriceLevelsOn"},
         {"CompEnableBatches", "$IsBatchesOn"}},
        {{"CompMaintainExpiryDate", "$IsExpiryDatesOn"},
         {"CompEnableJobOrderProcessing", "$IsJobOrderProcessingOn"},
         {"CompEnableCostTracking", "$IsCostTrackingOn"},
         {"CompEnableJobCosting", "$IsJobCostingOn"}},
        {{"CompUseDiscountColumn", "$UseDiscountColumn"},
         {"CompUseSeparateActualBilledQty", "$UseSeparateActualBilledQty"}},
        {{"CompGSTApplicable", "$IsGSTEnabled"}, {"CompSetAlterCompanyGSTRate", "$SetAlterCompanyGSTRate"}},
        {{"CompTDSApplicable", "$IsTDSEnabled"}, {"CompTCSApplicable", "$IsTCSEnabled"}},
        {{"CompVATApplicable", "$IsVATApplicable"},
         {"CompExciseApplicable", "$IsExciseApplicable"},
         {"CompServiceTaxApplicable", "$IsServiceTaxApplicable"}},
        {{"CompEnableBrowserReports", "$EnableBrowserReports"}, {"CompEnableTallyNET", "$EnableTallyNET"}},
        {{"CompPayrollEnabled", "$IsPayrollOn"}, {"CompEnablePayrollStatutory", "$IsPayrollStatutoryOn"}},
        {{"CompEnablePaymentLinkQR", "$EnablePaymentLinkQR"},
         {"CompEnableMultiAddress", "$EnableMultipleAddresses"},
         {"CompMarkModifiedVouchers", "$MarkModifiedVouchers"}},
        {{"CompDeleted", "$IsDeleted"},
         {"CompAudited", "$IsAudited"},
         {"CompSecurityEnabled", "$IsSecurityOn"},
         {"CompBookInUse", "$IsBookInUse"}},
    };
    return lines;
}

QString masterRequest(const QString &companyName, TallyCollection collection, const QString &filterName,
                      qint64 alterId, QList<TallyStaticVariable> extraVariables = {})
{
    QList<TallyStaticVariable> variables{TallyEnvelope::exportFormat(), TallyEnvelope::company(companyName)};
    variables += extraVariables;
    TallyEnvelope::filterByAlterId(collection, filterName, alterId);
    return TallyEnvelope::collectionExport(variables, collection);
}

TallyCollection fetchAll(const char *name, const char *type)
{
    return {QString::fromLatin1(name), QString::fromLatin1(type), true, {}, {}, {QStringLiteral("*")}, {}};
}

} // namespace

QString TallyRequests::groups(const QString &companyName, qint64 alterId)
{
    return masterRequest(companyName, fetchAll("AllGroups", "Group"), QStringLiteral("NewGroups"), alterId);
}

QString TallyRequests::ledgers(const QString &companyName, qint64 alterId, const QString &fromDate,
                               const QString &toDate)
{
    return masterRequest(companyName, fetchAll("AllLedgers", "Ledger"), QStringLiteral("NewLedgers"), alterId,
                         {TallyEnvelope::fromDate(fromDate), TallyEnvelope::toDate(toDate)});
}

QString TallyRequests::stockItems(const QString &companyName, qint64 alterId)
{
    return masterRequest(companyName, fetchAll("AllStockItems", "Stock Item"),
                         QStringLiteral("NewStockItems"), alterId);
}

QString TallyRequests::stockGroups(const QString &companyName, qint64 alterId)
{
    TallyCollection c{QStringLiteral("StockGroupList"), QStringLiteral("StockGroup"), true, {}, {}, {}, {}};
    c.nativeMethods = QStringList{"NAME",          "GUID",
                                  "ALTERID",       "PARENT",
                                  "COSTINGMETHOD", "VALUATIONMETHOD",
                                  "BASEUNITS",     "ADDITIONALUNITS",
                                  "ISBATCHWISEON", "ISPERISHABLEON",
                                  "ISADDABLE",     "IGNORENEGATIVESTOCK",
                                  "GSTDETAILS",    "HSNDETAILS"};
    return masterRequest(companyName, c, QStringLiteral("NewStockGroup"), alterId);
}

QString TallyRequests::godowns(const QString &companyName, qint64 alterId)
{
    TallyCollection c{QStringLiteral("GodownList"), QStringLiteral("Godown"), true, {}, {}, {}, {}};
    c.nativeMethods = QStringList{"NAME",       "GUID",       "ALTERID",    "PARENT",    "ISDELETED",
                                  "HASNOSPACE", "HASNOSTOCK", "ISEXTERNAL", "ISINTERNAL"};
    return masterRequest(companyName, c, QStringLiteral("NewGodowns"), alterId);
}

QString TallyRequests::voucherTypes(const QString &companyName, qint64 alterId)
{
    TallyCollection c{
        QStringLiteral("AllVoucherTypes"), QStringLiteral("VoucherType"), false, {}, {}, {}, {}};
    c.fetch = QStringList{"NAME, GUID, PARENT",
                          "ALTERID, MASTERID",
                          "ISDEEMEDPOSITIVE, AFFECTSSTOCK",
                          "ISOPTIONAL, ISACTIVE, ISDELETED",
                          "NUMBERINGMETHOD",
                          "PREVENTDUPLICATES, PREFILLZERO",
                          "BEGINNINGNUMBER, WIDTHOFNUMBER",
                          "ISTAXINVOICE",
                          "DEFAULTGSTREGISTRATION",
                          "ALLOWMULTIPLETAXUNITSPERSERIES",
                          "PRINTAFTERSAVE, USEFORPOSINVOICE",
                          "COMMONNARRATION, EFFECTIVEDATE",
                          "PREFIXLIST.LIST",
                          "SUFFIXLIST.LIST",
                          "RESTARTFROMLIST.LIST",
                          "VOUCHERNUMBERSERIES.LIST"};
    return masterRequest(companyName, c, QStringLiteral("ModifiedVoucherTypes"), alterId);
}

QString TallyRequests::companies()
{
    const QString id = QStringLiteral("MyCompanyList");
    TallyXmlWriter w = TallyEnvelope::start(QStringLiteral("Data"), id, {TallyEnvelope::exportFormat()});
    const auto named = [](const QString &name) {
        return TallyXmlWriter::Attributes{{QStringLiteral("NAME"), name}};
    };
    w.open(QStringLiteral("TDL")).open(QStringLiteral("TDLMESSAGE"));
    w.open(QStringLiteral("REPORT"), named(id))
        .text(QStringLiteral("FORMS"), QStringLiteral("MyCompanyForm"))
        .close();
    w.open(QStringLiteral("FORM"), named(QStringLiteral("MyCompanyForm")))
        .text(QStringLiteral("PARTS"), QStringLiteral("MyCompanyPart"))
        .close();
    w.open(QStringLiteral("PART"), named(QStringLiteral("MyCompanyPart")))
        .text(QStringLiteral("LINES"), QStringLiteral("MyCompanyLine"))
        .text(QStringLiteral("REPEAT"), QStringLiteral("MyCompanyLine : MyCompanies"))
        .text(QStringLiteral("SCROLLED"), QStringLiteral("Vertical"))
        .close();
    w.open(QStringLiteral("LINE"), named(QStringLiteral("MyCompanyLine")));
    for (const auto &fields : companyFieldLines()) {
        QStringList names;
        for (const auto &[name, expression] : fields)
            names << QString::fromLatin1(name);
        w.text(QStringLiteral("FIELDS"), names.join(QStringLiteral(", ")));
    }
    w.close();
    for (const auto &fields : companyFieldLines())
        for (const auto &[name, expression] : fields)
            w.open(QStringLiteral("FIELD"), named(QString::fromLatin1(name)))
                .text(QStringLiteral("SET"), QString::fromLatin1(expression))
                .close();
    w.open(QStringLiteral("COLLECTION"), named(QStringLiteral("MyCompanies")))
        .text(QStringLiteral("TYPE"), QStringLiteral("Company"))
        .text(QStringLiteral("ISINTERNAL"), QStringLiteral("No"))
        .close();
    return w.finish();
}

QString TallyRequests::reportEnvelope(const QString &reportName, const QString &companyName,
                                      const QString &fromDate, const QString &toDate)
{
    return TallyEnvelope::reportExport(
        reportName, {TallyEnvelope::exportFormat(), TallyEnvelope::fromDate(fromDate, false),
                     TallyEnvelope::toDate(toDate, false), TallyEnvelope::company(companyName)});
}

} // namespace zuvo
