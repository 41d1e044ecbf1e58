/*
 * Runs one decoded question on the server and turns the attempt into what the view binds to. run()
 * fixes the period and asks for a server run, and show() stores the result, composes the answer
 * and fills the columns, rows, links and taps. Those four share their indexes, which openCell()
 * relies on to find the tap behind a shown cell. Inputs are just stored and signalled; they are
 * read when run() is called.
 */
#include "screens/ask/rav_oze_answer_view_state.h"

#include "rav_oze/ask_panel/ask_session.h"
#include "rav_oze/catalog/rav_oze_aws_question_id.h"
#include "rav_oze/composer/compose_answer.h"
#include "rav_oze/composer/compose_helpers.h"
#include "reports/sql_fmt.h"
#include "utils/screen_task.h"

namespace zuvo {

namespace {

// Eight digits are required because the dates are compared as text, which matches calendar order
// only when both are in the yyyymmdd form.
bool fullDate(const OptionalText &ymd)
{
    return ymd && ymd->size() == 8 &&
           std::all_of(ymd->begin(), ymd->end(), [](QChar c) { return c.isDigit(); });
}

// The financial year starts on 1 April, so January to March belong to the year before: 20250215
// gives 20240401, while 20250401 gives itself.
QString fyStartOf(const QString &ymd)
{
    const int year = ymd.left(4).toInt();
    return QString::number(ymd.mid(4, 2).toInt() >= 4 ? year : year - 1) + QStringLiteral("0401");
}

} // namespace

RavOzeAnswerViewState::RavOzeAnswerViewState(QObject *parent) : QObject(parent) {}

QVariant RavOzeAnswerViewState::decodedVariant() const
{
    return m_decoded ? QVariant::fromValue(*m_decoded) : QVariant();
}

void RavOzeAnswerViewState::setDecodedVariant(const QVariant &decoded)
{
    // A value that does not convert, such as an undefined one from QML, leaves the earlier
    // question in place.
    if (decoded.canConvert<AskZuvoDecoded>())
        setDecoded(decoded.value<AskZuvoDecoded>());
}

void RavOzeAnswerViewState::setDecoded(const AskZuvoDecoded &decoded)
{
    m_decoded = decoded;
    emit inputsChanged();
}

QVariantMap RavOzeAnswerViewState::context() const
{
    return m_ctx.toVariant();
}

void RavOzeAnswerViewState::setContext(const QVariantMap &c)
{
    setCtx(RavOzeCtx::fromVariant(c));
}

void RavOzeAnswerViewState::setCtx(const RavOzeCtx &ctx)
{
    if (m_ctx == ctx)
        return;
    m_ctx = ctx;
    emit inputsChanged();
}

void RavOzeAnswerViewState::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit inputsChanged();
}

void RavOzeAnswerViewState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit answerChanged();
}

AskZuvoDecoded RavOzeAnswerViewState::effectiveQuestion(const AskZuvoDecoded &decoded, const RavOzeCtx &ctx)
{
    OptionalText from = decoded.builtin.fromDate.value_or(ctx.fyStartYmd);
    const OptionalText to = decoded.builtin.toDate.value_or(ctx.referenceYmd);
    // With a start of 20250601 and an end of 20250331 the start moves to 20240401. If either date
    // is not eight digits, both go on unchanged.
    if (fullDate(from) && fullDate(to) && *from > *to)
        from = fyStartOf(*to);
    return decoded.copyWith({.builtin = decoded.builtin.copyWith({.fromDate = from, .toDate = to})});
}

ComposeContext RavOzeAnswerViewState::composeContextFor(const AskZuvoDecoded &effective, const RavOzeCtx &ctx,
                                                        const QString &title)
{
    QString basis = effective.ui.basis.trimmed();
    const QString valueBasis = effective.builtin.valueBasis.trimmed().toLower();
    // The question's own basis text wins. Otherwise "taxable", in any letter case, gives the
    // wording without GST and any other value the wording with it; when both are blank the basis
    // stays empty.
    if (basis.isEmpty() && !valueBasis.isEmpty())
        basis = valueBasis == QLatin1String("taxable") ? QStringLiteral("Taxable value · excl. GST")
                                                       : QStringLiteral("Invoice value · incl. GST");
    return ComposeContext{effective.builtin.fromDate.value_or(QString()),
                          effective.builtin.toDate.value_or(QString()),
                          ctx.referenceYmd,
                          ctx.dataEndYmd,
                          title,
                          basis};
}

