/*
 * Reads a masters reply from the fixture folder and builds loader ports from lambdas that serve
 * such a reply, a fixed company and no local row.
 */
#include "support/voucher_masters_fixture.h"

#include "support/build_paths.h"

#include <QFile>
#include <stdexcept>

namespace zuvo::test {

Json voucherMastersFixture(const char *file)
{
    QFile f(fixturesDir() + QStringLiteral("/voucher_entry/") + QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("no fixture ") + file);
    return json::parse(f.readAll());
}

voucher_entry::VoucherMastersLoader::Ports fixedMastersPorts(const Json *reply)
{
    voucher_entry::VoucherMastersLoader::Ports ports;
    ports.selectedCompanyGuid = []() -> QCoro::Task<std::optional<QString>> {
        co_return QStringLiteral("co-1");
    };
    // Captures the pointer, not the Json, so each fetch converts what it points to at that moment;
    // the caller must keep the reply alive as long as the ports.
    ports.fetchMasters = [reply](QString) -> QCoro::Task<VoucherMasters> {
        co_return VoucherMasters::fromJson(*reply);
    };
    ports.localCompany = [](QString) -> QCoro::Task<std::optional<SqlRow>> { co_return std::nullopt; };
    return ports;
}

} // namespace zuvo::test
