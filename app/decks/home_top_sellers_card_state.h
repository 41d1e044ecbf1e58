#pragma once
// "Top clients" / "Top selling items": the top sellers card of the phone's Home tab, its lens by
// company type and books, its three rows and the sentence that says what they cover.

#include "decks/home_usp_ports.h"
#include "models/company_archetype.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class HomeTopSellersCardState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString companyGuid MEMBER m_companyGuid NOTIFY changed)
    // The resolved company type's id, or empty.
    Q_PROPERTY(QString companyType READ companyTypeText WRITE setCompanyTypeText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString periodLabel READ periodLabel NOTIFY changed)
    Q_PROPERTY(QString phase READ phase NOTIFY changed) // loading, failed, empty, answer
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed) // [{position, label, value, share}]
    Q_PROPERTY(QString basis READ basis NOTIFY changed)

public:
    explicit HomeTopSellersCardState(QObject *parent = nullptr) : QObject(parent) {}
    void classBegin() override {}
    void componentComplete() override { load(); }

    QString companyTypeText() const;
    void setCompanyTypeText(const QString &id);
    QString title() const;
    QString periodLabel() const { return m_snapshot ? m_snapshot->periodLabel : QString(); }
    QString phase() const;
    QString message() const;
    QVariantList rows() const;
    QString basis() const;

    std::optional<TopSellerChoice> choice() const;
    Q_INVOKABLE void retry();
    void load();

    // The sentence under the rows, given the rows shown of those ranked.
    static QString basisSentence(const HomeSalesSnapshot &snapshot, const TopSellerChoice &choice,
                                 const QList<HomeRankedRow> &shown, qsizetype ranked);
    static constexpr int kLoadingHeight = 150;

signals:
    void changed();

private:
    QList<HomeRankedRow> ranked() const;

    QString m_companyGuid;
    std::optional<CompanyType> m_companyType;
    bool m_loading = true;
    bool m_failed = false;
    std::optional<HomeSalesSnapshot> m_snapshot;
    quint64 m_request = 0;
};

} // namespace zuvo
