#include "services/tally/tally_reply_cap.h"

#include <QRegularExpression>

namespace zuvo {

namespace {

constexpr qint64 kMiB = qint64(1) << 20;
// The header opens every envelope; the rest of a large import body need not be searched.
constexpr qsizetype kHeaderSpan = 4096;

QString headerText(const QString &head, const QString &tag)
{
    const QRegularExpression re(QStringLiteral("<%1(?:\\s[^>]*)?>\\s*([^<]*?)\\s*</%1>").arg(tag),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(head).captured(1);
}

} // namespace

TallyReplyCap::Kind TallyReplyCap::kindOf(const QByteArray &request)
{
    const QString head = QString::fromUtf8(request.left(kHeaderSpan));
    if (headerText(head, QStringLiteral("TALLYREQUEST"))
            .startsWith(QLatin1String("Import"), Qt::CaseInsensitive))
        return Kind::import;
    const QString id = headerText(head, QStringLiteral("ID"));
    if (id.contains(QLatin1String("Compan"), Qt::CaseInsensitive))
        return Kind::companyList;
    if (id.contains(QLatin1String("Voucher"), Qt::CaseInsensitive) &&
        !id.contains(QLatin1String("VoucherType"), Qt::CaseInsensitive))
        return Kind::vouchers;
    if (headerText(head, QStringLiteral("TYPE")).compare(QLatin1String("Data"), Qt::CaseInsensitive) == 0)
        return Kind::report;
    return Kind::masters;
}

qint64 TallyReplyCap::bytesFor(Kind kind)
{
    switch (kind) {
    case Kind::companyList:
        return 16 * kMiB;
    case Kind::report:
        return 64 * kMiB;
    case Kind::import:
        return 16 * kMiB;
    case Kind::masters:
        return 512 * kMiB;
    case Kind::vouchers:
        return 1024 * kMiB;
    }
    return 512 * kMiB;
}

QString TallyReplyCap::label(Kind kind)
{
    switch (kind) {
    case Kind::companyList:
        return QStringLiteral("the company list");
    case Kind::report:
        return QStringLiteral("a report");
    case Kind::import:
        return QStringLiteral("an import");
    case Kind::masters:
        return QStringLiteral("a master export");
    case Kind::vouchers:
        return QStringLiteral("a voucher export");
    }
    return QStringLiteral("a request");
}

QString TallyReplyCap::refusal(Kind kind)
{
    return QStringLiteral("Tally's reply to ") + label(kind) + QStringLiteral(" is larger than ") +
           QString::number(bytesFor(kind) / kMiB) + QStringLiteral(" MB; it was not read.");
}

} // namespace zuvo
