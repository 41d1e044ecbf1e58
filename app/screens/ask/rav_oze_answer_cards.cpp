/*
 * Works out what the answer screen's cards show from the shared core each time QML reads a
 * property, so almost nothing is stored here; the changed signal is what makes QML read again. The
 * headline, meaning and empty cards test the same result from opposite sides. Both verdict buttons
 * end in _recordVerdict, which keeps the verdict in the core's body part and passes it to the
 * telemetry port. The core is held by reference and must outlive this object.
 */
#include "screens/ask/rav_oze_answer_cards.h"

#include "reports/sql_fmt.h"
#include "screens/ask/ask_reason_sheet.h"
#include "screens/ask/bodies/rav_oze_aged_bill_body.h"
#include "screens/ask/bodies/rav_oze_answer_bodies_state.h"
#include "screens/ask/rav_oze_answer_ageing.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"
#include "utils/screen_task.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <cmath>

namespace zuvo {

namespace {

constexpr int kErrorShown = 500;
// Sums of doubles seldom match exactly, so a gap of up to 0.01 still counts as a tie.
constexpr double kTieTolerance = 0.01;
constexpr std::chrono::milliseconds kCopiedFor{2000};

} // namespace

QStringList RavOzeHeroNumber::_split(const QString &text)
{
    // "₹2.5L" splits into "₹", "2.5" and "L", and "3 parties" into "", "3" and " parties". The
    // match is anchored at the start, so a text that opens with a minus or a word does not match
    // and stays whole.
    static const QRegularExpression pattern(QStringLiteral("^(₹)?([\\d,.]+)(.*)$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return {QString(), text, QString()};
    return {m.captured(1), m.captured(2), m.captured(3)};
}

// GTK publishes the desktop's "reduce animation" choice in its settings file; other desktops
// publish none here, which reads as no request.
bool RavOzeReducedMotion::active()
{
    // A test's value wins, and the desktop's file is then not read.
    if (s_override)
        return *s_override;
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString path = QDir(dir).filePath(QStringLiteral("gtk-3.0/settings.ini"));
    if (!QFile::exists(path))
        return false;
    QSettings ini(path, QSettings::IniFormat);
    const QString value = ini.value(QStringLiteral("Settings/gtk-enable-animations")).toString().trimmed();
    // A missing key reads as an empty text, which is neither "false" nor "0", so motion stays on
    // unless the file plainly turns it off.
    return value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || value == QLatin1String("0");
}

RavOzeAnswerCardsState::RavOzeAnswerCardsState(RavOzeAnswerCore &core) : m_c(core) {}

// ---- Headline and meaning ----

bool RavOzeAnswerCardsState::showHeadline() const
{
    const auto &r = m_c.result;
    if (!r || r->error || !r->rows.is_array() || r->rows.empty())
        return false;
    // A missing or non-text pr_view does not hide the headline; only the exact value "detail"
    // does.
    const auto view = r->meta.find("pr_view");
    if (view != r->meta.end() && view->is_string() && view->get<std::string>() == "detail")
        return false;
    const ComposedAnswer &a = m_c.answer;
    // The on_account body goes without a headline only when the question names a party; a blank
    // party bind counts as none.
    if (a.body == QLatin1String("on_account") &&
        !RavOzeAnswerAgeing::bindText(m_c.decoded.binds, "party").trimmed().isEmpty())
        return false;
    return !a.hero.isEmpty() || !a.headline.isEmpty() || !a.kpis.empty();
}

bool RavOzeAnswerCardsState::showKpis() const
{
    // showHeadline comes first because it proves the result is set before it is dereferenced for
    // the toggle test. With two ageing views the tiles stay hidden.
    return showHeadline() && !m_c.answer.kpis.empty() && !m_c.ageing->_hasAgeingToggle(*m_c.result) &&
           m_c.answer.body != QLatin1String("position");
}

QVariantMap RavOzeAnswerCardsState::headline() const
{
    const ComposedAnswer &a = m_c.answer;
    QVariantList kpis;
    for (const ComposedKpi &k : a.kpis)
        kpis.append(QVariantMap{{QStringLiteral("label"), k.label},
                                {QStringLiteral("value"), k.value},
                                {QStringLiteral("note"), k.note}});
    // heroValue is an invalid QVariant when the answer has no number, so QML can tell "no figure"
    // from a figure of 0.
    return {{QStringLiteral("heroLabel"), a.caption},
            {QStringLiteral("hero"), a.hero},
            {QStringLiteral("heroUnit"), a.heroUnit},
            {QStringLiteral("heroValue"), a.heroValue ? QVariant(*a.heroValue) : QVariant()},
            {QStringLiteral("headline"), a.headline},
            {QStringLiteral("kpis"), kpis}};
}

bool RavOzeAnswerCardsState::showMeaning() const
{
    // Either list is enough to show the card, so QML may find meaning or notes empty while this is
    // true.
    const auto &r = m_c.result;
    return r && !r->error && r->rows.is_array() && !r->rows.empty() &&
           (!m_c.answer.meaning.isEmpty() || !m_c.answer.notes.isEmpty());
}

QStringList RavOzeAnswerCardsState::meaning() const
{
    return m_c.answer.meaning;
}

QStringList RavOzeAnswerCardsState::notes() const
{
    return m_c.answer.notes;
}

// ---- The tie badge ----

std::optional<Json> RavOzeAnswerCardsState::_singlePartyAgeBills() const
{
    // The badge ties out the accordion's bills: a body that claims the answer first leaves it out.
    const std::optional<RavOzeBodyInputs> in = m_c.bodies->inputs();
    if (!in)
        return std::nullopt;
    // The choice and the bills below are both read from the same inputs, so the badge cannot
    // describe another body's state.
    const RavOzeCustomBodies::Choice choice = RavOzeCustomBodies::choose(*in);
    if (!choice.body || choice.body->qml != QLatin1String("RavOzeAgedBillBody"))
        return std::nullopt;
    const std::optional<std::vector<Json>> bills = RavOzeAgedBillBody::_singlePartyAgeBills(*in);
    if (!bills)
        return std::nullopt;
    Json list = Json::array();
    for (const Json &bill : *bills)
        list.push_back(bill);
    return list;
}

QVariantMap RavOzeAnswerCardsState::_tieBadge(const AskZuvoResult &result, const Json &bills,
                                              const QString &view)
{
    const std::string out = RavOzeScreenReaders::_ageingOutCol(result).toStdString();
    // Each bill adds its absolute amount: 600 and -400 make 1000. Entries that are not objects are
    // skipped.
    double a = 0;
    for (const Json &row : bills)
        if (row.is_object())
            a += std::abs(RavOzeScreenReaders::_numOf(row.value(out, Json())));
    const auto fifo = result.meta.find("fifo_total");
    // A missing fifo_total counts as 0, so in the FIFO view any bills adding to more than the
    // tolerance then turn the badge red.
    const double b = fifo == result.meta.end() ? 0.0 : RavOzeScreenReaders::_numOf(*fifo);
    const bool fifoView = view == RavOzeAnswerAgeing::kFifo;
    // Only the FIFO view can turn red: bills of 1000 against a ledger of 990 ask for a data check.
    // In the bill-wise view the same gap is expected, so the text just quotes both amounts.
    if (fifoView && std::abs(a - b) > kTieTolerance)
        return {{QStringLiteral("red"), true},
                {QStringLiteral("text"), QStringLiteral("needs a data check · the bills add to ") +
                                             SqlFmt::money(a) + QStringLiteral(" but the ledger says ") +
                                             SqlFmt::money(b)}};
    QString text = QStringLiteral("✓ Buckets above and bills below add to the same ") + SqlFmt::money(a);
    text += fifoView ? QStringLiteral(" · and match this party's ledger to the rupee.")
                     : QStringLiteral(" · Tally's bill-wise view; your ledger says ") + SqlFmt::money(b) +
                           QStringLiteral(" (see ⓘ).");
    return {{QStringLiteral("red"), false}, {QStringLiteral("text"), text}};
}

QVariantMap RavOzeAnswerCardsState::tieBadge() const
{
    const std::optional<Json> bills = _singlePartyAgeBills();
    return bills ? _tieBadge(*m_c.result, *bills, m_c.ageing->_ageingView()) : QVariantMap();
}

// ---- The verdict ----

QString RavOzeAnswerCardsState::verdictLook() const
{
    // No card until there is a result or an error, and none when the screen was given an event id
    // as input. A crash alone is enough to ask for a verdict.
    if (!m_c.inputEventUuid.isEmpty() || (!m_c.result && !m_c.error))
        return QString();
    const QString &given = m_c.body->_verdict;
    return given.isEmpty() ? QStringLiteral("ask") : given;
}

void RavOzeAnswerCardsState::_recordVerdict(const QString &note, const QString &reason,
                                            const QString &verdict)
{
    // The first verdict stands; later calls change and log nothing.
    if (!m_c.body->_verdict.isEmpty())
        return;
    const QString id = m_c.run->_eventUuid();
    // Without an event id there is nothing to attach the verdict to. It is not stored either, so a
    // later try can still record one.
    if (id.isEmpty())
        return;
    // Stored and signalled before the port is called, so the card changes even where no logVerdict
    // port is wired.
    m_c.body->_verdict = verdict;
    emit changed();
    if (m_c.ports.logVerdict)
        m_c.ports.logVerdict(id, note, reason, verdict);
}

void RavOzeAnswerCardsState::sayHelpful()
{
    _recordVerdict(QString(), QString(), QStringLiteral("helpful"));
}

void RavOzeAnswerCardsState::setAsking(bool asking)
{
    // Signals on a real change only, so setting the same value again causes no redraw.
    if (m_asking == asking)
        return;
    m_asking = asking;
    emit changed();
}

// A closed screen is never resumed, so nothing is recorded then; a dismissed sheet still records.
void RavOzeAnswerCardsState::sayInaccurate()
{
    // A second tap while the sheet is open, or after any verdict, does nothing. The flag is set
    // before the sheet's task starts, which closes the gap between two quick taps.
    if (m_asking || !m_c.body->_verdict.isEmpty())
        return;
    setAsking(true);
    runScreenTask(
        this, &RavOzeAnswerCardsState::setAsking, showAskReasonSheet(),
        [](RavOzeAnswerCardsState &s, std::optional<AskReasonRecord> record) {
            // A dismissed sheet gives no record, which becomes one with the default note and
            // reason.
            const AskReasonRecord r = record.value_or(AskReasonRecord{});
            s._recordVerdict(r.note, r.reason, QStringLiteral("inaccurate"));
        },
        [](RavOzeAnswerCardsState &s, ScreenTaskError) {
            // The sheet never fails; the verdict still stands without a reason.
            s._recordVerdict(QString(), QString(), QStringLiteral("inaccurate"));
        });
}

// ---- Error and empty cards ----

QString RavOzeAnswerCardsState::errorMessage() const
{
    // A thrown error outranks the result, and the result's own error comes last. While loading,
    // the missing result is not yet a failure and the message stays empty.
    if (m_c.error)
        return m_c.crashText();
    if (!m_c.result)
        return m_c.loading ? QString() : QStringLiteral("No result.");
    return m_c.result->error.value_or(QString());
}

QString RavOzeAnswerCardsState::_shownError(const QString &message)
{
    // A text of exactly 500 is shown whole; one of 501 loses its last character and gains the
    // ellipsis. copyError takes the uncut message instead.
    return message.size() > kErrorShown ? message.left(kErrorShown) + QStringLiteral("…") : message;
}

QString RavOzeAnswerCardsState::errorText() const
{
    return _shownError(errorMessage());
}

bool RavOzeAnswerCardsState::errorCopy() const
{
    // The "No result." message has no details behind it, so it offers no copy.
    return m_c.error || (m_c.result && m_c.result->error);
}

void RavOzeAnswerCardsState::copyError()
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(errorMessage());
    MessageHelper::replaceWith(SnackBarQueue::Plain, QStringLiteral("Error details copied"), kCopiedFor);
}

bool RavOzeAnswerCardsState::showEmpty() const
{
    const auto &r = m_c.result;
    // The exact opposite of the rows test in showHeadline and showMeaning, so the empty card never
    // appears together with them. Rows that are not an array count as empty.
    return !m_c.error && r && !r->error && (!r->rows.is_array() || r->rows.empty());
}

QString RavOzeAnswerCardsState::emptyText() const
{
    if (!showEmpty())
        return QString();
    const QString rule = m_c.ageing->_ageingRule();
    const QString days = QString::number(m_c.ageing->_ageingDays());
    // For these two rules an empty list is an answer in itself, so the text names the days asked
    // for; other questions name the period searched.
    if (rule == QLatin1String("over"))
        return QStringLiteral("No one has crossed ") + days + QStringLiteral(" days as on ") +
               m_c.periods->toLabel() +
               QStringLiteral(". Your book is inside its credit cycle · nothing to chase.");
    if (rule == QLatin1String("due_soon"))
        return QStringLiteral("Nothing falls due in the next ") + days + QStringLiteral(" days.");
    return QStringLiteral("No matching records for ") + m_c.periods->fromLabel() + QStringLiteral(" to ") +
           m_c.periods->toLabel() + QStringLiteral(".");
}

bool RavOzeAnswerCardsState::tryLastFyOffered() const
{
    const QString rule = m_c.ageing->_ageingRule();
    // Offered just where emptyText takes its last branch, the one that blames the period; another
    // year is no remedy for the "over" and "due_soon" texts.
    return showEmpty() && rule != QLatin1String("over") && rule != QLatin1String("due_soon");
}

void RavOzeAnswerCardsState::tryLastFy()
{
    m_c.periods->selectPreset(QStringLiteral("last_fy"));
}

QString RavOzeAnswerCardsState::heroFrame(double value)
{
    return SqlFmt::moneyAbbr(value);
}

} // namespace zuvo
