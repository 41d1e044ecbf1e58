#pragma once
// Placed once per company on the home screens, out of sight: it starts every deck page's first read
// through the preload cache, the Sales read first, so the deck opens on figures already read. The
// placers key it "onb-warm-" + GUID; a new GUID under the same key empties the cache for that
// company and starts again.

#include "decks/onb_home_screen.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <qqmlintegration.h>

namespace zuvo {

class OnbDeckWarmup : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString companyGuid READ companyGuid WRITE setCompanyGuid NOTIFY companyGuidChanged)
    Q_PROPERTY(QString identityKey READ identityKey WRITE setIdentityKey NOTIFY identityKeyChanged)
    Q_PROPERTY(bool done READ done NOTIFY doneChanged)

public:
    explicit OnbDeckWarmup(QObject *parent = nullptr);

    const QString &companyGuid() const { return m_companyGuid; }
    void setCompanyGuid(const QString &guid);
    const QString &identityKey() const { return m_identityKey; }
    void setIdentityKey(const QString &key);
    bool done() const { return m_done; }

    void classBegin() override {}
    void componentComplete() override;

signals:
    void companyGuidChanged();
    void identityKeyChanged();
    void doneChanged();

private:
    void arm();
    void setDone(bool done);

    QString m_companyGuid;
    QString m_identityKey;
    bool m_done = false;
    bool m_complete = false;
    int m_generation = 0;
};

} // namespace zuvo
