/*
 * Tracks which of the missing companies have been loaded in Tally while the sheet is open.
 * setMissing() supplies the companies, open() makes a row for each and starts a timer, and every
 * tick polls for the rows still waiting. An answer moves rows from notLoaded to loaded, while the
 * user may skip one instead. The sheet ends through confirm() or cancel(), which both close it and
 * then emit finished.
 */
#include "screens/desktop/company_preflight_sheet_state.h"

#include "config/app_config.h"
#include "services/tally/preflight/tally_company_preflight_service.h"
#include "utils/log.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace zuvo {

namespace {

// One override shared by all sheets and read only in the constructor, so a test must set it before
// it creates the sheet.
std::optional<CompanyPreflightSheetState::Check> &sheetCheckOverride()
{
    static std::optional<CompanyPreflightSheetState::Check> check;
    return check;
}

std::vector<TargetCompany> sheetTargets(const QVariantList &maps)
{
    std::vector<TargetCompany> out;
    for (const QVariant &v : maps) {
        const QVariantMap m = v.toMap();
        // A missing key yields an empty text, not an error, so the entry is kept with an empty
        // guid or name.
        out.push_back(TargetCompany{m.value(u"guid"_s).toString(), m.value(u"name"_s).toString()});
    }
    return out;
}

// One poll; its answer is handed back only while the sheet is still there and open.
QCoro::Task<> pollOnce(QPointer<CompanyPreflightSheetState> sheet, CompanyPreflightSheetState::Check check,
                       std::vector<TargetCompany> targets, std::function<void(PreflightResult)> answered)
{
    std::optional<PreflightResult> result;
    try {
        result = co_await check(std::move(targets));
    } catch (...) {
        // A failed poll is logged and leaves result empty, so no row changes; the rows still
        // waiting are asked about again on a later tick.
        log::line(log::kTallyPreflight, u"poll failed: "_s + log::errorText(std::current_exception()));
    }
    if (sheet && result)
        answered(std::move(*result));
}

} // namespace

CompanyPreflightSheetState::Check CompanyPreflightSheetState::defaultCheck()
{
    return [](std::vector<TargetCompany> targets) -> QCoro::Task<PreflightResult> {
        const TallyCompanyPreflightService service(AppConfig::tallyUrl(), kTimeout);
        // The service is a local of this coroutine, so the check is awaited here: handing its task
        // straight back would destroy the service while the check still runs. The address is read
        // anew for each poll.
        PreflightResult result = co_await service.check(std::move(targets));
        co_return result;
    };
}

void CompanyPreflightSheetState::setCheckForTest(std::optional<Check> check)
{
    sheetCheckOverride() = std::move(check);
}

CompanyPreflightSheetState::CompanyPreflightSheetState(QObject *parent)
    : QObject(parent), m_check(sheetCheckOverride().value_or(defaultCheck()))
{
}

CompanyPreflightSheetState::~CompanyPreflightSheetState() = default;

void CompanyPreflightSheetState::setLoaded(const QVariantList &loaded)
{
    if (m_loadedMaps == loaded)
        return;
    m_loadedMaps = loaded;
    // The parsed list is kept in step with the maps. Unlike the missing companies, it takes effect
    // at once, even while the sheet is open.
    m_alreadyLoaded = sheetTargets(loaded);
    emit changed();
}

void CompanyPreflightSheetState::setMissing(const QVariantList &missing)
{
    if (m_missingMaps == missing)
        return;
    // Only stored here; the rows are built in open(), so a list set while the sheet is open shows
    // at the next opening.
    m_missingMaps = missing;
    emit changed();
}

void CompanyPreflightSheetState::open()
{
    // A second call while open must not rebuild the rows, or the skips made so far would be lost.
    // A new opening after a close does start afresh.
    if (m_open)
        return;
    m_open = true;
    m_rows.clear();
    for (const TargetCompany &c : sheetTargets(m_missingMaps))
        m_rows.push_back(Row{c});
    m_timer = Clock::instance().every(kPollInterval, [this] { _repoll(); });
    emit changed();
}

// Returns a pointer into m_rows, valid until open() rebuilds the vector, or null for an unknown
// guid. Use it at once and do not store it.
CompanyPreflightSheetState::Row *CompanyPreflightSheetState::row(const QString &guid)
{
    for (Row &r : m_rows)
        if (r.company.guid == guid)
            return &r;
    return nullptr;
}

void CompanyPreflightSheetState::_repoll()
{
    if (!m_open)
        return;
    std::vector<TargetCompany> waiting;
    // Loaded and skipped rows are settled and no longer asked about; once none is waiting, a tick
    // sends nothing.
    for (const Row &r : m_rows)
        if (r.state == RowState::notLoaded)
            waiting.push_back(r.company);
    if (waiting.empty())
        return;
    QPointer<CompanyPreflightSheetState> self(this);
    // The callback holds a QPointer instead of this, because the poll can outlast the sheet. A
    // tick does not wait for the previous poll, so answers may overlap; pollAnswered() stands
    // repeated ones, as a row leaves notLoaded only once.
    pollOnce(self, m_check, std::move(waiting), [self](PreflightResult result) {
        if (self)
            self->pollAnswered(result);
    });
}

