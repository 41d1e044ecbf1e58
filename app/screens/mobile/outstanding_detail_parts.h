#pragma once
// The parts of the outstanding detail screen's state that its cards bind to (os.lists, os.top):
// the party lists with the days filter and their see-more flags, and the largest balances or top
// vendors with the fiscal-year picker. Each reads and acts on OutstandingDetailScreenState.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class OutstandingDetailScreenState;
struct PaymentDueParty;

// The day-wise and value-wise party cards and the ledger-wise card, with the days filter.
class OutstandingPartyLists : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The outstanding detail screen owns its party lists.")
    Q_PROPERTY(int daysFilter READ daysFilter NOTIFY changed)      // -1: All
    Q_PROPERTY(int customDays READ customDaysValue NOTIFY changed) // -1: none
    Q_PROPERTY(bool dayWiseExpanded MEMBER m_dayWiseExpanded NOTIFY changed)
    Q_PROPERTY(bool valueWiseExpanded MEMBER m_valueWiseExpanded NOTIFY changed)
    Q_PROPERTY(bool ledgerExpanded MEMBER m_ledgerExpanded NOTIFY changed)
    // Rows as the cards show them: [{name, sub, amount, days, daysText, daysColor, ...}].
    Q_PROPERTY(QVariantList dayWiseRows READ dayWiseRows NOTIFY changed)
    Q_PROPERTY(QString dayWiseEmpty READ dayWiseEmpty NOTIFY changed)
    Q_PROPERTY(QString dayWiseMore READ dayWiseMore NOTIFY changed)
    Q_PROPERTY(QVariantList valueWiseRows READ valueWiseRows NOTIFY changed)
    Q_PROPERTY(QString valueWiseMore READ valueWiseMore NOTIFY changed)
    Q_PROPERTY(QVariantList ledgerRows READ ledgerRows NOTIFY changed)
    Q_PROPERTY(QString ledgerMore READ ledgerMore NOTIFY changed)

public:
    explicit OutstandingPartyLists(OutstandingDetailScreenState &state);

    int daysFilter() const { return m_daysFilter.value_or(-1); }
    int customDaysValue() const { return m_customDays.value_or(-1); }
    QVariantList dayWiseRows() const;
    QString dayWiseEmpty() const;
    QString dayWiseMore() const;
    QVariantList valueWiseRows() const;
    QString valueWiseMore() const;
    QVariantList ledgerRows() const;
    QString ledgerMore() const;

    // -1 for All.
    Q_INVOKABLE void setDaysFilter(int days);
    // The custom dialog's Apply: true (and the filter set) when the text is a whole number above 0.
    Q_INVOKABLE bool applyCustomDays(const QString &text);

signals:
    void changed();

private:
    QString sideText(const PaymentDueParty &p, bool valueWise) const;
    QVariantMap partyRow(const PaymentDueParty &p, bool valueWise) const;

    OutstandingDetailScreenState &m_state;
    std::optional<int> m_daysFilter, m_customDays;
    bool m_dayWiseExpanded = false, m_valueWiseExpanded = false, m_ledgerExpanded = false;
};

// "Largest balances" (receivables) or "Top Vendors" (payables), with the fiscal-year sheet.
class OutstandingTopParties : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The outstanding detail screen owns its top parties.")
    Q_PROPERTY(QVariantList largestRows READ largestRows NOTIFY changed)
    Q_PROPERTY(QVariantList vendorRows READ vendorRows NOTIFY changed)
    Q_PROPERTY(QString periodLabel READ periodLabel NOTIFY changed)
    Q_PROPERTY(QString periodMonths READ periodMonths NOTIFY changed)
    Q_PROPERTY(QVariantList fiscalYears READ fiscalYears NOTIFY changed)

public:
    explicit OutstandingTopParties(OutstandingDetailScreenState &state);

    QVariantList largestRows() const;
    QVariantList vendorRows() const;
    QString periodLabel() const;
    QString periodMonths() const;
    QVariantList fiscalYears() const;
    int selectedYear() const;

    // The year becomes the screen's range (to today at the latest), then the screen reloads.
    Q_INVOKABLE void selectFiscalYear(int startYear);

signals:
    void changed();

private:
    OutstandingDetailScreenState &m_state;
};

} // namespace zuvo
