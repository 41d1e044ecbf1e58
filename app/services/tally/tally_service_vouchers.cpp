// Vouchers: the incremental request, the GUIDs of a window, and the batched fetch by GUID with its
// retries and pauses. Every wait goes through Clock so tests move time instead of sleeping.

#include "services/tally/parser/tally_xml_parse_exception.h"
#include "services/tally/tally_reply_text.h"
#include "services/tally/tally_service.h"
#include "services/tally/tally_voucher_requests.h"
#include "utils/clock.h"

#include <QSet>
#include <algorithm>
#include <exception>
#include <vector>

namespace zuvo {

namespace {
constexpr int kAttempts = 3;
constexpr int kBatchesPerPause = 10;
constexpr std::chrono::milliseconds kPauseAfterTenBatches{500};
} // namespace

QCoro::Task<QString> TallyService::getNewVouchers(QString companyName, qint64 alterId)
{
    co_return co_await getTallyData(TallyVoucherRequests::newVouchers(companyName, alterId), kLongTimeout);
}

namespace {

bool isXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Where the text of the element whose start tag begins at `at` lies, or begin -1 when it has none
// on the same line: the start tag is `tag` then ">", or (attributes) then white space, anything and
// ">"; the text runs to the nearest end tag and holds no line feed. A scan over the UTF-8 bytes, not
// a pattern: a large company's list runs to millions of characters, and its tags are ASCII.
struct Span
{
    qsizetype begin = -1;
    qsizetype end = -1; // of the text; the end tag follows
};

Span elementText(QByteArrayView text, qsizetype at, QByteArrayView tag, QByteArrayView endTag,
                 bool attributes)
{
    qsizetype close = at + tag.size();
    if (close >= text.size())
        return {};
    if (text[close] != '>') {
        if (!attributes || !isXmlBlank(text[close]))
            return {};
        close = text.indexOf('>', close);
        if (close < 0)
            return {};
    }
    const qsizetype begin = close + 1;
    const qsizetype end = text.indexOf(endTag, begin);
    if (end < 0 || text.sliced(begin, end - begin).contains('\n'))
        return {};
    return {begin, end};
}

// Each GUID element's text, untrimmed, in reply order.
template <typename Take> void forEachGuidText(QByteArrayView text, Take take)
{
    const QByteArrayView tag("<GUID"), endTag("</GUID>");
    for (qsizetype at = text.indexOf(tag); at >= 0;) {
        const Span span = elementText(text, at, tag, endTag, true);
        if (span.begin < 0) {
            at = text.indexOf(tag, at + 1);
            continue;
        }
        take(text.sliced(span.begin, span.end - span.begin));
        at = text.indexOf(tag, span.end + endTag.size());
    }
}

QStringList guidsIn(QByteArrayView text)
{
    QStringList out;
    forEachGuidText(text, [&out](QByteArrayView raw) {
        if (QString guid = QString::fromUtf8(raw).trimmed(); !guid.isEmpty())
            out << guid;
    });
    return out;
}

bool isAscii(QByteArrayView text)
{
    for (const char c : text)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

// What QString::trimmed leaves of ASCII text: its blanks are the XML ones.
QByteArrayView trimmedAscii(QByteArrayView text)
{
    while (!text.isEmpty() && isXmlBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isXmlBlank(text.back()))
        text.chop(1);
    return text;
}

// The listed GUIDs as UTF-8, as guidsIn reads them, kept as views of the reply: a large company
// lists tens of thousands, and a string of its own for each costs more than the scan.
struct ListedGuids
{
    QSet<QByteArrayView> guids;
    std::vector<QByteArray> decoded; // GUIDs with other characters, which the views point into
    qsizetype count = 0;             // duplicates included
};

void collectListed(QByteArrayView text, ListedGuids &listed)
{
    listed.guids.reserve(text.size() / 256);
    forEachGuidText(text, [&listed](QByteArrayView raw) {
        QByteArrayView guid = trimmedAscii(raw);
        if (!isAscii(guid)) {
            listed.decoded.push_back(QString::fromUtf8(raw).trimmed().toUtf8());
            guid = listed.decoded.back();
        }
        if (guid.isEmpty())
            return;
        ++listed.count;
        listed.guids.insert(guid);
    });
}

QStringList notListed(const ListedGuids &listed, const QStringList &stored)
{
    QStringList out;
    char ascii[128];
    for (const QString &guid : stored) {
        bool plain = guid.size() <= qsizetype(sizeof ascii);
        for (qsizetype i = 0; plain && i < guid.size(); ++i) {
            const char16_t u = guid[i].unicode();
            plain = u < 0x80;
            ascii[i] = char(u);
        }
        const QByteArray wide = plain ? QByteArray() : guid.toUtf8();
        const QByteArrayView key = plain ? QByteArrayView(ascii, guid.size()) : QByteArrayView(wide);
        if (!listed.guids.contains(key))
            out << guid;
    }
    return out;
}

// The text of the first element with its text on one line; the tag takes no attributes.
std::optional<QString> firstOnOneLine(QByteArrayView text, QByteArrayView tag, QByteArrayView endTag)
{
    for (qsizetype at = text.indexOf(tag); at >= 0; at = text.indexOf(tag, at + 1))
        if (const Span span = elementText(text, at, tag, endTag, false); span.begin >= 0)
            return QString::fromUtf8(text.sliced(span.begin, span.end - span.begin));
    return std::nullopt;
}

// Why a voucher-GUID reply is not a whole list, or nothing: a reply that stops early or refuses
// names too few, and is never used as the list. The last 1,024 bytes hold at least the last 256
// characters.
std::string wholeListFailure(QByteArrayView text)
{
    const QString tail = QString::fromUtf8(text.last(std::min<qsizetype>(text.size(), 1024)));
    if (const std::optional<QString> refused = firstOnOneLine(text, "<LINEERROR", "</LINEERROR>"))
        return "Tally refused the voucher list: " + refused->trimmed().toStdString();
    if (!tail.right(256).trimmed().endsWith(QLatin1String("</ENVELOPE>")))
        return "Tally's voucher list ended before its last element";
    return {};
}

} // namespace

QStringList TallyService::guidsInReply(const QString &reply)
{
    return guidsIn(reply.toUtf8());
}

TallyService::GuidListComparison TallyService::compareWholeGuidList(const RawReply &reply,
                                                                    const QStringList &stored)
{
    // A UTF-8 reply comes back shared, without a copy.
    const QByteArray text = TallyReplyText::toUtf8(reply.body, reply.contentType);
    GuidListComparison comparison;
    comparison.failure = wholeListFailure(text);
    if (comparison.failure.empty()) {
        ListedGuids listed;
        collectListed(text, listed);
        comparison.listed = listed.count;
        comparison.unlisted = notListed(listed, stored);
    }
    return comparison;
}

QCoro::Task<QStringList> TallyService::fetchVoucherGUIDs(QString companyName, QString fromDate,
                                                         QString toDate)
{
    const RawReply reply =
        co_await getTallyReply(TallyVoucherRequests::voucherGuids(companyName, fromDate, toDate));
    const QByteArray text = TallyReplyText::toUtf8(reply.body, reply.contentType);
    if (const std::string failure = wholeListFailure(text); !failure.empty())
        throw TallyXmlParseException(failure);
    co_return guidsIn(text);
}

QCoro::Task<QString> TallyService::fetchVoucherBatch(QString companyName, QString fromDate, QString toDate,
                                                     QStringList guids)
{
    const QString request = TallyVoucherRequests::voucherBatch(companyName, fromDate, toDate, guids);
    for (int attempt = 1;; ++attempt) {
        try {
            co_return co_await getTallyData(request, kVoucherBatchTimeout);
        } catch (...) {
            if (attempt == kAttempts)
                throw; // the last error, unchanged
        }
        co_await Clock::instance().sleep(std::chrono::seconds(2 * attempt + 1));
    }
}

QCoro::Task<> TallyService::fetchBatches(QString companyName, QString fromDate, QString toDate,
                                         QStringList guids, ProgressCallback progress, ReplyCallback reply)
{
    TallyVoucherRequests::requireGuids(guids); // refuse before the first request, not half-way
    const int total = int(guids.size());
    int batch = 0;
    for (int start = 0; start < total; start += kVoucherBatchSize) {
        const QStringList slice = guids.mid(start, kVoucherBatchSize);
        QString text = co_await fetchVoucherBatch(companyName, fromDate, toDate, slice);
        reply(std::move(text));
        ++batch;
        if (batch % kBatchesPerPause == 0)
            co_await Clock::instance().sleep(kPauseAfterTenBatches);
        if (progress)
            progress(start + int(slice.size()), total);
    }
}

QCoro::Task<> TallyService::getAllVouchersBatched(QString companyName, QString fromDate, QString toDate,
                                                  ProgressCallback progress, ReplyCallback reply)
{
    const QStringList guids = co_await fetchVoucherGUIDs(companyName, fromDate, toDate);
    if (!guids.isEmpty())
        co_await fetchBatches(companyName, fromDate, toDate, guids, std::move(progress), std::move(reply));
}

QCoro::Task<QStringList> TallyService::getAllVouchersBatched(QString companyName, QString fromDate,
                                                             QString toDate, ProgressCallback progress)
{
    auto replies = std::make_shared<QStringList>();
    const ReplyCallback keep = [replies](QString r) { *replies << std::move(r); };
    co_await getAllVouchersBatched(std::move(companyName), std::move(fromDate), std::move(toDate),
                                   std::move(progress), keep);
    co_return std::move(*replies);
}

QCoro::Task<QStringList> TallyService::fetchVouchersByGuidsBatched(QString companyName, QStringList guids,
                                                                   QString fromDate, QString toDate)
{
    if (guids.isEmpty())
        co_return QStringList();
    auto replies = std::make_shared<QStringList>();
    const ReplyCallback keep = [replies](QString r) { *replies << std::move(r); };
    co_await fetchBatches(companyName, fromDate, toDate, guids, nullptr, keep);
    co_return std::move(*replies);
}

} // namespace zuvo
