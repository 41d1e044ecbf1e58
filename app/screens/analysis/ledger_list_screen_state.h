#pragma once
// The ledger and group browser: the selected company's ledgers searched on the server, or its
// groups filtered here, a group opening its ledgers; a ledger opens its statement for the current
// financial year. Only the latest ledger request is shown.

#include "database/sqlite_connection.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class LedgerListMode : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An enumeration")
public:
    enum Mode
    {
        allLedgers
    };
    Q_ENUM(Mode)
};

class LedgerListScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString mode MEMBER m_mode NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString tab READ tab NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText NOTIFY changed)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY changed)
    Q_PROPERTY(QString selectedGroup READ selectedGroupText NOTIFY changed)
    Q_PROPERTY(QVariantList ledgers READ ledgersForQml NOTIFY changed)
    Q_PROPERTY(QStringList visibleGroups READ _visibleGroups NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(bool showClear READ showClear NOTIFY changed)

public:
    enum class _LedgerBrowseTab
    {
        ledger,
        group
    };

    struct Ports
    {
        std::function<QCoro::Task<std::optional<SqlRow>>()> selectedCompany;
        // Company, search text (none when empty), selected group (none when unset).
        std::function<QCoro::Task<Json>(QString, std::optional<QString>, std::optional<QString>)> ledgers;
        std::function<QCoro::Task<QStringList>(QString)> groups;
        std::function<void(std::exception_ptr)> uncaught;
    };
    static Ports defaultPorts();
    static void setPortsForTest(std::optional<Ports> ports);

    explicit LedgerListScreenState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    // Faded in after a load that found a company.
    bool shown() const { return m_shown; }
    QString error() const { return m_error; }
    QString tab() const
    {
        return m_tab == _LedgerBrowseTab::ledger ? QStringLiteral("ledger") : QStringLiteral("group");
    }
    QString searchText() const { return m_search; }
    QString searchHint() const;
    QString selectedGroupText() const { return m_selectedGroup.value_or(QString()); }
    const Json &ledgerRows() const { return m_ledgers; }
    QVariantList ledgersForQml() const;
    QStringList _visibleGroups() const;
    QString countText() const;
    bool showClear() const { return m_selectedGroup || !m_search.isEmpty(); }
    QString fromYmd() const { return m_from.value_or(QString()); }
    QString toYmd() const { return m_to.value_or(QString()); }

    Q_INVOKABLE void loadData();
    Q_INVOKABLE void setBrowseTab(const QString &tab);
    Q_INVOKABLE void setSearchText(const QString &text);
    Q_INVOKABLE void openGroupLedgers(const QString &group);
    Q_INVOKABLE void clearFilters();
    Q_INVOKABLE void openLedger(int row);

signals:
    void changed();
    void loaded();
    // The search field is to be emptied.
    void searchCleared();

private:
    void fetchLedgers();
    void clearSearch();

    Ports m_ports;
    QString m_mode = QStringLiteral("allLedgers");
    bool m_loading = true, m_shown = false;
    QString m_error;
    std::optional<QString> m_companyGuid, m_companyName, m_from, m_to;
    _LedgerBrowseTab m_tab = _LedgerBrowseTab::ledger;
    QString m_search;
    std::optional<QString> m_selectedGroup;
    Json m_ledgers = Json::array();
    QStringList m_groups;
    quint64 m_seq = 0; // the latest ledger request
};

} // namespace zuvo
