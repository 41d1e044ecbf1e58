/*
 * Turns the answer on screen into a PDF or an Excel workbook and hands it to the platform's share
 * sheet. start() copies what the share needs into a ShareJob, so the coroutines work on that copy
 * while the user goes on changing the screen. runShare() then settles the books' end date, builds
 * the bytes, writes them to a temporary folder and opens the sheet, with plain text as the
 * fallback. Its result is the toast to show, empty when there is nothing to say. The busy label
 * lives in the shared core's body part and blocks a second share until it is cleared.
 */
#include "screens/ask/rav_oze_answer_share.h"

#include "platform/plugin_channels.h"
#include "rav_oze/pdf/rav_oze_pdf.h"
#include "rav_oze/pdf/rav_oze_xlsx.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"
#include "utils/log.h"
#include "utils/screen_task.h"
#include "widgets/message_helper.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <stdexcept>

namespace zuvo {

namespace {

// The limit counts UTF-8 bytes, not characters, so a name in a script that takes three bytes a
// letter reaches it after about a third as many letters.
constexpr int kMaxNameBytes = 255;
const QString kXlsxExtension = QStringLiteral(".xlsx");

// What a share needs, taken when it starts; the screen only to tell whether it is still open.
struct ShareJob
{
    // start() fills this struct by position, so a field added or moved here must be added or moved
    // there in the same place.
    QString label;
    bool pdf = false;
    ComposedAnswer answer;
    RavOzeCtx ctx;
    AskZuvoDecoded effective;
    QString fromYmd, toYmd;
    AskZuvoResult result;
    // Held beside the result because the rows to share can differ from the result's own:
    // _shareRows() takes them from the ageing view or the body.
    Json rows;
    QString title, subject;
    QRectF anchor;
    // Becomes null by itself when the object it points to is destroyed, so it can be tested after
    // any suspension without keeping the screen alive.
    QPointer<QObject> screen;
    std::function<QCoro::Task<QString>(QString)> booksSyncedTill;
};

QVariantMap anchored(QVariantMap arguments, const QRectF &anchor)
{
    // QRectF counts a box with no width or no height as empty; the call then goes out without an
    // "origin" entry instead of with a useless one.
    if (!anchor.isEmpty())
        arguments.insert(QStringLiteral("origin"), QVariantMap{{QStringLiteral("x"), anchor.x()},
                                                               {QStringLiteral("y"), anchor.y()},
                                                               {QStringLiteral("width"), anchor.width()},
                                                               {QStringLiteral("height"), anchor.height()}});
    return arguments;
}

// A closed screen has no box to point the sheet at, so the share fails.
void requireAnchor(const ShareJob &job)
{
    if (!job.screen)
        throw std::runtime_error("the answer screen was closed");
}

// The job comes by value, here and in the other coroutines, because a reference could dangle once
// the coroutine is suspended. The check for a closed screen sits inside, after the lookup and the
// build, so its exception reaches the caller's catch around co_await.
QCoro::Task<> shareFile(ShareJob job, QString path, QString mime, QString message)
{
    requireAnchor(job);
    const QVariantMap arguments = anchored({{QStringLiteral("paths"), QStringList{path}},
                                            {QStringLiteral("mimeTypes"), QStringList{mime}},
                                            {QStringLiteral("text"), message},
                                            {QStringLiteral("subject"), job.subject}},
                                           job.anchor);
    const QString channel = QString::fromLatin1(channels::kShare);
    const QString method = QStringLiteral("shareFiles");
    co_await PluginChannels::invoke(channel, method, arguments);
}

QCoro::Task<> shareText(ShareJob job, QString text)
{
    requireAnchor(job);
    const QVariantMap arguments =
        anchored({{QStringLiteral("text"), text}, {QStringLiteral("subject"), job.subject}}, job.anchor);
    const QString channel = QString::fromLatin1(channels::kShare);
    const QString method = QStringLiteral("shareText");
    co_await PluginChannels::invoke(channel, method, arguments);
}

struct Shared
{
    // True when either the file or the text in its place was handed over.
    bool ok = false;
    QString toast; // empty for none
};

// The file with its message; failing that, the message alone as text.
QCoro::Task<Shared> openShareSheet(ShareJob job, QString path, QString mime, QString message)
{
    Shared out;
    // C++ does not allow co_await inside a catch block, so the handler just stores the exception,
    // and the text fallback runs after it.
    std::exception_ptr fileError;
    try {
        co_await shareFile(job, path, mime, message);
        out.ok = true;
    } catch (...) {
        fileError = std::current_exception();
    }
    if (out.ok)
        co_return out;
    log::line(QStringLiteral("RAV Oze · ") + job.label + QStringLiteral(" file share unavailable: ") +
              log::errorText(fileError));
    // A blank message would leave nothing to send as text, so the title takes its place.
    const QString text = message.trimmed().isEmpty() ? job.title : message;
    std::exception_ptr textError;
    try {
        co_await shareText(job, text);
    } catch (...) {
        textError = std::current_exception();
    }
    if (textError) {
        log::line(QStringLiteral("RAV Oze · ") + job.label + QStringLiteral(" text share failed too: ") +
                  log::errorText(textError));
        // Returned with ok still false and no toast; runShare() picks the words for this case.
        co_return out;
    }
    out.ok = true;
    out.toast = RavOzeAnswerShareState::kTextInstead;
    co_return out;
}

// A new folder of its own for each share, kept after it: the share sheet may read the file later.
QString writeToTemporaryFolder(const QString &prefix, const QString &fileName, const QByteArray &bytes)
{
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(prefix + QStringLiteral("XXXXXX")));
    if (!folder.isValid())
        throw std::runtime_error(
            ("Could not create a temporary folder: " + folder.errorString()).toStdString());
    // Without this the QTemporaryDir destructor would delete the folder on return, and the path
    // handed back would point to nothing.
    folder.setAutoRemove(false);
    const QString path = folder.filePath(fileName);
    QFile file(path);
    // NewOnly refuses to overwrite an existing file. The flush pushes Qt's buffer out here, so a
    // full disk can show up as an error now and not after the path has been returned.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() ||
        !file.flush())
        throw std::runtime_error(("Could not write " + path + ": " + file.errorString()).toStdString());
    return path;
}

