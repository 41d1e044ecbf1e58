#pragma once
// The parts of the metric detail screen's state that its cards bind to (detail.dates,
// detail.cards, detail.exports): the period bar with its two pickers, the chart and top-item cards,
// and the share sheet's two exports. Each reads and acts on MetricDetailScreenState.

#include <QDate>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class MetricDetailScreenState;

// The period bar, the range dialog's dates and the stock metric's as-on date picker.
class MetricDetailDates : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The metric detail screen owns its period.")
    Q_PROPERTY(QString fromText READ fromText NOTIFY changed)
    Q_PROPERTY(QString toText READ toText NOTIFY changed)
    Q_PROPERTY(QString periodText READ periodText NOTIFY changed)
    Q_PROPERTY(QDate rangeStart READ rangeStart NOTIFY changed)
    Q_PROPERTY(QDate rangeEnd READ rangeEnd NOTIFY changed)
    Q_PROPERTY(QDate fyEnd READ fyEnd NOTIFY changed)
    Q_PROPERTY(QDate stockFirstDate READ stockFirstDate NOTIFY changed)
    Q_PROPERTY(QDate stockInitialDate READ stockInitialDate NOTIFY changed)

public:
    explicit MetricDetailDates(MetricDetailScreenState &state);

    QString fromText() const;
    QString toText() const;
    QString periodText() const;
    QDate rangeStart() const;
    QDate rangeEnd() const;
    // 31 March ending the financial year that holds today: the last day either picker offers.
    QDate fyEnd() const;
    QDate stockFirstDate() const;
    QDate stockInitialDate() const;

    // A range picked in the dialog: written to the global window, then applied here.
    Q_INVOKABLE void applyRange(const QDate &from, const QDate &to);
    // An as-on date picked for stock: the financial year to that day; the window is not touched.
    Q_INVOKABLE void applyStockDate(const QDate &day);

    // A company date that counts: ISO with "-", or eight leading digits as yyyymmdd.
    static std::optional<QDate> _companyDate(const QString &text);

signals:
    void changed();

private:
    MetricDetailScreenState &m_state;
};

// The trend, sales and purchase, revenue-expense-profit and top-item cards, as QML draws them.
class MetricDetailCards : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The metric detail screen owns its cards.")
    Q_PROPERTY(QString trendTitle READ trendTitle NOTIFY changed)
    Q_PROPERTY(QVariantList trendPoints READ trendPoints NOTIFY changed)
    Q_PROPERTY(QVariantList trendLegend READ trendLegend NOTIFY changed)
    Q_PROPERTY(QString comboTitle READ comboTitle NOTIFY changed)
    Q_PROPERTY(QVariantList comboPoints READ comboPoints NOTIFY changed)
    Q_PROPERTY(double revenue READ revenue NOTIFY changed)
    Q_PROPERTY(double expense READ expense NOTIFY changed)
    Q_PROPERTY(double profit READ profit NOTIFY changed)
    Q_PROPERTY(QString topItemsTitle READ topItemsTitle NOTIFY changed)
    Q_PROPERTY(QVariantList topItems READ topItemRows NOTIFY changed)

public:
    explicit MetricDetailCards(MetricDetailScreenState &state);

    QString trendTitle() const;
    QVariantList trendPoints() const;
    QVariantList trendLegend() const;
    QString comboTitle() const;
    QVariantList comboPoints() const;
    double revenue() const;
    double expense() const;
    double profit() const;
    QString topItemsTitle() const;
    // [{rank, name, unitsText, amountText, changeText, rising, divider}] in the order received.
    QVariantList topItemRows() const;

signals:
    void changed();

private:
    MetricDetailScreenState &m_state;
};

// The share sheet's two exports: the stock items workbook and the report PDF of the five cards.
class MetricDetailExports : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The metric detail screen owns its exports.")
    // An export is being made: the progress dialog covers the screen.
    Q_PROPERTY(bool exporting READ exporting NOTIFY changed)

public:
    explicit MetricDetailExports(MetricDetailScreenState &state);

    bool exporting() const { return m_exporting; }
    void setExporting(bool exporting);
    // "Share as Excel": the company's stock items, then the export screen (or why not).
    Q_INVOKABLE void openExcelExport();
    // "Share as PDF": the five cards as the page captured them (PNG images, in order), then the
    // report's preview. An empty list is a capture that failed.
    Q_INVOKABLE void openPdfExport(const QVariantList &images);
    // The same, one card at a time as the page grabs them.
    Q_INVOKABLE void beginCapture();
    Q_INVOKABLE void addCapture(const QImage &image);
    Q_INVOKABLE void finishCapture();
    Q_INVOKABLE void captureFailed(const QString &why);
    // The company the report names: the selected one, else "Demo Company".
    QString reportCompanyName() const;

signals:
    void changed();

private:
    MetricDetailScreenState &m_state;
    bool m_exporting = false;
    QList<QImage> m_captures;
};

} // namespace zuvo
