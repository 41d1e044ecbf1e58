#include "services/vouchers/tally_import_envelope.h"

#include "utils/fixed_point.h"

namespace zuvo {

TallyXmlWriter TallyImportEnvelope::open(const QString &companyName, const QString &voucherType,
                                         const QString &view)
{
    TallyXmlWriter w(TallyXmlWriter::Whitespace::Collapse);
    w.declaration();
    w.open(QStringLiteral("ENVELOPE"));
    w.open(QStringLiteral("HEADER"))
        .text(QStringLiteral("TALLYREQUEST"), QStringLiteral("Import Data"))
        .close();
    w.open(QStringLiteral("BODY")).open(QStringLiteral("IMPORTDATA"));
    w.open(QStringLiteral("REQUESTDESC")).text(QStringLiteral("REPORTNAME"), QStringLiteral("Vouchers"));
    w.open(QStringLiteral("STATICVARIABLES")).text(QStringLiteral("SVCURRENTCOMPANY"), companyName).close();
    w.close();
    w.open(QStringLiteral("REQUESTDATA"));
    w.open(QStringLiteral("TALLYMESSAGE"), {{QStringLiteral("xmlns:UDF"), QStringLiteral("TallyUDF")}});
    w.open(QStringLiteral("VOUCHER"), {{QStringLiteral("VCHTYPE"), voucherType},
                                       {QStringLiteral("ACTION"), QStringLiteral("Create")},
                                       {QStringLiteral("OBJVIEW"), view}});
    return w;
}

QString TallyImportEnvelope::amount(double value)
{
    return fixed_point::toFixed(value, 2);
}

void TallyImportEnvelope::billAllocations(TallyXmlWriter &w, const voucher_writer::LedgerEntry &entry)
{
    for (const voucher_writer::BillAllocation &bill : entry.billAllocations) {
        w.open(QStringLiteral("BILLALLOCATIONS.LIST"));
        w.text(QStringLiteral("NAME"), bill.name);
        w.text(QStringLiteral("BILLTYPE"), bill.billType);
        w.text(QStringLiteral("AMOUNT"), amount(signedAmount(bill.amount, entry.isDebit)));
        w.close();
    }
}

} // namespace zuvo
