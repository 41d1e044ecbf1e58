/*
 * Takes a voucher through one path: its figures are checked, an envelope is written, the request
 * is logged and saved, posted, and the reply is logged, saved and judged. An invoice without stock
 * lines is first reduced to a plain voucher and then takes the same path. _send() wraps the
 * exchange to add the warning about left-out characters, and _sendAndParse() does the network
 * work. The verdict rests on the counters and the line error in the reply, not on the HTTP status
 * alone. The service's own state is just the address and the timeout, but all posts share the same
 * two diagnostic files, so these show the latest write.
 */
#include "services/vouchers/tally_voucher_writer_service.h"

#include "platform/app_directories.h"
#include "services/tally/tally_http_client.h"
#include "services/tally/tally_reply_text.h"
#include "services/vouchers/tally_import_envelope.h"
#include "services/vouchers/tally_voucher_limits.h"
#include "utils/log.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <array>
#include <filesystem>
#include <pugixml.hpp>
#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace zuvo {

using namespace voucher_writer;

namespace {

bool hasNonBlank(const std::optional<QString> &value)
{
    return value && !value->trimmed().isEmpty();
}

bool notEmpty(const std::optional<QString> &value)
{
    return value && !value->isEmpty();
}

// Logs the text one line at a time. The empty piece after a final newline is dropped and a
// carriage return is cut off, so "a\r\nb\n" logs "a" and "b", and an empty text logs nothing.
void printLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
        log::line(l);
    }
}

// The files hold business data (parties, GSTINs, amounts): readable by the user only, and written to a
// fresh file renamed into place, so that a link planted at the path is replaced rather than followed.
std::optional<QString> replaceFile(const QString &folder, const char *name, const QString &text)
{
    // _sendAndParse() passes an empty folder when it could not get one. QDir would take an empty
    // path as the current directory, and the file would land there.
    if (folder.isEmpty())
        return QStringLiteral("no application folder");
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    // Made beside the target, so that the rename stays within one file system.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX")); // created exclusively, mode 0600
    if (!file.open())
        return file.errorString();
    const QByteArray bytes = text.toUtf8();
    // flush() hands Qt's buffer to the system; without it fsync() could not put all the bytes on
    // disk before the rename.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
#ifndef Q_OS_WIN
    ::fsync(file.handle());
#endif
    file.close();
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(file.fileName().toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), error);
    if (error)
        return QString::fromStdString(error.message());
    // Auto-removal stays on until the rename has succeeded, so each earlier return deletes the
    // temporary file.
    file.setAutoRemove(false);
    return std::nullopt;
}

QString filePath(const QString &folder, const char *name)
{
    return QDir(folder).filePath(QString::fromLatin1(name));
}

// Joins the text and CDATA of the node and its descendants in document order, skipping comments:
// <A>x<B>y</B>z</A> gives "xyz".
QString allText(const pugi::xml_node &node)
{
    QString out;
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            out += QString::fromUtf8(n.value());
        else if (n.type() == pugi::node_element)
            out += allText(n);
    }
    return out;
}

// Searches depth first below root, at whatever level the tag stands; root itself is not tested. A
// missing tag gives nullopt, an empty one gives an empty string, and the callers rely on that
// difference.
std::optional<QString> _firstText(const pugi::xml_node &root, const char *tag)
{
    const pugi::xml_node found = root.find_node([tag](const pugi::xml_node &n) {
        return n.type() == pugi::node_element && std::strcmp(n.name(), tag) == 0;
    });
    if (!found)
        return std::nullopt;
    return allText(found);
}

// Tally writes blanks, or 0 in the id counters, when it has nothing to report: both mean none.
std::optional<QString> present(const std::optional<QString> &text, bool zeroIsNone)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    // The text is trimmed by now, so " 0 " also counts as none when zeroIsNone is set. Only "0"
    // itself does: "00" would be kept.
    if (t.isEmpty() || (zeroIsNone && t == QLatin1String("0")))
        return std::nullopt;
    return t;
}

// Reads " 1 " as 1. A missing tag, an empty text, a text that is not a whole number and one beyond
// the range of qint64 all count as 0.
qint64 counter(const std::optional<QString> &text)
{
    bool ok = false;
    const qint64 value = text ? text->trimmed().toLongLong(&ok, 10) : 0;
    return ok ? value : 0;
}

