/*
 * Loads the ledger rows of one side, gathers the bills behind them when the bill view or an export
 * needs them, and writes the current view to a workbook. Work runs in free coroutines that get
 * copies of their inputs; their results come back through callbacks that alone touch the state.
 * Two counters guard those callbacks: one lets only the newest load land, the other ties a
 * gathering to the ledger rows it started from. An export asked for before the bills are there is
 * parked in m_pending and released when the gathering settles. After stop, late callbacks change
 * nothing.
 */
#include "screens/analysis/bill_wise_outstanding_screen_state.h"

#include "database/database_helper.h"
#include "screens/analysis/bill_wise_workbook.h"
#include "screens/main/app_navigator.h"
#include "services/api/bill_wise_api.h"
#include "utils/amount_formatter.h"
#include "utils/date_utils.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <cmath>

namespace zuvo {

namespace {

struct Loaded
{
    bool hasCompany = false;
    QString guid, name;
    Json ledgers = Json::array();
};

// Parameters are taken by value because a coroutine outlives the call that starts it: copies live
// in its frame across each co_await, where references to the caller's temporaries would dangle.
QCoro::Task<Loaded> loadLedgers(BillWiseOutstandingScreenState::Ports ports, QString group, QString from,
                                QString to)
{
    Loaded out;
    const std::optional<SqlRow> company = co_await ports.selectedCompany();
    // With no company selected the result keeps hasCompany false, which lets _loadData tell this
    // case from a company that has no ledgers.
    if (!company)
        co_return out;
    out.hasCompany = true;
    out.guid = company->value(QStringLiteral("company_guid")).toString();
    out.name = company->value(QStringLiteral("company_name")).toString();
    Json rows = co_await ports.ledgers(out.guid, group, from, to);
    if (rows.is_array())
        out.ledgers = std::move(rows);
    co_return out;
}

// One party at a time; a party whose request fails stands as its fallback row (not reported).
QCoro::Task<Json> gatherBills(BillWiseOutstandingScreenState::Ports ports, QString guid, Json ledgers,
                              QString from, QString to, QString ledgerType)
{
    Json result = Json::array();
    const std::vector<BillWiseRows::Party> parties = BillWiseRows::partiesToAsk(ledgers);
    for (const BillWiseRows::Party &party : parties) {
        Json reply = Json::array();
        // The try sits inside the loop so that one failed request costs one party only. The reply
        // then stays the empty array set above, which appendBills turns into the party's fallback
        // row.
        try {
            reply = co_await ports.detail(guid, party.name, from, to, ledgerType);
        } catch (const std::exception &e) {
            log::line(
                QStringLiteral("Bills of %1 not read, shown as its balance: %2").arg(party.name, e.what()));
        }
        BillWiseRows::appendBills(result, party, reply);
    }
    // The ledgers are needed again here, after all the requests, to build rows should the
    // gathering have produced none.
    co_return BillWiseRows::finishGathering(std::move(result), ledgers);
}

QCoro::Task<std::optional<QString>> writeWorkbook(BillWiseOutstandingScreenState::Ports ports,
                                                  bill_wise_workbook::View view, bool share)
{
    const QByteArray bytes = bill_wise_workbook::_buildExcelBytes(view);
    const QString name = bill_wise_workbook::_safeExcelFilename(view);
    const QString title = BillWiseRows::title(view.receivables);
    if (share) {
        co_await export_files::share(ports.shareFiles, bytes, name, export_files::kXlsxMime,
                                     title + QStringLiteral(" - ") +
                                         bill_wise_workbook::viewName(view.billWise));
        // Sharing reports no path, so endExport shows no message on success; a save that returns a
        // path is announced with it.
        co_return std::nullopt;
    }
    std::optional<QString> path = co_await export_files::save(
        ports.saveFile, bytes, QStringLiteral("Save ") + title + QStringLiteral(" as Excel"), name,
        QStringLiteral("xlsx"));
    co_return path;
}

} // namespace

BillWiseOutstandingScreenState::Ports BillWiseOutstandingScreenState::defaultPorts()
{
    // The entries are matched to the fields of Ports by position, so their order must follow the
    // struct's.
    return Ports{
        [] { return DatabaseHelper::instance().getSelectedCompanyByGuid(); },
        [](QString guid, QString group, QString from, QString to) {
            return BillWiseApi::instance().getBillWiseOutstandingLedgers(std::move(guid), std::move(group),
                                                                         std::move(from), std::move(to));
        },
        [](QString guid, QString ledger, QString from, QString to, QString type) {
            return BillWiseApi::instance().getBillWiseDetail(std::move(guid), std::move(ledger),
                                                             std::move(from), std::move(to), std::move(type));
        },
        export_files::hostSaveFile(),
        export_files::hostShareFiles(),
        [](QString text) { MessageHelper::replaceWith(SnackBarQueue::Plain, text, std::chrono::seconds(4)); },
    };
}

void BillWiseOutstandingScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

// The financial year is fixed here, once: loads, gatherings, exports and the detail screen of this
// object all use the same two dates.
BillWiseOutstandingScreenState::BillWiseOutstandingScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts)), m_from(getCurrentFyStartDate()),
      m_to(getCurrentFyEndDate())
{
}

