#pragma once
// The drill-down dialog: its history of entries (a ledger or a stock item request), the load of the
// current entry, and the actions its views call: back, forward, another entity or period, a voucher,
// retry, the statement's PDF and close. Only the latest load is shown.

#include "widgets/universal_drilldown/universal_drilldown_models.h"
#include "widgets/universal_drilldown/universal_drilldown_pickers.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <memory>
#include <qqmlintegration.h>
#include <variant>

namespace zuvo {

class UniversalDrilldownService;

struct UniversalDrilldownEntry
{
    std::variant<UniversalLedgerRequest, UniversalStockItemRequest> request;

    static UniversalDrilldownEntry ledger(UniversalLedgerRequest r) { return {std::move(r)}; }
    static UniversalDrilldownEntry stock(UniversalStockItemRequest r) { return {std::move(r)}; }
    bool isLedger() const { return std::holds_alternative<UniversalLedgerRequest>(request); }
    QString kind() const { return isLedger() ? QStringLiteral("ledger") : QStringLiteral("stock item"); }
    QString companyGuid() const;
    QString companyLabel() const;
    QString entityGuid() const;
    QString entityName() const;
    UniversalDrilldownPeriodRef period() const;
    QString originText() const;
    // The same kind, company and origin with another entity or period.
    UniversalDrilldownEntry with(const QString &guid, const QString &name,
                                 UniversalDrilldownPeriodRef period) const;
};

class UniversalDrilldownDialogState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened through the drill-down's entry points")
    // "loading", "error", "ledger" or "stock".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(QString originText READ originText NOTIFY changed)
    Q_PROPERTY(QVariantMap view READ view NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    UniversalDrilldownDialogState(UniversalDrilldownEntry opening,
                                  std::shared_ptr<UniversalDrilldownService> service,
                                  QObject *parent = nullptr);
    // A dialog over a statement or movement already in hand (the views' benchmark and tests): no
    // load runs.
    explicit UniversalDrilldownDialogState(
        std::variant<UniversalLedgerStatement, UniversalStockItemMovement> loaded, QObject *parent = nullptr);
    ~UniversalDrilldownDialogState() override;

    QString status() const { return m_status; }
    QString errorMessage() const { return m_error; }
    QString originText() const;
    QVariantMap view() const { return m_view; }
    bool canGoBack() const { return m_index > 0; }
    bool canGoForward() const { return m_index < qsizetype(m_history.size()) - 1; }
    bool shown() const { return m_shown; }
    const UniversalDrilldownEntry &current() const { return m_history[size_t(m_index)]; }
    int loadsStarted() const { return m_loadsStarted; }
    const std::optional<UniversalLedgerStatement> &statement() const { return m_statement; }
    const std::optional<UniversalStockItemMovement> &movement() const { return m_movement; }

    Q_INVOKABLE void retry();
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void goForward();
    Q_INVOKABLE void changeEntity();
    Q_INVOKABLE void changePeriod();
    Q_INVOKABLE void openVoucher(const QString &voucherGuid);
    Q_INVOKABLE void shareLedgerStatementPdf();
    // The period picker's answer; a cancelled picker calls nothing.
    Q_INVOKABLE void applyPeriod(const QString &fromDate, const QString &toDate, const QString &label);
    Q_INVOKABLE void applyEntity(const QString &guid, const QString &name);
    // The route is gone (Escape, the barrier, a Close button).
    Q_INVOKABLE void close();

signals:
    void changed();
    void shownChanged();
    void periodPickerRequested(QString fromDate, QString toDate);
    void entityPickerRequested(zuvo::DrilldownEntityPickerState *picker);
    void closed();

private:
    void loadCurrent();
    void replaceEntry(UniversalDrilldownEntry entry);
    void setLoaded(quint64 generation,
                   std::variant<UniversalLedgerStatement, UniversalStockItemMovement> result);
    void setFailed(quint64 generation, std::exception_ptr error);

    std::shared_ptr<UniversalDrilldownService> m_service;
    std::vector<UniversalDrilldownEntry> m_history;
    qsizetype m_index = 0;
    quint64 m_generation = 0;
    int m_loadsStarted = 0;
    bool m_shown = true;
    QString m_status = QStringLiteral("loading");
    QString m_error;
    QVariantMap m_view;
    std::optional<UniversalLedgerStatement> m_statement;
    std::optional<UniversalStockItemMovement> m_movement;
    QPointer<DrilldownEntityPickerState> m_picker;
    QList<QObject *> m_rowModels;
};

} // namespace zuvo
