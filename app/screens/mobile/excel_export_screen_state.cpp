/*
 * Builds the stock item table for the screen and turns the same items into workbook, XML and PDF
 * exports. Workbook and XML bytes pass through writeAndShare, which writes them to disk before
 * handing the path to the share port. The PDF takes another way: it is generated in a task and its
 * bytes go straight to the PDF port. Sharing, notices and error messages run through the ports
 * taken at construction, so tests can replace them. The file names come from the company name,
 * which has to be set before an export starts.
 */
#include "screens/mobile/excel_export_screen_state.h"

#include "platform/plugin_channels.h"
#include "services/exporters/excel_export_service.h"
#include "services/exporters/pdf_export_service.h"
#include "services/exporters/xml_export_service.h"
#include "utils/amount_formatter.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/period_label.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <stdexcept>

namespace zuvo {

namespace {

// The paths are taken by value because the coroutine may outlive the caller's variables while it
// waits for the host.
QCoro::Task<> shareThroughHost(QStringList paths)
{
    const QString channel = QLatin1String(channels::kShare);
    const QString method = QStringLiteral("shareFiles");
    const QVariantMap arguments{{QStringLiteral("paths"), paths}};
    co_await PluginChannels::invoke(channel, method, arguments);
}

QCoro::Task<> sharePdfThroughHost(QByteArray bytes, QString name)
{
    const QString channel = QLatin1String(channels::kPrinting);
    const QString method = QStringLiteral("sharePdf");
    const QVariantMap arguments{{QStringLiteral("bytes"), bytes}, {QStringLiteral("filename"), name}};
    co_await PluginChannels::invoke(channel, method, arguments);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // The bytes gather in a temporary file that takes the real name only at commit. A failed open,
    // a short write or a failed commit therefore throws and leaves an earlier file of that name as
    // it was.
    QSaveFile file(path); // a write replaces a file of the same name
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("Could not write %1: %2").arg(path, file.errorString()).toStdString());
}

QString text(const QVariantMap &item, const char *key)
{
    const QVariant v = item.value(QLatin1String(key));
    return v.isNull() ? QString() : v.toString();
}

// A missing key or a value that is not a number counts as 0, so one incomplete item still gives a
// full row and usable sums.
double number(const QVariantMap &item, const char *key)
{
    bool ok = false;
    const double v = item.value(QLatin1String(key)).toDouble(&ok);
    return ok ? v : 0;
}

QString indian(const QVariantMap &item, const char *key)
{
    return AmountFormatter::formatIndian(number(item, key));
}

Json itemsJson(const QVariantList &items)
{
    Json out = Json::array();
    for (const QVariant &item : items)
        out.push_back(json::fromVariant(item));
    return out;
}

} // namespace

// The lambdas are matched to the fields of Ports by position, so their order must follow the
// struct: share files, share PDF, notice, failure.
ExcelExportScreenState::Ports ExcelExportScreenState::defaultPorts()
{
    return Ports{
        [](QStringList paths) { return shareThroughHost(std::move(paths)); },
        [](QByteArray bytes, QString name) { return sharePdfThroughHost(std::move(bytes), std::move(name)); },
        [](QString text, QString colour) {
            MessageHelper::replaceWith(SnackBarQueue::Plain, text, std::chrono::seconds(4), colour);
        },
        [](std::exception_ptr e, QString phrase) { UserMessages::showError(e, phrase); },
    };
}

// Must run before the screen state is constructed: the constructor copies the current ports into
// m_ports, and a later install does not reach an existing object.
void ExcelExportScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

ExcelExportScreenState::ExcelExportScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

// Signals only on a real change, so setting the same value again does not make the bindings on
// changed() read the rows anew.
void ExcelExportScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

QStringList ExcelExportScreenState::headers()
{
    return {QStringLiteral("Sr No"),
            QStringLiteral("Item Name"),
            QStringLiteral("Parent Group"),
            QStringLiteral("Category"),
            QStringLiteral("Unit"),
            QStringLiteral("HSN Code"),
            QStringLiteral("GST %"),
            QStringLiteral("CGST %"),
            QStringLiteral("SGST %"),
            QStringLiteral("IGST %"),
            QStringLiteral("Opening Bal"),
            QString::fromUtf8("Opening Value (₹)"),
            QString::fromUtf8("MRP (₹)"),
            QString::fromUtf8("Total Sales (₹)"),
            QString::fromUtf8("Total Purchase (₹)"),
            QString::fromUtf8("Profit (₹)")};
}

// The cells follow the order of headers(), sixteen in both; a column added, moved or removed in
// one needs the same change in the other. The list is rebuilt from m_items on each read.
QVariantList ExcelExportScreenState::rows() const
{
    QVariantList out;
    int position = 0;
    for (const QVariant &v : m_items) {
        const QVariantMap item = v.toMap();
        // Kept as text so that a missing rate leaves the cell empty instead of showing a lone "%";
        // "18" becomes "18%". The three split rates go through number() and show a missing value
        // as zero.
        const QString gst = text(item, "gst_rate");
        // Profit here is sales less purchases, with opening stock left out: sales of 1200 against
        // purchases of 1500 give -300 and set profitNegative. The flag is sent separately because
        // the cell holds only formatted text.
        const double profit = number(item, "total_sales") - number(item, "total_purchase");
        const QStringList cells{QString::number(++position),
                                text(item, "name"),
                                text(item, "parent"),
                                text(item, "category"),
                                text(item, "base_units"),
                                text(item, "latest_hsn_code"),
                                gst.isEmpty() ? QString() : gst + QLatin1Char('%'),
                                indian(item, "cgst_rate"),
                                indian(item, "sgst_rate"),
                                indian(item, "igst_rate"),
                                indian(item, "opening_balance"),
                                indian(item, "opening_value"),
                                indian(item, "mrp_rate"),
                                indian(item, "total_sales"),
                                indian(item, "total_purchase"),
                                AmountFormatter::formatIndian(profit)};
        out.append(
            QVariantMap{{QStringLiteral("cells"), cells}, {QStringLiteral("profitNegative"), profit < 0}});
    }
    return out;
}