// success keeps its default of false. An empty requestXml tells the caller that nothing was sent,
// and a body of nullopt that no reply came.
TallyWriteResult failed(const QString &requestXml, const QString &error, std::optional<QString> body)
{
    TallyWriteResult r;
    r.error = error;
    r.requestXml = requestXml;
    r.responseXml = std::move(body);
    return r;
}

} // namespace

// Fills 16 bytes from the system's random generator, fixes the version and variant bits and writes
// them as hex.
QString TallyVoucherWriterService::generateRemoteId()
{
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    std::array<unsigned char, 16> bytes{};
    // Each word gives four bytes, lowest first: byte 5 is words[1] shifted right by 8.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(words[i / 4] >> (8 * (i % 4)));
    // The high half of byte 6 becomes the version, 4: 0xAB turns into 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // The top two bits of byte 8 become 10, the variant: 0xFF turns into 0xBF, so the digit there
    // is 8, 9, a or b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    QString out;
    out.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes give groups of 8, 4, 4, 4 and 12 digits: 32 digits and 4
        // dashes fill the 36 characters reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += QLatin1Char('-');
        out += QLatin1Char(kHex[bytes[i] >> 4]);
        out += QLatin1Char(kHex[bytes[i] & 0x0F]);
    }
    return out;
}

QString TallyVoucherWriterService::droppedWarning(const QString &dropped)
{
    return QStringLiteral("Tally cannot read some characters of this voucher (") + dropped +
           QStringLiteral("): they were left out.");
}

// Builds the envelope without sending or logging anything, so the same payload can be turned into
// XML on its own through _buildEnvelope().
TallyVoucherWriterService::Envelope TallyVoucherWriterService::_writeEnvelope(const VoucherPayload &p)
{
    TallyXmlWriter w =
        TallyImportEnvelope::open(p.companyName, p.voucherType, QStringLiteral("Accounting Voucher View"));
    w.text(QStringLiteral("DATE"), p.date);
    w.text(QStringLiteral("VOUCHERTYPENAME"), p.voucherType);
    // A voucher number of blanks is left out, whereas the four fields below are left out only when
    // unset or empty: a narration of " " is still written.
    if (hasNonBlank(p.voucherNumber))
        w.text(QStringLiteral("VOUCHERNUMBER"), *p.voucherNumber);
    // The tags are written in the order of this table. It holds pointers into the payload, so no
    // text is copied.
    const std::pair<const char *, const std::optional<QString> *> optional[] = {
        {"NARRATION", &p.narration},
        {"REFERENCE", &p.reference},
        {"PARTYLEDGERNAME", &p.partyLedgerName},
        {"PLACEOFSUPPLY", &p.placeOfSupply}};
    for (const auto &[tag, value] : optional)
        if (notEmpty(*value))
            w.text(QString::fromLatin1(tag), **value);
    w.text(QStringLiteral("REMOTEID"), p.remoteId);
    for (const LedgerEntry &e : p.ledgerEntries) {
        w.open(QStringLiteral("ALLLEDGERENTRIES.LIST"));
        w.text(QStringLiteral("LEDGERNAME"), e.ledgerName);
        w.text(QStringLiteral("ISDEEMEDPOSITIVE"), TallyImportEnvelope::yesNo(e.isDebit));
        // The sign and ISDEEMEDPOSITIVE both come from isDebit, so the two cannot disagree; the
        // entry's own amount is meant to be positive.
        w.text(QStringLiteral("AMOUNT"),
               TallyImportEnvelope::amount(TallyImportEnvelope::signedAmount(e.amount, e.isDebit)));
        // Has to stand between open() and close(), so that the allocations are nested in their own
        // ledger entry.
        TallyImportEnvelope::billAllocations(w, e);
        w.close();
    }
    // Finished first, so that the dropped characters are asked for once the whole voucher has been
    // written.
    const QString xml = w.finish();
    return {xml, w.droppedCharacters()};
}

// The payload is taken by value because the coroutine is suspended during the post, and a
// reference could outlive the caller's object.
QCoro::Task<TallyWriteResult> TallyVoucherWriterService::postVoucher(VoucherPayload payload) const
{
    // Checked before the envelope is built, so a refused voucher leaves the two diagnostic files
    // untouched.
    if (const std::optional<QString> refusal = TallyVoucherLimits::check(payload))
        co_return failed(QString(), *refusal, std::nullopt);
    Envelope envelope = _writeEnvelope(payload);
    co_return co_await _send(std::move(envelope));
}

