/*
 * Lists the vouchers of one register kind for the selected company and date window. start
 * subscribes to the global window and runs the first _loadData; later window changes load again.
 * Every load takes a new m_generation, and a reply carrying an older one is dropped. m_all keeps
 * the loaded rows unfiltered, while the texts, the detail view and the export work from
 * _filtered(), so a filter change needs no new load. stop ends the subscription and makes pending
 * list replies stale.
 */
#include "screens/analysis/voucher_list_screen_state.h"

#include "database/database_helper.h"
#include "screens/main/app_date_range.h"
#include "services/api/voucher_api.h"
#include "services/exporters/voucher_export_service.h"
#include "utils/date_utils.h"
#include "utils/period_label.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

namespace zuvo {

namespace {

// Collects a whole load before any of it reaches the screen state, so a superseded load leaves no
// half-applied values.
struct Loaded
{
    bool hasCompany = false;
    QString guid, name, from, to;
    Json rows = Json::array();
};

// The parameters are taken by value because the coroutine goes on after its caller has returned;
// references could dangle across a co_await.
QCoro::Task<Loaded> load(VoucherListScreenState::Ports ports, VoucherRegisterKind kind,
                         std::optional<QString> from, std::optional<QString> to)
{
    Loaded out;
    const std::optional<SqlRow> company = co_await ports.selectedCompany();
    // Without a company the vouchers are never asked for, and hasCompany stays false to tell the
    // callback.
    if (!company)
        co_return out;
    out.hasCompany = true;
    out.guid = company->value(QStringLiteral("company_guid")).toString();
    out.name = company->value(QStringLiteral("company_name")).toString();
    // Dates already held by the screen win; the global window fills only those that are missing,
    // as on the first load.
    const DateRange window = AppDateRange::notifier().value();
    out.from = from.value_or(dateToString(window.start));
    out.to = to.value_or(dateToString(window.end));
    Json rows = co_await ports.vouchers(out.guid, kind.typeName, out.from, out.to, kind.side);
    // Any reply that is not an array leaves the empty array in place.
    if (rows.is_array())
        out.rows = std::move(rows);
    co_return out;
}

QCoro::Task<QByteArray> buildBytes(QString format, QString company, QString from, Json rows, QString title,
                                   QString to, QString totalLabel)
{
    // Only "xlsx" gives a workbook; every other format string ends up as PDF.
    if (format == QLatin1String("xlsx"))
        co_return VoucherExportService::buildExcel(company, from, rows, title, to, totalLabel);
    QByteArray pdf = co_await VoucherExportService::buildPdf(company, from, rows, title, to, totalLabel);
    co_return pdf;
}

// Builds the bytes first, then offers them for saving. The optional path goes back as received,
// and _export reports a save only when there is one.
QCoro::Task<std::optional<QString>> exportRows(VoucherListScreenState::Ports ports, QString format,
                                               QString company, QString from, Json rows, QString title,
                                               QString to, QString totalLabel)
{
    const QByteArray bytes = co_await buildBytes(format, company, from, rows, title, to, totalLabel);
    const QString dialogTitle =
        QStringLiteral("Export ") + title +
        (format == QLatin1String("xlsx") ? QStringLiteral(" as Excel") : QStringLiteral(" as PDF"));
    const QString name = VoucherExportService::safeFilename(title, format);
    std::optional<QString> path =
        co_await export_files::save(ports.saveFile, bytes, dialogTitle, name, format);
    co_return path;
}

} // namespace

VoucherListScreenState::Ports VoucherListScreenState::defaultPorts()
{
    return Ports{
        [] { return DatabaseHelper::instance().getSelectedCompanyByGuid(); },
        [](QString guid, QString type, QString from, QString to, QString side) {
            return VoucherApi::instance().fetchVouchersOfType(
                std::move(guid), std::move(type), std::move(from), std::move(to), std::move(side));
        },
        [](QString guid, QString voucher) {
            return VoucherApi::instance().fetchVoucherEntries(std::move(guid), std::move(voucher));
        },
        export_files::hostSaveFile(),
        [](QString text) { MessageHelper::replaceWith(SnackBarQueue::Plain, text, std::chrono::seconds(4)); },
    };
}

void VoucherListScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

VoucherListScreenState::VoucherListScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts)),
      m_kind(VoucherRegisterKind::all().first())
{
}

