#pragma once
// The comparison card: a period and the ledgers or groups to compare. It has no run yet: its pick
// source offers nothing and its run button stays disabled.

#include "rav_oze/rav_oze_ctx.h"
#include "screens/ask/f7_pick_source.h"

#include <QDate>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zuvo {

class F7InputCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString period READ period NOTIFY changed)
    Q_PROPERTY(QString fromText READ fromText NOTIFY changed)
    Q_PROPERTY(QString toText READ toText NOTIFY changed)
    Q_PROPERTY(QVariantList picks READ picks NOTIFY changed) // [{name, isGroup}]
    Q_PROPERTY(QVariantList periodChips READ periodChips CONSTANT)

public:
    explicit F7InputCardState(QObject *parent = nullptr);

    QVariantMap context() const { return m_ctx.toVariant(); }
    void setContext(const QVariantMap &context);
    void setCtx(const RavOzeCtx &ctx);
    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString period() const { return m_period; }
    QString fromYmd() const { return m_from; }
    QString toYmd() const { return m_to; }
    QString fromText() const;
    QString toText() const;
    QVariantList picks() const;
    QVariantList periodChips() const;

    Q_INVOKABLE void start();
    // A period chip: every one but "custom" applies its window.
    Q_INVOKABLE void choosePeriod(const QString &period);
    Q_INVOKABLE void _applyPeriod();
    Q_INVOKABLE QDate pickerDate(bool isFrom) const;
    Q_INVOKABLE void pickDate(bool isFrom, const QDate &day);
    // Asks the pick source, then pickerReady opens the sheet; nothing while picks load.
    Q_INVOKABLE void _openPicker();
    // The sheet's "Add": the picks it closed with replace the card's.
    Q_INVOKABLE void takePicks(const QVariantList &picks);

signals:
    void contextChanged();
    void changed();
    void pickerReady(const QVariantList &offered, const QVariantList &current);

private:
    RavOzeCtx m_ctx;
    bool m_loading = false;
    QString m_period = QStringLiteral("this_fy");
    QString m_from;
    QString m_to;
    std::vector<_F7Pick> m_picks;
};

} // namespace zuvo
