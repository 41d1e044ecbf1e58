// Vouchers: the incremental request, the GUIDs of a window, and the batched fetch by GUID with its
// retries and pauses. Every wait goes through Clock so tests move time instead of sleeping.

#include "config/deployment_settings.h"
#include "services/tally/parser/tally_xml_parse_exception.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/tally_guid_set.h"
#include "services/tally/tally_reply_text.h"
#include "services/tally/tally_service.h"
#include "services/tally/tally_voucher_requests.h"
#include "utils/clock.h"

#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

namespace zuvo {

namespace {
constexpr int kAttempts = 3;

// Before attempt + 1: 3 s after the first failure, 5 s after the second, unless the deployment sets
// one pause for all.
std::chrono::milliseconds retryPause(int attempt)
{
    bool given = false;
    const int ms = DeploymentSettings::value(settings::kTallyRetryPauseMs).toInt(&given);
    if (given && ms >= 0)
        return std::chrono::milliseconds(ms);
    return std::chrono::seconds(2 * attempt + 1);
}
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

// A voucher-GUID list read as it arrives, in the encoding the reply is in: each GUID element's text
// as guidsIn takes it goes into a compact set, and only an element not yet whole is held over to
// the next chunk. A refusal (LINEERROR) and the reply's last bytes are kept for the whole-list check.
class GuidListReader
{
public:
    GuidListReader() : m_guids(std::make_shared<TallyGuidSet>()) {}

    void feed(QByteArrayView bytes, QByteArrayView contentType)
    {
        if (!m_started) {
            m_head += bytes;
            if (m_head.size() < 4)
                return;
            start(contentType);
            return;
        }
        decodeInto(bytes);
        scan(false);
    }

    void finish()
    {
        if (!m_started)
            start({});
        if (m_decoder)
            m_pending += QString(m_decoder->decode(QByteArrayView())).toUtf8();
        scan(true);
    }

    std::string failure() const
    {
        if (m_refusal)
            return "Tally refused the voucher list: " + m_refusal->trimmed().toStdString();
        if (!QString::fromUtf8(m_tail).right(256).trimmed().endsWith(QLatin1String("</ENVELOPE>")))
            return "Tally's voucher list ended before its last element";
        return {};
    }
    qsizetype listed() const { return m_listed; }
    TallyGuidSet &guids() { return *m_guids; }
    std::shared_ptr<TallyGuidSet> take() { return std::move(m_guids); }

private:
    // Past this an element still open is taken for one that never closes.
    static constexpr qsizetype kLongestElement = 1 << 20;
    enum class Found
    {
        whole,
        none,
        open
    };

    void start(QByteArrayView contentType)
    {
        m_started = true;
        qsizetype bom = 0;
        const TallyReplyText::Encoding encoding = TallyReplyText::detect(m_head, contentType, &bom);
        if (encoding != TallyReplyText::Encoding::Utf8)
            m_decoder.emplace(encoding == TallyReplyText::Encoding::Utf16LE ? QStringDecoder::Utf16LE
                                                                            : QStringDecoder::Utf16BE);
        const QByteArray head = std::exchange(m_head, QByteArray()).sliced(bom);
        decodeInto(head);
        scan(false);
    }

    void decodeInto(QByteArrayView bytes)
    {
        const qsizetype before = m_pending.size();
        if (m_decoder)
            m_pending += QString(m_decoder->decode(bytes)).toUtf8();
        else
            m_pending += bytes;
        const QByteArrayView added = QByteArrayView(m_pending).sliced(before);
        m_tail += added.last(std::min<qsizetype>(added.size(), 1024));
        if (m_tail.size() > 1024)
            m_tail.remove(0, m_tail.size() - 1024);
    }

    // The element at `at`: whole (its text's span), none (not such an element) or open (its end has
    // not come yet).
    Found element(qsizetype at, QByteArrayView tag, QByteArrayView endTag, bool attributes, bool final,
                  Span &span) const
    {
        const QByteArrayView text(m_pending);
        const Found open = final || text.size() - at > kLongestElement ? Found::none : Found::open;
        qsizetype close = at + tag.size();
        if (close >= text.size())
            return open;
        if (text[close] != '>') {
            if (!attributes || !isXmlBlank(text[close]))
                return Found::none;
            close = text.indexOf('>', close);
            if (close < 0)
                return open;
        }
        const qsizetype begin = close + 1;
        const qsizetype end = text.indexOf(endTag, begin);
        // Only up to the end tag: a reply on one line is never scanned again for each element.
        const qsizetype upTo = end < 0 ? text.size() : end;
        if (text.sliced(begin, upTo - begin).contains('\n'))
            return Found::none;
        if (end < 0)
            return open;
        span = {begin, end};
        return Found::whole;
    }

