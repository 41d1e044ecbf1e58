#pragma once
// The signed-in user's card at the top of the desktop settings page: initials, greeting, badge,
// membership and sign-in dates and how long ago the books last synced. Reads stored data only.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class ProfileCardState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(bool verified READ verified NOTIFY changed)
    Q_PROPERTY(QString memberSince READ memberSince NOTIFY changed) // empty: no line
    Q_PROPERTY(QString lastLogin READ lastLogin NOTIFY changed)
    Q_PROPERTY(QString lastSynced READ lastSynced NOTIFY changed)

public:
    explicit ProfileCardState(QObject *parent = nullptr); // starts loading at once

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    bool hasUser() const { return m_hasUser; }
    QString initials() const { return initialsFor(m_fullName); }
    QString displayName() const;
    QString email() const { return m_email; }
    bool verified() const { return m_verified; }
    QString memberSince() const;
    QString lastLogin() const;
    QString lastSynced() const;

    // First letters of the first two words, upper-cased; "U" for a blank name.
    static QString initialsFor(const QString &fullName);
    // Whole 24-hour days since `time`: "Today", "Yesterday", "N days ago", then the date; "N/A" for none.
    static QString formatRelative(const std::optional<QDateTime> &time, const QDateTime &now);
    static QString formatLastSync(const QDateTime &sync, const QDateTime &now);

    struct Loaded
    {
        std::optional<QString> userText;
        std::optional<QDateTime> lastSync;
    };
    void apply(const Loaded &loaded);

signals:
    void changed();

private:
    bool m_loading = true;
    bool m_hasUser = false;
    QString m_fullName;
    QString m_email;
    bool m_verified = false;
    QDateTime m_createdAt;
    std::optional<QDateTime> m_lastLogin;
    std::optional<QDateTime> m_lastSync;
};

} // namespace zuvo
