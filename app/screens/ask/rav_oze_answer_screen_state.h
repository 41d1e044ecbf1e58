#pragma once
// The answer screen: one catalogue question for the selected company over a window of dates. It
// runs the question on the backend, logs every run to the Ask telemetry, composes the answer and
// keeps a title that names the window shown; its controls move the window, the value basis and the
// ageing choices and run again; its drills open the next question on a new screen, and a party row
// of an ageing list opens that party's pending bills in place.
//
// The screen keeps the inputs and the run in a core its parts share, and wires the parts; each part
// keeps its own fields and rules. The fields keep the names the answer bodies read (`_fromYmd`,
// `_ageingViewRows`, ...); "late" fields are set on their first read. QML binds the properties.

#include "rav_oze/ask_telemetry.h"
#include "rav_oze/composer/composed_answer.h"
#include "rav_oze/rav_oze_aws_runner.h"
#include "rav_oze/rav_oze_question.h"
#include "rav_oze/renderer/rav_oze_row_list.h"
#include "rav_oze/renderer/rav_oze_views.h"
#include "screens/ask/bodies/rav_oze_answer_bodies_state.h"
#include "screens/ask/panel/ask_session.h"
#include "screens/ask/rav_oze_answer_cards.h"
#include "screens/ask/rav_oze_answer_core.h"
#include "screens/ask/rav_oze_answer_drills.h"
#include "screens/ask/rav_oze_answer_explain.h"
#include "screens/ask/rav_oze_answer_layout.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"
#include "screens/ask/rav_oze_answer_share.h"
#include "screens/ask/rav_oze_bill_drawer.h"
#include "utils/ports_override.h"

#include <QDate>
#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <functional>
#include <map>
#include <optional>
#include <qqmlintegration.h>
#include <set>

namespace zuvo {

class RavOzeAnswerScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The nine inputs (the two callbacks are the signals `digested` and `retitled`).
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputsChanged)
    Q_PROPERTY(QVariant decoded READ decodedVariant WRITE setDecodedVariant NOTIFY inputsChanged)
    Q_PROPERTY(QVariantMap context READ context WRITE setContext NOTIFY inputsChanged)
    Q_PROPERTY(QString questionId READ questionIdText WRITE setQuestionIdText NOTIFY inputsChanged)
    Q_PROPERTY(QVariant related READ relatedVariant WRITE setRelatedVariant NOTIFY inputsChanged)
    Q_PROPERTY(bool embedded READ embedded WRITE setEmbeddedProperty NOTIFY inputsChanged)
    Q_PROPERTY(QString eventUuid READ eventUuid WRITE setEventUuid NOTIFY inputsChanged)

    Q_PROPERTY(bool loading READ loading NOTIFY screenChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY screenChanged)
    Q_PROPERTY(QString message READ message NOTIFY screenChanged)     // a failed run's
    Q_PROPERTY(QString crashText READ crashText NOTIFY screenChanged) // "The report threw: …"
    // The run, its telemetry and the composed answer.
    Q_PROPERTY(zuvo::RavOzeAnswerRunState *run READ run CONSTANT)
    // The window, its title and presets, the value basis.
    Q_PROPERTY(zuvo::RavOzeAnswerPeriodState *periods READ periods CONSTANT)
    // The days, amount, clock and view choices of an ageing answer.
    Q_PROPERTY(zuvo::RavOzeAnswerAgeingState *ageing READ ageing CONSTANT)
    // The month, item and party taps that open the next question.
    Q_PROPERTY(zuvo::RavOzeAnswerDrillState *drills READ drills CONSTANT)
    // The bill drawers under party rows.
    Q_PROPERTY(zuvo::RavOzeAnswerDrawerState *drawers READ drawers CONSTANT)
    // What the renderer draws, and the fields the answer bodies keep.
    Q_PROPERTY(zuvo::RavOzeAnswerBodyState *body READ body CONSTANT)
    // The headline, meaning, verdict, error and empty cards.
    Q_PROPERTY(zuvo::RavOzeAnswerCardsState *cards READ cards CONSTANT)
    // The app bar, the save star and the RELATED chips.
    Q_PROPERTY(zuvo::RavOzeAnswerLayoutState *layout READ layout CONSTANT)
    // The bespoke body, or a body rule's, that stands in for the generic renderer.
    Q_PROPERTY(zuvo::RavOzeAnswerBodiesState *bodies READ bodies CONSTANT)
    // How it is worked out, the basis line, the reconciliation and the follow-up chips.
    Q_PROPERTY(zuvo::RavOzeAnswerExplainState *explain READ explain CONSTANT)
    // "SHARE THIS LIST": the answer's PDF or workbook through the share sheet.
    Q_PROPERTY(zuvo::RavOzeAnswerShareState *share READ share CONSTANT)

