#pragma once
// The deck page that a home money card opens full-screen: the outstanding page of one side, or the
// sales page, each over a new repository for the company.

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <qqmlintegration.h>

namespace zuvo {

class OnbReportBody : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString page MEMBER m_page NOTIFY inputsChanged) // "outstanding" or "sales"
    Q_PROPERTY(QString companyGuid MEMBER m_companyGuid NOTIFY inputsChanged)
    Q_PROPERTY(QString side MEMBER m_side NOTIFY inputsChanged) // "receivable" or "payable"
    Q_PROPERTY(QObject *swipe READ swipe NOTIFY swipeChanged)

public:
    explicit OnbReportBody(QObject *parent = nullptr) : QObject(parent) {}
    QObject *swipe() const { return m_swipe; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void inputsChanged();
    void swipeChanged();

private:
    QString m_page;
    QString m_companyGuid;
    QString m_side;
    QObject *m_swipe = nullptr;
};

} // namespace zuvo
