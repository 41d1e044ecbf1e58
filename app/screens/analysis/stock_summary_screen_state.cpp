/*
 * Loads a company's closing stock and stock groups, builds a group tree from them and lets the
 * user walk it level by level. Loading runs as a coroutine over replaceable ports, and its result
 * is applied to the members in one go. The path of group names decides the current level, from
 * which rows, totals, units and footer texts are derived on demand. After a change to the path or
 * the tree, showLevel has to run, since it refills the row model and emits the changed signal
 * behind the properties.
 */
#include "screens/analysis/stock_summary_screen_state.h"

#include "database/database_helper.h"
#include "screens/analysis/stock_screen_texts.h"
#include "services/api/stock_api.h"
#include "utils/clock.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

namespace zuvo {

using stock_texts::_formatAmount;
using stock_texts::_formatMonthLabel;

// Gathers what one full load fetched, so that the screen's members stay untouched until
// applyLoaded. With hasCompany false the other fields are still at their defaults.
struct StockSummaryScreenState::Loaded
{
    bool hasCompany = false;
    QString guid, name;
    QStringList months;
    std::optional<QString> selectedMonth;
    QList<StockItemInfo> items;
    QList<StockGroupRecord> groups;
};

StockSummaryScreenState::Ports StockSummaryScreenState::defaultPorts()
{
    return Ports{
        [] { return DatabaseHelper::instance().getSelectedCompanyByGuid(); },
        [](QString guid) { return StockApi::instance().getAvailableStockMonths(std::move(guid)); },
        [](QString guid, std::optional<QString> month) {
            return StockApi::instance().fetchAllClosingStock(std::move(guid), std::move(month));
        },
        [](QString guid) { return StockApi::instance().fetchStockGroups(std::move(guid)); },
    };
}

// Has to be called before the state is constructed, because the constructor stores the ports in a
// member and does not look again.
void StockSummaryScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

StockSummaryScreenState::StockSummaryScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

void StockSummaryScreenState::setLoading(bool loading)
{
    // Emits on a real change only, sparing bindings a needless re-read.
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

QString StockSummaryScreenState::monthChipText() const
{
    return m_selectedMonth ? QStringLiteral("Closing: ") + _formatMonthLabel(*m_selectedMonth)
                           : QStringLiteral("Select Month");
}

// The index is what jumpToCrumb expects. A path of two groups gives -1, 0 and 1, with the last
// marked current; at the top the -1 entry is the current one.
QVariantList StockSummaryScreenState::crumbs() const
{
    QVariantList out;
    out.append(QVariantMap{{QStringLiteral("label"), QStringLiteral("All Groups")},
                           {QStringLiteral("index"), -1},
                           {QStringLiteral("current"), m_path.isEmpty()}});
    for (int i = 0; i < m_path.size(); ++i)
        out.append(QVariantMap{{QStringLiteral("label"), m_path[i]},
                               {QStringLiteral("index"), i},
                               {QStringLiteral("current"), i == m_path.size() - 1}});
    return out;
}

// No value means the top level, and the functions below branch on that.
std::optional<QString> StockSummaryScreenState::_currentGroup() const
{
    return m_path.isEmpty() ? std::nullopt : std::optional<QString>(m_path.last());
}

QList<StockGroupRecord> StockSummaryScreenState::_currentSubGroups() const
{
    const auto group = _currentGroup();
    return group ? m_tree.childGroups(*group) : m_tree.topGroups();
}

QList<StockItemInfo> StockSummaryScreenState::_currentItems() const
{
    const auto group = _currentGroup();
    // The top level lists just the items without a group; the others are reached through their
    // groups.
    return group ? m_tree.itemsOf(*group) : m_tree.ungroupedItems();
}

double StockSummaryScreenState::_currentTotalValue() const
{
    if (const auto group = _currentGroup())
        return m_tree._subtreeValue(*group);
    // At the top the sum runs over the tree's shown items and not over _currentItems, which would
    // leave out items that sit inside groups.
    double sum = 0;
    for (const StockItemInfo &i : m_tree.shownItems())
        sum += i.closingValue;
    return sum;
}

// Adds quantities whatever their unit, so the number has meaning only where _currentUnits holds a
// single unit.
double StockSummaryScreenState::_currentTotalQty() const
{
    if (const auto group = _currentGroup())
        return m_tree._subtreeQty(*group);
    double sum = 0;
    for (const StockItemInfo &i : m_tree.shownItems())
        sum += i.closingQty;
    return sum;
}

QSet<QString> StockSummaryScreenState::_currentUnits() const
{
    const auto group = _currentGroup();
    return group ? m_tree._subtreeUnits(*group) : StockGroupTree::unitsOf(m_tree.shownItems());
}

QString StockSummaryScreenState::footerTitle() const
{
    const auto group = _currentGroup();
    return group ? *group + QStringLiteral(" — subtotal") : QStringLiteral("Total Closing Stock");
}

QString StockSummaryScreenState::footerAsOf() const
{
    return m_selectedMonth ? QStringLiteral("As of ") + _formatMonthLabel(*m_selectedMonth) : QString();
}

QString StockSummaryScreenState::footerQtyText() const
{
    const QSet<QString> units = _currentUnits();
    // No unit, or more than one, gives an empty text, as a net quantity needs one common unit.
    // This check also guards the begin() below.
    if (units.size() != 1)
        return {};
    return QStringLiteral("Net qty: ") + _formatAmount(_currentTotalQty()) + QLatin1Char(' ') +
           *units.begin();
}

QString StockSummaryScreenState::footerTotalText() const
{
    return _formatAmount(_currentTotalValue());
}

QString StockSummaryScreenState::emptyText() const
{
    // A level with any row needs no message; otherwise the wording depends on whether the path is
    // at the top.
    if (!_currentSubGroups().isEmpty() || !_currentItems().isEmpty())
        return {};
    return m_path.isEmpty() ? QStringLiteral("No stock groups found")
                            : QStringLiteral("No stock in this group");
}

// The row model is reset before changed is emitted, so that listeners find rows and footer on the
// same level. It also has to follow a tree rebuild directly, because the model keeps group names
// that it looks up in this very tree.
void StockSummaryScreenState::showLevel()
{
    m_level.setLevel(&m_tree, _currentSubGroups(), _currentItems());
    emit changed();
}

// Sets the message and leaves rows, path and month as they were.
void StockSummaryScreenState::failed(std::exception_ptr error)
{
    m_error = UserMessages::friendly(error, QStringLiteral("load the stock summary"));
    emit changed();
}

// Static, with parameters by value: the coroutine frame owns its copies and refers to no member
// while it is suspended. The steps run one after another because the later calls need the
// company's guid, and the closing stock needs the month.
QCoro::Task<StockSummaryScreenState::Loaded>
StockSummaryScreenState::_loadData(Ports ports, std::optional<QString> selectedMonth)
{
    Loaded loaded;
    const std::optional<SqlRow> company = co_await ports.selectedCompany();
    if (!company)
        co_return loaded;
    loaded.hasCompany = true;
    loaded.guid = company->value(QStringLiteral("company_guid")).toString();
    loaded.name = company->value(QStringLiteral("company_name")).toString();
    loaded.months = co_await ports.availableMonths(loaded.guid);
    loaded.selectedMonth = selectedMonth;
    // Without a chosen month the first of the list is used. If the list is empty too, the closing
    // stock is requested with no month at all.
    if (!loaded.selectedMonth && !loaded.months.isEmpty())
        loaded.selectedMonth = loaded.months.first();
    loaded.items = co_await ports.closingStock(loaded.guid, loaded.selectedMonth);
    loaded.groups = co_await ports.stockGroups(loaded.guid);
    co_return loaded;
}

void StockSummaryScreenState::applyLoaded(Loaded loaded)
{
    // Without a selected company the members keep what they had, and the level is not refreshed
    // from here.
    if (!loaded.hasCompany)
        return;
    m_companyGuid = loaded.guid;
    m_companyName = loaded.name;
    m_availableMonths = loaded.months;
    // A refresh keeps the month already chosen; the default from the load fills in only when there
    // is none.
    if (!m_selectedMonth)
        m_selectedMonth = loaded.selectedMonth;
    m_allItems = std::move(loaded.items);
    m_stockGroups = std::move(loaded.groups);
    // The tree is built from the members just replaced, so it must come after both moves and
    // before showLevel reads it.
    m_tree.rebuild(m_stockGroups, m_allItems, m_path);
    showLevel();
}

// Clears the old error and announces the loading state before the task starts. The path is not
// reset here, so a refresh returns to the level on show.
void StockSummaryScreenState::loadData()
{
    m_error.clear();
    m_loading = true;
    emit changed();
    runScreenTask(
        this, _loadData(m_ports, m_selectedMonth),
        [](StockSummaryScreenState &s, Loaded loaded) { s.applyLoaded(std::move(loaded)); },
        [](StockSummaryScreenState &s, ScreenTaskError e) { s.failed(e); });
}

// Expects the name of a sub-group of the current level, as it is appended to the path unchecked.
void StockSummaryScreenState::drillInto(const QString &group)
{
    m_path.append(group);
    showLevel();
}

void StockSummaryScreenState::jumpToCrumb(int index)
{
    // An index outside the path is ignored without a signal.
    if (index < -1 || index >= m_path.size())
        return;
    // Index -1 keeps zero entries and so leads to the top; index 0 on a path of three keeps just
    // the first.
    m_path = m_path.mid(0, index + 1);
    showLevel();
}

bool StockSummaryScreenState::goUp()
{
    // The false result is decided before anything changes, so at the top neither the path nor the
    // rows are touched.
    if (m_path.isEmpty())
        return false;
    m_path.removeLast();
    showLevel();
    return true;
}

// Fetches the closing stock alone; groups, available months and path are reused. Picking the month
// already selected does nothing, which makes loadData the way to refresh it.
void StockSummaryScreenState::onMonthSelected(const QString &month)
{
    if (m_selectedMonth == month)
        return;
    m_selectedMonth = month;
    m_error.clear();
    m_loading = true;
    emit changed();
    const QString guid = m_companyGuid.value_or(QString());
    runScreenTask(
        this, m_ports.closingStock(guid, month),
        [](StockSummaryScreenState &s, QList<StockItemInfo> items) {
            s.m_allItems = std::move(items);
            // The new items have to be in m_allItems before the rebuild, which joins them with the
            // groups from the last full load.
            s.m_tree.rebuild(s.m_stockGroups, s.m_allItems, s.m_path);
            s.showLevel();
        },
        [](StockSummaryScreenState &s, ScreenTaskError e) { s.failed(e); });
}

QVariantList StockSummaryScreenState::monthSections() const
{
    const QDate today = Clock::instance().now().date();
    // On 10 February 2025 the financial year began in 2024, so the cut-off is "20230401", the
    // start of the year before.
    const int fyStart = today.month() >= 4 ? today.year() : today.year() - 1;
    const QString cutOff =
        QStringLiteral("%1").arg(fyStart - 1, 4, 10, QLatin1Char('0')) + QStringLiteral("0401");
    QStringList labels;
    QHash<QString, QVariantList> months;
    for (const QString &month : m_availableMonths) {
        // Plain text comparison matches date order because both sides are written year, month, day
        // with fixed width.
        if (month < cutOff)
            continue;
        const QString label = stock_texts::_getFYLabel(month);
        // QHash has no order of its own, so the list of labels records when a financial year first
        // appears. Sections and the months within them thus follow the order of m_availableMonths.
        if (!months.contains(label))
            labels << label;
        months[label].append(QVariantMap{{QStringLiteral("month"), month},
                                         {QStringLiteral("label"), _formatMonthLabel(month)},
                                         {QStringLiteral("selected"), m_selectedMonth == month}});
    }
    QVariantList sections;
    for (const QString &label : labels)
        sections.append(
            QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("months"), months[label]}});
    return sections;
}

} // namespace zuvo