// Takes the first entry of each row and stops at ten labels, so twelve rows give ten. A row that
// is empty or not an object ends the list there; it is not skipped.
QString RavOzeAnswerViewState::digestOf(const AskZuvoResult &result)
{
    QStringList labels;
    for (const Json &row : result.rows) {
        if (!row.is_object() || row.empty() || labels.size() >= 10)
            break;
        labels << SqlFmt::label(row.begin().value(), QString::fromStdString(row.begin().key()), true);
    }
    return labels.join(QStringLiteral(", "));
}

void RavOzeAnswerViewState::run()
{
    // Ignores a call while a run is in progress, so two runs cannot overwrite each other's rows.
    if (!m_decoded || m_loading)
        return;
    const AskZuvoDecoded effective = effectiveQuestion(*m_decoded, m_ctx);
    const std::optional<RavOzeAwsRun> choice = ravOzeAwsRunChoice(effective, std::nullopt, false);
    m_error.clear();
    // Without a server run for this question nothing is sent. The error is the only thing that
    // changes, so an earlier answer's rows stay in place.
    if (!choice) {
        m_error = kNotReadyText;
        emit answerChanged();
        return;
    }
    // This also emits answerChanged, which tells the view that the old error was cleared.
    setLoading(true);
    // The success handler keeps its own copy of the effective question, so the answer is composed
    // with the period that was run even if setDecoded() is called meanwhile.
    runScreenTask(
        this, &RavOzeAnswerViewState::setLoading,
        RavOzeAwsRunner::instance().tryRun(m_ctx, effective, choice->decodedRun, choice->id),
        [effective](RavOzeAnswerViewState &s, RavOzeAwsAttempt attempt) { s.show(attempt, effective); },
        [](RavOzeAnswerViewState &s, ScreenTaskError) {
            s.m_error = kFetchFailedText; // the runner never throws; this only guards the view
            emit s.answerChanged();
        });
}

void RavOzeAnswerViewState::show(const RavOzeAwsAttempt &attempt, const AskZuvoDecoded &effective)
{
    // An attempt without a result keeps the previous answer and sets just the error. The reason's
    // text chooses the message: "not ported" means another question should be picked, anything
    // else suggests trying again.
    if (!attempt.result) {
        const QString reason = attempt.reason.value_or(QString());
        m_error = reason.contains(QLatin1String("not ported")) ? kNotReadyText : kFetchFailedText;
        emit answerChanged();
        return;
    }
    m_result = attempt.result;
    const QString title = m_title.isEmpty() ? effective.builtin.title : m_title;
    m_answer = composeAnswer(*attempt.result, effective, composeContextFor(effective, m_ctx, title));
    m_columns.clear();
    m_rows.clear();
    m_links.clear();
    m_taps.clear();
    const Json &rows = attempt.result->rows;
    // The columns come from the first row alone. Keys ending in "_guid", in any letter case, are
    // not shown, but the whole row still goes to answerCellTap() below.
    if (!rows.empty() && rows.front().is_object())
        for (auto it = rows.front().begin(); it != rows.front().end(); ++it)
            if (!QString::fromStdString(it.key()).toLower().endsWith(QLatin1String("_guid")))
                m_columns << QString::fromStdString(it.key());
    for (const Json &row : rows) {
        QVariantList cells;
        QVariantList links;
        std::vector<AnswerCellTap> taps;
        for (const QString &column : m_columns) {
            // A column that this row lacks reads as null, so each row keeps one cell per column
            // and the indexes stay aligned.
            cells << SqlFmt::label(row.value(json::str(column), Json()), column, true);
            taps.push_back(answerCellTap(row, column, cellText(row, column)));
            links << taps.back().opens();
        }
        m_rows << QVariant(cells);
        m_links << QVariant(links);
        m_taps.push_back(std::move(taps));
    }
    // Emitted once all the lists are filled, so the view does not see new columns with old rows.
    emit answerChanged();
    // A result that carries an error gives no digest, which keeps a failed answer out of the next
    // question's prompt.
    if (!attempt.result->error)
        emit digested(digestOf(*attempt.result));
}

bool RavOzeAnswerViewState::openCell(int row, int column)
{
    // The row is checked before m_taps is indexed with it, and the column before the tap is read,
    // so an index that no longer fits the current answer returns false.
    if (row < 0 || row >= int(m_taps.size()) || column < 0 || column >= int(m_taps[row].size()) ||
        !m_taps[row][column].opens())
        return false;
    openAnswerCellTap(m_taps[row][column], m_ctx);
    return true;
}

} // namespace zuvo
