#pragma once
// The company a Tally reply says its records belong to. Export Data replies echo the company in
// REQUESTDESC/STATICVARIABLES/SVCURRENTCOMPANY, and a TALLYMESSAGE may close with the company's
// REMOTECMPINFO.LIST, whose REMOTECMPNAME names it. Replies that name none (the collection exports)
// are read by their records' GUIDs.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo {

class TallyReplyCompany
{
public:
    // Every company name the reply gives (entities decoded, trimmed), each once.
    static QStringList namedCompanies(const QByteArray &utf8);
    // The first name the reply gives that is not `asked` (compared as Tally compares company names:
    // trimmed, without regard to case); none when every name matches or none is given.
    static std::optional<QString> foreignCompany(const QByteArray &utf8, const QString &asked);
    static std::optional<QString> foreignCompany(const QStringList &named, const QString &asked);
    // Tally forms a master's or voucher's GUID from its company's GUID, "-" and eight hexadecimal
    // digits. The other company's GUID when the reply's records carry GUIDs of that form, all of one
    // other company and none of `companyGuid` (canonical); none otherwise, a reply without such
    // GUIDs among them.
    static std::optional<QString> foreignRecordsGuid(const QByteArray &utf8, const QString &companyGuid);
    // XML character references and the five named entities decoded.
    static QString decodeEntities(const QString &text);
};

} // namespace zuvo
