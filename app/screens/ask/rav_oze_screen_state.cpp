/*
 * Loads one company's run context and turns the question catalogue into card rows, search rows and
 * opened answers. _load takes the context from the opener's inputs or from the loadCtx port; when
 * either delivers, ready() stores it, signals the page and then opens the initial question if
 * there is one. The cards and the search need no context, whereas openCapability and openHit do
 * nothing until m_ctx is set.
 */
#include "screens/ask/rav_oze_screen_state.h"

#include "rav_oze/catalog/rav_oze_aws_question_id.h"
#include "rav_oze/catalog/rav_oze_catalog.h"
#include "rav_oze/related_web/rav_oze_related_web.h"
#include "rav_oze/search/rav_oze_search.h"
#include "reports/sql_fmt.h"
#include "screens/ask/rav_oze_answer_opener.h"
#include "screens/ask/rav_oze_answer_periods.h"
#include "screens/ask/rav_oze_load_ctx.h"
#include "screens/main/app_navigator.h"
#include "utils/date_utils.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

#include <QPointer>
#include <QTimer>

namespace zuvo {

namespace {

// Both groups() and results() make their cards here, so the two lists carry the same keys. In
// results() `kind` tells a card from a header or a question row.
QVariantMap cardOf(const RavOzeCapability &c)
{
    return {
        {QStringLiteral("kind"), QStringLiteral("card")},
        {QStringLiteral("id"), c.id},
        {QStringLiteral("title"), c.title},
        {QStringLiteral("tagline"), c.tagline},
        {QStringLiteral("meta"), RavOzeScreenState::capabilityMeta(int(c.questions.size()), c.dimensions)}};
}

QVariantMap headerOf(const QString &text)
{
    return {{QStringLiteral("kind"), QStringLiteral("header")}, {QStringLiteral("text"), text.toUpper()}};
}

} // namespace

RavOzeScreenState::Ports RavOzeScreenState::defaultPorts()
{
    return {[] { return ravOzeLoadCtx(); }};
}

// Nothing is loaded here: the inputs are properties set after construction, so the load waits for
// _load.
RavOzeScreenState::RavOzeScreenState(QObject *parent)
    : QObject(parent), m_ports(Override::current(&RavOzeScreenState::defaultPorts))
{
}

void RavOzeScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit stateChanged();
}

// Names at most four dimensions and counts the rest: five give four names and "+1 more", four give
// no tail, and none leave just the question count.
QString RavOzeScreenState::capabilityMeta(int questions, const QStringList &dimensions)
{
    QString line = QString::number(questions) +
                   (questions == 1 ? QStringLiteral(" question") : QStringLiteral(" questions"));
    if (dimensions.isEmpty())
        return line;
    QStringList shown = dimensions.mid(0, 4);
    if (dimensions.size() > 4)
        shown << QStringLiteral("+") + QString::number(dimensions.size() - 4) + QStringLiteral(" more");
    return line + QStringLiteral("  ·  ") + shown.join(QStringLiteral(", "));
}

QString RavOzeScreenState::notFoundText() const
{
    if (!m_notFoundLabel)
        return {};
    return QLatin1Char('"') + *m_notFoundLabel +
           QStringLiteral("\" is not available in this version — pick the closest question below.");
}

// The range ends on the reference day, not on dataEndYmd, the day the books run to.
QString RavOzeScreenState::introLine() const
{
    if (!m_ctx)
        return {};
    return QStringLiteral("Answers cover ") + SqlFmt::date(m_ctx->fyStartYmd) + QStringLiteral(" to ") +
           SqlFmt::date(m_ctx->referenceYmd) + QStringLiteral(" · straight from your own books.");
}

QVariantList RavOzeScreenState::groups() const
{
    QVariantList out;
    // "More" is appended last and takes the capabilities that kRavOzeGroups does not list. A group
    // name used in that map must also stand in this order: the loop below visits only these names,
    // so cards of any other group would not be shown.
    QStringList order = kRavOzeGroupOrder();
    order << QStringLiteral("More");
    for (const QString &group : order) {
        QVariantList cards;
        for (const RavOzeCapability &c : kRavOzeCatalog())
            if (kRavOzeGroups().value(c.id, QStringLiteral("More")) == group)
                cards.append(cardOf(c));
        // A group without cards is left out, heading included.
        if (!cards.isEmpty())
            out.append(
                QVariantMap{{QStringLiteral("name"), group.toUpper()}, {QStringLiteral("cards"), cards}});
    }
    return out;
}

void RavOzeScreenState::setQuery(const QString &query)
{
    if (m_query == query)
        return;
    m_query = query;
    emit queryChanged();
}

QVariantList RavOzeScreenState::results() const
{
    QVariantList out;
    // A query of blanks counts as no search, so it gives no rows rather than a search for nothing.
    if (!searching())
        return out;
    const RavOzeSearchResults hits = ravOzeSearch(m_query);
    if (!hits.capabilities.empty()) {
        out.append(headerOf(QStringLiteral("Cards · ") + QString::number(hits.capabilities.size())));
        for (const RavOzeHit &h : hits.capabilities)
            out.append(cardOf(*h.capability));
    }
    if (!hits.questions.empty()) {
        out.append(headerOf(QStringLiteral("Questions · ") + QString::number(hits.questions.size())));
        // Each row carries the capability's id and the question's index, the pair that openHit
        // takes to find the question again.
        for (const RavOzeHit &h : hits.questions)
            out.append(QVariantMap{
                {QStringLiteral("kind"), QStringLiteral("question")},
                {QStringLiteral("id"), h.capability->id},
                {QStringLiteral("index"), h.index},
                {QStringLiteral("label"), h.question->label},
                {QStringLiteral("capabilityTitle"), QStringLiteral("in ") + h.capability->title}});
    }
    return out;
}

