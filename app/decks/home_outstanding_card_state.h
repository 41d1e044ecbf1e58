#pragma once
// "Money to collect" / "Money to pay": the outstanding card of the phone's Home tab, its side pill
// remembered per company, and the sentences under the total.

#include "decks/home_usp_ports.h"
#include "decks/onb_outstanding_repository.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class HomeOutstandingCardState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString companyGuid MEMBER m_companyGuid NOTIFY changed)
    Q_PROPERTY(QString side READ side NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // "loading", "failed", "empty" or "answer".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString hero READ hero NOTIFY changed)
    Q_PROPERTY(QString countLine READ countLine NOTIFY changed)
    Q_PROPERTY(QString biggestName READ biggestName NOTIFY changed)
    Q_PROPERTY(QString biggestDetail READ biggestDetail NOTIFY changed)
    // The after-payments ageing: [{label, share}] along the bar, and the caption under it.
    Q_PROPERTY(QVariantList ageBuckets READ ageBuckets NOTIFY changed)
    Q_PROPERTY(QString ageCaption READ ageCaption NOTIFY changed)

public:
    explicit HomeOutstandingCardState(QObject *parent = nullptr) : QObject(parent) {}
    void classBegin() override {}
    void componentComplete() override; // loads, then restores the stored side

    QString side() const { return m_payable ? QStringLiteral("payable") : QStringLiteral("receivable"); }
    QString title() const
    {
        return m_payable ? QStringLiteral("Money to pay") : QStringLiteral("Money to collect");
    }
    QString phase() const { return m_phase; }
    QString message() const;
    QString hero() const;
    QString countLine() const;
    QString biggestName() const;
    QString biggestDetail() const;
    QVariantList ageBuckets() const;
    QString ageCaption() const;
    const std::optional<HomeOutstandingSnapshot> &snapshot() const { return m_snapshot; }

    Q_INVOKABLE void swap(const QString &side);
    Q_INVOKABLE void retry();
    void load();
    QCoro::Task<> restoreSide();

    static constexpr int kLoadingHeight = 132;

signals:
    void changed();

private:
    QList<OnbAgeBucket> buckets() const; // the after-payments ageing as the deck's strip takes it
    void setSide(bool payable);

    QString m_companyGuid;
    bool m_payable = false;
    QString m_phase = QStringLiteral("loading");
    std::optional<HomeOutstandingSnapshot> m_snapshot;
    quint64 m_request = 0;
};

} // namespace zuvo
