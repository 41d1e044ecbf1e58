/*
 * Turns the text of the question catalogue into RavOzeCapability values and answers lookups over
 * them. kRavOzeCatalog loads the resource through loadResource and ravOzeParseCatalog, which
 * checks a capability's own fields and hands its questions to a CapabilityReader. A question ends
 * up as a label with a builder, a closure that makes the report request once it is called with a
 * context. A failed check leaves through ravOzeCatalogFault, which throws, so the code after a
 * check relies on it having passed.
 */
#include "rav_oze/catalog/rav_oze_catalog.h"

#include "rav_oze/catalog/rav_oze_catalog_request.h"
#include "reports/sql_fmt.h"

#include <QFile>
#include <QRegularExpression>

namespace zuvo {

namespace {

// The capability ids whose top-level questions may carry an awsId; topLevel refuses the field
// under other ids.
const QStringList kAwsIdCapabilities = {QStringLiteral("C1"), QStringLiteral("C1P"), QStringLiteral("C1S")};

// The tests come before at() and get(), which would otherwise throw the JSON library's own
// exceptions, without the path of the entry. An empty text passes.
QString requiredText(const Json &object, const char *field, const QString &where)
{
    if (!object.contains(field))
        ravOzeCatalogFault(where, field, QStringLiteral("missing"));
    if (!object.at(field).is_string())
        ravOzeCatalogFault(where, field, QStringLiteral("not a text"));
    return QString::fromStdString(object.at(field).get<std::string>());
}

// Only absence gives nullopt. A field that is present with null or a number is a fault, as in
// requiredText.
OptionalText optionalText(const Json &object, const char *field, const QString &where)
{
    if (!object.contains(field))
        return std::nullopt;
    return requiredText(object, field, where);
}

// Keeps order and duplicates and accepts an empty list; a single element that is no text fails the
// whole list.
QStringList textList(const Json &object, const char *field, const QString &where)
{
    if (!object.contains(field))
        ravOzeCatalogFault(where, field, QStringLiteral("missing"));
    const Json &list = object.at(field);
    if (!list.is_array())
        ravOzeCatalogFault(where, field, QStringLiteral("not a list"));
    QStringList texts;
    for (const Json &e : list) {
        if (!e.is_string())
            ravOzeCatalogFault(where, field, QStringLiteral("not a list of texts"));
        texts << QString::fromStdString(e.get<std::string>());
    }
    return texts;
}

// Catches misspelt names: without it "notes" instead of the optional "note" would simply be
// ignored.
void onlyFields(const Json &object, const QStringList &allowed, const QString &where)
{
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!allowed.contains(QString::fromStdString(it.key())))
            ravOzeCatalogFault(where, QString::fromStdString(it.key()), QStringLiteral("unknown field"));
}

// Takes rule names only, unlike dateOption in the request reader: a literal such as "20250401" is
// an unknown rule here. The empty getter is refused now, because calling it later would throw
// std::bad_function_call.
RavOzeDateGetter getterArgument(const Json &args, const char *field, const QString &where)
{
    RavOzeDateGetter getter = ravOzeDateRule(requiredText(args, field, where).toStdString());
    if (!getter)
        ravOzeCatalogFault(where, field, QStringLiteral("unknown rule"));
    return getter;
}

// "= #N": the top-level question N of the same capability.
std::optional<int> repeatOf(const Json &value, const QString &where, int questionCount)
{
    // What is no text goes back to the caller, which reads it as an object. A text must be a
    // repeat and is a fault otherwise.
    if (!value.is_string())
        return std::nullopt;
    // Matches "= #3", but not "= #0", "= #03" or "#3".
    static const QRegularExpression pattern(QStringLiteral("^= #([1-9][0-9]*)$"));
    const QRegularExpressionMatch m = pattern.match(QString::fromStdString(value.get<std::string>()));
    if (!m.hasMatch())
        ravOzeCatalogFault(where, QStringLiteral("entry"), QStringLiteral("not a question"));
    const int n = m.captured(1).toInt();
    if (n > questionCount)
        ravOzeCatalogFault(where, QStringLiteral("entry"), QStringLiteral("no question #") + m.captured(1));
    // The file counts questions from 1 and the vector from 0, so "= #3" gives index 2.
    return n - 1;
}

// Reads the questions of one capability, once: read() moves the result out of the object. It keeps
// a reference to the JSON, which must outlive it.
class CapabilityReader
{
public:
    CapabilityReader(QString id, const Json &questions) : m_id(std::move(id)), m_questions(questions) {}

