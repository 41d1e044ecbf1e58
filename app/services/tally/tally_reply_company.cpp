#include "services/tally/tally_reply_company.h"

#include "models/tally/company_guid.h"

#include <QRegularExpression>
#include <cctype>

namespace zuvo {

namespace {

// Each element's text, found by byte search: a voucher reply runs to hundreds of megabytes and
// names its company rarely, so it is not parsed for this.
void collect(const QByteArray &utf8, const QByteArray &tag, QStringList &names)
{
    const QByteArray open = '<' + tag;
    const QByteArray close = "</" + tag + '>';
    for (qsizetype at = utf8.indexOf(open); at >= 0; at = utf8.indexOf(open, at + open.size())) {
        const qsizetype after = at + open.size();
        if (after >= utf8.size())
            break;
        const char next = utf8.at(after);
        if (next != '>' && next != ' ' && next != '\t' && next != '\r' && next != '\n')
            continue; // a longer tag that starts the same
        const qsizetype textStart = utf8.indexOf('>', after);
        if (textStart < 0)
            break;
        if (utf8.at(textStart - 1) == '/')
            continue; // an empty element
        const qsizetype end = utf8.indexOf(close, textStart);
        if (end < 0)
            break;
        const QString name =
            TallyReplyCompany::decodeEntities(QString::fromUtf8(utf8.mid(textStart + 1, end - textStart - 1)))
                .trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
        at = end;
    }
}

} // namespace

QString TallyReplyCompany::decodeEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const QRegularExpression entity(QStringLiteral("&(#x[0-9A-Fa-f]+|#[0-9]+|amp|lt|gt|quot|apos);"));
    QString out;
    qsizetype last = 0;
    for (QRegularExpressionMatchIterator it = entity.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        if (name == QLatin1String("amp"))
            out += QLatin1Char('&');
        else if (name == QLatin1String("lt"))
            out += QLatin1Char('<');
        else if (name == QLatin1String("gt"))
            out += QLatin1Char('>');
        else if (name == QLatin1String("quot"))
            out += QLatin1Char('"');
        else if (name == QLatin1String("apos"))
            out += QLatin1Char('\'');
        else {
            bool ok = false;
            const uint code = name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(&ok, 16)
                                                                   : name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF) {
                const char32_t c = code;
                out += QString::fromUcs4(&c, 1);
            }
        }
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

QStringList TallyReplyCompany::namedCompanies(const QByteArray &utf8)
{
    QStringList names;
    collect(utf8, QByteArrayLiteral("SVCURRENTCOMPANY"), names);
    collect(utf8, QByteArrayLiteral("REMOTECMPNAME"), names);
    return names;
}

std::optional<QString> TallyReplyCompany::foreignCompany(const QByteArray &utf8, const QString &asked)
{
    return foreignCompany(namedCompanies(utf8), asked);
}

std::optional<QString> TallyReplyCompany::foreignCompany(const QStringList &named, const QString &asked)
{
    const QString wanted = decodeEntities(asked).trimmed();
    for (const QString &name : named)
        if (name.compare(wanted, Qt::CaseInsensitive) != 0)
            return name;
    return std::nullopt;
}

std::optional<QString> TallyReplyCompany::foreignRecordsGuid(const QByteArray &utf8,
                                                             const QString &companyGuid)
{
    // An honest reply ends the search at its first record; only a foreign one is read to the end.
    static const QByteArray open = QByteArrayLiteral("<GUID>");
    constexpr qsizetype kCompanyPart = 36, kObjectGuid = 36 + 9;
    std::optional<QString> other;
    for (qsizetype at = utf8.indexOf(open); at >= 0; at = utf8.indexOf(open, at + open.size())) {
        const qsizetype start = at + open.size();
        const qsizetype end = utf8.indexOf('<', start);
        if (end < 0)
            break;
        const QByteArrayView text = QByteArrayView(utf8).sliced(start, end - start).trimmed();
        if (text.size() != kObjectGuid || text[kCompanyPart] != '-')
            continue;
        const std::optional<QString> company =
            CompanyGuid::canonical(QString::fromLatin1(text.first(kCompanyPart)));
        bool suffix = true;
        for (const char c : text.sliced(kCompanyPart + 1))
            suffix = suffix && std::isxdigit(static_cast<unsigned char>(c));
        if (!company || !suffix)
            continue;
        if (*company == companyGuid)
            return std::nullopt;
        if (other && *other != *company)
            return std::nullopt; // records of more than one other company: no one company's reply
        other = company;
    }
    return other;
}

} // namespace zuvo
