/*
 * Holds what the sample-company sheet shows and runs its actions. Construction starts a status
 * check; when no company is ready, the server is asked to prepare them and the status is read once
 * more after a delay. The tiles and the band text are worked out afresh on each read from
 * m_status, the two busy fields and DemoMode, so a change to any of these has to be followed by
 * `changed`. Opening and leaving exclude each other through m_openingKey and m_leaving. Server
 * calls and entering or leaving sample mode go through m_ports.
 */
#include "widgets/demo_company_picker_state.h"

#include "services/api/demo_api.h"
#include "services/session/demo_mode.h"
#include "utils/clock.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"

namespace zuvo {

namespace {

// Takes the function by value so that the coroutine keeps its own copy while suspended. An
// exception from the request skips the wait and ends the task with an error.
QCoro::Task<> seedThenWait(std::function<QCoro::Task<bool>()> requestSeed)
{
    // A refused request changes nothing: the second look still comes.
    co_await requestSeed();
    co_await Clock::instance().sleep(std::chrono::milliseconds(DemoCompanyPickerState::kRecheckDelay));
}

} // namespace

DemoCompanyPickerState::Ports DemoCompanyPickerState::defaultPorts()
{
    return Ports{
        [] { return DemoApi::instance().status(); },
        [] { return DemoApi::instance().requestSeed(); },
        [](DemoCompany company) { return DemoMode::enter(std::move(company)); },
        [] { return DemoMode::exit(); },
    };
}

// The constructor copies the ports, so they must be installed before the object under test is
// created; an existing one keeps those it has.
void DemoCompanyPickerState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

DemoCompanyPickerState::DemoCompanyPickerState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
    // demoActive and tiles read DemoMode directly and hold no copy, so its signal is passed on for
    // QML to read them again.
    connect(DemoMode::instance(), &DemoMode::activeChanged, this, &DemoCompanyPickerState::changed);
    refreshStatus();
}

// Also handed to runScreenTask by `leave`, so it may be called with the value already set; the
// check keeps that from emitting a second signal.
void DemoCompanyPickerState::setLeaving(bool leaving)
{
    if (m_leaving == leaving)
        return;
    m_leaving = leaving;
    emit changed();
}

bool DemoCompanyPickerState::demoActive() const
{
    return DemoMode::isActive();
}

void DemoCompanyPickerState::storeStatus(DemoStatus status)
{
    m_status = std::move(status);
    m_checking = false;
    emit changed();
}

// Does not set m_checking again: it starts true and falls with the first answer. A later refresh
// leaves the previous status on display until the new one arrives.
void DemoCompanyPickerState::refreshStatus()
{
    runScreenTask<DemoCompanyPickerState, DemoStatus>(
        this, nullptr, m_ports.status(),
        [](DemoCompanyPickerState &s, DemoStatus status) {
            // Read before the status is moved from on the next line.
            const bool askToPrepare = status.noneReady();
            s.storeStatus(std::move(status));
            if (askToPrepare)
                s.recheckLater();
        },
        [](DemoCompanyPickerState &s, ScreenTaskError error) {
            log::line(log::kDemo, QStringLiteral("status not read: ") + log::errorText(error));
            // A failed check still ends the checking state, with a default status in place of an
            // answer, and requests no preparation.
            s.storeStatus(DemoStatus{});
        });
}

// Stores the second answer directly instead of going through refreshStatus, which would ask and
// wait again for as long as nothing was ready. If the second look fails, the status from the first
// stays.
void DemoCompanyPickerState::recheckLater()
{
    runScreenTask<DemoCompanyPickerState, void>(
        this, nullptr, seedThenWait(m_ports.requestSeed),
        [](DemoCompanyPickerState &s) {
            runScreenTask<DemoCompanyPickerState, DemoStatus>(
                &s, nullptr, s.m_ports.status(),
                [](DemoCompanyPickerState &t, DemoStatus status) { t.storeStatus(std::move(status)); },
                [](DemoCompanyPickerState &, ScreenTaskError error) {
                    log::line(log::kDemo, QStringLiteral("status not read again: ") + log::errorText(error));
                });
        },
        [](DemoCompanyPickerState &, ScreenTaskError error) {
            log::line(log::kDemo, QStringLiteral("preparation not requested: ") + log::errorText(error));
        });
}

