#pragma once
// The forgotten-password screen's rules: the registered e-mail's check and the request for a reset
// code, after which the new-password screen takes this one's place.

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

namespace zuvo {

class ForgotPasswordScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The opener's e-mail: put into the field, normalised, when it is not empty.
    Q_PROPERTY(QString initialEmail READ initialEmail WRITE setInitialEmail NOTIFY initialEmailChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString emailError READ emailError NOTIFY changed)

public:
    explicit ForgotPasswordScreenState(QObject *parent = nullptr);

    QString initialEmail() const { return m_initialEmail; }
    void setInitialEmail(const QString &email);
    QString email() const { return m_email; }
    void setEmail(const QString &email);
    bool loading() const { return m_loading; }
    QString emailError() const { return m_emailError; }

    Q_INVOKABLE void send();

signals:
    void initialEmailChanged();
    void emailChanged();
    void changed();
    // The new-password screen for `email` in this screen's place.
    void codeSent(const QString &email);

public:
    void setLoading(bool loading); // the screen-task helper ends it

private:
    // True once the code is on its way; the reply's snack shows either way.
    static QCoro::Task<bool> requestCode(QString email);

    QString m_initialEmail;
    QString m_email;
    bool m_loading = false;
    QString m_emailError;
};

} // namespace zuvo
