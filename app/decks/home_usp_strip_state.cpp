/*
 * Tracks which company the home block shows, its resolved type and a generation number that grows
 * with each refresh. A new company or a refresh leads to resolveType(), which looks the type up
 * asynchronously and stores it only if it still belongs to the current company and the latest
 * request.
 */
#include "decks/home_usp_strip_state.h"

#include "decks/home_usp_ports.h"
#include "utils/log.h"

#include <QPointer>

namespace zuvo {

void HomeUspStripState::setCompanyGuid(const QString &guid)
{
    if (guid == m_companyGuid)
        return;
    m_companyGuid = guid;
    // Cleared before the signal, so the new company is never announced with the previous one's
    // type.
    m_companyType.reset();
    emit changed();
    resolveType();
}

void HomeUspStripState::setRefreshTick(int tick)
{
    // The first tick gets through even when it equals the initial 0. It is only recorded; a
    // refresh needs a later, different value.
    if (m_tickSeen && tick == m_refreshTick)
        return;
    const bool first = !m_tickSeen;
    m_tickSeen = true;
    m_refreshTick = tick;
    emit changed();
    if (!first)
        refresh();
}

QString HomeUspStripState::companyTypeText() const
{
    return m_companyType ? companyTypeId(*m_companyType) : QString();
}

bool HomeUspStripState::sideBySide(double width)
{
    return width >= 900;
}

void HomeUspStripState::refresh()
{
    if (m_companyGuid.isEmpty())
        return;
    const HomeUspPorts &ports = HomeUspPorts::instance();
    // The cached reads and the type are dropped before the generation rises and changed() goes
    // out, so whatever reads again in response does not meet the old entries.
    ports.forget(home_usp::salesKey(m_companyGuid));
    ports.forget(home_usp::osKey(m_companyGuid, QStringLiteral("receivable")));
    ports.forget(home_usp::osKey(m_companyGuid, QStringLiteral("payable")));
    ports.invalidateType(m_companyGuid);
    ++m_generation;
    emit changed();
    resolveType();
}

void HomeUspStripState::resolveType()
{
    if (m_companyGuid.isEmpty())
        return;
    const quint64 request = ++m_typeRequest;
    [](QPointer<HomeUspStripState> self, QString guid, quint64 request) -> QCoro::Task<> {
        std::optional<CompanyType> type;
        try {
            type = co_await HomeUspPorts::instance().companyType(guid);
        } catch (const std::exception &e) {
            log::line(QStringLiteral("HomeUspStrip: company type unresolved: ") + log::redactedWhat(e));
            co_return; // the lens then follows the books alone
        }
        // The GUID is compared as well as the counter because switching to an empty GUID returns
        // from resolveType() before a new number is taken; the counter alone would let the old
        // company's reply in. An unchanged type emits nothing.
        if (!self || self->m_typeRequest != request || self->m_companyGuid != guid ||
            type == self->m_companyType)
            co_return;
        self->m_companyType = type;
        emit self->changed();
    }(this, m_companyGuid, request);
}

} // namespace zuvo