QCoro::Task<TallyWriteResult> TallyVoucherWriterService::postSalesVoucher(SalesVoucherPayload payload) const
{
    if (const std::optional<QString> refusal = TallyVoucherLimits::check(payload))
        co_return failed(QString(), *refusal, std::nullopt);
    if (!payload.items.isEmpty()) {
        Envelope envelope = _writeSalesEnvelope(payload);
        co_return co_await _send(std::move(envelope));
    }
    // With no stock lines, only what a plain voucher can hold is carried over; the dispatch and
    // e-way bill details are not.
    VoucherPayload plain;
    plain.companyName = payload.companyName;
    plain.voucherType = payload.voucherType;
    plain.date = payload.date;
    plain.voucherNumber = payload.voucherNumber;
    plain.narration = payload.narration;
    plain.reference = payload.reference;
    // This sets the optional even when the name is empty; _writeEnvelope() then leaves the tag out
    // because it tests for empty text too.
    plain.partyLedgerName = payload.partyLedgerName;
    if (payload.party)
        plain.placeOfSupply = payload.party->placeOfSupply;
    plain.remoteId = payload.remoteId;
    plain.ledgerEntries = payload.ledgerEntries;
    // postVoucher() checks the ledger entries once more; they have passed already, so the outcome
    // is the same.
    co_return co_await postVoucher(std::move(plain));
}

void TallyVoucherWriterService::_writeRawRequestXmlFile(const QString &folder, const QString &xml)
{
    // A failed write is only logged, since the diagnostic file must not stop the post.
    if (const auto error = replaceFile(folder, kRequestFileName, xml))
        log::line(QStringLiteral("POST TO TALLY RAW XML FILE WRITE FAILED: ") + *error);
    else
        log::line(QStringLiteral("POST TO TALLY RAW XML FILE: ") + filePath(folder, kRequestFileName));
}

void TallyVoucherWriterService::_printRawRequestXml(const QString &folder, const QString &xml)
{
    // Runs before the post, so the request is on record even when no reply comes.
    _writeRawRequestXmlFile(folder, xml);
    log::line(QStringLiteral("===== POST TO TALLY RAW REQUEST XML START ====="));
    printLines(xml);
    log::line(QStringLiteral("===== POST TO TALLY RAW REQUEST XML END ====="));
}

void TallyVoucherWriterService::_printRawResponseXml(const QString &folder, int status, const QString &body)
{
    // The decoded text is saved, as UTF-8, and not the bytes as they came over the network.
    if (const auto error = replaceFile(folder, kResponseFileName, body))
        log::line(QStringLiteral("TALLY RAW RESPONSE FILE WRITE FAILED: ") + *error);
    else
        log::line(QStringLiteral("TALLY RAW RESPONSE FILE: ") + filePath(folder, kResponseFileName));
    log::line(QStringLiteral("===== TALLY RESPONSE (HTTP %1) START =====").arg(status));
    if (body.trimmed().isEmpty())
        log::line(
            QStringLiteral("(empty body — Tally accepted the connection but said nothing; usually means "
                           "the request never reached the import handler)"));
    printLines(body);
    log::line(QStringLiteral("===== TALLY RESPONSE END ====="));
}

QCoro::Task<TallyWriteResult> TallyVoucherWriterService::_send(Envelope envelope) const
{
    if (!envelope.dropped.isEmpty())
        log::line(QStringLiteral("POST TO TALLY: characters left out: ") + envelope.dropped);
    const QString xml = envelope.xml;
    TallyWriteResult result = co_await _sendAndParse(xml);
    // Added here, in one place, to whatever result _sendAndParse() returns, so the paths inside it
    // need not know of dropped characters.
    if (!envelope.dropped.isEmpty())
        result.warning = droppedWarning(envelope.dropped);
    co_return result;
}