    // Works in two passes over the same list, the second filling in the related entries of
    // questions the first has stored.
    std::vector<RavOzeQuestion> read()
    {
        if (!m_questions.is_array())
            ravOzeCatalogFault(m_id, QStringLiteral("questions"), QStringLiteral("not a list"));
        const int count = int(m_questions.size());
        // Top-level questions first, so that a related entry may repeat any of them.
        for (int i = 0; i < count; ++i)
            m_read.push_back(topLevel(m_questions.at(i), where(i), i + 1));
        // m_read has its full size from here on, so a repeat may also point forward, as from an
        // entry of question 1 to "= #4".
        for (int i = 0; i < count; ++i) {
            const Json &q = m_questions.at(i);
            if (!q.contains("related"))
                continue;
            if (!q.at("related").is_array())
                ravOzeCatalogFault(where(i), QStringLiteral("related"), QStringLiteral("not a list"));
            std::vector<RavOzeQuestion> related;
            for (size_t r = 0; r < q.at("related").size(); ++r)
                related.push_back(
                    relatedEntry(q.at("related").at(r), where(i) + QStringLiteral(" related %1").arg(r + 1)));
            m_read[i].related = std::move(related);
        }
        // A member is not moved by a plain return; without std::move all questions would be
        // copied.
        return std::move(m_read);
    }

private:
    // The path used in fault messages, counted from 1 like the file: index 1 of capability C1
    // gives "C1 #2".
    QString where(int i) const { return m_id + QStringLiteral(" #%1").arg(i + 1); }

    // A request is either an object or a repeat, which copies the builder of the named question.
    // During the first pass m_read holds only the questions before the current one, so question 3
    // can take its request from #1 or #2 alone; a related entry can name any.
    RavOzeBuilder builderOf(const Json &request, const QString &where) const
    {
        if (const std::optional<int> n = repeatOf(request, where, int(m_read.size())))
            return m_read[*n].builder;
        return ravOzeRequestBuilder(request, where);
    }

    RavOzeQuestion topLevel(const Json &q, const QString &where, int place) const
    {
        if (q.is_string())
            ravOzeCatalogFault(where, QStringLiteral("entry"),
                               QStringLiteral("a repeat stands only among related entries"));
        if (!q.is_object())
            ravOzeCatalogFault(where, QStringLiteral("entry"), QStringLiteral("not a question"));
        // "related" is let through here but read in the second pass of read().
        onlyFields(q, {"label", "note", "awsId", "request", "related", "_prPartyQ", "_stockUiQuestion"},
                   where);
        RavOzeQuestion question = generated(q, where, place);
        if (q.contains("awsId")) {
            if (!kAwsIdCapabilities.contains(m_id))
                ravOzeCatalogFault(where, QStringLiteral("awsId"), QStringLiteral("not allowed in ") + m_id);
            question.awsId = requiredText(q, "awsId", where);
        }
        return question;
    }

    // A repeat takes over label and builder, but neither the note nor the related entries of its
    // question. As "related" is no allowed field here either, the nesting stays one level deep.
    RavOzeQuestion relatedEntry(const Json &q, const QString &where) const
    {
        if (const std::optional<int> n = repeatOf(q, where, int(m_read.size()))) {
            const RavOzeQuestion &top = m_read[*n];
            return RavOzeQuestion{top.label, top.builder, std::nullopt, {}, std::nullopt};
        }
        if (!q.is_object())
            ravOzeCatalogFault(where, QStringLiteral("entry"), QStringLiteral("not a question"));
        // Tested ahead of onlyFields, which would report the field merely as unknown.
        if (q.contains("awsId"))
            ravOzeCatalogFault(where, QStringLiteral("awsId"),
                               QStringLiteral("not allowed on a related entry"));
        onlyFields(q, {"label", "note", "request", "_prPartyQ"}, where);
        return generated(q, where);
    }

