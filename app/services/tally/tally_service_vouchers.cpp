// Vouchers: the incremental request, the GUIDs of a window, and the batched fetch by GUID with its
// retries and pauses. Every wait goes through Clock so tests move time instead of sleeping.

#include "services/tally/tally_reply_text.h"
#include "services/tally/tally_service.h"
#include "services/tally/tally_voucher_requests.h"
#include "utils/clock.h"

#include <algorithm>
#include <exception>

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

// A reply's text as decoded characters or, for a UTF-8 reply, as its bytes: the tags are ASCII, so
// only the texts taken out need decoding.
template <typename View> struct ReplyView;
template <> struct ReplyView<QStringView>
{
    using Needle = QLatin1String;
    static Needle of(const char *literal) { return QLatin1String(literal); }
    static char16_t unit(QStringView text, qsizetype i) { return text[i].unicode(); }
    static QString text(QStringView piece) { return piece.toString(); }
};
template <> struct ReplyView<QByteArrayView>
{
    using Needle = QByteArrayView;
    static Needle of(const char *literal) { return QByteArrayView(literal); }
    static char16_t unit(QByteArrayView text, qsizetype i) { return uchar(text[i]); }
    static QString text(QByteArrayView piece) { return QString::fromUtf8(piece); }
};

bool isXmlBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// Where the text of the element whose start tag begins at `at` lies, or begin -1 when it has none
// on the same line: the start tag is `tag` then ">", or (attributes) then white space, anything and
// ">"; the text runs to the nearest end tag and holds no line feed. A scan, not a pattern: a large
// company's list runs to millions of characters.
struct Span
{
    qsizetype begin = -1;
    qsizetype end = -1; // of the text; the end tag follows
};

template <typename View, typename Needle = typename ReplyView<View>::Needle>
Span elementText(View text, qsizetype at, Needle tag, Needle endTag, Needle gt, Needle lf, bool attributes)
{
    qsizetype close = at + tag.size();
    if (close >= text.size())
        return {};
    if (ReplyView<View>::unit(text, close) != u'>') {
        if (!attributes || !isXmlBlank(ReplyView<View>::unit(text, close)))
            return {};
        close = text.indexOf(gt, close);
        if (close < 0)
            return {};
    }
    const qsizetype begin = close + 1;
    const qsizetype end = text.indexOf(endTag, begin);
    if (end < 0 || text.sliced(begin, end - begin).contains(lf))
        return {};
    return {begin, end};
}

template <typename View, typename Needle = typename ReplyView<View>::Needle>
QStringList guidsIn(View text, Needle tag, Needle endTag, Needle gt, Needle lf)
{
    QStringList out;
    for (qsizetype at = text.indexOf(tag); at >= 0;) {
        const Span span = elementText(text, at, tag, endTag, gt, lf, true);
        if (span.begin < 0) {
            at = text.indexOf(tag, at + 1);
            continue;
        }
        if (const QString guid =
                ReplyView<View>::text(text.sliced(span.begin, span.end - span.begin)).trimmed();
            !guid.isEmpty())
            out << guid;
        at = text.indexOf(tag, span.end + endTag.size());
    }
    return out;
}

// The text of the first element with its text on one line; the tag takes no attributes.
template <typename View, typename Needle = typename ReplyView<View>::Needle>
std::optional<QString> firstOnOneLine(View text, Needle tag, Needle endTag, Needle gt, Needle lf)
{
    for (qsizetype at = text.indexOf(tag); at >= 0; at = text.indexOf(tag, at + 1))
        if (const Span span = elementText(text, at, tag, endTag, gt, lf, false); span.begin >= 0)
            return ReplyView<View>::text(text.sliced(span.begin, span.end - span.begin));
    return std::nullopt;
}

// Only a whole answer may be compared with: a reply that stops early or refuses names too few.
template <typename View> TallyService::GuidListReading readGuidList(View text, const QString &tail)
{
    using R = ReplyView<View>;
    TallyService::GuidListReading reading;
    if (const std::optional<QString> refused =
            firstOnOneLine(text, R::of("<LINEERROR"), R::of("</LINEERROR>"), R::of(">"), R::of("\n")))
        reading.failure = "Tally refused the voucher list: " + refused->trimmed().toStdString();
    else if (!tail.right(256).trimmed().endsWith(QLatin1String("</ENVELOPE>")))
        reading.failure = "Tally's voucher list ended before its last element";
    else
        reading.guids = guidsIn(text, R::of("<GUID"), R::of("</GUID>"), R::of(">"), R::of("\n"));
    return reading;
}

} // namespace

QStringList TallyService::guidsInReply(const QString &reply)
{
    using R = ReplyView<QStringView>;
    return guidsIn(QStringView(reply), R::of("<GUID"), R::of("</GUID>"), R::of(">"), R::of("\n"));
}

TallyService::GuidListReading TallyService::readWholeGuidList(const RawReply &reply)
{
    qsizetype bom = 0;
    if (TallyReplyText::detect(reply.body, reply.contentType, &bom) != TallyReplyText::Encoding::Utf8) {
        const QString text = decodeTally(reply.body, reply.contentType);
        return readGuidList(QStringView(text), text);
    }
    // A UTF-8 reply is read as bytes; its last 1,024 bytes hold at least its last 256 characters.
    const QByteArrayView bytes = QByteArrayView(reply.body).sliced(bom);
    const QString tail = QString::fromUtf8(bytes.last(std::min<qsizetype>(bytes.size(), 1024)));
    return readGuidList(bytes, tail);
}

QCoro::Task<QStringList> TallyService::fetchVoucherGUIDs(QString companyName, QString fromDate,
                                                         QString toDate)
{
    const QString reply =
        co_await getTallyData(TallyVoucherRequests::voucherGuids(companyName, fromDate, toDate));
    co_return guidsInReply(reply);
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

QCoro::Task<QStringList> TallyService::fetchBatches(QString companyName, QString fromDate, QString toDate,
                                                    QStringList guids, ProgressCallback progress)
{
    TallyVoucherRequests::requireGuids(guids); // refuse before the first request, not half-way
    QStringList replies;
    const int total = int(guids.size());
    int batch = 0;
    for (int start = 0; start < total; start += kVoucherBatchSize) {
        const QStringList slice = guids.mid(start, kVoucherBatchSize);
        replies << co_await fetchVoucherBatch(companyName, fromDate, toDate, slice);
        ++batch;
        if (batch % kBatchesPerPause == 0)
            co_await Clock::instance().sleep(kPauseAfterTenBatches);
        if (progress)
            progress(start + int(slice.size()), total);
    }
    co_return replies;
}

QCoro::Task<QStringList> TallyService::getAllVouchersBatched(QString companyName, QString fromDate,
                                                             QString toDate, ProgressCallback progress)
{
    const QStringList guids = co_await fetchVoucherGUIDs(companyName, fromDate, toDate);
    if (guids.isEmpty())
        co_return QStringList();
    co_return co_await fetchBatches(companyName, fromDate, toDate, guids, std::move(progress));
}

QCoro::Task<QStringList> TallyService::fetchVouchersByGuidsBatched(QString companyName, QStringList guids,
                                                                   QString fromDate, QString toDate)
{
    if (guids.isEmpty())
        co_return QStringList();
    co_return co_await fetchBatches(companyName, fromDate, toDate, guids, nullptr);
}

} // namespace zuvo
