#include "pool_store.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace zuvo::userpool {

namespace {
std::string lower(std::string text)
{
    for (char &c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

PoolStore::PoolStore(std::string stateDir)
{
    if (stateDir.empty())
        return;
    QDir().mkpath(QString::fromStdString(stateDir));
    m_file = stateDir + "/userpool-state.json";
    load();
}

PoolUser *PoolStore::find(const std::string &usernameOrSub)
{
    const std::string wanted = lower(usernameOrSub);
    for (PoolUser &user : m_users)
        if (lower(user.username) == wanted || user.sub == usernameOrSub)
            return &user;
    return nullptr;
}

PoolUser &PoolStore::add(PoolUser user)
{
    m_users.push_back(std::move(user));
    return m_users.back();
}

void PoolStore::save() const
{
    if (m_file.empty())
        return;
    Json users = Json::array();
    for (const PoolUser &u : m_users)
        users.push_back({{"sub", u.sub},
                         {"username", u.username},
                         {"provider", u.provider},
                         {"attributes", u.attributes},
                         {"salt", u.saltHex},
                         {"verifier", u.verifierHex},
                         {"confirmed", u.confirmed}});
    Json sessionList = Json::array();
    for (const auto &[digest, s] : sessions)
        sessionList.push_back(
            {{"digest", digest}, {"sub", s.sub}, {"origin_jti", s.originJti}, {"auth_time", s.authTime}});
    const Json state{{"users", users}, {"sessions", sessionList}, {"revoked", revokedOrigins}};
    QSaveFile file(QString::fromStdString(m_file));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QByteArray::fromStdString(state.dump(2)));
    file.commit();
}

void PoolStore::load()
{
    QFile file(QString::fromStdString(m_file));
    if (!file.open(QIODevice::ReadOnly))
        return;
    try {
        const Json state = Json::parse(file.readAll().toStdString());
        for (const Json &u : state.value("users", Json::array()))
            m_users.push_back({u.value("sub", ""), u.value("username", ""), u.value("provider", ""),
                               u.value("attributes", Json::object()), u.value("salt", ""),
                               u.value("verifier", ""), u.value("confirmed", false), 0});
        for (const Json &s : state.value("sessions", Json::array()))
            sessions[s.value("digest", "")] = {s.value("sub", ""), s.value("origin_jti", ""),
                                               s.value("auth_time", qint64(0))};
        for (const Json &r : state.value("revoked", Json::array()))
            revokedOrigins.insert(r.get<std::string>());
    } catch (const std::exception &) {
        // A damaged state file starts an empty pool rather than no pool.
        m_users.clear();
        sessions.clear();
        revokedOrigins.clear();
    }
}

} // namespace zuvo::userpool