// How far the books were synced (the screen's port: the day of the last sync), else the context's
// date (the company row's, its financial year's end), which is not how far they were synced.
QCoro::Task<QString> booksSyncedTill(ShareJob job)
{
    const QString fallback = job.ctx.dataEndYmd;
    // The port is optional; an empty std::function would throw if called.
    if (!job.booksSyncedTill)
        co_return fallback;
    QString read;
    std::exception_ptr failure;
    try {
        QCoro::Task<QString> lookup = job.booksSyncedTill(job.ctx.companyGuid);
        read = co_await lookup;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        log::line(QStringLiteral("RAV Oze · the books' last voucher date was not read; the ") +
                  (job.pdf ? QStringLiteral("PDF") : QStringLiteral("Excel")) +
                  QStringLiteral(" says the company's books end: ") + log::errorText(failure));
    // A date counts when it has eight characters, as in 20250331. After a failure `read` is still
    // empty, so that case ends in the fallback too, as would 2025-03-31 with its ten characters.
    co_return read.size() == 8 ? read : fallback;
}

QCoro::Task<QString> runShare(ShareJob job)
{
    const QString what = job.pdf ? QStringLiteral("PDF") : QStringLiteral("Excel");
    const QString booksTill = co_await booksSyncedTill(job);
    // Changes the job's own copy of the context, so the date reaches the PDF or workbook builder
    // while the screen's context stays as it was.
    job.ctx.dataEndYmd = booksTill;
    Shared shared;
    bool built = false;
    try {
        QString path, message;
        if (job.pdf) {
            RavOzePdfDoc doc = co_await RavOzePdf::buildFor(job.answer, job.ctx, job.effective, job.fromYmd,
                                                            job.result, job.rows, job.title, job.toYmd);
            path = writeToTemporaryFolder(QStringLiteral("rav_oze_pdf"), doc.fileName, doc.bytes);
            message = doc.message;
        } else {
            const QByteArray bytes = RavOzeXlsx::build(job.answer, job.ctx, job.fromYmd, job.result, job.rows,
                                                       job.title, job.toYmd);
            path = writeToTemporaryFolder(QStringLiteral("rav_oze_xlsx"),
                                          RavOzeAnswerShareState::_xlsxFileName(job.title), bytes);
            message = job.answer.shareText.trimmed().isEmpty() ? job.title : job.answer.shareText;
        }
        const QString mime = job.pdf ? RavOzeAnswerShareState::kPdfMime : RavOzeAnswerShareState::kXlsxMime;
        shared = co_await openShareSheet(job, path, mime, message);
        // openShareSheet() catches the failures of both share calls itself, so reaching this line
        // means the file was built and written, even if no sheet opened.
        built = true;
    } catch (...) {
        log::line(QStringLiteral("RAV Oze · ") + what + QStringLiteral(" build failed: ") +
                  log::errorText(std::current_exception()));
    }
    QString toast = shared.toast;
    // Three outcomes are told apart. A failed build names the format; a built file that could go
    // neither as file nor as text gives kNoShareSheet; otherwise the toast from openShareSheet()
    // stands, which is empty when the file itself was shared.
    if (!built)
        toast = job.pdf ? RavOzeAnswerShareState::kPdfFailed : RavOzeAnswerShareState::kXlsxFailed;
    else if (!shared.ok)
        toast = RavOzeAnswerShareState::kNoShareSheet;
    co_return toast;
}

} // namespace