    // The first form found decides: _stockUiQuestion, then _prPartyQ, then a plain request. The
    // stock form comes before the label is read because it makes its own label from number and
    // text. Only topLevel lets that form through, so place matters only there.
    RavOzeQuestion generated(const Json &q, const QString &where, int place = 0) const
    {
        if (q.contains("_stockUiQuestion")) {
            const Json &args = q.at("_stockUiQuestion");
            onlyFields(args, {"number", "section", "text", "request"}, where);
            // 3.0 and "3" are refused as well, since neither is stored as a JSON integer.
            if (!args.contains("number") || !args.at("number").is_number_integer())
                ravOzeCatalogFault(where, QStringLiteral("number"), QStringLiteral("missing"));
            // Without a request an empty builder is passed on, which _stockUiQuestion replaces
            // with its default.
            return _stockUiQuestion(
                args.at("number").get<int>(), requiredText(args, "section", where),
                requiredText(args, "text", where),
                args.contains("request") ? builderOf(args.at("request"), where) : RavOzeBuilder{}, place);
        }
        const QString label = requiredText(q, "label", where);
        const OptionalText note = optionalText(q, "note", where);
        if (q.contains("_prPartyQ")) {
            const Json &args = q.at("_prPartyQ");
            onlyFields(args, {"from", "to", "partyGroup", "titlePrefix", "type"}, where);
            const QString type = requiredText(args, "type", where);
            // Narrower than a written-out paymentReceipt, where "all" is allowed too.
            if (type != QLatin1String("receipt") && type != QLatin1String("payment"))
                ravOzeCatalogFault(where, QStringLiteral("type"), QStringLiteral("unknown value ") + type);
            return _prPartyQ(
                getterArgument(args, "from", where), label, requiredText(args, "partyGroup", where),
                requiredText(args, "titlePrefix", where), getterArgument(args, "to", where), type, note);
        }
        if (!q.contains("request"))
            ravOzeCatalogFault(where, QStringLiteral("request"), QStringLiteral("missing"));
        return RavOzeQuestion{label, builderOf(q.at("request"), where), note, {}, std::nullopt};
    }

    QString m_id;
    const Json &m_questions;
    // Grows in file order during the first pass; its current size is the highest question number a
    // repeat may name.
    std::vector<RavOzeQuestion> m_read;
};

std::vector<RavOzeCapability> loadResource()
{
    QFile file(kRavOzeCatalogPath);
    if (!file.open(QIODevice::ReadOnly))
        throw RavOzeCatalogError("catalog.json cannot be read: " + file.errorString().toStdString());
    return ravOzeParseCatalog(file.readAll());
}

} // namespace

std::vector<RavOzeCapability> ravOzeParseCatalog(const QByteArray &text)
{
    Json root;
    try {
        root = json::parse(text);
    } catch (const Json::parse_error &e) {
        // Bad syntax thus reaches the caller as the type the header promises, and e.what() keeps
        // the library's account of it.
        throw RavOzeCatalogError(std::string("catalog.json is no JSON: ") + e.what());
    }
    if (!root.is_object() || !root.contains("capabilities") || !root.at("capabilities").is_array())
        throw RavOzeCatalogError("catalog.json holds no capabilities list");
    std::vector<RavOzeCapability> catalog;
    const Json &capabilities = root.at("capabilities");
    for (size_t c = 0; c < capabilities.size(); ++c) {
        const Json &cap = capabilities.at(c);
        // Stands in for the id until that is read: the second capability is "capability 2".
        const QString at = QStringLiteral("capability %1").arg(c + 1);
        if (!cap.is_object())
            ravOzeCatalogFault(at, QStringLiteral("entry"), QStringLiteral("not an object"));
        const QString id = requiredText(cap, "id", at);
        onlyFields(
            cap,
            {"id", "title", "tagline", "description", "measure", "dimensions", "reportKeys", "questions"},
            id);
        const QStringList reportKeys = textList(cap, "reportKeys", id);
        for (const QString &key : reportKeys)
            if (!ravOzeCatalogReportKeys().contains(key))
                ravOzeCatalogFault(id, QStringLiteral("reportKeys"),
                                   QStringLiteral("unknown report key ") + key);
        if (!cap.contains("questions"))
            ravOzeCatalogFault(id, QStringLiteral("questions"), QStringLiteral("missing"));
        // C++ leaves the evaluation order of these arguments open, so with two bad fields either
        // may be the one reported. The reader is a temporary that is used up while root is still
        // alive.
        catalog.emplace_back(id, requiredText(cap, "title", id), requiredText(cap, "tagline", id),
                             requiredText(cap, "description", id), requiredText(cap, "measure", id),
                             textList(cap, "dimensions", id), reportKeys,
                             CapabilityReader(id, cap.at("questions")).read());
    }
    return catalog;
}