void CompanyPreflightSheetState::pollAnswered(const PreflightResult &result)
{
    // An answer that arrives after closing is dropped. An unreachable Tally says nothing about its
    // companies, so the rows keep their state.
    if (!m_open || !result.tallyReachable)
        return;
    bool moved = false;
    for (const TargetCompany &c : result.loaded) {
        Row *r = row(c.guid);
        if (!r || r->state != RowState::notLoaded)
            continue; // never back from loaded; a skip made while the poll waited stands
        r->state = RowState::loaded;
        r->note = u"Loaded."_s;
        moved = true;
    }
    if (moved)
        emit changed();
}

void CompanyPreflightSheetState::skip(const QString &guid)
{
    Row *r = row(guid);
    if (!r)
        return;
    // Allowed from any state, so a loaded company can be left out as well. Polling never brings a
    // skipped row back; only a new opening does.
    r->state = RowState::skipped;
    r->note = u"Vouchers for this company will be left pending."_s;
    emit changed();
}

void CompanyPreflightSheetState::toggleManual(const QString &guid)
{
    if (Row *r = row(guid)) {
        r->stepsShown = !r->stepsShown;
        emit changed();
    }
}

QVariantList CompanyPreflightSheetState::rows() const
{
    QVariantList out;
    for (const Row &r : m_rows) {
        const char *state = r.state == RowState::loaded    ? "loaded"
                            : r.state == RowState::skipped ? "skipped"
                                                           : "notLoaded";
        const char *badge = r.state == RowState::loaded    ? "LOADED"
                            : r.state == RowState::skipped ? "SKIPPED"
                                                           : "NOT LOADED";
        out << QVariantMap{{u"guid"_s, r.company.guid},
                           {u"name"_s, r.company.name},
                           {u"state"_s, QString::fromLatin1(state)},
                           {u"badge"_s, QString::fromLatin1(badge)},
                           {u"note"_s, r.note},
                           {u"stepsShown"_s, r.stepsShown}};
    }
    return out;
}

QString CompanyPreflightSheetState::loadedText() const
{
    if (m_alreadyLoaded.empty())
        return {};
    QStringList names;
    for (const TargetCompany &c : m_alreadyLoaded)
        names << c.name;
    // One name gives "1 company already loaded: A", two give "2 companies already loaded: A, B".
    const qsizetype n = names.size();
    return QString::number(n) + u" compan"_s + (n == 1 ? u"y"_s : u"ies"_s) + u" already loaded: "_s +
           names.join(u", "_s);
}

QString CompanyPreflightSheetState::introText() const
{
    return m_rows.size() == 1 ? u"Open this company in Tally to post its vouchers:"_s
                              : u"Open these companies in Tally to post their vouchers:"_s;
}

QString CompanyPreflightSheetState::footerText() const
{
    // Skipped rows do not count as waiting: with one row loaded, one skipped and one open, the
    // text is "Waiting on 1 company…".
    int waiting = 0;
    for (const Row &r : m_rows)
        if (r.state == RowState::notLoaded)
            ++waiting;
    if (waiting == 0)
        return u"Ready."_s;
    return u"Waiting on %1 "_s.arg(waiting) + (waiting == 1 ? u"company"_s : u"companies"_s) + u"…"_s;
}

// Every row must be settled and at least one company loaded, here or before the sheet opened. One
// loaded and one skipped row may proceed; two skipped rows may not, unless a company was already
// loaded.
bool CompanyPreflightSheetState::canProceed() const
{
    bool anyLoaded = !m_alreadyLoaded.empty();
    for (const Row &r : m_rows) {
        if (r.state == RowState::notLoaded)
            return false;
        anyLoaded = anyLoaded || r.state == RowState::loaded;
    }
    return anyLoaded;
}

void CompanyPreflightSheetState::confirm()
{
    // The rule is checked again here, so a call from QML cannot finish the sheet while a row is
    // waiting.
    if (!m_open || !canProceed())
        return;
    QStringList guids;
    for (const TargetCompany &c : m_alreadyLoaded)
        guids << c.guid;
    for (const Row &r : m_rows)
        if (r.state == RowState::loaded)
            guids << r.company.guid;
    // Closing comes before the signal, so a listener finds the sheet closed and may open it again.
    // The m_open test at the top then allows one finished per opening, shared with cancel().
    close();
    emit finished(guids, false);
}

void CompanyPreflightSheetState::cancel()
{
    if (!m_open)
        return;
    close();
    // The true flag marks a cancel, and the list is empty even if some rows were loaded.
    emit finished({}, true);
}

void CompanyPreflightSheetState::close()
{
    m_open = false;
    // Dropping the timer stops further ticks. A poll already sent still runs, and its answer is
    // refused by the m_open test. The rows stay until the next opening.
    m_timer.reset();
}

} // namespace zuvo