bool DemoCompanyPickerState::isReady(const DemoCompany &company) const
{
    return m_status.isReady(company.companyGuid);
}

QString DemoCompanyPickerState::bandText() const
{
    // The band appears only while the count is incomplete: 3 of 10 shows it, 10 of 10 does not,
    // and neither does a total of zero.
    if (m_checking || m_status.totalCount == 0 || m_status.readyCount == m_status.totalCount)
        return {};
    return QStringLiteral("Preparing sample books on the server (%1 of %2 ready). This runs once — the rest "
                          "appear shortly.")
        .arg(m_status.readyCount)
        .arg(m_status.totalCount);
}

QString DemoCompanyPickerState::compactCount(qint64 count)
{
    if (count < 1000)
        return QString::number(count);
    if (count < 10000)
        return QString::number(double(count) / 1000.0, 'f', 1) + QLatin1Char('k');
    // Rounds to the nearest thousand, so 12,600 reads 13k.
    return QString::number(double(count) / 1000.0, 'f', 0) + QLatin1Char('k');
}

QVariantList DemoCompanyPickerState::tiles() const
{
    // Read once, so that all tiles of one list are compared with the same active company.
    const std::optional<DemoCompany> active = DemoMode::active();
    QVariantList out;
    for (const DemoCompany &c : DemoMode::companies()) {
        const bool ready = isReady(c);
        QStringList stats = {c.turnover, compactCount(c.voucherCount) + QStringLiteral(" vouchers"),
                             QString::number(c.findingCount) + QStringLiteral(" findings")};
        if (!ready)
            stats << QStringLiteral("preparing…");
        out.append(QVariantMap{
            {QStringLiteral("key"), c.key},
            {QStringLiteral("guid"), c.companyGuid},
            {QStringLiteral("label"), c.businessType},
            {QStringLiteral("name"), c.name},
            {QStringLiteral("note"), c.description},
            {QStringLiteral("stats"), stats},
            {QStringLiteral("active"), active && active->companyGuid == c.companyGuid},
            {QStringLiteral("opening"), m_openingKey == c.key},
            {QStringLiteral("ready"), ready},
        });
    }
    return out;
}

void DemoCompanyPickerState::select(const QString &key)
{
    // An opening key or the leaving flag blocks a second action, so a double tap starts one task.
    if (!m_openingKey.isEmpty() || m_leaving)
        return;
    const std::optional<DemoCompany> company = DemoMode::byKey(key);
    if (!company || !isReady(*company))
        return;
    // Set before the task starts, so the check above already refuses further calls while it runs.
    m_openingKey = key;
    emit changed();
    // The error handler runs after this function may have returned, so it captures its own copy of
    // the name.
    const QString name = company->name;
    runScreenTask<DemoCompanyPickerState, void>(
        this, nullptr, m_ports.enter(*company),
        // The opening key stays: the sheet closes.
        [](DemoCompanyPickerState &s) { emit s.closeRequested(true); },
        [name](DemoCompanyPickerState &s, ScreenTaskError error) {
            // Without this the sheet would stay locked after a failed opening, as select and leave
            // both refuse while a key is set.
            s.m_openingKey.clear();
            emit s.changed();
            MessageHelper::replaceWithPlain(UserMessages::friendly(error, QStringLiteral("open ") + name));
        });
}

void DemoCompanyPickerState::leave()
{
    if (!m_openingKey.isEmpty() || m_leaving)
        return;
    // The error handler below does not clear the flag itself; setLeaving is passed to
    // runScreenTask for that.
    setLeaving(true);
    runScreenTask<DemoCompanyPickerState, void>(
        this, &DemoCompanyPickerState::setLeaving, m_ports.exit(),
        [](DemoCompanyPickerState &s) { emit s.closeRequested(true); },
        [](DemoCompanyPickerState &, ScreenTaskError error) {
            MessageHelper::replaceWithPlain(
                UserMessages::friendly(error, QStringLiteral("leave the sample books")));
        });
}

} // namespace zuvo