void BillWiseOutstandingScreenState::setSide(const QString &side)
{
    if (m_side == side)
        return;
    // Only the side changes here. The titles and suffixes follow at once, but the rows held are
    // still those of the last load until _loadData runs and asks for the new side's group.
    m_side = side;
    emit changed();
}

void BillWiseOutstandingScreenState::setWindowWidth(int width)
{
    if (m_windowWidth == width)
        return;
    m_windowWidth = width;
    emit changed();
}

void BillWiseOutstandingScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

double BillWiseOutstandingScreenState::_displayTotal() const
{
    // Until bills have been gathered the bill view shows the ledgers' total, so the headline does
    // not drop to zero during the wait.
    return BillWiseRows::openTotal(m_billWise && !m_bills.empty() ? m_bills : m_ledgers);
}

int BillWiseOutstandingScreenState::_displayCount() const
{
    return int(m_billWise ? _visibleBillRows().size() : _visibleLedgers().size());
}

QString BillWiseOutstandingScreenState::_countLabel() const
{
    return QString::number(_displayCount()) +
           (m_billWise ? QStringLiteral(" Bills") : QStringLiteral(" Parties"));
}

bool BillWiseOutstandingScreenState::_currentRowsEmpty() const
{
    // While bills are being gathered the list is empty but not known to be so; reporting it as not
    // empty keeps an empty-list notice from showing too early.
    if (m_billWise)
        return _visibleBillRows().empty() && !m_billLoading;
    return _visibleLedgers().empty();
}

QVariantList BillWiseOutstandingScreenState::ledgersForQml() const
{
    QVariantList out;
    // Each visible row gives exactly one entry, in order, because _navigateToDetail takes a
    // position in this same list. Skipping a row here would open the wrong party.
    for (const Json &row : _visibleLedgers()) {
        const QString name = BillWiseRows::text(row, "ledger_name");
        const QString group = BillWiseRows::text(row, "group_name");
        // The same test as in _navigateToDetail, so "opens" marks the rows that it would accept.
        const bool named = !BillWiseRows::member(row, "ledger_name").is_null() && !name.isEmpty();
        out << QVariantMap{
            {"name", named ? name : QStringLiteral("-")},
            {"group", group.isEmpty() ? QStringLiteral("-") : group},
            {"txns", QString::number(BillWiseRows::_asInt(BillWiseRows::member(row, "transaction_count")))},
            // A balance on the other side reads with that side's suffix, as Tally's "… Cr".
            {"balance",
             BillWiseRows::_formatSided(BillWiseRows::_asDouble(BillWiseRows::member(row, "outstanding")),
                                        wide(), receivables())},
            {"opens", named}};
    }
    return out;
}

QVariantList BillWiseOutstandingScreenState::billsForQml() const
{
    QVariantList out;
    const auto amount = [this](const Json &row, const char *key) {
        // The sign is dropped here and comes back as words: in receivables an outstanding of -120
        // is formatted as 120 followed by "Cr", with the advance flag set.
        const double v = std::abs(BillWiseRows::_asDouble(BillWiseRows::member(row, key)));
        return wide() ? AmountFormatter::formatIndian(v) : AmountFormatter::shortSpaced(v);
    };
    for (const Json &row : _visibleBillRows()) {
        const bool advance = BillWiseRows::_asDouble(BillWiseRows::member(row, "outstanding")) < -0.005;
        const QString party = BillWiseRows::text(row, "ledger_name");
        const QString date = BillWiseRows::_formatExcelDate(BillWiseRows::member(row, "bill_date"));
        out << QVariantMap{
            {"party", party.isEmpty() ? QStringLiteral("-") : party},
            {"reference", BillWiseRows::referenceOf(row)},
            {"date", date},
            {"miniDate", date.isEmpty() ? QStringLiteral("-") : date},
            {"billed", amount(row, "total_bill_amount")},
            {"paid", amount(row, "total_payment_amount")},
            {"payments", QString::number(BillWiseRows::_asInt(BillWiseRows::member(row, "payment_count")))},
            // An overpaid bill reads as what it is, an advance on the other side.
            {"outstanding", advance ? amount(row, "outstanding") + QLatin1Char(' ') +
                                          BillWiseRows::_balanceSuffix(!receivables())
                                    : amount(row, "outstanding")},
            {"advance", advance}};
    }
    return out;
}