    // Takes every whole element of `tag` from `from` on; gives where the scan must go on from.
    template <typename Take>
    qsizetype scanTag(qsizetype from, QByteArrayView tag, QByteArrayView endTag, bool attributes, bool final,
                      Take take)
    {
        const QByteArrayView text(m_pending);
        qsizetype done = from;
        for (qsizetype at = text.indexOf(tag, from); at >= 0;) {
            Span span;
            switch (element(at, tag, endTag, attributes, final, span)) {
            case Found::open:
                return at;
            case Found::none:
                at = text.indexOf(tag, at + 1);
                break;
            case Found::whole:
                if (!take(text.sliced(span.begin, span.end - span.begin)))
                    return text.size();
                done = span.end + endTag.size();
                at = text.indexOf(tag, done);
                break;
            }
        }
        // A tag cut by the chunk's end is looked for again with the next one.
        return std::max(done, text.size() - tag.size() + 1);
    }

    void scan(bool final)
    {
        const qsizetype guidsFrom =
            scanTag(m_guidAt, "<GUID", "</GUID>", true, final, [this](QByteArrayView raw) {
                QByteArrayView guid = trimmedAscii(raw);
                QByteArray decoded;
                if (!isAscii(guid)) {
                    decoded = QString::fromUtf8(raw).trimmed().toUtf8();
                    guid = decoded;
                }
                if (!guid.isEmpty()) {
                    ++m_listed;
                    m_guids->add(guid);
                }
                return true;
            });
        qsizetype refusalFrom = m_pending.size();
        if (!m_refusal)
            refusalFrom =
                scanTag(m_refusalAt, "<LINEERROR", "</LINEERROR>", false, final, [this](QByteArrayView raw) {
                    m_refusal = QString::fromUtf8(raw);
                    return false;
                });
        // What both scans are done with goes.
        const qsizetype drop = std::min(guidsFrom, refusalFrom);
        m_pending.remove(0, drop);
        m_guidAt = guidsFrom - drop;
        m_refusalAt = refusalFrom - drop;
    }

    std::shared_ptr<TallyGuidSet> m_guids;
    bool m_started = false;
    QByteArray m_head;    // the first bytes, until the encoding is known
    QByteArray m_pending; // UTF-8 not yet scanned through
    QByteArray m_tail;    // the reply's last 1,024 bytes as UTF-8
    std::optional<QStringDecoder> m_decoder;
    qsizetype m_guidAt = 0, m_refusalAt = 0;
    std::optional<QString> m_refusal;
    qsizetype m_listed = 0;
};

} // namespace

QStringList TallyService::guidsInReply(const QString &reply)
{
    return guidsIn(reply.toUtf8());
}

TallyService::GuidListComparison TallyService::compareWholeGuidList(const RawReply &reply,
                                                                    const QStringList &stored)
{
    GuidListReader reader;
    reader.feed(reply.body, reply.contentType);
    reader.finish();
    GuidListComparison comparison;
    comparison.failure = reader.failure();
    if (comparison.failure.empty()) {
        comparison.listed = reader.listed();
        TallyGuidSet &listed = reader.guids();
        listed.seal();
        for (const QString &guid : stored)
            if (!listed.contains(guid.toUtf8()))
                comparison.unlisted << guid;
    }
    return comparison;
}

QCoro::Task<TallyService::GuidList> TallyService::readVoucherGuidList(QString request)
{
    auto reader = std::make_shared<GuidListReader>();
    const BodySink sink = [reader](QByteArrayView chunk, QByteArrayView contentType) {
        reader->feed(chunk, contentType);
    };
    co_await streamTallyReply(std::move(request), kLongTimeout, sink);
    reader->finish();
    GuidList list;
    list.failure = reader->failure();
    list.listed = reader->listed();
    list.guids = reader->take();
    co_return list;
}

QCoro::Task<std::optional<QString>> TallyService::latestVoucherDate(QString companyName, QString fromDate,
                                                                    QString toDate)
{
    const QString reply = co_await getTallyData(
        TallyVoucherRequests::voucherDates(companyName, fromDate, toDate), kLongTimeout);
    std::optional<QString> latest;
    for (const Voucher &v : TallyXmlParser::parseVouchers(reply))
        if (const std::optional<QString> ymd = TallyXmlParser::orderDueDateYmd(v.date);
            ymd && (!latest || *ymd > *latest))
            latest = ymd;
    co_return latest;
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
        co_await Clock::instance().sleep(retryPause(attempt));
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
        ++batch;
        // The pause after every tenth batch runs from its reply on, so the reply is read in it.
        std::optional<QCoro::Task<>> pause;
        if (batch % TallyVoucherRequests::kBatchesPerPause == 0)
            pause = Clock::instance().sleep(TallyVoucherRequests::kPauseAfterBatches);
        reply(std::move(text));
        if (pause)
            co_await *pause;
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
