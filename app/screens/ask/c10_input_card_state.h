/*
 * Exposes the card's choices to QML as bindable properties. Choices and dates share one changed
 * signal, so a binding on one of them is read again after an edit to another; the context has its
 * own signal. The option lists are CONSTANT and are read without a notification. The owner sets
 * the context, calls start() to fill the dates, and receives the finished question from
 * runRequested once run() is called.
 */
#pragma once
// The P&L card: what to measure, how to cut it, the period and order, and three optional filters,
// run as one P&L movement question.

#include "rav_oze/rav_oze_ctx.h"

#include <QDate>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zuvo {

// Declared only, as this header merely names it as a return type; the .cpp includes the full
// definition, which building and wrapping the value needs.
struct AskZuvoDecoded;

class C10InputCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(QString measure READ measure WRITE setMeasure NOTIFY changed)
    Q_PROPERTY(QString cut READ cut WRITE setCut NOTIFY changed)
    Q_PROPERTY(QString period READ period WRITE setPeriod NOTIFY changed)
    Q_PROPERTY(QString sort READ sort WRITE setSort NOTIFY changed)
    Q_PROPERTY(QString fromText READ fromText NOTIFY changed)
    Q_PROPERTY(QString toText READ toText NOTIFY changed)
    Q_PROPERTY(QString groupFilter MEMBER m_groupFilter NOTIFY changed)
    Q_PROPERTY(QString ledgerSearch MEMBER m_ledgerSearch NOTIFY changed)
    Q_PROPERTY(QString narrationSearch MEMBER m_narrationSearch NOTIFY changed)
    Q_PROPERTY(QVariantList measureOptions READ measureOptions CONSTANT)
    Q_PROPERTY(QVariantList cutOptions READ cutOptions CONSTANT)
    Q_PROPERTY(QVariantList periodOptions READ periodOptions CONSTANT)
    Q_PROPERTY(QVariantList sortOptions READ sortOptions CONSTANT)

public:
    explicit C10InputCardState(QObject *parent = nullptr);

    QVariantMap context() const { return m_ctx.toVariant(); }
    void setContext(const QVariantMap &context);
    // Typed way in for C++ callers; setContext() converts its map and ends here, so both share one
    // change check.
    void setCtx(const RavOzeCtx &ctx);
    QString measure() const { return m_measure; }
    void setMeasure(const QString &measure);
    QString cut() const { return m_cut; }
    void setCut(const QString &cut);
    QString period() const { return m_period; }
    // Sets the period and applies its window.
    void setPeriod(const QString &period);
    QString sort() const { return m_sort; }
    void setSort(const QString &sort);
    QString fromYmd() const { return m_from; }
    QString toYmd() const { return m_to; }
    QString fromText() const;
    QString toText() const;
    // Sets the three filters together with one signal, whereas writing the properties one by one
    // notifies for each that changes.
    void setFilters(const QString &group, const QString &ledger, const QString &narration);
    QVariantList measureOptions() const;
    QVariantList cutOptions() const;
    QVariantList periodOptions() const;
    QVariantList sortOptions() const;

    // First insertion: the dates take the context's FY start and today.
    Q_INVOKABLE void start();
    // Recomputes the dates from the current period and context; needed when the context changes
    // after a period was chosen.
    Q_INVOKABLE void _applyPeriod();
    Q_INVOKABLE QDate pickerDate(bool isFrom) const;
    Q_INVOKABLE void pickDate(bool isFrom, const QDate &day);
    Q_INVOKABLE void run();
    // The question of the current choices; a preset period's window is taken afresh.
    AskZuvoDecoded decoded();

signals:
    void contextChanged();
    void changed();
    // Carries an AskZuvoDecoded wrapped in a QVariant, so a receiver has to unwrap it with that
    // type.
    void runRequested(const QVariant &decoded);

private:
    RavOzeCtx m_ctx;
    // The defaults here and below are keys from the matching option lists, not labels, and go into
    // the binds unchanged.
    QString m_measure = QStringLiteral("expenses");
    QString m_cut = QStringLiteral("ledger");
    QString m_period = QStringLiteral("this_fy");
    // Both dates are yyyyMMdd text and stay empty until start(), a period or a picked day fills
    // them.
    QString m_from;
    QString m_to;
    QString m_sort = QStringLiteral("desc");
    QString m_groupFilter;
    QString m_ledgerSearch;
    QString m_narrationSearch;
};

} // namespace zuvo
