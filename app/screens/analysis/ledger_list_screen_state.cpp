/*
 * Holds the state behind the ledger and group browser and requests its rows. loadData fetches the
 * selected company, its ledgers and its groups; after that, changes of search, tab or group
 * refetch only the ledgers, while the group tab filters the groups already held. Ledger requests
 * take a number from m_seq, and rows that arrive under an older number are dropped. fetchLedgers
 * and openLedger do nothing until a load has found a company.
 */
#include "screens/analysis/ledger_list_screen_state.h"

#include "database/database_helper.h"
#include "screens/main/app_navigator.h"
#include "screens/main/app_startup.h"
#include "services/api/ledger_api.h"
#include "utils/date_utils.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

namespace zuvo {

namespace {

struct LedgerListLoaded
{
    bool hasCompany = false;
    QString guid, name;
    Json ledgers = Json::array();
    QStringList groups;
};

// Takes its ports and filters by value and never touches the screen, so edits made while it is
// suspended cannot alter a request under way. The calls run one after another, and an exception
// from any of them ends the load with no partial result.
QCoro::Task<LedgerListLoaded> loadAll(LedgerListScreenState::Ports ports, std::optional<QString> search,
                                      std::optional<QString> group)
{
    LedgerListLoaded loaded;
    const std::optional<SqlRow> company = co_await ports.selectedCompany();
    // Having no selected company is a normal outcome, not an error: hasCompany stays false and the
    // other fields stay empty.
    if (!company)
        co_return loaded;
    loaded.hasCompany = true;
    loaded.guid = company->value(QStringLiteral("company_guid")).toString();
    loaded.name = company->value(QStringLiteral("company_name")).toString();
    loaded.ledgers = co_await ports.ledgers(loaded.guid, search, group);
    loaded.groups = co_await ports.groups(loaded.guid);
    co_return loaded;
}

QString textOf(const Json &row, const char *key)
{
    // A missing key, a null or a non-string value gives an empty string, where get<std::string>()
    // on such a value would throw.
    const auto it = row.find(key);
    return it != row.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

LedgerListScreenState::Ports LedgerListScreenState::defaultPorts()
{
    return Ports{
        [] { return DatabaseHelper::instance().getSelectedCompanyByGuid(); },
        [](QString guid, std::optional<QString> search, std::optional<QString> group) {
            return LedgerApi::instance().fetchLedgerNames(std::move(guid), std::move(search),
                                                          std::move(group));
        },
        [](QString guid) { return LedgerApi::instance().fetchDistinctGroups(std::move(guid)); },
        [](std::exception_ptr error) { AppStartup::instance()->zoneError(error); },
    };
}

void LedgerListScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

// The ports are copied once, at construction, so a set installed later does not reach a screen
// that already exists.
LedgerListScreenState::LedgerListScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

void LedgerListScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

QString LedgerListScreenState::searchHint() const
{
    return m_tab == _LedgerBrowseTab::ledger ? QStringLiteral("Search ledgers...")
                                             : QStringLiteral("Search groups...");
}

// Keeps the order of m_ledgers, because openLedger takes a position in this list as its row.
QVariantList LedgerListScreenState::ledgersForQml() const
{
    QVariantList out;
    out.reserve(qsizetype(m_ledgers.size()));
    for (const Json &row : m_ledgers)
        out.append(QVariantMap{{QStringLiteral("name"), textOf(row, "ledger_name")},
                               {QStringLiteral("group"), textOf(row, "group_name")}});
    return out;
}

QStringList LedgerListScreenState::_visibleGroups() const
{
    // Trimmed and compared in lower case, so " sun " finds "Sundry Debtors" and a search of spaces
    // alone shows every group.
    const QString needle = m_search.trimmed().toLower();
    if (needle.isEmpty())
        return m_groups;
    QStringList out;
    for (const QString &g : m_groups)
        if (g.toLower().contains(needle))
            out << g;
    return out;
}

QString LedgerListScreenState::countText() const
{
    const bool ledgers = m_tab == _LedgerBrowseTab::ledger;
    // Groups are counted after filtering, so the number matches what is listed. The texts read "1
    // ledger", "0 ledgers" or "3 groups".
    const qsizetype n = ledgers ? qsizetype(m_ledgers.size()) : _visibleGroups().size();
    const QString word = ledgers ? QStringLiteral("ledger") : QStringLiteral("group");
    return QString::number(n) + QLatin1Char(' ') + word + (n == 1 ? QString() : QStringLiteral("s"));
}

void LedgerListScreenState::loadData()
{
    // Taking a new number also makes any ledger fetch still under way outdated, so its rows cannot
    // replace those of this load.
    const quint64 seq = ++m_seq;
    m_error.clear();
    m_loading = true;
    emit changed();
    const std::optional<QString> search =
        m_search.isEmpty() ? std::nullopt : std::optional<QString>(m_search);
    runScreenTask<LedgerListScreenState, LedgerListLoaded>(
        this, nullptr, loadAll(m_ports, search, m_selectedGroup),
        [seq](LedgerListScreenState &s, LedgerListLoaded loaded) {
            s.m_loading = false;
            if (loaded.hasCompany) {
                s.m_companyGuid = loaded.guid;
                s.m_companyName = loaded.name;
                // The financial year is filled in by the first load that finds a company; later
                // loads keep the period.
                if (!s.m_from) {
                    s.m_from = getCurrentFyStartDate();
                    s.m_to = getCurrentFyEndDate();
                }
                // Only the ledgers depend on the search and group, so only they are held back when
                // a newer request has started. The company and the groups are taken regardless.
                if (seq == s.m_seq)
                    s.m_ledgers = std::move(loaded.ledgers);
                s.m_groups = std::move(loaded.groups);
                s.m_shown = true;
            }
            emit s.changed();
            // Sent after changed(), when the new values can already be read, and not at all
            // without a company.
            if (loaded.hasCompany)
                emit s.loaded();
        },
        [](LedgerListScreenState &s, ScreenTaskError e) {
            // The raw error goes to the port, which may be unset and would throw if called empty;
            // the screen gets the friendly wording.
            if (s.m_ports.uncaught)
                s.m_ports.uncaught(e);
            s.m_error = UserMessages::friendly(e, QStringLiteral("load the ledgers"));
            s.m_loading = false;
            emit s.changed();
        });
}

void LedgerListScreenState::fetchLedgers()
{
    // Returns before taking a number. Otherwise a first load still running would count as outdated
    // and drop its rows, with no request here to replace them.
    if (!m_companyGuid)
        return;
    const quint64 seq = ++m_seq;
    const std::optional<QString> search =
        m_search.isEmpty() ? std::nullopt : std::optional<QString>(m_search);
    runScreenTask<LedgerListScreenState, Json>(
        this, nullptr, m_ports.ledgers(*m_companyGuid, search, m_selectedGroup),
        [seq](LedgerListScreenState &s, Json rows) {
            // Typing "a" and then "ab" may start requests 5 and 6. If 5 answers last, it no longer
            // equals m_seq and its rows are ignored.
            if (seq != s.m_seq)
                return;
            // Any reply that is not an array becomes an empty list, so the row count and indexing
            // elsewhere hold.
            s.m_ledgers = rows.is_array() ? std::move(rows) : Json::array();
            emit s.changed();
        },
        [seq](LedgerListScreenState &s, ScreenTaskError e) {
            // Reported before the number is checked, so the failure of an outdated request still
            // reaches the port but shows no snack bar.
            if (s.m_ports.uncaught)
                s.m_ports.uncaught(e);
            if (seq != s.m_seq)
                return;
            // The earlier rows stay.
            MessageHelper::replaceWith(SnackBarQueue::Plain,
                                       UserMessages::friendly(e, QStringLiteral("load the ledgers")),
                                       std::chrono::seconds(4));
        });
}

// Sends no changed() itself; its callers do so once their other fields are set. The text is
// emptied before the signal, so a field that answers with setSearchText("") meets an equal value
// and starts no extra fetch.
void LedgerListScreenState::clearSearch()
{
    m_search.clear();
    emit searchCleared();
}

void LedgerListScreenState::setBrowseTab(const QString &tab)
{
    // Any text other than "group" selects the ledger tab.
    const _LedgerBrowseTab next =
        tab == QLatin1String("group") ? _LedgerBrowseTab::group : _LedgerBrowseTab::ledger;
    if (next == m_tab)
        return;
    m_tab = next;
    m_selectedGroup.reset();
    clearSearch();
    emit changed();
    // The groups are already in m_groups and need no request. The ledgers do, since their search
    // and group filter were just dropped.
    if (m_tab == _LedgerBrowseTab::ledger)
        fetchLedgers();
}

void LedgerListScreenState::setSearchText(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    emit changed();
    // On the group tab changed() is enough, as _visibleGroups applies the new text when it is read
    // again.
    if (m_tab == _LedgerBrowseTab::ledger)
        fetchLedgers();
}

void LedgerListScreenState::openGroupLedgers(const QString &group)
{
    // Set directly because setBrowseTab would clear the selected group and fetch without it. The
    // search is emptied too, since it was matched against group names and would now narrow the
    // ledgers.
    m_tab = _LedgerBrowseTab::ledger;
    m_selectedGroup = group;
    clearSearch();
    emit changed();
    fetchLedgers();
}

void LedgerListScreenState::clearFilters()
{
    m_selectedGroup.reset();
    clearSearch();
    emit changed();
    if (m_tab == _LedgerBrowseTab::ledger)
        fetchLedgers();
}

void LedgerListScreenState::openLedger(int row)
{
    // The negative check must come before the cast, which would turn -1 into a huge size_t.
    if (row < 0 || size_t(row) >= m_ledgers.size() || !m_companyGuid)
        return;
    // The dates are present here, because a load sets the period together with the company checked
    // above. The keys match the property names of LedgerDetailScreenState, so a rename has to be
    // made in both.
    AppNavigator::instance()->push(
        QStringLiteral("ledgerDetail"),
        {{QStringLiteral("companyGuid"), *m_companyGuid},
         {QStringLiteral("companyName"), m_companyName.value_or(QString())},
         {QStringLiteral("ledgerName"), textOf(m_ledgers[size_t(row)], "ledger_name")},
         {QStringLiteral("from"), fromYmd()},
         {QStringLiteral("to"), toYmd()}});
}

} // namespace zuvo