void BillWiseOutstandingScreenState::_loadData()
{
    // Each load takes the next number and its callbacks compare it with the current one. If load 1
    // answers after load 2 has started, 1 no longer equals 2 and the reply is ignored, whichever
    // side or result it carries.
    const int generation = ++m_generation;
    m_loading = true;
    emit changed();
    runScreenTask(
        this, nullptr, loadLedgers(m_ports, BillWiseRows::group(receivables()), m_from, m_to),
        [generation](BillWiseOutstandingScreenState &s, Loaded loaded) {
            if (generation != s.m_generation || s.m_closed)
                return; // an older load answered late
            s.m_loading = false;
            // Without a company the rows, the bills and any error stay as they were; only the
            // loading flag is cleared.
            if (loaded.hasCompany) {
                s.m_companyGuid = loaded.guid;
                s.m_companyName = loaded.name;
                s.m_ledgers = std::move(loaded.ledgers);
                s.m_bills = Json::array(); // the bills of the rows replaced go with them
                // A gathering still running over the old rows sees this new number when it settles
                // and discards its result.
                ++s.m_ledgerGeneration;
                s.m_held = true;
                s.m_error.clear();
            }
            emit s.changed();
            // This comes after the bills were cleared, since _ensureBillRows does nothing while
            // some are held. If an older gathering is still running the call returns at once, and
            // settle starts the new one.
            if (s.m_billWise)
                s._ensureBillRows();
        },
        [generation](BillWiseOutstandingScreenState &s, ScreenTaskError e) {
            if (generation != s.m_generation || s.m_closed)
                return;
            s.m_loading = false;
            const QString sentence = UserMessages::friendly(e, QStringLiteral("load the outstanding"));
            // A failed reload over visible rows is only announced, so the user keeps the list;
            // with nothing to show, the sentence becomes the screen's error.
            if (s.m_held && !s.m_ledgers.empty())
                s.m_ports.snack(sentence); // the rows on screen stay
            else
                s.m_error = sentence;
            emit s.changed();
        });
}

void BillWiseOutstandingScreenState::_setViewMode(const QString &mode)
{
    // Any text other than "Bill Wise" selects the ledger view.
    const bool billWise = mode == QLatin1String("Bill Wise");
    if (billWise == m_billWise)
        return;
    m_billWise = billWise;
    emit changed();
    if (billWise)
        _ensureBillRows();
}

// Starts a gathering unless one is running, bills are already held or no company is known, so it
// may be called freely. A gathering that fails or finds nothing leaves m_bills empty, and the next
// call tries again.
void BillWiseOutstandingScreenState::_ensureBillRows()
{
    if (!m_bills.empty() || m_billLoading || !m_companyGuid)
        return;
    // Set before the signal, so that a handler of changed calling back into this method meets the
    // guard above and starts no second gathering.
    m_billLoading = true;
    emit changed();
    const int ledgerGeneration = m_ledgerGeneration;
    // Both outcomes end here: bills on success, nullopt on failure. The lambda is copied into the
    // two callbacks and holds the ledger number by value, as this method has returned by the time
    // they run.
    const auto settle = [ledgerGeneration](BillWiseOutstandingScreenState &s, std::optional<Json> bills) {
        if (s.m_closed)
            return;
        // Has to be cleared before _ensureBillRows is called below, or its guard would take this
        // finished gathering for a running one.
        s.m_billLoading = false;
        if (ledgerGeneration != s.m_ledgerGeneration) {
            // Gathered over ledger rows a reload has replaced: dropped, and gathered again.
            emit s.changed();
            // A waiting export counts even if the user has gone back to the ledger view: without a
            // new gathering nothing would release it, and m_exporting would block later exports.
            if (s.m_billWise || s.m_pending != Export::none)
                s._ensureBillRows();
            return;
        }
        if (bills)
            s.m_bills = std::move(*bills);
        emit s.changed();
        if (s.m_pending != Export::none) {
            // The waiting export is taken and reset in one step, before it runs, so a later
            // gathering cannot start it a second time.
            const Export pending = std::exchange(s.m_pending, Export::none);
            if (bills)
                s.runExport(pending);
            else
                s.endExport(UserMessages::friendly(nullptr, pending == Export::share
                                                                ? QStringLiteral("share the Excel file")
                                                                : QStringLiteral("save the Excel file")));
        }
    };
    runScreenTask(
        this, nullptr,
        gatherBills(m_ports, *m_companyGuid, m_ledgers, m_from, m_to,
                    BillWiseRows::ledgerType(receivables())),
        [settle](BillWiseOutstandingScreenState &s, Json bills) { settle(s, std::move(bills)); },
        [settle](BillWiseOutstandingScreenState &s, ScreenTaskError e) {
            log::line(QStringLiteral("The bill-wise gathering failed: ") + log::errorText(e));
            settle(s, std::nullopt);
        });
}

