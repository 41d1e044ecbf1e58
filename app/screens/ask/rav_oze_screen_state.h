/*
 * Gives QML the page's inputs, its loading state, the card groups and the search rows. The page
 * sets the inputs and then calls _load, as a changed input starts no load by itself. What a load
 * finds is kept in m_ctx or m_error and announced by stateChanged, while the search depends only
 * on m_query and has its own signal, so typing does not make the page read the load's properties
 * again.
 */
#pragma once
// The Question Bank: the whole catalogue for one company, grouped by business area, or searched as
// the user types. Opened on one question's label, it puts that question's answer in its own place.

#include "rav_oze/rav_oze_ctx.h"
#include "utils/ports_override.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace zuvo {

// `results` is empty both for a blank query and for one without a match, so it has to be read
// together with `searching` to tell when noMatchText applies. `groups` is CONSTANT because it is
// built from the catalogue alone.
class RavOzeScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString initialQuestion MEMBER m_initialQuestion NOTIFY inputsChanged)
    Q_PROPERTY(QString companyGuid MEMBER m_companyGuid NOTIFY inputsChanged)
    Q_PROPERTY(QString companyName MEMBER m_companyName NOTIFY inputsChanged)
    Q_PROPERTY(QString fyStartYmd MEMBER m_fyStartYmd NOTIFY inputsChanged)
    Q_PROPERTY(QString todayYmd MEMBER m_todayYmd NOTIFY inputsChanged)
    Q_PROPERTY(QString booksSyncedTillYmd MEMBER m_booksSyncedTillYmd NOTIFY inputsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool hasContext READ hasContext NOTIFY stateChanged)
    // The friendly sentence of a context that failed to load; empty otherwise.
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    Q_PROPERTY(QString notFoundText READ notFoundText NOTIFY stateChanged)
    Q_PROPERTY(QString introName READ introName NOTIFY stateChanged)
    Q_PROPERTY(QString introLine READ introLine NOTIFY stateChanged)
    Q_PROPERTY(QVariantList groups READ groups CONSTANT) // [{name, cards: [card]}]
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY queryChanged)
    // [{kind: "header"|"card"|"question", ...}] for the trimmed query; empty: no match.
    Q_PROPERTY(QVariantList results READ results NOTIFY queryChanged)
    Q_PROPERTY(QString noMatchText READ noMatchText NOTIFY queryChanged)

public:
    // The outside call that _load depends on, kept as a replaceable function so the state can run
    // with another source of context.
    struct Ports
    {
        // An empty result means that no company is available; a failure must arrive as an
        // exception in the task, since that is what leads to the error text.
        std::function<QCoro::Task<std::optional<RavOzeCtx>>()> loadCtx;
    };
    static Ports defaultPorts();
    using Override = PortsOverride<Ports>;

    static inline const QString kNoCompanyText =
        QStringLiteral("Select a company first, then reopen the Question Bank.");
    static inline const QStringList kNoMatchChips = {"gross profit", "who owes me",   "closing stock",
                                                     "GST payable",  "top customers", "payroll"};

    explicit RavOzeScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    // Public because the screen-task helper works on the state from outside. Setting the present
    // value emits nothing, so a call after ready() has ended the loading is harmless.
    void setLoading(bool loading);
    bool hasContext() const { return m_ctx.has_value(); }
    // Returns a copy, so a caller's context does not change when a later load replaces m_ctx.
    std::optional<RavOzeCtx> ctx() const { return m_ctx; }
    QString error() const { return m_error; }
    QString notFoundText() const;
    QString introName() const { return m_ctx ? m_ctx->companyName : QString(); }
    QString introLine() const;
    QVariantList groups() const;
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    bool searching() const { return !m_query.trimmed().isEmpty(); }
    QVariantList results() const;
    QString noMatchText() const;

    Q_INVOKABLE void _load();
    Q_INVOKABLE void openCapability(const QString &capabilityId);
    // `index` counts from 0 within the capability's own questions, not within the search rows.
    Q_INVOKABLE void openHit(const QString &capabilityId, int index);
    // A static C++ member is not visible to QML, so the list is handed out through this call.
    Q_INVOKABLE QStringList noMatchChips() const { return kNoMatchChips; }

    // "13 questions  ·  customer, item, state, city, +4 more".
    static QString capabilityMeta(int questions, const QStringList &dimensions);

signals:
    void inputsChanged();
    void stateChanged();
    void queryChanged();

private:
    void ready(std::optional<RavOzeCtx> ctx);
    void _maybeOpenInitial();

    Ports m_ports;
    QString m_initialQuestion;
    QString m_companyGuid;
    QString m_companyName;
    QString m_fyStartYmd;
    QString m_todayYmd;
    QString m_booksSyncedTillYmd;
    // Empty until a load delivers a company; the intro texts are then empty too.
    std::optional<RavOzeCtx> m_ctx;
    // True from the start, so the page shows loading, not a missing company, before _load is
    // called.
    bool m_loading = true;
    QString m_error;
    // Set only when the initial question's label was not found.
    std::optional<QString> m_notFoundLabel;
    QString m_query;
};

} // namespace zuvo
