#pragma once
// The renderer view model's parts that bind on their own (vm.rankedList, vm.riskList, vm.chart):
// each stateful view's lines as one map and the taps that change them. Each reads and acts on
// RavOzeAnswerViewModel, which keeps the view's state across a rebuild of the same result.

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <qqmlintegration.h>

namespace zuvo {

class RavOzeAnswerViewModel;

// The ranked bars: their page, the row-count pick, the table switch and a tapped line.
class RavOzeRankedListState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The answer view model owns its ranked list.")
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)

public:
    explicit RavOzeRankedListState(RavOzeAnswerViewModel &model);

    QVariantMap view() const;
    Q_INVOKABLE void more(int next);
    Q_INVOKABLE void select(int value);
    Q_INVOKABLE void toggleTable();
    // The screen's drill comes back as the model's signal, a drill-down as its request.
    Q_INVOKABLE QVariantMap tap(int line);

signals:
    void changed();

private:
    RavOzeAnswerViewModel &m_model;
};

// The ranked-risk list: the open row, its page and row-count pick, and the reminder.
class RavOzeRiskListState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The answer view model owns its risk list.")
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)

public:
    explicit RavOzeRiskListState(RavOzeAnswerViewModel &model);

    QVariantMap view() const;
    Q_INVOKABLE void toggle(int row);
    Q_INVOKABLE void select(int value);
    Q_INVOKABLE void more(int next);
    // "Remind on WhatsApp": the row's reminder through the share channel.
    Q_INVOKABLE void remind(int row);

signals:
    void changed();

private:
    RavOzeAnswerViewModel &m_model;
};

// The trend chart: its series and axis, the line or column pick and the touched point's tooltip.
class RavOzeTrendChartState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The answer view model owns its chart.")
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)

public:
    explicit RavOzeTrendChartState(RavOzeAnswerViewModel &model);

    QVariantMap view() const;
    Q_INVOKABLE void column(bool column);
    // The touched point's lines ({text, color}) for the chart's tooltip.
    Q_INVOKABLE QVariantList tips(int point) const;

signals:
    void changed();

private:
    RavOzeAnswerViewModel &m_model;
};

} // namespace zuvo