RavOzeAnswerShareState::RavOzeAnswerShareState(RavOzeAnswerCore &core) : m_c(core) {}

// Needs a finished run without an error and at least one raw row. The rows to share may still come
// out empty after the view's choices, which is why start() checks them again.
bool RavOzeAnswerShareState::shown() const
{
    const auto &r = m_c.result;
    return !m_c.loading && r && !r->error && r->rows.is_array() && !r->rows.empty();
}

QString RavOzeAnswerShareState::busy() const
{
    return m_c.body->_busyShare;
}

void RavOzeAnswerShareState::setBusy(const QString &label)
{
    // An unchanged label emits nothing, so the bindings on `busy` are not read again for no
    // reason.
    if (m_c.body->_busyShare == label)
        return;
    m_c.body->_busyShare = label;
    emit changed();
}

// Gives the rows as the current view has them: an ageing answer with its toggle goes through the
// ageing part, any other through the body part. Without a result it returns an empty array, which
// start() treats as nothing to share.
Json RavOzeAnswerShareState::_shareRows() const
{
    const auto &r = m_c.result;
    if (!r)
        return Json::array();
    if (m_c.ageing->_hasAgeingToggle(*r))
        return m_c.ageing->_ageingViewRows(*r);
    return m_c.body->_bodyRows(*r, &m_c.answer);
}

QString RavOzeAnswerShareState::_xlsxFileName(const QString &title)
{
    static const QRegularExpression reserved(QStringLiteral("[<>:\"/\\\\|?*·]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString name = title;
    // Reserved characters become spaces first, so that the next step folds them with their
    // neighbours into one underscore: "Sales: Apr/May" turns into "Sales  Apr May" and then
    // "Sales_Apr_May". Tabs and line breaks become underscores as well, since control characters
    // are dropped only afterwards.
    name.replace(reserved, QStringLiteral(" "));
    name.replace(blanks, QStringLiteral("_"));
    QString kept;
    for (const QChar c : std::as_const(name))
        if (c.category() != QChar::Other_Control)
            kept += c;
    // Cut whole characters (a surrogate pair stays together) until the name fits the file system.
    const int room = kMaxNameBytes - int(kXlsxExtension.size());
    // The room is 250 bytes, 255 less the five of ".xlsx". A name of 100 three-byte letters takes
    // 300 bytes and is cut to 83 letters, 249 bytes.
    while (kept.toUtf8().size() > room) {
        kept.chop(1);
        if (!kept.isEmpty() && kept.back().isHighSurrogate())
            kept.chop(1);
    }
    return kept + kXlsxExtension;
}

void RavOzeAnswerShareState::toast(const QString &message)
{
    if (!message.isEmpty())
        MessageHelper::replaceWithPlain(message);
}

void RavOzeAnswerShareState::shareXlsx(const QRectF &anchor)
{
    start(QStringLiteral("Excel"), anchor, QString());
}

// The label is also what `busy` shows and what start() picks the format by, so it must not be
// "Excel" here.
void RavOzeAnswerShareState::sharePdf(const QString &label, const QRectF &anchor, const QString &subject)
{
    start(label, anchor, subject);
}

void RavOzeAnswerShareState::start(const QString &label, const QRectF &anchor, const QString &subject)
{
    // The result must be there before the job is built, because it is dereferenced below.
    if (!busy().isEmpty() || !m_c.result)
        return;
    const Json rows = _shareRows();
    if (!rows.is_array() || rows.empty()) {
        toast(kNoRows);
        return;
    }
    // Set before the task starts, so a second tap finds the row busy and is ignored.
    setBusy(label);
    const QString title = m_c.periods->_liveTitle();
    // Any label other than "Excel" means a PDF. An empty subject falls back to the live title, the
    // same one the file is built with.
    ShareJob job{label,
                 label != QLatin1String("Excel"),
                 m_c.answer,
                 m_c.ctx,
                 m_c.run->_effectiveDecoded(),
                 m_c.periods->_fromYmd(),
                 m_c.periods->_toYmd(),
                 *m_c.result,
                 rows,
                 title,
                 subject.isEmpty() ? title : subject,
                 anchor,
                 QPointer<QObject>(this),
                 m_c.ports.booksSyncedTill};
    // endBusy() clears the label whatever flag it is given, which frees the row for the next
    // share.
    runScreenTask<RavOzeAnswerShareState, QString>(
        this, &RavOzeAnswerShareState::endBusy, runShare(std::move(job)),
        [](RavOzeAnswerShareState &s, QString message) { s.toast(message); },
        [](RavOzeAnswerShareState &s, ScreenTaskError e) {
            // runShare() turns build and share failures into toasts itself, so this handler is for
            // an exception that gets past it.
            log::line(QStringLiteral("RAV Oze · share failed: ") + log::errorText(e));
            s.toast(kNoShareSheet);
        });
}

} // namespace zuvo
