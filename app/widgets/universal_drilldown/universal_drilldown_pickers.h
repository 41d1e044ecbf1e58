#pragma once
// The drill-down's two pickers: the entity picker searches the company's ledgers or stock items as
// the user types (one load per 220 ms pause), the period picker reads two typed dates.

#include "widgets/universal_drilldown/universal_drilldown_models.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <memory>
#include <qqmlintegration.h>

namespace zuvo {

class UniversalDrilldownService;

class DrilldownEntityPickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the drill-down")
    Q_PROPERTY(bool ledger READ ledger CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString hint READ hint CONSTANT)
    Q_PROPERTY(QVariantList options READ options NOTIFY optionsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY optionsChanged)

public:
    static constexpr int kSearchDelayMs = 220;

    DrilldownEntityPickerState(std::shared_ptr<UniversalDrilldownService> service, QString companyGuid,
                               QList<UniversalEntityOption> firstOptions, bool ledger,
                               QObject *parent = nullptr);

    bool ledger() const { return m_ledger; }
    QString title() const;
    QString hint() const;
    QVariantList options() const;
    bool loading() const { return m_loading; }
    const QList<UniversalEntityOption> &optionList() const { return m_options; }

    // Every change of the field's text or cursor restarts the delay.
    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void choose(int index);
    Q_INVOKABLE void cancel();

signals:
    void optionsChanged();
    void chosen(QString guid, QString name);
    void cancelled();

private:
    void runSearch();

    std::shared_ptr<UniversalDrilldownService> m_service;
    QString m_companyGuid;
    QList<UniversalEntityOption> m_options;
    bool m_ledger;
    bool m_loading = false;
    QString m_search;
    QTimer m_timer;
    quint64 m_generation = 0;
};

class DrilldownPeriodPickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fromText READ fromText WRITE setFromText NOTIFY fromTextChanged)
    Q_PROPERTY(QString toText READ toText WRITE setToText NOTIFY toTextChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit DrilldownPeriodPickerState(QObject *parent = nullptr);

    QString fromText() const { return m_from; }
    QString toText() const { return m_to; }
    QString error() const { return m_error; }
    void setFromText(const QString &text);
    void setToText(const QString &text);

    // Applies the two fields: `applied` with the new period, or an error text and no close.
    Q_INVOKABLE bool submit();
    std::optional<UniversalDrilldownPeriod> result() const { return m_result; }

signals:
    void fromTextChanged();
    void toTextChanged();
    void errorChanged();
    void applied(QString fromDate, QString toDate, QString label);

private:
    void setError(const QString &error);
    QString m_from, m_to, m_error;
    std::optional<UniversalDrilldownPeriod> m_result;
};

} // namespace zuvo
