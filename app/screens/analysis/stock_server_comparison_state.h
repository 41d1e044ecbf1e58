#pragma once
// The stock calculation screen's comparison with the server's closing stock (calc.server): the
// run's button, the server's total and how far it lies from the godown-wise figures shown, with
// the items that differ most. It reads and acts on StockCalculationScreenState.

#include "screens/analysis/stock_calculation_runs.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <qqmlintegration.h>

namespace zuvo {

class StockCalculationScreenState;

class StockServerComparisonState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The stock calculation screen owns its comparison.")
    Q_PROPERTY(bool apiRunning READ apiRunning NOTIFY changed)
    Q_PROPERTY(bool hasApiTotal READ hasApiTotal NOTIFY changed)
    Q_PROPERTY(QString apiHeaderText READ apiHeaderText NOTIFY changed)
    Q_PROPERTY(QString apiTotalText READ apiTotalText NOTIFY changed)
    Q_PROPERTY(bool showApiComparison READ showApiComparison NOTIFY changed)
    Q_PROPERTY(bool apiMatches READ apiMatches NOTIFY changed)
    Q_PROPERTY(QString apiMatchText READ apiMatchText NOTIFY changed)
    Q_PROPERTY(QString apiDiffCaption READ apiDiffCaption NOTIFY changed)
    Q_PROPERTY(QVariantList apiDiffLines READ apiDiffLines NOTIFY changed)

public:
    explicit StockServerComparisonState(StockCalculationScreenState &screen);

    bool apiRunning() const;
    bool hasApiTotal() const;
    QString apiHeaderText() const;
    QString apiTotalText() const;
    bool showApiComparison() const;
    bool apiMatches() const;
    QString apiMatchText() const;
    QString apiDiffCaption() const;
    QVariantList apiDiffLines() const;
    const QList<StockDifference> &apiDifferences() const;

    // Asks the server for its closing stock as on the screen's date and compares it with the
    // figures shown once it answers.
    Q_INVOKABLE void calculateViaApi();

signals:
    void changed();

private:
    StockCalculationScreenState &m_screen;
};

} // namespace zuvo
