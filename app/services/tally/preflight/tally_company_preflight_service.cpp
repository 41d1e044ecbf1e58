#include "services/tally/preflight/tally_company_preflight_service.h"

#include "services/tally/parser/tally_xml_values.h"
#include "services/tally/tally_http_client.h"
#include "services/tally/tally_service.h"
#include "utils/log.h"

#include <QSet>

namespace zuvo {

using V = TallyXmlValues;

TallyCompanyPreflightService::TallyCompanyPreflightService(QString tallyUrl,
                                                           std::chrono::milliseconds timeout)
    : m_tallyUrl(std::move(tallyUrl)), m_timeout(timeout)
{
}

QByteArray TallyCompanyPreflightService::companyListRequest()
{
    return QByteArrayLiteral(
        "<ENVELOPE>\n"
        "<HEADER><VERSION>1</VERSION><TALLYREQUEST>Export</TALLYREQUEST><TYPE>Collection</TYPE>"
        "<ID>CompanyList</ID></HEADER>\n"
        "<BODY><DESC><STATICVARIABLES><SVEXPORTFORMAT>$$SysName:XML</SVEXPORTFORMAT></STATICVARIABLES>"
        "<TDL><TDLMESSAGE><COLLECTION NAME=\"CompanyList\" ISMODIFY=\"No\"><TYPE>Company</TYPE>"
        "<FETCH>NAME, GUID</FETCH></COLLECTION></TDLMESSAGE></TDL></DESC></BODY>\n"
        "</ENVELOPE>");
}

std::vector<TallyLoadedCompany> TallyCompanyPreflightService::readLoadedCompanies(const QString &reply,
                                                                                  bool *parsed)
{
    std::vector<TallyLoadedCompany> companies;
    pugi::xml_document doc;
    *parsed = V::load(doc, reply);
    if (!*parsed)
        return companies;
    QSet<QString> seen;
    for (const pugi::xml_node &company : V::all(doc, "COMPANY")) {
        QString name = QString::fromUtf8(company.attribute("NAME").value()).trimmed();
        for (const pugi::xml_node &child : V::children(company, "NAME"))
            if (const QString text = V::innerText(child).trimmed(); !text.isEmpty())
                name = text;
        QString guid;
        for (const pugi::xml_node &child : V::children(company, "GUID"))
            if (const QString text = V::innerText(child).trimmed(); !text.isEmpty())
                guid = text;
        if (name.isEmpty() && guid.isEmpty())
            continue;
        const QString key = normalize(guid) + QLatin1Char('|') + normalize(name);
        if (!seen.contains(key)) {
            seen.insert(key);
            companies.push_back({name, guid});
        }
    }
    if (!companies.empty())
        return companies;
    // Some replies carry bare NAME elements instead of COMPANY objects.
    for (const pugi::xml_node &node : V::all(doc, "NAME")) {
        const QString text = V::innerText(node).trimmed();
        const QString key = QLatin1Char('|') + normalize(text);
        if (text.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        companies.push_back({text, QString()});
    }
    return companies;
}

QCoro::Task<std::optional<std::vector<TallyLoadedCompany>>>
TallyCompanyPreflightService::fetchLoadedCompanies() const
{
    try {
        TallyHttpClient::Headers headers;
        headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/xml")});
        const TallyHttpReply reply =
            co_await TallyHttpClient::post(m_tallyUrl, companyListRequest(), headers, m_timeout);
        if (reply.status != 200)
            co_return std::nullopt;
        bool parsed = false;
        std::vector<TallyLoadedCompany> companies =
            readLoadedCompanies(TallyService::decodeTally(reply.body, reply.contentType), &parsed);
        if (!parsed)
            co_return std::nullopt;
        co_return companies;
    } catch (...) {
        // No list is an answer of its own: the caller reports Tally as unreachable.
        log::line(log::kTallyPreflight,
                  QStringLiteral("company list not read: ") + log::errorText(std::current_exception()));
        co_return std::nullopt;
    }
}

QCoro::Task<PreflightResult> TallyCompanyPreflightService::check(std::vector<TargetCompany> targets) const
{
    PreflightResult result;
    const std::optional<std::vector<TallyLoadedCompany>> companies = co_await fetchLoadedCompanies();
    if (!companies) {
        result.missing = targets;
        co_return result;
    }
    QSet<QString> names;
    QSet<QString> guids;
    for (const TallyLoadedCompany &c : *companies) {
        names.insert(normalize(c.name));
        if (const QString g = normalize(c.guid); !g.isEmpty())
            guids.insert(g);
        if (!c.name.isEmpty())
            result.tallyCompanyNames << c.name;
    }
    for (const TargetCompany &t : targets) {
        const QString guid = normalize(t.guid);
        const bool found = (!guid.isEmpty() && guids.contains(guid)) || names.contains(normalize(t.name));
        (found ? result.loaded : result.missing).push_back(t);
    }
    result.tallyCompanies = *companies;
    result.tallyReachable = true;
    co_return result;
}

} // namespace zuvo
