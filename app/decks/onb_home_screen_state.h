#pragma once
// The deck screen of one company: its six pages over a sales repository built for the company, the
// swipe deck over them, and the opener's back and finish actions as signals.

#include "decks/onb_home_screen.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <qqmlintegration.h>

namespace zuvo {

class OnbHomeScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString companyGuid READ companyGuid WRITE setCompanyGuid NOTIFY inputsChanged)
    Q_PROPERTY(QString finishLabel READ finishLabel WRITE setFinishLabel NOTIFY inputsChanged)
    Q_PROPERTY(OnbSwipeDeckState *deck READ deck NOTIFY deckChanged)

public:
    explicit OnbHomeScreenState(QObject *parent = nullptr);

    const QString &companyGuid() const { return m_companyGuid; }
    void setCompanyGuid(const QString &guid);
    const QString &finishLabel() const { return m_finishLabel; }
    void setFinishLabel(const QString &label);
    OnbSwipeDeckState *deck() const { return m_deck; }

    void classBegin() override {}
    // The deck is built once, with the inputs the screen was given.
    void componentComplete() override;

signals:
    void inputsChanged();
    void deckChanged();
    void finished();

private:
    QString m_companyGuid;
    QString m_finishLabel;
    OnbSwipeDeckState *m_deck = nullptr;
};

} // namespace zuvo
