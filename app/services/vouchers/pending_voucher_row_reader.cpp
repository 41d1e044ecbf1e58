#include "services/vouchers/pending_voucher_row_reader.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <stdexcept>

namespace zuvo {

const char *const kPendingVoucherColumns =
    "id, remote_id, user_id, company_guid, payload_json, status, tally_voucher_id, error_message, "
    "claimed_by, claimed_at, posted_at, created_at, updated_at";

namespace {

enum Column
{
    cId,
    cRemoteId,
    cUserId,
    cCompanyGuid,
    cPayload,
    cStatus,
    cTallyVoucherId,
    cErrorMessage,
    cClaimedBy,
    cClaimedAt,
    cPostedAt,
    cCreatedAt,
    cUpdatedAt,
    cCount
};

[[noreturn]] void bad(const PgResult &result, int column, const char *expected)
{
    throw std::invalid_argument(QStringLiteral("column %1 should be %2")
                                    .arg(result.columns.value(column), QLatin1String(expected))
                                    .toStdString());
}

QString requiredText(const PgResult &r, size_t row, int column)
{
    if (r.isNull(row, column))
        bad(r, column, "text");
    return r.text(row, column);
}

std::optional<QString> optionalText(const PgResult &r, size_t row, int column)
{
    if (r.isNull(row, column))
        return std::nullopt;
    return r.text(row, column);
}

QDateTime timestamp(const PgResult &r, size_t row, int column, bool nullable)
{
    if (r.isNull(row, column)) {
        if (!nullable)
            bad(r, column, "a timestamp");
        return {};
    }
    const QDateTime t = parsePgTimestamp(r.text(row, column));
    if (!t.isValid())
        bad(r, column, "a timestamp");
    return t;
}

} // namespace

QDateTime parsePgTimestamp(const QString &text)
{
    static const QRegularExpression shape(
        QStringLiteral(R"(^(\d{4}-\d{2}-\d{2}[ T]\d{2}:\d{2}:\d{2})(?:\.(\d{1,6}))?$)"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    QString base = m.captured(1);
    base[10] = QLatin1Char(' ');
    QDateTime t = QDateTime::fromString(base, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        return {};
    t.setTimeZone(QTimeZone::utc());
    const QString fraction = (m.captured(2) + QStringLiteral("000")).left(3);
    return t.addMSecs(fraction.toInt());
}

PendingVoucherRow _rowToPendingVoucherRow(const PgResult &r, size_t row)
{
    if (r.columns.size() < cCount)
        throw std::invalid_argument("the row lacks columns");
    bool isInteger = false;
    r.text(row, cId).toLongLong(&isInteger);
    if (!isInteger)
        bad(r, cId, "an integer");
    timestamp(r, row, cClaimedAt, true);
    timestamp(r, row, cPostedAt, true);
    timestamp(r, row, cUpdatedAt, false);
    PendingVoucherRow v;
    v.remote_id = requiredText(r, row, cRemoteId);
    v.user_id = requiredText(r, row, cUserId);
    v.company_guid = requiredText(r, row, cCompanyGuid);
    v.status = requiredText(r, row, cStatus);
    v.tally_voucher_id = optionalText(r, row, cTallyVoucherId);
    v.error_message = optionalText(r, row, cErrorMessage);
    v.created_at = timestamp(r, row, cCreatedAt, false);
    v.payload = VoucherQueuePayload::fromText(requiredText(r, row, cPayload).toUtf8());
    return v;
}

} // namespace zuvo
