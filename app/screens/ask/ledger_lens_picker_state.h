#pragma once
// The ledger sheet of the ledger card: any ledger of the company, searched by name on the backend
// 250 ms after the user stops typing. Only the latest search fills the list, whatever order the
// replies come back in.

#include "rav_oze/audit_query_service.h"
#include "utils/ports_override.h"

#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace zuvo {

class LedgerLensPickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString companyGuid READ companyGuid WRITE setCompanyGuid NOTIFY companyGuidChanged)
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged) // rows of pickerRow()
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY itemsChanged)

public:
    struct Ports
    {
        std::function<QCoro::Task<std::vector<PartyPickerItem>>(QString companyGuid, QString query)> listAll;
    };
    static Ports defaultPorts();
    using Override = PortsOverride<Ports>;

    static constexpr int kDebounceMs = 250;

    explicit LedgerLensPickerState(QObject *parent = nullptr);

    QString companyGuid() const { return m_companyGuid; }
    void setCompanyGuid(const QString &guid);
    QVariantList items() const { return m_items; }
    bool loading() const { return m_loading; }
    QString emptyText() const;

    // The first listing, when the sheet shows.
    Q_INVOKABLE void start() { _load(QString()); }
    Q_INVOKABLE void _onQueryChanged(const QString &text);
    void _load(const QString &query);
    int generation() const { return m_generation; }
    // Whether a search is still due: typing started the pause and it has not run out.
    bool searchPending() const { return m_debounce.isActive(); }

signals:
    void companyGuidChanged();
    void itemsChanged();
    void loadingChanged();

private:
    void setLoading(bool loading);

    Ports m_ports;
    QString m_companyGuid;
    QVariantList m_items;
    bool m_loading = true;
    int m_generation = 0;
    QTimer m_debounce;
    QString m_pendingQuery;
};

} // namespace zuvo