// Changing the kind does not load anything, so it belongs before start, or the old rows stay under
// the new titles until the next load. An unknown name leaves the kind as it is.
void VoucherListScreenState::setKind(const QString &typeName)
{
    for (const VoucherRegisterKind &k : VoucherRegisterKind::all())
        if (k.typeName == typeName && k.typeName != m_kind.typeName) {
            m_kind = k;
            emit changed();
        }
}

void VoucherListScreenState::setWindowWidth(int width)
{
    if (m_windowWidth == width)
        return;
    m_windowWidth = width;
    emit changed();
}

void VoucherListScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

QString VoucherListScreenState::companyText() const
{
    return m_companyName ? *m_companyName : QStringLiteral("No Company Selected");
}

QString VoucherListScreenState::totalCaption() const
{
    // The total sums the filtered rows, so the caption says so whenever a filter is active.
    return m_kind.totalLabel + (m_filter.active() ? QStringLiteral(" (filtered)") : QString());
}

QString VoucherListScreenState::totalText() const
{
    return voucher_list::_formatAmount(voucher_list::total(_filtered()));
}

QString VoucherListScreenState::countText() const
{
    // With a filter the text reads like "3 of 120", without one "120 Vouchers".
    if (m_filter.active())
        return QStringLiteral("%1 of %2").arg(_filtered().size()).arg(m_all.size());
    return QStringLiteral("%1 Vouchers").arg(m_all.size());
}

QVariantList VoucherListScreenState::rows() const
{
    QVariantList out;
    // The order must stay that of _filtered(), because _showDetails takes a position in this list
    // and looks it up there.
    for (const Json &row : _filtered()) {
        const QString number = voucher_list::text(row, "voucher_number");
        const QString party = voucher_list::text(row, "party_names").trimmed();
        const QString narration = voucher_list::text(row, "narration").trimmed();
        out << QVariantMap{{"number", number.isEmpty() ? QStringLiteral("–") : number},
                           {"party", party.isEmpty() ? QStringLiteral("—") : party},
                           {"narration", narration},
                           {"date", formatPeriodLabel(voucher_list::text(row, "date"))},
                           {"amount", voucher_list::_formatAmount(voucher_list::amountOf(row))}};
    }
    return out;
}

QString VoucherListScreenState::emptyText() const
{
    return m_filter.active() ? QStringLiteral("No vouchers match your search/filters")
                             : QStringLiteral("No ") + m_kind.title + QStringLiteral(" Found");
}

QString VoucherListScreenState::emptyIcon() const
{
    return m_filter.active() ? QStringLiteral("search_off") : m_kind.icon;
}

void VoucherListScreenState::start()
{
    // A live connection means start has already run, so a repeated call neither subscribes nor
    // loads twice.
    if (m_window)
        return;
    // Connected before the first load, so a window change during that load is not missed.
    m_window = connect(&AppDateRange::notifier(), &ValueNotifierBase::changed, this,
                       &VoucherListScreenState::_onAppDateRangeChanged);
    _loadData();
}

void VoucherListScreenState::stop()
{
    // The flag silences detail replies and window changes, which do not check the generation.
    m_closed = true;
    disconnect(m_window);
    ++m_generation; // a reply still on its way changes nothing
}

void VoucherListScreenState::_onAppDateRangeChanged()
{
    if (m_closed)
        return;
    const DateRange window = AppDateRange::notifier().value();
    const QString from = dateToString(window.start), to = dateToString(window.end);
    // Until a load or a window change has set the dates they are empty optionals, which equal no
    // text, so the first change always loads.
    if (m_from == from && m_to == to)
        return; // the window already in force
    m_from = from;
    m_to = to;
    _loadData();
}

