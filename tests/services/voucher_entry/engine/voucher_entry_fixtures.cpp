#include "voucher_entry_fixtures.h"

#include "support/build_paths.h"
#include "utils/wait_for.h"

#include <QFile>
#include <stdexcept>

namespace zuvo::test::voucher_entry {

Json mastersReply(const char *file)
{
    QFile f(fixturesDir() + QStringLiteral("/voucher_entry/") + QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("no fixture ") + file);
    return json::parse(f.readAll());
}

LoadedMasters built(const Json &reply, const VoucherEntryPolicy &policy)
{
    return VoucherMastersLoader::build(VoucherMasters::fromJson(reply), std::nullopt, policy);
}

VoucherMastersLoader LoaderWorld::loader() const
{
    VoucherMastersLoader::Ports ports;
    // Copied into locals so that the lambdas own their values and do not capture this: changing
    // the world later leaves a loader already made as it was.
    const std::optional<QString> guid = selectedGuid;
    ports.selectedCompanyGuid = [guid]() -> QCoro::Task<std::optional<QString>> { co_return guid; };
    const Json data = reply;
    ports.fetchMasters = [data](QString) -> QCoro::Task<VoucherMasters> {
        if (data.is_null())
            throw std::runtime_error("connection refused");
        co_return VoucherMasters::fromJson(data);
    };
    const std::optional<SqlRow> row = localRow;
    ports.localCompany = [row](QString) -> QCoro::Task<std::optional<SqlRow>> { co_return row; };
    return VoucherMastersLoader(ports);
}

MastersLoadResult LoaderWorld::load(const VoucherEntryPolicy &policy) const
{
    // Kept in a named local, so the loader outlives the wait on its coroutine.
    VoucherMastersLoader l = loader();
    return zuvo::waitFor(l.load(policy));
}

LedgerRow ledger(const char *guid, const VoucherEntryPolicy &policy)
{
    const LoadedMasters m = built(mastersReply(), policy);
    const std::optional<LedgerRow> row = ledgerByGuid(m.rows.ledgers, QString::fromLatin1(guid));
    if (!row)
        throw std::runtime_error(std::string("no ledger ") + guid);
    return *row;
}

ItemLine widgetLine(const char *qty, const char *rate, const char *unit)
{
    ItemLine line;
    line.stockItemGuid = QStringLiteral("s-widget");
    line.stockItemName = QStringLiteral("Widget");
    line.godownGuid = QStringLiteral("gd-main");
    line.unit = QString::fromLatin1(unit);
    line.hsn = QStringLiteral("8471");
    line.cgstRate = line.sgstRate = 9;
    line.igstRate = 18;
    line.quantityText = QString::fromLatin1(qty);
    line.rateText = QString::fromLatin1(rate);
    return line;
}

VoucherTypeRow typeRow(const char *primary, const char *numbering)
{
    VoucherTypeRow t;
    t.name = QString::fromLatin1(primary);
    // "Credit Note" would give "vt-credit note": the space stays.
    t.voucherTypeGuid = QStringLiteral("vt-") + t.name.toLower();
    t.primaryType = t.name;
    t.numberingMethod = QString::fromLatin1(numbering);
    return t;
}

} // namespace zuvo::test::voucher_entry
