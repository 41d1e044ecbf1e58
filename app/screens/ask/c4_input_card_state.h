/*
 * Declares the state QML binds to and the port through which the party list is fetched. Settings,
 * list and loading flag share the changed signal, while the context has its own. A new context
 * does not reload the parties; start() or a side change does, using the company and side held at
 * that moment.
 */
#pragma once
// The ageing card of the outstanding capability: side, view, clock, an overdue threshold, an as-on
// date and one party or all of them, run as one party-ageing question.

#include "rav_oze/audit_query_service.h"
#include "rav_oze/rav_oze_ctx.h"
#include "utils/ports_override.h"

#include <QDate>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace zuvo {

struct AskZuvoDecoded;

class C4InputCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(QString side READ side NOTIFY changed)
    Q_PROPERTY(QString view READ view WRITE setView NOTIFY changed)
    Q_PROPERTY(QString ageBy READ ageBy WRITE setAgeBy NOTIFY changed)
    Q_PROPERTY(bool overdueOnly READ overdueOnly WRITE setOverdueOnly NOTIFY changed)
    Q_PROPERTY(QString daysText READ daysText WRITE setDaysText NOTIFY changed)
    Q_PROPERTY(QString asOnText READ asOnText NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QVariantList partyRows READ partyRows NOTIFY changed) // for the party sheet
    Q_PROPERTY(QString partyName READ partyName NOTIFY changed)      // empty: all parties
    Q_PROPERTY(QString partyFirstLine READ partyFirstLine NOTIFY changed)
    Q_PROPERTY(QString partySecondLine READ partySecondLine NOTIFY changed)
    Q_PROPERTY(QString noun READ noun NOTIFY changed)
    Q_PROPERTY(QVariantList sideOptions READ sideOptions CONSTANT)
    Q_PROPERTY(QVariantList viewOptions READ viewOptions CONSTANT)
    Q_PROPERTY(QVariantList ageByOptions READ ageByOptions CONSTANT)

public:
    // The outside calls this class makes, held as a replaceable function so the card can run on a
    // different party source.
    struct Ports
    {
        // Takes its strings by value, so the coroutine does not depend on the caller's copies
        // staying alive while it is suspended.
        std::function<QCoro::Task<std::vector<PartyPickerItem>>(QString companyGuid, QString side)>
            listParties;
    };
    static Ports defaultPorts();
    using Override = PortsOverride<Ports>;

    explicit C4InputCardState(QObject *parent = nullptr);

    QVariantMap context() const { return m_ctx.toVariant(); }
    void setContext(const QVariantMap &context);
    void setCtx(const RavOzeCtx &ctx);
    // There is no plain setter, and the property is read-only: a side change must go through
    // _onSideChanged(), which also clears the party and reloads the list.
    QString side() const { return m_side; }
    QString view() const { return m_view; }
    void setView(const QString &view);
    QString ageBy() const { return m_ageBy; }
    void setAgeBy(const QString &ageBy);
    bool overdueOnly() const { return m_overdueOnly; }
    void setOverdueOnly(bool on);
    // Kept as typed, so half-entered or invalid text stays in the field; it becomes a number only
    // in decoded().
    QString daysText() const { return m_daysText; }
    void setDaysText(const QString &text);
    QString asOn() const { return m_asOn; }
    QString asOnText() const;
    bool loading() const { return m_loading; }
    // Public, yet _loadParties() also drives this flag, so a value set from outside lasts until
    // the next listing starts or ends.
    void setLoading(bool loading);
    QVariantList partyRows() const;
    QString partyName() const { return m_party ? m_party->party : QString(); }
    QString partyFirstLine() const;
    QString partySecondLine() const;
    QString noun() const;
    QVariantList sideOptions() const;
    QVariantList viewOptions() const;
    QVariantList ageByOptions() const;

    // First insertion: the as-on date takes the context's today and the parties load.
    Q_INVOKABLE void start();
    Q_INVOKABLE void _onSideChanged(const QString &side);
    Q_INVOKABLE void chooseParty(const QVariantMap &row);
    // Back to all parties; does nothing and emits nothing when none is chosen.
    Q_INVOKABLE void clearParty();
    Q_INVOKABLE QDate pickerDate() const;
    Q_INVOKABLE void pickAsOn(const QDate &day);
    Q_INVOKABLE void run();
    AskZuvoDecoded decoded() const;
    // Starts a new listing and makes replies to earlier ones void; it does not cancel their work.
    void _loadParties();

signals:
    void contextChanged();
    void changed();
    // The card's question, an AskZuvoDecoded.
    void runRequested(const QVariant &decoded);

private:
    Ports m_ports;
    RavOzeCtx m_ctx;
    QString m_side = QStringLiteral("receivables");
    QString m_view = QStringLiteral("party");
    QString m_ageBy = QStringLiteral("due_date");
    bool m_overdueOnly = false;
    QString m_daysText = QStringLiteral("90");
    // yyyyMMdd text, empty until start() or a picked day.
    QString m_asOn;
    // Empty means all parties: decoded() then adds no party bind.
    std::optional<PartyPickerItem> m_party;
    // Rows of the last listing that counted. During a load they may still be those of the previous
    // side.
    std::vector<PartyPickerItem> m_parties;
    bool m_loading = false;
    int m_listing = 0; // a side changed mid-load: only the latest listing counts
};

} // namespace zuvo