// Takes the first letters of the first two words, so "Acme Traders Ltd" gives "AT". A single word
// gives one letter and an empty name gives "S".
QString ExcelExportScreenState::_initials(const QString &companyName)
{
    const QStringList parts =
        companyName.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (parts.size() >= 2)
        return (parts[0].left(1) + parts[1].left(1)).toUpper();
    return companyName.isEmpty() ? QStringLiteral("S") : companyName.left(1).toUpper();
}

QString ExcelExportScreenState::_dateRangeText(const QDateTime &from, const QDateTime &to)
{
    // Read once, so the comparison and the date shown use the same moment. Only the end is held
    // back to it; the start is shown as given.
    const QDateTime now = Clock::instance().now();
    return formatDisplayDate(from) + QStringLiteral(" - ") + formatDisplayDate(to > now ? now : to);
}

QString ExcelExportScreenState::workbookPath() const
{
    return XmlExportService::stockItemsPath(m_companyName, QStringLiteral("xlsx"));
}

QString ExcelExportScreenState::xmlPath() const
{
    return XmlExportService::stockItemsXmlPath(m_companyName);
}

// Writes first and shares second, since the share port receives only a path and needs the finished
// file behind it. A failed write is reported with the phrase and ends the export before any notice
// or sharing. The notice, when asked for, comes before the share starts, so it speaks of the file
// on disk and not of the sharing.
void ExcelExportScreenState::writeAndShare(QString path, QByteArray bytes, QString phrase, bool announce)
{
    try {
        writeFile(path, bytes);
    } catch (...) {
        if (m_ports.failure)
            m_ports.failure(std::current_exception(), phrase);
        return;
    }
    if (announce && m_ports.notice)
        m_ports.notice(QStringLiteral("Saved to ") + path, QStringLiteral("#16A34A"));
    // The phrase is captured by copy because the error handler may run after this method has
    // returned.
    runScreenTask(
        this, nullptr, m_ports.shareFiles(QStringList{path}), [](ExcelExportScreenState &) {},
        [phrase](ExcelExportScreenState &s, ScreenTaskError e) {
            if (s.m_ports.failure)
                s.m_ports.failure(e, phrase);
        });
}

void ExcelExportScreenState::saveFile()
{
    // The workbook is built as an argument, before writeAndShare and its own try block are
    // entered, so an exception from building it has to be caught here.
    try {
        writeAndShare(workbookPath(),
                      ExcelExportService::stockItemsWorkbook(m_companyName, itemsJson(m_items)),
                      QStringLiteral("save this"), true);
    } catch (...) {
        if (m_ports.failure)
            m_ports.failure(std::current_exception(), QStringLiteral("save this"));
    }
}

// Writes the same path as saveFile, so each of the two replaces the other's workbook. The
// difference lies in the missing "Saved to" notice and in the error phrase.
void ExcelExportScreenState::shareFile()
{
    try {
        writeAndShare(workbookPath(),
                      ExcelExportService::stockItemsWorkbook(m_companyName, itemsJson(m_items)),
                      QStringLiteral("share this"), false);
    } catch (...) {
        if (m_ports.failure)
            m_ports.failure(std::current_exception(), QStringLiteral("share this"));
    }
}

void ExcelExportScreenState::exportAsXml()
{
    writeAndShare(xmlPath(), XmlExportService::generateStockItemsXml(m_companyName, itemsJson(m_items)),
                  QStringLiteral("generate the XML"), false);
}

// Runs in two stages: the share task starts only once the bytes have arrived. Each stage has its
// own error handler, both with the same phrase, so the user reads one message whichever of them
// fails.
void ExcelExportScreenState::exportAsPdf()
{
    setLoading(true);
    runScreenTask(
        this, PdfExportService::generateStockItemsPdf(m_companyName, itemsJson(m_items)),
        [](ExcelExportScreenState &s, QByteArray bytes) {
            // The port gets a file name and not a path, as nothing is written to disk here.
            runScreenTask(
                &s, nullptr,
                s.m_ports.sharePdf(
                    bytes, XmlExportService::stockItemsFileName(s.m_companyName, QStringLiteral("pdf"))),
                [](ExcelExportScreenState &) {},
                [](ExcelExportScreenState &t, ScreenTaskError e) {
                    if (t.m_ports.failure)
                        t.m_ports.failure(e, QStringLiteral("generate the PDF"));
                });
        },
        [](ExcelExportScreenState &s, ScreenTaskError e) {
            if (s.m_ports.failure)
                s.m_ports.failure(e, QStringLiteral("generate the PDF"));
        });
}

} // namespace zuvo
