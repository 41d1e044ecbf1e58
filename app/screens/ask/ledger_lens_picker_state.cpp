#include "screens/ask/ledger_lens_picker_state.h"

#include "screens/ask/picker_rows.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

namespace zuvo {

LedgerLensPickerState::Ports LedgerLensPickerState::defaultPorts()
{
    return {[](QString guid, QString query) {
        return AuditQueryService::listAllLedgerNames(std::move(guid), std::move(query));
    }};
}

LedgerLensPickerState::LedgerLensPickerState(QObject *parent)
    : QObject(parent), m_ports(Override::current(&LedgerLensPickerState::defaultPorts))
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDebounceMs);
    // A coarse timer may fire up to 5% early, before the pause the search waits for.
    m_debounce.setTimerType(Qt::PreciseTimer);
    connect(&m_debounce, &QTimer::timeout, this, [this] { _load(m_pendingQuery); });
}

void LedgerLensPickerState::setCompanyGuid(const QString &guid)
{
    if (m_companyGuid == guid)
        return;
    m_companyGuid = guid;
    emit companyGuidChanged();
}

QString LedgerLensPickerState::emptyText() const
{
    return m_items.isEmpty() ? QStringLiteral("No ledger matches your search.") : QString();
}

void LedgerLensPickerState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void LedgerLensPickerState::_onQueryChanged(const QString &text)
{
    m_pendingQuery = text;
    m_debounce.start(); // a running timer starts over
}

void LedgerLensPickerState::_load(const QString &query)
{
    const int generation = ++m_generation;
    setLoading(true);
    // Loading ends only for the latest search, never for one that a newer search overtook.
    runScreenTask<LedgerLensPickerState, std::vector<PartyPickerItem>>(
        this, nullptr, m_ports.listAll(m_companyGuid, query),
        [generation](LedgerLensPickerState &s, std::vector<PartyPickerItem> rows) {
            if (generation != s.m_generation)
                return;
            s.m_items = pickerRows(rows);
            emit s.itemsChanged();
            s.setLoading(false);
        },
        [generation](LedgerLensPickerState &s, ScreenTaskError error) {
            if (generation != s.m_generation)
                return;
            // The empty list alone would read as a company without ledgers.
            s.m_items.clear();
            emit s.itemsChanged();
            s.setLoading(false);
            UserMessages::showError(error, QStringLiteral("search the ledgers"));
        });
}

} // namespace zuvo
