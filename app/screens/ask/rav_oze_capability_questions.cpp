/*
 * Supplies the tiles of a capability page and opens answers from them. Capability and context are
 * fetched through callbacks at the moment of use, whereas the user's own questions are cached in
 * m_custom and reread from the store after a capability change, an add or a delete. The opening
 * paths all end in ravOzeOpenAnswer and differ in the id and related questions they pass. Indexes
 * from the screen refer to the lists as last published, so they are range-checked first.
 */
#include "screens/ask/rav_oze_capability_questions.h"

#include "rav_oze/catalog/rav_oze_aws_question_id.h"
#include "rav_oze/related_web/rav_oze_related_web.h"
#include "screens/ask/c15_sibling_views.h"
#include "screens/ask/rav_oze_answer_opener.h"
#include "screens/ask/rav_oze_card_kit.h"
#include "utils/log.h"
#include "utils/user_messages.h"

namespace zuvo {

RavOzeCapabilityQuestions::RavOzeCapabilityQuestions(std::function<const RavOzeCapability *()> capability,
                                                     std::function<RavOzeCtx()> ctx, QObject *parent)
    : QObject(parent), m_capability(std::move(capability)), m_ctx(std::move(ctx))
{
    // The user's questions belong to one capability, so the cache is refilled on each change.
    // Nothing is loaded at construction; the list stays empty until the first signal or a direct
    // call.
    connect(this, &RavOzeCapabilityQuestions::capabilityChanged, this,
            &RavOzeCapabilityQuestions::_loadCustom);
}

QString RavOzeCapabilityQuestions::sectionLabel() const
{
    const RavOzeCapability *c = m_capability();
    const QString text = c && c->id == QLatin1String("C15")
                             ? QStringLiteral("Or try it on the busiest ledger")
                             : QStringLiteral("Premade questions");
    return text.toUpper();
}

QVariantList RavOzeCapabilityQuestions::premade() const
{
    QVariantList out;
    if (const RavOzeCapability *c = m_capability())
        for (const RavOzeQuestion &q : c->questions)
            out.append(QVariantMap{{QStringLiteral("label"), q.label},
                                   {QStringLiteral("note"), q.note.value_or(QString())}});
    return out;
}

QVariantList RavOzeCapabilityQuestions::custom() const
{
    QVariantList out;
    for (const RavOzeCustomQuestion &q : m_custom)
        out.append(QVariantMap{{QStringLiteral("label"), q.label},
                               {QStringLiteral("note"), QStringLiteral("Your question")}});
    return out;
}

QVariantList RavOzeCapabilityQuestions::reportOptions() const
{
    QVariantList out;
    if (const RavOzeCapability *c = m_capability())
        for (const QString &key : c->reportKeys)
            out.append(
                QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("label"), _reportLabel(key)}});
    return out;
}

QVariantList RavOzeCapabilityQuestions::basisOptions() const
{
    // The empty key stands for the default, which add() recognises by leaving the basis out of a
    // generated name.
    return cardOptions(
        {{"", "Default"}, {"invoice", "Invoice (incl. GST)"}, {"taxable", "Taxable (excl. GST)"}});
}

QString RavOzeCapabilityQuestions::_reportLabel(const QString &reportKey)
{
    // For example "stock_summary" becomes "Stock summary". Only the first letter is raised; the
    // rest keeps its case. A key made up of underscores alone leaves nothing after trimming, so
    // the raw key is returned rather than a blank label.
    const QString spaced = QString(reportKey).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed();
    if (spaced.isEmpty())
        return reportKey;
    return spaced.left(1).toUpper() + spaced.mid(1);
}

void RavOzeCapabilityQuestions::_loadCustom()
{
    const RavOzeCapability *c = m_capability();
    // Without a capability the cache is emptied, so the previous one's questions do not linger.
    m_custom = c ? RavOzeCustomStore::forCapability(c->id) : std::vector<RavOzeCustomQuestion>{};
    emit customChanged();
}

