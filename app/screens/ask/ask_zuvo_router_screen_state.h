#pragma once
// The assistant's front door: a question in the user's own words is routed to one capability and
// opens its page, or the user picks among two or three, or the question is declined and noted.
// Before anything is asked it offers the saved questions and the most-asked suggestions.

#include "rav_oze/ask_engine.h"
#include "rav_oze/rav_oze_ctx.h"
#include "rav_oze/router/ask_router.h"
#include "utils/ports_override.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace zuvo {

struct AskEvent;

class AskZuvoRouterScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool hasContext READ hasContext NOTIFY stateChanged)
    // "intro", "ambiguous" or "declined": the one block above the composer.
    Q_PROPERTY(QString block READ block NOTIFY stateChanged)
    Q_PROPERTY(QString asked READ asked NOTIFY stateChanged)
    Q_PROPERTY(QString declined READ declined NOTIFY stateChanged)
    Q_PROPERTY(QVariantList candidates READ candidates NOTIFY stateChanged) // [{id, label, hasAdapter}]
    Q_PROPERTY(QStringList favourites READ favourites NOTIFY introChanged)
    Q_PROPERTY(QStringList suggestions READ suggestions NOTIFY introChanged)

public:
    struct Ports
    {
        std::function<QCoro::Task<std::optional<RavOzeCtx>>()> loadCtx;
        std::function<void(const AskEvent &)> log;
        std::function<void(QString companyGuid, QString capabilityId, AskTurnRecord turn)> appendTurn;
        // Pushes the capability page: id, context, seed (empty for none) and the route info.
        std::function<void(QString capabilityId, RavOzeCtx ctx, QString seed, AskRouteInfo route)>
            openCapability;
        std::function<void()> openQuestionBank;
    };
    static Ports defaultPorts();
    using Override = PortsOverride<Ports>;

    static inline const QString kNoCompanyText =
        QStringLiteral("Select a company first, then ask your question.");

    explicit AskZuvoRouterScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    bool hasContext() const { return m_ctx.has_value(); }
    void setCtx(std::optional<RavOzeCtx> ctx);
    QString block() const;
    QString asked() const { return m_asked; }
    QString declined() const { return m_declined; }
    QVariantList candidates() const;
    QStringList favourites() const;
    QStringList suggestions() const;

    // Loads the context and the saved questions.
    Q_INVOKABLE void start();
    // Routes the question; true when the composer should be cleared (it opened a page).
    Q_INVOKABLE bool _submit(const QString &question);
    // The composer's text changed: the intro comes back.
    Q_INVOKABLE void textChanged();
    Q_INVOKABLE void pickCandidate(int index);
    Q_INVOKABLE void toggleFavourite(const QString &text);
    Q_INVOKABLE void _openQuestionBank();

    const std::optional<AskRouteDecision> &decision() const { return m_decision; }

signals:
    void stateChanged();
    void introChanged();
    // The ambiguity block shows: the composer gives up the keyboard.
    void dropFocus();

private:
    void _logRoute(const AskRouteDecision &decision, const QString &outcome, const QString &question,
                   const QString &capabilityId = {});
    bool _open(const QString &question, const AskRouteDecision &decision, const AskRouteCandidate &candidate,
               bool viaChip);

    Ports m_ports;
    std::optional<RavOzeCtx> m_ctx;
    bool m_loading = true;
    std::optional<AskRouteDecision> m_decision;
    QString m_asked;
    QString m_declined;
};

} // namespace zuvo
