#pragma once
// The stock calculation screen: the company context, the standard and godown-wise runs, the
// comparison with the server and the workbook export. Each run blocks only its own button; the
// standard and godown-wise runs both replace the figures, so the one that ends last is shown.

#include "screens/analysis/stock_calculation_runs.h"
#include "screens/analysis/stock_result_list_model.h"
#include "screens/analysis/stock_server_comparison_state.h"

#include <QDate>
#include <QObject>
#include <QVariantList>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class StockCalculationScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool calculating READ calculating NOTIFY changed)
    Q_PROPERTY(bool godownWiseRunning READ godownWiseRunning NOTIFY changed)
    Q_PROPERTY(bool exporting READ exporting NOTIFY changed)
    Q_PROPERTY(QString companyName READ companyName NOTIFY changed)
    Q_PROPERTY(QDate asOnDate READ asOnDate WRITE setAsOnDate NOTIFY changed)
    Q_PROPERTY(QString asOnText READ asOnText NOTIFY changed)
    Q_PROPERTY(QDate firstPickDate READ firstPickDate CONSTANT)
    Q_PROPERTY(QDate lastPickDate READ lastPickDate CONSTANT)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString resultAsOnText READ resultAsOnText NOTIFY changed)
    Q_PROPERTY(bool hasGodownWiseTotal READ hasGodownWiseTotal NOTIFY changed)
    Q_PROPERTY(QString godownWiseTotalText READ godownWiseTotalText NOTIFY changed)
    // The comparison with the server's closing stock.
    Q_PROPERTY(zuvo::StockServerComparisonState *server READ server CONSTANT)
    Q_PROPERTY(StockResultListModel *items READ items CONSTANT)

public:
    struct Ports
    {
        std::function<QCoro::Task<std::optional<QString>>()> selectedCompanyGuid;
        std::function<QCoro::Task<Json>(QString)> companyMeta;
        StockReadQuery readQuery;
        std::function<QCoro::Task<Json>(QString, QString)> stockClosing; // company GUID, as-on yyyymmdd
        StockExportPorts exportPorts;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit StockCalculationScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    bool calculating() const { return m_calculating; }
    bool godownWiseRunning() const { return m_godownWiseRunning; }
    bool exporting() const { return m_exporting; }
    QString companyName() const { return m_companyName.value_or(QString()); }
    QDate asOnDate() const { return m_asOnDate; }
    void setAsOnDate(QDate date);
    QString asOnText() const;
    static QDate firstPickDate() { return QDate(2000, 1, 1); }
    static QDate lastPickDate() { return QDate(2100, 1, 1); }
    bool hasResults() const { return m_totalClosingValue.has_value(); }
    QString totalText() const;
    QString resultAsOnText() const;
    bool hasGodownWiseTotal() const { return m_godownWiseTotal.has_value(); }
    QString godownWiseTotalText() const;
    StockResultListModel *items() { return &m_items; }
    StockServerComparisonState *server() { return &m_server; }

    // What the runs read and set, for tests.
    const std::optional<QString> &companyGuid() const { return m_companyGuid; }
    const QString &booksStartYmd() const { return m_booksStartYmd; }
    const QList<AverageCostResult> &results() const { return m_results; }
    std::optional<double> totalClosingValue() const { return m_totalClosingValue; }
    std::optional<double> godownWiseTotal() const { return m_godownWiseTotal; }
    QStringList debitNoteTypes() const { return m_context.debitNoteTypes; }
    QStringList creditNoteTypes() const { return m_context.creditNoteTypes; }
    QStringList purchaseTypes() const { return m_context.purchaseTypes; }
    QStringList salesTypes() const { return m_context.salesTypes; }

    // The company context once per screen; the screen starts it when it opens.
    Q_INVOKABLE void loadCompany();
    Q_INVOKABLE void calculate();
    Q_INVOKABLE void calculateGodownWise();
    Q_INVOKABLE void exportExcel();
    // Asks the screen to open its date picker (datePickerRequested); the pick comes back through
    // setAsOnDate. Figures shown keep the date of the run that made them.
    Q_INVOKABLE void pickDate();

    // The names of a family's voucher types and all types below them, sorted by name.
    static QCoro::Task<QStringList> getAllChildVoucherTypes(StockReadQuery readQuery, QString companyGuid,
                                                            QString family);

signals:
    void changed();
    void datePickerRequested();

private:
    friend class StockServerComparisonState;

    // The server comparison (StockServerComparisonState).
    bool apiRunning() const { return m_apiRunning; }
    bool hasApiTotal() const { return m_apiTotal.has_value(); }
    QString apiHeaderText() const;
    QString apiTotalText() const;
    bool showApiComparison() const { return hasApiTotal() && hasGodownWiseTotal(); }
    bool apiMatches() const;
    QString apiMatchText() const;
    QString apiDiffCaption() const;
    QVariantList apiDiffLines() const;
    void calculateViaApi();

    struct CompanyContext;
    static QCoro::Task<CompanyContext> _loadCompany(Ports ports);
    void applyCompany(CompanyContext context);
    StockRunContext runContext() const;
    void setFigures(StockFigures figures, QDate asOn);
    void setCalculating(bool on);
    void setGodownWiseRunning(bool on);
    void setApiRunning(bool on);
    void setExporting(bool on);
    void _snack(const QString &text);

    Ports m_ports;
    bool m_loading = true;
    bool m_calculating = false;
    bool m_godownWiseRunning = false;
    bool m_apiRunning = false;
    bool m_exporting = false;
    std::optional<QString> m_companyGuid;
    std::optional<QString> m_companyName;
    QString m_booksStartYmd;
    StockRunContext m_context; // the four type lists; the GUID, books start and seam come at each run
    QDate m_asOnDate;
    QDate m_figuresDate; // the as-on date of the run that made the figures shown
    QList<AverageCostResult> m_results;
    std::optional<double> m_totalClosingValue;
    std::optional<double> m_godownWiseTotal;
    std::optional<double> m_apiTotal;
    std::optional<qint64> m_apiItemCount;
    std::optional<qint64> m_apiElapsedMs;
    QList<StockDifference> m_apiDifferences;
    StockResultListModel m_items;
    StockServerComparisonState m_server{*this};
};

} // namespace zuvo