void VoucherListScreenState::_loadData()
{
    // If load 2 starts while load 1 is pending, reply 1 finds m_generation at 2 and returns,
    // leaving loading on for load 2.
    const int generation = ++m_generation;
    m_loading = true;
    emit changed();
    runScreenTask(
        this, nullptr, load(m_ports, m_kind, m_from, m_to),
        [generation](VoucherListScreenState &s, Loaded loaded) {
            if (generation != s.m_generation)
                return; // an older load answered late
            s.m_loading = false;
            // Without a company only loading ends; earlier rows, dates and error text stay.
            if (loaded.hasCompany) {
                s.m_companyGuid = loaded.guid;
                s.m_companyName = loaded.name;
                // Storing the dates really used gives _onAppDateRangeChanged something to compare
                // with and lets the next load repeat the same window.
                s.m_from = loaded.from;
                s.m_to = loaded.to;
                s.m_all = std::move(loaded.rows);
                // Measured over all rows, not the filtered ones, so the column keeps its width
                // while the user searches.
                s.m_noColWidth = voucher_list::_measureNoColWidth(s.m_all);
                s.m_held = true;
                s.m_error.clear();
            }
            emit s.changed();
        },
        [generation](VoucherListScreenState &s, ScreenTaskError e) {
            if (generation != s.m_generation)
                return;
            s.m_loading = false;
            const QString sentence = UserMessages::friendly(e, QStringLiteral("load these vouchers"));
            // With rows on screen the failure is only a passing message; with none, an empty
            // result included, it becomes the screen's error text.
            if (s.m_held && !s.m_all.empty())
                s.m_ports.snack(sentence); // the rows on screen stay
            else
                s.m_error = sentence;
            emit s.changed();
        });
}

void VoucherListScreenState::_showDetails(int row)
{
    const Json shown = _filtered();
    // The position comes from the view, so it is checked against the rows as filtered now.
    if (row < 0 || size_t(row) >= shown.size() || !m_companyGuid)
        return;
    const Json voucher = shown[size_t(row)];
    const QString guid = voucher_list::text(voucher, "voucher_guid");
    if (guid.isEmpty())
        return;
    // Copied before the request, since a reload may replace the rows before the entries arrive.
    const QVariantMap head{{"number", voucher_list::text(voucher, "voucher_number")},
                           {"date", formatPeriodLabel(voucher_list::text(voucher, "date"))}};
    runScreenTask(
        this, nullptr, m_ports.entries(*m_companyGuid, guid),
        [head](VoucherListScreenState &s, Json entries) {
            if (s.m_closed)
                return;
            QVariantList lines;
            if (entries.is_array())
                for (const Json &e : entries) {
                    // The sign moves into the debit flag and the text is unsigned: -250 gives
                    // "₹250.00" with debit true. Zero counts as not debit.
                    const double amount = voucher_list::amountOf(e);
                    lines << QVariantMap{{"ledger", voucher_list::text(e, "ledger_name")},
                                         {"group", voucher_list::text(e, "group_name")},
                                         {"amount", voucher_list::_formatAmount(std::abs(amount))},
                                         {"debit", amount < 0}};
                }
            QVariantMap details = head;
            details["lines"] = lines;
            emit s.detailsReady(details);
        },
        [](VoucherListScreenState &s, ScreenTaskError e) {
            if (!s.m_closed)
                s.m_ports.snack(UserMessages::friendly(e, QStringLiteral("open this voucher")));
        });
}

void VoucherListScreenState::_export(const QString &format)
{
    // The filtered rows, titles and dates are handed over at the call, so a later search or reload
    // does not alter the file being written.
    runScreenTask(
        this, nullptr,
        exportRows(m_ports, format, m_companyName.value_or(QString()), m_period.fromYmd(), _filtered(),
                   m_kind.title, m_period.toYmd(), m_kind.totalLabel),
        [](VoucherListScreenState &s, std::optional<QString> path) {
            // No path means nothing was saved, so no message appears.
            if (path)
                s.m_ports.snack(QStringLiteral("Saved to ") + *path);
        },
        [](VoucherListScreenState &s, ScreenTaskError e) {
            s.m_ports.snack(UserMessages::friendly(e, QStringLiteral("export this list")));
        });
}

} // namespace zuvo
