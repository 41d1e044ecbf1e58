#pragma once
// The metric report's preview: the document that PdfExportService lays out, painted page by page,
// and the same document written for print and share. The preview offers A4 and Letter; the
// document keeps its own A4 pages either way.

#include "models/api/chart_records.h"
#include "models/api/date_range_filter.h"
#include "services/exporters/pdf/pdf_document.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class PdfExportScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString metric READ metric WRITE setMetric NOTIFY changed)
    Q_PROPERTY(QString companyName MEMBER m_companyName NOTIFY changed)
    Q_PROPERTY(QString valueText MEMBER m_valueText NOTIFY changed)
    Q_PROPERTY(QString unitText MEMBER m_unitText NOTIFY changed)
    Q_PROPERTY(double revenue MEMBER m_revenue NOTIFY changed)
    Q_PROPERTY(double expense MEMBER m_expense NOTIFY changed)
    Q_PROPERTY(double profit MEMBER m_profit NOTIFY changed)
    Q_PROPERTY(QDateTime fromDate MEMBER m_from NOTIFY changed)
    Q_PROPERTY(QDateTime toDate MEMBER m_to NOTIFY changed)
    Q_PROPERTY(QVariantList images MEMBER m_images NOTIFY changed)    // PNG bytes, in card order
    Q_PROPERTY(QString pageFormat MEMBER m_pageFormat NOTIFY changed) // "A4" or "Letter"
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(QVariantList pages READ pages NOTIFY pagesChanged)
    Q_PROPERTY(QString error READ error NOTIFY pagesChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)

public:
    struct Ports
    {
        std::function<QCoro::Task<>(QByteArray, QString)> sharePdf;
        std::function<QCoro::Task<>(QByteArray, QString)> printPdf;
        std::function<void(std::exception_ptr, QString)> failure;
        std::function<void(QString)> shared; // what the screen says once the PDF is handed on
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit PdfExportScreenState(QObject *parent = nullptr);

    QString metric() const;
    void setMetric(const QString &name);
    QString title() const;    // "Net Sales Report"
    QString fileName() const; // "net sales_report.pdf"
    QVariantList pages() const { return m_pages; }
    QString error() const { return m_error; }
    bool loading() const { return m_loading; }
    void setLoading(bool loading);

    // Lays the document out again and paints its pages.
    Q_INVOKABLE void buildPreview();
    Q_INVOKABLE void share();
    Q_INVOKABLE void print();

    // The document's bytes, as share and print send them.
    QByteArray documentBytes() const;

signals:
    void changed();
    void pagesChanged();

private:
    PdfDocument layout() const;
    void send(bool print);

    Ports m_ports;
    ReportMetric m_metric = ReportMetric::sales;
    QString m_companyName, m_valueText, m_unitText, m_pageFormat = QStringLiteral("A4");
    double m_revenue = 0, m_expense = 0, m_profit = 0;
    QDateTime m_from, m_to;
    QVariantList m_images, m_pages;
    QString m_error;
    bool m_loading = false;
};

} // namespace zuvo
