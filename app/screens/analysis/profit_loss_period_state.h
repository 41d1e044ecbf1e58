#pragma once
// The profit and loss screen's period (pnl.period): its label on the chip and under the company,
// the picker's two financial years and months, and the picks, which the screen applies and writes
// to the global window. It reads and acts on ProfitLossScreenState.

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <qqmlintegration.h>

namespace zuvo {

class ProfitLossScreenState;

class ProfitLossPeriodState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The profit and loss screen owns its period.")
    Q_PROPERTY(QString chipText READ chipText NOTIFY changed)
    Q_PROPERTY(QString periodLabel READ periodLabel NOTIFY changed)
    Q_PROPERTY(QString periodLine READ periodLine NOTIFY changed)

public:
    explicit ProfitLossPeriodState(ProfitLossScreenState &pnl);

    QString chipText() const;
    QString periodLabel() const;
    QString periodLine() const;

    // The picker as it opens: {fullYear: [{label, action, selected}], sections: [{label, months:
    // [{label, month, selected}]}]}.
    Q_INVOKABLE QVariantMap pickerContent() const;
    Q_INVOKABLE void onCurrentFy();
    Q_INVOKABLE void onLastFy();
    Q_INVOKABLE void onMonthPicked(const QString &monthEnd);

signals:
    void changed();

private:
    ProfitLossScreenState &m_pnl;
};

} // namespace zuvo