QCoro::Task<TallyWriteResult> TallyVoucherWriterService::_sendAndParse(QString xml) const
{
    // Stays empty when the lookup below throws; replaceFile() then reports an error for both files
    // and the post goes on.
    QString folder;
    try {
        folder = co_await AppDirectories::applicationSupport();
    } catch (const std::exception &e) {
        // The diagnostic files are lost, the post is not: the write below prints why.
        log::line(QStringLiteral("POST TO TALLY RAW XML FILE WRITE FAILED: ") + QString::fromUtf8(e.what()));
    }
    _printRawRequestXml(folder, xml);

    const TallyHttpClient::Headers headers{{"Content-Type", "application/xml"},
                                           {"Access-Control-Allow-Origin", "*"}};
    TallyHttpReply reply;
    std::optional<QString> networkError;
    try {
        reply = co_await TallyHttpClient::post(m_tallyUrl, xml.toUtf8(), headers, m_timeout);
    } catch (const std::exception &e) {
        // Turns the exception into text, so that a refused connection, for example, reaches the
        // caller as a failed result.
        networkError = QString::fromUtf8(e.what());
    }
    if (networkError)
        co_return failed(xml, QStringLiteral("Network error: ") + *networkError, std::nullopt);

    // Decoded once, so the log, the saved file, the parser and the result all work from the same
    // text.
    const QString body = TallyReplyText::decode(reply.body, reply.contentType);
    _printRawResponseXml(folder, reply.status, body);
    // Only 200 goes on to the parser; with another status the body is kept in the result for
    // diagnosis.
    if (reply.status != 200)
        co_return failed(xml, QStringLiteral("HTTP %1").arg(reply.status), body);
    co_return _parseResponse(xml, body);
}

// Judges the reply in two stages: it must be XML with one root element, and its counters must then
// show a created voucher with no errors and no line error.
TallyWriteResult TallyVoucherWriterService::_parseResponse(const QString &requestXml, const QString &body)
{
    const QByteArray bytes = body.toUtf8();
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.constData(), size_t(bytes.size()));
    // An empty body ends here as well, since pugixml reports a document without an element as a
    // failed parse.
    if (!parsed)
        return failed(requestXml,
                      QStringLiteral("Invalid XML response: ") + QString::fromUtf8(parsed.description()),
                      body);
    // pugixml accepts several top-level elements, so they are counted here. None at all has
    // already failed above, which is why the message speaks only of more than one.
    int roots = 0;
    for (const pugi::xml_node &n : doc.children())
        roots += n.type() == pugi::node_element ? 1 : 0;
    if (roots != 1)
        return failed(requestXml, QStringLiteral("Invalid XML response: more than one root element"), body);
    const pugi::xml_node root = doc.document_element();

    // IMPORTED is read only when there is no CREATED tag at all: a CREATED of 0 or an empty one
    // stands, and counts as 0.
    std::optional<QString> createdText = _firstText(root, "CREATED");
    if (!createdText)
        createdText = _firstText(root, "IMPORTED");
    const qint64 created = counter(createdText);
    const qint64 errors = counter(_firstText(root, "ERRORS"));
    const qint64 exceptions = counter(_firstText(root, "EXCEPTIONS"));
    const std::optional<QString> lineError = present(_firstText(root, "LINEERROR"), false);
    // A LASTVCHID of 0 or blank gives way to LASTMID. If that says nothing either, the id stays
    // unset, which does not make the post a failure.
    std::optional<QString> voucherId = present(_firstText(root, "LASTVCHID"), true);
    if (!voucherId)
        voucherId = present(_firstText(root, "LASTMID"), true);

    // The id is filled in last, because each arg() call searches the whole string again and could
    // replace a "%" marker brought in by an earlier text.
    log::line(QStringLiteral("TALLY VERDICT: created=%1 errors=%2 exceptions=%3 lastVchId=%4")
                  .arg(created)
                  .arg(errors)
                  .arg(exceptions)
                  .arg(voucherId.value_or(QStringLiteral("-"))));
    if (lineError)
        log::line(QStringLiteral("TALLY LINEERROR: ") + *lineError);

    // One created voucher is not enough if an error is counted or a line error given. For the
    // reason, Tally's own line error comes first, then the errors, then the exceptions: created=0,
    // errors=2, exceptions=1 without a line error gives "Tally returned 2 error(s)".
    if (created < 1 || errors != 0 || lineError) {
        // Exceptions beside a created voucher decide nothing; without one they are Tally's refusal.
        const QString why = lineError    ? *lineError
                            : errors > 0 ? QStringLiteral("Tally returned %1 error(s)").arg(errors)
                            : exceptions > 0
                                ? QStringLiteral("Tally refused the voucher (%1 exceptions)").arg(exceptions)
                                : QStringLiteral("Voucher was not created");
        return failed(requestXml, why, body);
    }
    TallyWriteResult r;
    r.success = true;
    r.tallyVoucherId = voucherId;
    r.requestXml = requestXml;
    r.responseXml = body;
    return r;
}

} // namespace zuvo
