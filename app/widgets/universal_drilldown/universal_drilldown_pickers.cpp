/*
 * Holds the state behind the drill-down's two pickers: it searches ledgers or stock items as text
 * is typed, and turns two typed dates into a period. Each text change restarts a single-shot
 * timer; when that fires, a coroutine loads options from the service and hands them back through a
 * callback. A generation number decides whether a finished search may still publish, and a guarded
 * pointer covers a picker deleted during the wait. Choices, cancellation and an applied period go
 * out as signals.
 */
#include "widgets/universal_drilldown/universal_drilldown_pickers.h"

#include "utils/log.h"
#include "utils/period_label.h"
#include "widgets/universal_drilldown/universal_drilldown_service.h"
#include "widgets/universal_drilldown/universal_drilldown_views.h"

namespace zuvo {

namespace {

// Arguments are taken by value because the coroutine outlives the call. The shared pointer keeps
// the service alive until the load ends, while the picker is merely watched.
QCoro::Task<> searchOptions(QPointer<DrilldownEntityPickerState> picker,
                            std::shared_ptr<UniversalDrilldownService> service, QString companyGuid,
                            QString search, bool ledger,
                            std::function<void(QList<UniversalEntityOption>)> done)
{
    // Stays empty when the load throws, so the callback still runs and can end the loading state.
    QList<UniversalEntityOption> options;
    try {
        if (ledger)
            options = co_await service->loadLedgerOptions(companyGuid, search);
        else
            options = co_await service->loadStockItemOptions(companyGuid, search);
    } catch (const std::exception &error) {
        // Shown as "No matches found."; the next change of the field searches again.
        log::line(log::kDrilldown,
                  QStringLiteral("option search failed: ") + log::redact(QString::fromUtf8(error.what())));
    }
    // The callback dereferences the picker without a check of its own, so this test has to come
    // first.
    if (picker)
        done(options);
}

} // namespace

DrilldownEntityPickerState::DrilldownEntityPickerState(std::shared_ptr<UniversalDrilldownService> service,
                                                       QString companyGuid,
                                                       QList<UniversalEntityOption> firstOptions, bool ledger,
                                                       QObject *parent)
    : QObject(parent), m_service(std::move(service)), m_companyGuid(std::move(companyGuid)),
      m_options(std::move(firstOptions)), m_ledger(ledger)
{
    // With changes at 0, 100 and 200 ms and then a pause, runSearch fires once, at about 420 ms.
    m_timer.setSingleShot(true);
    m_timer.setInterval(kSearchDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &DrilldownEntityPickerState::runSearch);
}

QString DrilldownEntityPickerState::title() const
{
    return m_ledger ? QStringLiteral("Open ledger") : QStringLiteral("Open stock item");
}

QString DrilldownEntityPickerState::hint() const
{
    return m_ledger ? QStringLiteral("Search ledger") : QStringLiteral("Search stock item");
}

QVariantList DrilldownEntityPickerState::options() const
{
    QVariantList out;
    for (const UniversalEntityOption &o : m_options)
        out << QVariantMap{{QStringLiteral("guid"), o.guid},
                           {QStringLiteral("name"), o.name},
                           {QStringLiteral("parent"), o.parent}};
    return out;
}

void DrilldownEntityPickerState::setSearch(const QString &text)
{
    m_search = text;
    m_timer.start();
}

void DrilldownEntityPickerState::runSearch()
{
    // If search 1 ends after search 2 has begun, m_generation is 2, the captured 1 differs, and
    // the older options are dropped.
    const quint64 generation = ++m_generation;
    m_loading = true;
    // The loading flag shares this signal. The previous options stay listed until new ones arrive.
    emit optionsChanged();
    QPointer<DrilldownEntityPickerState> self(this);
    searchOptions(self, m_service, m_companyGuid, m_search, m_ledger,
                  [self, generation](QList<UniversalEntityOption> options) {
                      if (generation != self->m_generation)
                          return; // a later search replaced this one
                      self->m_options = std::move(options);
                      self->m_loading = false;
                      emit self->optionsChanged();
                  });
}

void DrilldownEntityPickerState::choose(int index)
{
    if (index < 0 || index >= m_options.size())
        return;
    // Stops a search that is still waiting for its delay; one already running finishes as usual.
    m_timer.stop();
    emit chosen(m_options[index].guid, m_options[index].name);
}

void DrilldownEntityPickerState::cancel()
{
    m_timer.stop();
    emit cancelled();
}

DrilldownPeriodPickerState::DrilldownPeriodPickerState(QObject *parent) : QObject(parent) {}

void DrilldownPeriodPickerState::setFromText(const QString &text)
{
    if (m_from == text)
        return;
    m_from = text;
    emit fromTextChanged();
}

void DrilldownPeriodPickerState::setToText(const QString &text)
{
    if (m_to == text)
        return;
    m_to = text;
    emit toTextChanged();
}

void DrilldownPeriodPickerState::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit errorChanged();
}

bool DrilldownPeriodPickerState::submit()
{
    const std::optional<QDate> from = drilldown::parseTallyDate(drilldown::normalizeDateInput(m_from));
    const std::optional<QDate> to = drilldown::parseTallyDate(drilldown::normalizeDateInput(m_to));
    if (!from || !to) {
        setError(QStringLiteral("Use yyyyMMdd, yyyy-MM-dd or dd-MM-yyyy."));
        return false;
    }
    // Equal dates pass and give a one-day period.
    if (*from > *to) {
        setError(QStringLiteral("From date cannot be after To date."));
        return false;
    }
    const QString label = formatDisplayDate(QDateTime(*from, QTime(0, 0))) + QStringLiteral(" — ") +
                          formatDisplayDate(QDateTime(*to, QTime(0, 0)));
    // Stored before the signal, so a listener that calls result() already sees the new period.
    m_result = UniversalDrilldownPeriod{from->toString(QStringLiteral("yyyyMMdd")),
                                        to->toString(QStringLiteral("yyyyMMdd")), label};
    emit applied(m_result->fromDate, m_result->toDate, label);
    return true;
}

} // namespace zuvo