public:
    using Ports = RavOzeAnswerPorts;
    static Ports defaultPorts();
    using Override = PortsOverride<Ports>;

    explicit RavOzeAnswerScreenState(QObject *parent = nullptr);

    // Inputs.
    QString title() const { return m_c.title; }
    void setTitle(const QString &title);
    void setDecoded(const AskZuvoDecoded &decoded);
    const AskZuvoDecoded &decoded() const { return m_c.decoded; }
    QVariantMap context() const { return m_c.ctx.toVariant(); }
    void setContext(const QVariantMap &context);
    void setCtx(const RavOzeCtx &ctx);
    const RavOzeCtx &ctx() const { return m_c.ctx; }
    void setQuestionId(const OptionalText &id);
    void setRelatedVariant(const QVariant &related);
    bool embedded() const { return m_c.embedded; }
    void setEmbedded(bool embedded) { m_c.embedded = embedded; }
    QString eventUuid() const { return m_c.inputEventUuid; }
    void setEventUuid(const QString &id);

    Q_INVOKABLE void start(); // the first run, once the inputs are in
    bool loading() const { return m_c.loading; }
    bool hasResult() const { return m_c.result.has_value(); }
    QString message() const { return m_c.result && m_c.result->error ? *m_c.result->error : QString(); }
    QString crashText() const { return m_c.crashText(); }

    RavOzeAnswerRunState *run() { return &m_runState; }
    RavOzeAnswerPeriodState *periods() { return &m_periodState; }
    RavOzeAnswerAgeingState *ageing() { return &m_ageingState; }
    RavOzeAnswerDrillState *drills() { return &m_drillState; }
    RavOzeAnswerDrawerState *drawers() { return &m_drawerState; }
    RavOzeAnswerBodyState *body() { return &m_bodyState; }
    RavOzeAnswerCardsState *cards() { return &m_cardsState; }
    RavOzeAnswerLayoutState *layout() { return &m_layoutState; }
    RavOzeAnswerBodiesState *bodies() { return &m_bodiesState; }
    RavOzeAnswerExplainState *explain() { return &m_explainState; }
    RavOzeAnswerShareState *share() { return &m_shareState; }

signals:
    void inputsChanged();
    void screenChanged();
    void drawersChanged();
    void digested(const QString &digest);
    void retitled(const QString &title);

private:
    // QML's side of the inputs.
    QVariant decodedVariant() const;
    void setDecodedVariant(const QVariant &decoded);
    QString questionIdText() const { return m_c.questionId.value_or(QString()); }
    void setQuestionIdText(const QString &id);
    QVariant relatedVariant() const { return QVariant::fromValue(m_c.related); }
    void setEmbeddedProperty(bool embedded);

    void changed();
    void reportTitle();

    RavOzeAnswerCore m_c;
    bool m_started = false;

    RavOzeAnswerRunState m_runState{m_c};
    RavOzeAnswerPeriodState m_periodState{m_c};
    RavOzeAnswerAgeingState m_ageingState{m_c};
    RavOzeAnswerDrillState m_drillState{m_c};
    RavOzeAnswerDrawerState m_drawerState{m_c};
    RavOzeAnswerBodyState m_bodyState{m_c};
    RavOzeAnswerCardsState m_cardsState{m_c};
    RavOzeAnswerLayoutState m_layoutState{m_c};
    RavOzeAnswerBodiesState m_bodiesState{m_c};
    RavOzeAnswerExplainState m_explainState{m_c};
    RavOzeAnswerShareState m_shareState{m_c};
};

} // namespace zuvo

Q_DECLARE_METATYPE(zuvo::RavOzeQuestionList)