void BillWiseOutstandingScreenState::_navigateToDetail(int visibleRow) const
{
    const Json rows = _visibleLedgers();
    // The position counts open rows only, as the list shows them, not the entries of m_ledgers.
    if (visibleRow < 0 || size_t(visibleRow) >= rows.size() || !m_companyGuid)
        return;
    const Json &row = rows[size_t(visibleRow)];
    const QString name = BillWiseRows::text(row, "ledger_name");
    if (BillWiseRows::member(row, "ledger_name").is_null() || name.isEmpty())
        return; // nothing names the party
    AppNavigator::instance()->push(QStringLiteral("billWiseDetail"),
                                   {{QStringLiteral("companyGuid"), *m_companyGuid},
                                    {QStringLiteral("ledgerName"), name},
                                    {QStringLiteral("fromYmd"), m_from},
                                    {QStringLiteral("toYmd"), m_to},
                                    {QStringLiteral("fromDate"), BillWiseRows::_parseTallyDate(m_from)},
                                    {QStringLiteral("toDate"), BillWiseRows::_parseTallyDate(m_to)},
                                    {QStringLiteral("ledgerType"), BillWiseRows::ledgerType(receivables())}});
}

void BillWiseOutstandingScreenState::_saveCurrentViewExcel()
{
    startExport(Export::save);
}

void BillWiseOutstandingScreenState::_shareCurrentViewExcel()
{
    startExport(Export::share);
}

void BillWiseOutstandingScreenState::startExport(Export kind)
{
    // One export at a time. The flag stays set through a wait for bills and is cleared in
    // endExport, which each outcome of a save or share must reach.
    if (m_exporting)
        return;
    m_exporting = true;
    emit changed();
    // The company test matters: without one _ensureBillRows returns without starting anything, so
    // a parked export would never be released. Such an export goes straight on with an empty list.
    // The ledger view does not wait, even while bills are being gathered.
    if (m_billWise && (m_billLoading || (m_bills.empty() && m_companyGuid))) {
        // The bills are written once gathered, never an empty list for parties that owe.
        m_pending = kind;
        _ensureBillRows();
        return;
    }
    runExport(kind);
}

void BillWiseOutstandingScreenState::runExport(Export kind)
{
    // A snapshot of rows, total and labels, taken before the task starts, so a reload or a change
    // of view during the writing does not alter the file.
    bill_wise_workbook::View view{m_companyName.value_or(QString()),
                                  receivables(),
                                  m_billWise,
                                  m_from,
                                  m_to,
                                  m_billWise ? _visibleBillRows() : _visibleLedgers(),
                                  _displayTotal()};
    const bool share = kind == Export::share;
    runScreenTask(
        this, nullptr, writeWorkbook(m_ports, std::move(view), share),
        [](BillWiseOutstandingScreenState &s, std::optional<QString> path) {
            s.endExport(path ? std::optional<QString>(QStringLiteral("Saved to ") + *path) : std::nullopt);
        },
        [share](BillWiseOutstandingScreenState &s, ScreenTaskError e) {
            s.endExport(UserMessages::friendly(e, share ? QStringLiteral("share the Excel file")
                                                        : QStringLiteral("save the Excel file")));
        });
}

// The common end of exports: it frees the next one and shows the message, if there is one. Nullopt
// ends it silently.
void BillWiseOutstandingScreenState::endExport(std::optional<QString> message)
{
    if (m_closed)
        return;
    m_exporting = false;
    emit changed();
    if (message)
        m_ports.snack(*message);
}

void BillWiseOutstandingScreenState::stop()
{
    // Never reset, so a stopped object is finished with. Running tasks are not cancelled here;
    // their callbacks see the flag and return before touching the state or showing a message.
    m_closed = true;
}

} // namespace zuvo
