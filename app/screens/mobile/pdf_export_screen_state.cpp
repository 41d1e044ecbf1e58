/*
 * Lays out a metric report from the properties QML sets, and either paints it as preview images or
 * sends its PDF bytes to the printing channel. Preview, share and print all go through layout,
 * which builds a fresh document from the current properties on each call. Changing a property
 * therefore does not repaint the preview; buildPreview has to be called again, while share and
 * print pick up the new values by themselves. Delivery and messages run through m_ports, which
 * tests can replace before the object is constructed.
 */
#include "screens/mobile/pdf_export_screen_state.h"

#include "platform/plugin_channels.h"
#include "services/exporters/pdf_export_service.h"
#include "utils/log.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/report_metric.h"

#include <QImage>

namespace zuvo {

namespace {

// The arguments are taken by value and the channel name is a local, so they all stay alive in the
// coroutine frame while the call is pending.
QCoro::Task<> toPrinting(QString method, QVariantMap arguments)
{
    const QString channel = QLatin1String(channels::kPrinting);
    co_await PluginChannels::invoke(channel, method, arguments);
}

// The preview's resolution: two pixels to the point.
constexpr double kPreviewScale = 2;

} // namespace

PdfExportScreenState::Ports PdfExportScreenState::defaultPorts()
{
    return Ports{
        [](QByteArray bytes, QString name) {
            // The file name travels as "filename" for sharePdf but as "name" for layoutPdf; keep
            // each key with its method.
            return toPrinting(QStringLiteral("sharePdf"),
                              {{QStringLiteral("bytes"), bytes}, {QStringLiteral("filename"), name}});
        },
        [](QByteArray bytes, QString name) {
            return toPrinting(QStringLiteral("layoutPdf"),
                              {{QStringLiteral("bytes"), bytes}, {QStringLiteral("name"), name}});
        },
        [](std::exception_ptr e, QString phrase) { UserMessages::showError(e, phrase); },
        [](QString text) { MessageHelper::showSuccess(text); },
    };
}

void PdfExportScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

PdfExportScreenState::PdfExportScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

QString PdfExportScreenState::metric() const
{
    return reportMetricInfo(m_metric).name;
}

void PdfExportScreenState::setMetric(const QString &name)
{
    // An unknown name falls back to sales, so m_metric holds a valid metric whatever QML passes.
    const ReportMetric m = reportMetricByName(name).value_or(ReportMetric::sales);
    if (m == m_metric)
        return;
    m_metric = m;
    emit changed();
}

QString PdfExportScreenState::title() const
{
    return PdfExportService::reportLabel(m_metric) + QStringLiteral(" Report");
}

QString PdfExportScreenState::fileName() const
{
    return PdfExportService::reportLabel(m_metric).toLower() + QStringLiteral("_report.pdf");
}

void PdfExportScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

PdfDocument PdfExportScreenState::layout() const
{
    QList<QByteArray> pngs;
    // The order of the images is kept. An entry that cannot be converted to bytes becomes an empty
    // array and still takes its place in the list.
    for (const QVariant &image : m_images)
        pngs << image.toByteArray();
    // The exporter takes a whole Company, but just the name is known here; the other fields keep
    // their defaults.
    Company company;
    company.company_name = m_companyName;
    return PdfExportService::reportDocument(pngs, company, DateRangeFilter::custom(m_from, m_to), m_metric,
                                            ReportValue{m_valueText, m_unitText, QString(), QString(), true},
                                            RevenueExpenseProfitData{m_revenue, m_expense, m_profit});
}

QByteArray PdfExportScreenState::documentBytes() const
{
    return layout().render(title()).bytes;
}

void PdfExportScreenState::buildPreview()
{
    // Old pages and the old error go first, so a failed build does not leave the previous report
    // on show.
    m_pages.clear();
    m_error.clear();
    try {
        const PdfDocument document = layout();
        // All images are made before the first one is appended, so an exception leaves m_pages
        // empty, not half filled. At this scale an A4 page of about 595 by 842 points becomes
        // roughly 1190 by 1684 pixels.
        for (const QImage &page : document.renderImages(kPreviewScale))
            m_pages.append(page);
    } catch (const std::exception &e) {
        log::line(QStringLiteral("Metric report preview failed: ") + QString::fromUtf8(e.what()));
        m_error = UserMessages::friendly(e, QStringLiteral("build this report"));
    }
    // Sent once on success and on a caught failure alike, since pages and error share this signal.
    emit pagesChanged();
}

void PdfExportScreenState::send(bool print)
{
    QByteArray bytes;
    try {
        // Rendering happens here and not in the task, so its exceptions need their own catch.
        // Returning from there comes before setLoading(true), so a failed render does not leave
        // the page busy.
        bytes = documentBytes();
    } catch (...) {
        if (m_ports.failure)
            m_ports.failure(std::current_exception(),
                            print ? QStringLiteral("print this") : QStringLiteral("share this"));
        return;
    }
    setLoading(true);
    runScreenTask(
        this, (print ? m_ports.printPdf : m_ports.sharePdf)(bytes, fileName()),
        [print](PdfExportScreenState &s) {
            // The share opens the file outside the window: the page says it went.
            if (!print && s.m_ports.shared)
                s.m_ports.shared(s.fileName() + QStringLiteral(" is ready to share"));
        },
        [print](PdfExportScreenState &s, ScreenTaskError e) {
            // Reports a failed delivery with the same phrases as a failed render, so the user sees
            // one kind of message for both.
            if (s.m_ports.failure)
                s.m_ports.failure(e, print ? QStringLiteral("print this") : QStringLiteral("share this"));
        });
}

void PdfExportScreenState::share()
{
    send(false);
}

void PdfExportScreenState::print()
{
    send(true);
}

} // namespace zuvo
