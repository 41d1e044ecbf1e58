#pragma once
// The review step: one summary per earlier step with its link back, the totals card, the pre-post
// checks (advice only) and the narration, the one field this step edits.

#include "screens/vouchers/wizard_rows_model.h"
#include "screens/vouchers/wizard_step_host.h"
#include "utils/clock.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <qqmlintegration.h>

namespace zuvo {

class WizardReviewPart : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The wizard owns its steps")
    Q_PROPERTY(WizardRowsModel *summary READ summary CONSTANT)
    Q_PROPERTY(WizardRowsModel *checks READ checks CONSTANT)
    Q_PROPERTY(WizardRowsModel *totals READ totals CONSTANT)
    Q_PROPERTY(QString totalCaption READ totalCaption NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString narration READ narration WRITE setNarration NOTIFY changed)

public:
    explicit WizardReviewPart(WizardStepHost host, QObject *parent = nullptr);

    WizardRowsModel *summary() { return &m_summary; }
    WizardRowsModel *checks() { return &m_checks; }
    WizardRowsModel *totals() { return &m_totals; }
    QString totalCaption() const;
    QString totalText() const;
    QString narration() const;
    void setNarration(const QString &text);

    // The moment the date check compares with; the clock by default.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }
    void refresh();

signals:
    void changed();

private:
    WizardStepHost m_host;
    WizardRowsModel m_summary, m_checks, m_totals;
    std::function<QDateTime()> m_now = [] { return Clock::instance().now(); };
};

} // namespace zuvo