// The static is initialised by the first call, once even with several threads. If loadResource
// throws, it stays uninitialised and the next call tries again.
const std::vector<RavOzeCapability> &kRavOzeCatalog()
{
    static const std::vector<RavOzeCapability> catalog = loadResource();
    return catalog;
}

// The pointer leads into the static catalogue, so the caller must not delete it. Both positions
// are checked before indexing: with two related entries 0 and 1 give an entry, -1 and 2 give null.
const RavOzeQuestion *ravOzeRelatedEntry(const QString &capabilityId, int question, int related)
{
    for (const RavOzeCapability &cap : kRavOzeCatalog()) {
        if (cap.id != capabilityId)
            continue;
        if (question < 0 || question >= int(cap.questions.size()))
            return nullptr;
        const std::vector<RavOzeQuestion> &entries = cap.questions[question].related;
        return related >= 0 && related < int(entries.size()) ? &entries[related] : nullptr;
    }
    return nullptr;
}

RavOzeQuestion _prPartyQ(RavOzeDateGetter from, const QString &label, const QString &partyGroup,
                         const QString &titlePrefix, RavOzeDateGetter to, const QString &type,
                         OptionalText note, std::vector<RavOzeQuestion> related)
{
    // Captures copies, since the reference parameters are gone by the time the builder runs. The
    // dates are worked out on each call, so the title follows the context; a period of one day
    // shows a single date.
    RavOzeBuilder builder = [from, to, partyGroup, titlePrefix, type](const RavOzeCtx &ctx) {
        const QString start = from(ctx), end = to(ctx);
        const QString period = start == end
                                   ? SqlFmt::date(start)
                                   : SqlFmt::date(start) + QStringLiteral(" to ") + SqlFmt::date(end);
        RavOzeBuild options;
        options.title = titlePrefix + QStringLiteral(" · ") + period;
        options.fromDate = start;
        options.toDate = end;
        options.topN = 500;
        // Filled by position: type, view, groupBy, lineRole, sortOrder, cashBankKind,
        // counterpartyGroup, the order paymentReceipt() uses too.
        options.paymentReceipt =
            AskZuvoPaymentReceiptSpec{type, "rank", "counterparty", "", "desc", "", partyGroup};
        return _b(QStringLiteral("payment_receipt_line_fact"), std::move(options));
    };
    return RavOzeQuestion{label, std::move(builder), std::move(note), std::move(related), std::nullopt};
}

// The label counts by place and the id by number: number 10 at place 9 reads "9. …" but is
// "stock_10". A place of 0 means none, and the number is shown instead.
RavOzeQuestion _stockUiQuestion(int number, const QString &section, const QString &text,
                                RavOzeBuilder builder, int place)
{
    if (!builder)
        builder = [](const RavOzeCtx &) {
            RavOzeBuild options;
            options.binds = Json{{"_stock_view", "total"}};
            return _b(QStringLiteral("stock_valuation"), std::move(options));
        };
    // The list reads 1, 2, 3 … on screen; the number stays the question's server id.
    return RavOzeQuestion{QString::number(place > 0 ? place : number) + QStringLiteral(". ") + text,
                          std::move(builder),
                          section,
                          {},
                          QStringLiteral("stock_%1").arg(number)};
}

// With a year starting in 2025 and the reference date 20260115, the last end not after it is
// 20251231. On 20250510 no quarter has ended yet, so the end of the previous year is returned.
QString ravOzeLastQuarterEndYmd(const RavOzeCtx &ctx)
{
    const QString y = QString::number(ctx._fyStartYear());
    const QString next = QString::number(ctx._fyStartYear() + 1);
    QString last;
    // Must stay in ascending order: the loop keeps the last match, not the greatest.
    const QStringList ends = {y + QStringLiteral("0630"), y + QStringLiteral("0930"),
                              y + QStringLiteral("1231"), next + QStringLiteral("0331")};
    for (const QString &end : ends)
        if (end <= ctx.referenceYmd) // text order: a quarter ending on the reference date is complete
            last = end;
    return last.isEmpty() ? ctx.prevFyEndYmd() : last;
}

// Cuts the day off the start of last month: "20251201" becomes "202512".
QString ravOzeLastFullMonthYm(const RavOzeCtx &ctx)
{
    return ctx.lastMonthStartYmd().left(6);
}

} // namespace zuvo