QString RavOzeScreenState::noMatchText() const
{
    return QStringLiteral("Nothing matches \"") + m_query.trimmed() + QLatin1Char('"');
}

// Has two ways to a context. With a company GUID from the opener it is built on the spot and
// ready() runs before this returns; without one the loadCtx port runs as a task and ready()
// follows when it completes.
void RavOzeScreenState::_load()
{
    // Cleared first, so that a repeated load does not keep the sentence of an earlier failure.
    m_error.clear();
    if (!m_companyGuid.isEmpty()) {
        const QString today = m_todayYmd.isEmpty() ? _todayYmd() : m_todayYmd;
        const QString name =
            m_companyName.trimmed().isEmpty() ? QStringLiteral("Selected company") : m_companyName.trimmed();
        // The default year start is derived from `today` as settled above, so an opener that gives
        // only a day gets the financial year of that day, not of the clock's.
        const QString fyStart = m_fyStartYmd.isEmpty() ? getFyStartYmd(today) : m_fyStartYmd;
        // The values go by position and all are texts, so swapping the year start and today would
        // still compile.
        ready(RavOzeCtx{m_companyGuid, name, fyStart, today, m_booksSyncedTillYmd});
        return;
    }
    setLoading(true);
    runScreenTask<RavOzeScreenState, std::optional<RavOzeCtx>>(
        this, m_ports.loadCtx(),
        [](RavOzeScreenState &s, std::optional<RavOzeCtx> ctx) { s.ready(std::move(ctx)); },
        [](RavOzeScreenState &s, ScreenTaskError error) {
            // A company whose context failed to load is not the same as no company at all.
            s.m_error = UserMessages::friendly(error, QStringLiteral("open the Question Bank"));
            emit s.stateChanged();
        });
}

// Ends a load that completed, with or without a company. m_loading is written directly instead of
// through setLoading, so the context and the end of loading reach the page under one stateChanged.
// An empty context leaves hasContext false and the error empty, which is how "no company" differs
// from a failed load.
void RavOzeScreenState::ready(std::optional<RavOzeCtx> ctx)
{
    m_ctx = std::move(ctx);
    m_loading = false;
    emit stateChanged();
    if (m_ctx)
        _maybeOpenInitial();
}

// Runs only from ready() with a context in place, which the deferred step below reads. A label
// that canonical() does not know keeps the bank on screen and records the label for notFoundText.
void RavOzeScreenState::_maybeOpenInitial()
{
    if (m_initialQuestion.isEmpty())
        return;
    const RavOzeQuestion *q = RavOzeRelatedWeb::canonical(m_initialQuestion);
    if (!q) {
        m_notFoundLabel = m_initialQuestion;
        emit stateChanged();
        return;
    }
    // After the bank's first frame, and only while it is still there.
    QTimer::singleShot(0, this, [this, q] {
        const RavOzeCtx ctx = *m_ctx;
        const AskZuvoDecoded decoded = q->builder(ctx);
        // The label is tried first and the built question second; if neither has an id, the answer
        // still opens, with an empty one.
        OptionalText id = ravOzeAwsQuestionIdForLabel(q->label);
        if (!id)
            id = ravOzeAwsQuestionIdForDecoded(decoded);
        ravOzeOpenAnswer(q->label, decoded, ctx, id, RavOzeRelatedWeb::relatedFor(*q, ctx),
                         RavOzeOpenAs::replaceTop);
    });
}

// Without a context there is nothing to hand to the pushed screen, so the call is ignored.
void RavOzeScreenState::openCapability(const QString &capabilityId)
{
    if (!m_ctx)
        return;
    AppNavigator::instance()->push(QStringLiteral("ravOzeCapability"),
                                   {{QStringLiteral("capabilityId"), capabilityId},
                                    {QStringLiteral("context"), m_ctx->toVariant()},
                                    {QStringLiteral("seedQuestion"), QString()},
                                    {QStringLiteral("askOpen"), false}});
}

void RavOzeScreenState::openHit(const QString &capabilityId, int index)
{
    if (!m_ctx)
        return;
    for (const RavOzeCapability &c : kRavOzeCatalog()) {
        // An unknown id, or an index below 0 or past the last question, skips every entry, and the
        // call ends without opening anything.
        if (c.id != capabilityId || index < 0 || index >= int(c.questions.size()))
            continue;
        const RavOzeQuestion &q = c.questions[size_t(index)];
        const AskZuvoDecoded decoded = q.builder(*m_ctx);
        // Here the capability and index are known, so they serve the first id lookup, where the
        // initial question goes by its label.
        OptionalText id = ravOzeAwsQuestionId(c.id, index, q);
        if (!id)
            id = ravOzeAwsQuestionIdForDecoded(decoded);
        ravOzeOpenAnswer(q.label, decoded, *m_ctx, id, RavOzeRelatedWeb::relatedFor(q, *m_ctx));
        return;
    }
}

} // namespace zuvo
