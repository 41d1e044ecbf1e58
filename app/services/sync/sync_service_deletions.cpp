// Vouchers deleted in Tally: Tally keeps no trace of them and their alteration numbers cannot be
// asked for, so the incremental sync compares the GUIDs Tally lists with the GUIDs the cloud holds.

#include "services/cloud/aws_sync_service.h"
#include "services/sync/sync_exception.h"
#include "services/sync/sync_service.h"
#include "services/tally/parser/tally_xml_parse_exception.h"
#include "services/tally/tally_voucher_requests.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QDate>
#include <QRegularExpression>

namespace zuvo {

namespace {

// Only a whole answer may remove anything: a reply that stops early or refuses would name too few.
// (Checked on the text: a document tree of a large company's list would cost more than the list.)
void requireWholeGuidList(const QString &reply)
{
    static const QRegularExpression lineError(QStringLiteral("<LINEERROR>(.*?)</LINEERROR>"));
    if (const auto refused = lineError.match(reply); refused.hasMatch())
        throw TallyXmlParseException("Tally refused the voucher list: " +
                                     refused.captured(1).trimmed().toStdString());
    if (!reply.right(256).trimmed().endsWith(QLatin1String("</ENVELOPE>")))
        throw TallyXmlParseException("Tally's voucher list ended before its last element");
}

} // namespace

QCoro::Task<SyncService::NewVouchers>
SyncService::_syncDeletedVouchers(QString companyName, QString companyGuid, QString startDate)
{
    // The window of the full sync: the books' first month up to the end of the current one.
    const QDate start =
        QDate::fromString(TallyService::toTallyDate(startDate).left(8), QStringLiteral("yyyyMMdd"));
    if (!start.isValid())
        throw SyncException::invalidStartDate(startDate);
    const QDate today = Clock::instance().now().toLocalTime().date();
    const QString from = _formatDate(QDate(start.year(), start.month(), 1));
    const QString to = _formatDate(QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1));

    // The cloud's list is read while Tally builds its own; a failure of Tally's still comes first.
    QCoro::Task<QStringList> storedTask = m_cloud.getVoucherGuidsBetween(companyGuid, from, to);
    const QString request = TallyVoucherRequests::voucherGuids(companyName, from, to);
    QStringList listed;
    std::exception_ptr tallyFailure;
    try {
        const QString reply = co_await m_tally.getTallyData(request, TallyService::kLongTimeout);
        requireWholeGuidList(reply);
        listed = TallyService::guidsInReply(reply);
    } catch (...) {
        tallyFailure = std::current_exception();
    }
    QStringList stored;
    std::exception_ptr cloudFailure;
    try {
        stored = co_await storedTask;
    } catch (...) {
        cloudFailure = std::current_exception();
    }
    if (tallyFailure)
        std::rethrow_exception(tallyFailure);
    if (cloudFailure)
        std::rethrow_exception(cloudFailure);
    const QSet<QString> inTally(listed.begin(), listed.end());
    QStringList gone;
    for (const QString &guid : stored)
        if (!inTally.contains(guid))
            gone << guid;
    log::line(log::kIncr, QStringLiteral("Tally lists ") + QString::number(listed.size()) +
                              QStringLiteral(" voucher(s) from ") + from + QStringLiteral(" to ") + to +
                              QStringLiteral(", the cloud holds ") + QString::number(stored.size()) +
                              QStringLiteral(": ") + QString::number(gone.size()) +
                              QStringLiteral(" deleted in Tally"));
    NewVouchers result;
    if (gone.isEmpty())
        co_return result;
    if (listed.isEmpty()) {
        // A company emptied in Tally is far less likely than a wrong answer; the full sync settles it.
        log::line(log::kIncr,
                  QStringLiteral("Tally listed no vouchers at all — nothing removed from the cloud"));
        co_return result;
    }
    const VoucherRemoval removed = co_await m_cloud.deleteVoucherModels(gone, companyGuid);
    noteBooksChanged(removed.earliestDate ? TallyService::toTallyDate(*removed.earliestDate)
                                          : TallyService::toTallyDate(startDate));
    if (!removed.stockItemNames.isEmpty()) {
        const std::map<QString, QString> itemGuids = co_await m_cloud.getStockItemGuidByNameMap(companyGuid);
        for (const QString &name : removed.stockItemNames)
            if (auto it = itemGuids.find(name); it != itemGuids.end())
                result.stockItemGuids.insert(it->second);
    }
    result.count = int(removed.vouchers);
    result.earliestDate = removed.earliestDate;
    log::line(log::kIncr, QStringLiteral("removed ") + QString::number(removed.vouchers) +
                              QStringLiteral(" voucher(s) deleted in Tally"));
    co_return result;
}

} // namespace zuvo
