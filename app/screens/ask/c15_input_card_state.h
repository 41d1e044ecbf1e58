#pragma once
// The ledger card: one ledger (or the busiest), one of five views of it and an as-on date.

#include "rav_oze/audit_query_service.h"
#include "rav_oze/rav_oze_ctx.h"

#include <QDate>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zuvo {

struct AskZuvoDecoded;

class C15InputCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(QString ledgerName READ ledgerName NOTIFY changed) // empty: none chosen
    Q_PROPERTY(QString ledgerDetail READ ledgerDetail NOTIFY changed)
    Q_PROPERTY(QString viewKey READ viewKey WRITE setViewKey NOTIFY changed)
    Q_PROPERTY(QString asOnText READ asOnText NOTIFY changed)
    Q_PROPERTY(QVariantList views READ views CONSTANT) // [{key, label}]

public:
    explicit C15InputCardState(QObject *parent = nullptr);

    QVariantMap context() const { return m_ctx.toVariant(); }
    void setContext(const QVariantMap &context);
    void setCtx(const RavOzeCtx &ctx);
    QString ledgerName() const { return m_ledger ? m_ledger->party : QString(); }
    QString ledgerDetail() const;
    QString viewKey() const { return m_viewKey; }
    void setViewKey(const QString &key);
    QString asOnText() const;
    QVariantList views() const;

    Q_INVOKABLE void start();
    // A ledger from the ledger sheet; once chosen it is only replaced, never cleared.
    Q_INVOKABLE void chooseLedger(const QVariantMap &row);
    Q_INVOKABLE QDate pickerDate() const;
    Q_INVOKABLE void pickAsOn(const QDate &day);
    Q_INVOKABLE void run();
    AskZuvoDecoded decoded() const;

signals:
    void contextChanged();
    void changed();
    void runRequested(const QVariant &decoded);

private:
    RavOzeCtx m_ctx;
    std::optional<PartyPickerItem> m_ledger;
    QString m_viewKey = QStringLiteral("ledger_summary");
    QString m_asOn;
};

} // namespace zuvo
