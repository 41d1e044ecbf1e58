#pragma once
// How the answer explains itself (state.explain): "How is this worked out?", the basis line, where
// the number comes from (the compact card, or the story cards when the result carries its "reco"
// map), why the figure differs from Tally's open bills with the sheet it opens, and the follow-up
// chips of the composed answer.

#include "rav_oze/composer/composed_answer.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <qqmlintegration.h>
#include <vector>

namespace zuvo {

struct RavOzeAnswerCore;

class RavOzeAnswerExplainState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The answer screen owns its explanations.")
    Q_PROPERTY(QVariantMap howWorkedOut READ howWorkedOut NOTIFY changed) // {} or {method, assumptions}
    Q_PROPERTY(QString basisLine READ basisLine NOTIFY changed)           // "" when not shown
    Q_PROPERTY(QVariantMap whyDiffers READ whyDiffers NOTIFY changed)     // {} or {title, sub}
    // The reconciliation over the body: {} or {story, lines, footer}; each line {label, amount, op,
    // title, remark, result, warning, informative, total, mismatch, tappable}.
    Q_PROPERTY(QVariantMap reco READ reco NOTIFY changed)
    Q_PROPERTY(QVariantList actions READ actions NOTIFY changed) // [{label, kind "ledger"|"next", index}]
    // "Open the full ledger" under a customer's profile.
    Q_PROPERTY(bool showFullLedger READ showFullLedger NOTIFY changed)

public:
    explicit RavOzeAnswerExplainState(RavOzeAnswerCore &core);

    QVariantMap howWorkedOut() const;
    QString basisLine() const;
    QVariantMap whyDiffers() const;
    QVariantMap reco() const;
    QVariantList actions() const;
    bool showFullLedger() const;
    Q_INVOKABLE void openFullLedger();

    // The lines and footer of the selected ageing view: FIFO's or Tally's.
    std::pair<const std::vector<AmountLine> *, QString> _selectedReco() const;
    static QVariantList _lines(const std::vector<AmountLine> &lines,
                               const std::map<QString, RecoDrill> &drills);
    // The reconciliation sheet's card; {} when the selected view has no lines.
    Q_INVOKABLE QVariantMap recoSheet() const;
    Q_INVOKABLE void tapRecoLine(const QString &label);
    Q_INVOKABLE void tapAction(int index);

signals:
    void changed();

private:
    bool answered() const;
    bool recoMap() const;
    RavOzeAnswerCore &m_c;
};

} // namespace zuvo