void RavOzeCapabilityQuestions::openPremade(int index)
{
    const RavOzeCapability *c = m_capability();
    if (!c || index < 0 || index >= int(c->questions.size()))
        return;
    const RavOzeQuestion &q = c->questions[size_t(index)];
    // The context is read once, so the builder, the answer and the related questions work from the
    // same values. The index goes into the question id as well, which ties that id to the
    // question's catalogue position.
    const RavOzeCtx ctx = m_ctx();
    ravOzeOpenAnswer(q.label, q.builder(ctx), ctx, ravOzeAwsQuestionId(c->id, index, q),
                     RavOzeRelatedWeb::relatedFor(q, ctx));
}

void RavOzeCapabilityQuestions::openCustom(int index)
{
    if (index < 0 || index >= int(m_custom.size()))
        return;
    RavOzeQuestion q = m_custom[size_t(index)].toQuestion();
    q.note = QStringLiteral("Your question");
    // Clears the related list on the local copy before relatedFor sees the question; the cached
    // entry is unchanged.
    q.related.clear();
    const RavOzeCtx ctx = m_ctx();
    // No server id: the answer screen works one out from the question.
    ravOzeOpenAnswer(q.label, q.builder(ctx), ctx, std::nullopt, RavOzeRelatedWeb::relatedFor(q, ctx));
}

void RavOzeCapabilityQuestions::deleteCustom(int index)
{
    if (index < 0 || index >= int(m_custom.size()))
        return;
    try {
        RavOzeCustomStore::removeAt(m_custom[size_t(index)]);
    } catch (const std::exception &e) {
        UserMessages::showError(QString::fromUtf8(e.what()), QStringLiteral("delete the question"));
    }
    // Reloaded after a failure too, so the tiles show what the store holds rather than what the
    // delete was meant to leave.
    _loadCustom();
}

bool RavOzeCapabilityQuestions::add(const QString &reportKey, const QString &topNText, const QString &basis,
                                    const QString &label)
{
    const RavOzeCapability *c = m_capability();
    if (!c)
        return false;
    bool whole = false;
    // Text that is not a whole number, such as "" or "ten", counts as no limit instead of
    // rejecting the question.
    const qint64 n = topNText.trimmed().toLongLong(&whole);
    const std::optional<qint64> topN = whole ? std::optional<qint64>(n) : std::nullopt;
    QString name = label.trimmed();
    // A blank label gets a name built from the choices: "stock_summary", "10" and "taxable" give
    // "Stock summary · top 10 · taxable". Parts left blank are omitted along with their separator.
    if (name.isEmpty()) {
        name = _reportLabel(reportKey);
        if (topN)
            name += QStringLiteral(" · top ") + QString::number(*topN);
        if (!basis.isEmpty())
            name += QStringLiteral(" · ") + basis;
    }
    bool saved = true;
    try {
        RavOzeCustomStore::add({c->id, reportKey, name, topN, basis});
    } catch (const std::exception &e) {
        // The failure is remembered rather than returned at once, so the list is still reloaded
        // before the caller learns the result.
        saved = false;
        UserMessages::showError(QString::fromUtf8(e.what()), QStringLiteral("save the question"));
    }
    _loadCustom();
    return saved;
}

void RavOzeCapabilityQuestions::openCard(const QVariant &decodedVariant)
{
    // A value of another type is ignored, since converting it would yield a default question with
    // no report behind it.
    if (!decodedVariant.canConvert<AskZuvoDecoded>())
        return;
    const AskZuvoDecoded decoded = decodedVariant.value<AskZuvoDecoded>();
    const RavOzeCapability *c = m_capability();
    // Only C15 cards bring sibling views along; the others open with an empty related list. No
    // question id is passed, as a card's question is not a catalogue entry.
    const bool ledgerCard = c && c->id == QLatin1String("C15");
    ravOzeOpenAnswer(decoded.builtin.title, decoded, m_ctx(), std::nullopt,
                     ledgerCard ? c15SiblingViews(decoded) : std::vector<RavOzeQuestion>{});
}

} // namespace zuvo
