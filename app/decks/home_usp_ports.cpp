/*
 * Supplies the one process-wide table of functions through which the home cards read their data,
 * and builds the cache keys those cards drop. The sales and outstanding entries start out as reads
 * that fail, while company types go to the resolver.
 */
#include "decks/home_usp_ports.h"

#include "decks/onb_outstanding_repository.h"
#include "services/api/company_type_resolver.h"

#include <cmath>
#include <stdexcept>

namespace zuvo {

bool HomeOutstandingSnapshot::isEmpty() const
{
    // A total within 0.01 of zero on either side counts as nothing, but a single listed party
    // keeps the snapshot from being empty even when the total nets to zero.
    return std::abs(total) <= 0.01 && parties.isEmpty();
}

HomeUspPorts &HomeUspPorts::instance()
{
    // Built once, on the first call. Callers get a mutable reference, so an entry replaced later
    // serves the reads that follow.
    static HomeUspPorts ports = [] {
        HomeUspPorts p;
        // Until the decks' data layer is part of the application, a read says so instead of
        // showing made-up figures.
        p.outstanding = [](QString, QString,
                           QDateTime) -> QCoro::Task<std::optional<HomeOutstandingSnapshot>> {
            throw std::runtime_error("the insight decks' data layer is not available");
            // Never reached, but co_return is what makes this lambda a coroutine: the exception
            // then travels in the task and surfaces at the caller's co_await.
            co_return std::nullopt;
        };
        p.sales = [](QString, QDateTime) -> QCoro::Task<std::optional<HomeSalesSnapshot>> {
            throw std::runtime_error("the insight decks' data layer is not available");
            co_return std::nullopt;
        };
        p.companyType = [](QString guid) { return CompanyTypeResolver::resolve(guid); };
        p.invalidateType = [](QString guid) { CompanyTypeResolver::invalidate(guid); };
        p.forget = [](QString) {};
        return p;
    }();
    return ports;
}

namespace home_usp {

QString osKey(const QString &guid, const QString &side)
{
    // Any side other than "payable" is keyed as receivable.
    return onbOsCacheKey(guid, side == QLatin1String("payable") ? OnbOsSide::payable : OnbOsSide::receivable,
                         false);
}

QString salesKey(const QString &guid)
{
    return QStringLiteral("sales:") + guid;
}

} // namespace home_usp
} // namespace zuvo
