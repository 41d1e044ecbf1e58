/*
 * Chooses the follow-up questions to offer beside a question. Candidates come from three sources
 * in falling priority: the related questions nested in the record, a hand-made table of labels,
 * and the other questions of the same capability. An index built once from the catalogue turns
 * labels into records, and a signature taken from the decoded question shows when two labels ask
 * the same thing. relatedFor brings these together and drops repeats by label and by signature, so
 * the earliest source wins.
 */
#include "rav_oze/related_web/rav_oze_related_web.h"

#include "rav_oze/composer/compose_helpers.h"
#include "utils/log.h"

#include <algorithm>
#include <set>

namespace zuvo {

namespace {

// Links are by exact label text, including the middle dots and the rupee sign, so a label changed
// in the catalogue must be changed here too. They run one way: "Sales by GSTIN" leads to "Sales by
// state", which has no row of its own and so leads nowhere back. The order within a row is the
// order in which the follow-ups are offered.
const std::map<QString, QStringList> &curatedTable()
{
    static const std::map<QString, QStringList> table = {
        {QStringLiteral("Top customers by sales"),
         {QStringLiteral("Debtors · who owes you (party-wise)"), QStringLiteral("Month-wise sales trend"),
          QStringLiteral("Sales · this FY vs last FY"),
          QStringLiteral("Sales value breakdown (taxable + GST + TCS)"),
          QStringLiteral("Customers buying less than last year"), QStringLiteral("New customers this FY")}},
        {QStringLiteral("Top items sold by value"),
         {QStringLiteral("Stock value · item-wise"), QStringLiteral("Sales returns by item"),
          QStringLiteral("Top items purchased by value"),
          QStringLiteral("Last rate for your top item · who and when"),
          QStringLiteral("Where you earn your spread · item-wise")}},
        {QStringLiteral("Sales by GSTIN"), {QStringLiteral("Sales by state")}},
        {QStringLiteral("Top vendors by purchase"),
         {QStringLiteral("Creditors · whom you owe (party-wise)"),
          QStringLiteral("Month-wise purchase trend"), QStringLiteral("Purchases · this FY vs last FY"),
          QStringLiteral("194Q watch · suppliers past ₹50 L of purchases")}},
        {QStringLiteral("Top items purchased by value"),
         {QStringLiteral("Stock value · item-wise"), QStringLiteral("Top items sold by value")}},
        {QStringLiteral("Sales value breakdown (taxable + GST + TCS)"),
         {QStringLiteral("Top customers by sales"), QStringLiteral("Month-wise sales trend"),
          QStringLiteral("Sales returns · summary")}},
        {QStringLiteral("Purchase value breakdown (taxable + GST)"),
         {QStringLiteral("Top vendors by purchase"), QStringLiteral("Month-wise purchase trend")}},
        {QStringLiteral("Month-wise sales trend"),
         {QStringLiteral("Sales · this FY vs last FY"), QStringLiteral("Top customers by sales"),
          QStringLiteral("Receipts by month"), QStringLiteral("P&L by month"),
          QStringLiteral("Day-by-day sales this month")}},
        {QStringLiteral("Month-wise purchase trend"),
         {QStringLiteral("Purchases · this FY vs last FY"), QStringLiteral("Top vendors by purchase"),
          QStringLiteral("Payments by month")}},
        {QStringLiteral("Sales · this FY vs last FY"),
         {QStringLiteral("Month-wise sales trend"), QStringLiteral("Compare two periods")}},
        {QStringLiteral("Purchases · this FY vs last FY"), {QStringLiteral("Month-wise purchase trend")}},
        {QStringLiteral("Sales returns · summary"),
         {QStringLiteral("Sales value breakdown (taxable + GST + TCS)"),
          QStringLiteral("Top items sold by value"),
          QStringLiteral("What you gave away · credit notes & discounts")}},
        {QStringLiteral("Sales returns by item"), {QStringLiteral("Top items sold by value")}},
        {QStringLiteral("Sales returns by party"), {QStringLiteral("Top customers by sales")}},
        {QStringLiteral("Closing stock value · as on today"),
         {QStringLiteral("Stock-in-Hand · book value (as per ledger)"),
          QStringLiteral("Top items sold by value"), QStringLiteral("Top items purchased by value")}},
        {QStringLiteral("Stock value · item-wise"),
         {QStringLiteral("Top items sold by value"), QStringLiteral("Top items purchased by value")}},
        {QStringLiteral("Top 10 items by stock value"), {QStringLiteral("Item-wise · as on last FY end")}},
        {QStringLiteral("Closing stock as on last FY end"),
         {QStringLiteral("Balance Sheet as on last FY end")}},
        {QStringLiteral("Opening vs closing stock · this FY"),
         {QStringLiteral("Closing stock as on last FY end")}},
        {QStringLiteral("Stock-in-Hand · book value (as per ledger)"),
         {QStringLiteral("Closing stock value · as on today")}},
        {QStringLiteral("Receipts & payments · monthly"),
         {QStringLiteral("Trade position · debtors vs creditors"), QStringLiteral("Month-wise sales trend")}},
        {QStringLiteral("Receipts by month"), {QStringLiteral("Receivable due this week · money to expect")}},
        {QStringLiteral("Payments by month"), {QStringLiteral("Payments due this week · plan your cash")}},
        {QStringLiteral("Top parties by receipts"), {QStringLiteral("Debtors · who owes you (party-wise)")}},
        {QStringLiteral("Top parties by payments"),
         {QStringLiteral("Creditors · whom you owe (party-wise)")}},
        {QStringLiteral("Receipts & payments by bank / cash"),
         {QStringLiteral("Bank balances · money in bank vs OD/CC"), QStringLiteral("Cash-in-hand balance")}},
        {QStringLiteral("Top expenses by ledger"),
         {QStringLiteral("Salary exps · booked staff cost (ledger-wise)"),
          QStringLiteral("Purchase value breakdown (taxable + GST)")}},
        {QStringLiteral("P&L by month"),
         {QStringLiteral("Month-wise sales trend"), QStringLiteral("Month-wise purchase trend")}},
        {QStringLiteral("Compare two periods"), {QStringLiteral("Sales · this FY vs last FY")}},
        {QStringLiteral("Salary exps · booked staff cost (ledger-wise)"),
         {QStringLiteral("Top expenses by ledger"),
          QStringLiteral("Whom you deducted TDS from · the register")}},
        {QStringLiteral("Salary · this FY vs last FY"), {QStringLiteral("Compare two periods")}},
        {QStringLiteral("TDS health check · deducted, deposited, payable"),
         {QStringLiteral("Duties & Taxes · ledger-wise balance")}},
        {QStringLiteral("194Q watch · suppliers past ₹50 L of purchases"),
         {QStringLiteral("Top vendors by purchase")}},
        {QStringLiteral("TDS deducted on you · receivable side"),
         {QStringLiteral("Duties & Taxes · ledger-wise balance")}},
        {QStringLiteral("Debtors · who owes you (party-wise)"),
         {QStringLiteral("Top customers by sales"), QStringLiteral("Top parties by receipts"),
          QStringLiteral("Sundry Debtors · total book balance"),
          QStringLiteral("How long customers take to pay"),
          QStringLiteral("Parties past their credit limit")}},
        {QStringLiteral("Creditors · whom you owe (party-wise)"),
         {QStringLiteral("Top vendors by purchase"), QStringLiteral("Top parties by payments"),
          QStringLiteral("Sundry Creditors · total book balance")}},
        {QStringLiteral("Receivable due this week · money to expect"), {QStringLiteral("Receipts by month")}},
        {QStringLiteral("Payments due this week · plan your cash"), {QStringLiteral("Payments by month")}},
        {QStringLiteral("Trade position · debtors vs creditors"),
         {QStringLiteral("Receipts & payments · monthly")}},
        {QStringLiteral("Balance Sheet as on today"),
         {QStringLiteral("Closing stock value · as on today"),
          QStringLiteral("Trade position · debtors vs creditors")}},
        {QStringLiteral("Balance Sheet as on last FY end"),
         {QStringLiteral("Closing stock as on last FY end")}},
        {QStringLiteral("Sundry Debtors · total book balance"),
         {QStringLiteral("Debtors · who owes you (party-wise)")}},
        {QStringLiteral("Sundry Creditors · total book balance"),
         {QStringLiteral("Creditors · whom you owe (party-wise)")}},
        {QStringLiteral("Duties & Taxes · ledger-wise balance"),
         {QStringLiteral("TDS health check · deducted, deposited, payable"),
          QStringLiteral("GST payable right now · as per books")}},
        {QStringLiteral("Bank balances · money in bank vs OD/CC"),
         {QStringLiteral("Receipts & payments by bank / cash")}},
        {QStringLiteral("Cash-in-hand balance"), {QStringLiteral("Receipts & payments by bank / cash")}},
        {QStringLiteral("Capital, Reserves & P&L A/c (book)"), {QStringLiteral("Compare two periods")}},
        {QStringLiteral("New customers this month"),
         {QStringLiteral("Day-by-day sales this month"), QStringLiteral("Top customers by sales")}},
        {QStringLiteral("New customers this FY"),
         {QStringLiteral("Customers buying less than last year"), QStringLiteral("Top customers by sales")}},
        {QStringLiteral("Customers buying less than last year"),
         {QStringLiteral("Inactive customers · bought last FY, silent this FY"),
          QStringLiteral("Sales · this FY vs last FY"), QStringLiteral("Top customers by sales")}},
        {QStringLiteral("One-time vs repeat customers"),
         {QStringLiteral("New customers this FY"), QStringLiteral("Top customers by sales")}},
        {QStringLiteral("Parties past their credit limit"),
         {QStringLiteral("Debtors · who owes you (party-wise)"),
          QStringLiteral("How long customers take to pay")}},
        {QStringLiteral("How long customers take to pay"),
         {QStringLiteral("Debtors · who owes you (party-wise)"), QStringLiteral("Top 5 to call today"),
          QStringLiteral("Receipts not matched to bills")}},
        {QStringLiteral("Inactive customers · bought last FY, silent this FY"),
         {QStringLiteral("Customers buying less than last year")}},
        {QStringLiteral("Last rate for your top item · who and when"),
         {QStringLiteral("Top items sold by value"), QStringLiteral("Stock value · item-wise")}},
        {QStringLiteral("Is your selling rate rising or falling?"),
         {QStringLiteral("Month-wise sales trend"), QStringLiteral("Items selling below buying rate")}},
        {QStringLiteral("Items selling below buying rate"),
         {QStringLiteral("Top items purchased by value"), QStringLiteral("Top items sold by value")}},
        {QStringLiteral("Where you earn your spread · item-wise"),
         {QStringLiteral("Top items sold by value"), QStringLiteral("Closing stock value · as on today")}},
        {QStringLiteral("Last purchase rate · your top bought item"),
         {QStringLiteral("Top items purchased by value")}},
        {QStringLiteral("Day-by-day sales this month"),
         {QStringLiteral("Month-wise sales trend"), QStringLiteral("Daybook · latest day in the books"),
          QStringLiteral("Collections this month · from customers")}},
        {QStringLiteral("Average bill size · this month vs last"),
         {QStringLiteral("Month-wise sales trend"), QStringLiteral("Top customers by sales")}},
        {QStringLiteral("Your records · best day, biggest bill, best month"),
         {QStringLiteral("Day-by-day sales this month"), QStringLiteral("Month-wise sales trend")}},
        {QStringLiteral("What you gave away · credit notes & discounts"),
         {QStringLiteral("Sales returns · summary"), QStringLiteral("Top expenses by ledger")}},
        {QStringLiteral("GST payable right now · as per books"),
         {QStringLiteral("Duties & Taxes · ledger-wise balance"),
          QStringLiteral("Sales value breakdown (taxable + GST + TCS)"),
          QStringLiteral("Purchase value breakdown (taxable + GST)")}},
        {QStringLiteral("GST month-by-month · charged, claimed, paid"),
         {QStringLiteral("Month-wise sales trend"),
          QStringLiteral("Sales value breakdown (taxable + GST + TCS)")}},
        {QStringLiteral("GST last month · did the books square off?"),
         {QStringLiteral("GST payable right now · as per books"),
          QStringLiteral("Duties & Taxes · ledger-wise balance")}},
    };
    return table;
}

// Nested questions are held by value, so the tree has no cycles and the recursion ends. A
// follow-up at any depth is filed under the capability whose question it hangs from.
void walkRelated(RavOzeRelatedWeb::Index &index, const RavOzeCapability &capability,
                 const RavOzeQuestion &question)
{
    for (const RavOzeQuestion &related : question.related) {
        // emplace leaves an existing entry alone, so the first record met with a label keeps it.
        // Both maps are filled together with the same label and therefore agree on the winner.
        index.questionByLabel.emplace(related.label, &related);
        index.capabilityByLabel.emplace(related.label, &capability);
        walkRelated(index, capability, related);
    }
}

// Turns the binds into one text for the signature; binds that are no object, or an empty one, give
// an empty text.
QString bindsPart(const Json &binds)
{
    QStringList parts;
    if (binds.is_object())
        for (auto it = binds.begin(); it != binds.end(); ++it)
            parts << QString::fromStdString(it.key()) + QLatin1Char('=') + valueText(it.value());
    // Sorting makes the text independent of key order: binds written as b, a and as a, b compare
    // equal.
    std::sort(parts.begin(), parts.end());
    return parts.join(QLatin1Char(','));
}

// One relatedFor call: every question decoded at most once for its signature.
class RelatedWalk
{
public:
    // Only a reference to the context is kept, so it must outlive the walk. Signatures depend on
    // the context through the dates, which is why the cache lives for one call and is not shared
    // between calls.
    explicit RelatedWalk(const RavOzeCtx &ctx) : m_ctx(ctx) {}

    // Cached by the record's address, so callers must pass records that stay in place during the
    // walk, not temporary copies. The returned reference remains valid while later calls add
    // entries, because std::map does not move its nodes; canonicalOf and relatedFor rely on this
    // when they hold one signature and ask for another.
    const std::optional<QString> &signature(const RavOzeQuestion &q)
    {
        auto it = m_signatures.find(&q);
        // The lack of a signature is cached as well, so a builder that throws is not run again in
        // this walk.
        if (it == m_signatures.end())
            it = m_signatures.emplace(&q, RavOzeRelatedWeb::_signature(q, m_ctx)).first;
        return it->second;
    }
    // The index entry of the label when it asks the same thing; a record whose label repeats with
    // another meaning stays itself.
    const RavOzeQuestion &canonicalOf(const RavOzeQuestion &q)
    {
        const RavOzeQuestion *entry = RavOzeRelatedWeb::canonical(q.label);
        // Two records without a signature compare equal here, so under the same label the index
        // entry stands in for the other one. The address test comes first and spares decoding when
        // the record is the index entry itself.
        if (!entry || entry == &q || signature(*entry) != signature(q))
            return q;
        return *entry;
    }

private:
    const RavOzeCtx &m_ctx;
    std::map<const RavOzeQuestion *, std::optional<QString>> m_signatures;
};

} // namespace

// Built on the first call and then kept for the life of the program. It holds pointers into the
// catalogue, so the catalogue's vectors must not be changed or moved afterwards.
const RavOzeRelatedWeb::Index &RavOzeRelatedWeb::_ensureIndex()
{
    static const Index index = [] {
        Index built;
        const std::vector<RavOzeCapability> &catalog = kRavOzeCatalog();
        for (const RavOzeCapability &capability : catalog)
            for (const RavOzeQuestion &question : capability.questions) {
                // All top-level questions are entered before any nested one. As the first entry
                // wins, a label found both as a catalogue question and as someone's follow-up
                // resolves to the catalogue question.
                built.questionByLabel.emplace(question.label, &question);
                built.capabilityByLabel.emplace(question.label, &capability);
            }
        // A second pass over the whole catalogue, not part of the first: merged, a follow-up in an
        // early capability could take the label from a question in a later one.
        for (const RavOzeCapability &capability : catalog)
            for (const RavOzeQuestion &question : capability.questions)
                walkRelated(built, capability, question);
        return built;
    }();
    return index;
}

// The pointer leads into the catalogue and is null for an unknown label, which the callers here
// check.
const RavOzeQuestion *RavOzeRelatedWeb::canonical(const QString &label)
{
    const Index &index = _ensureIndex();
    const auto it = index.questionByLabel.find(label);
    return it == index.questionByLabel.end() ? nullptr : it->second;
}

// Reduces a question to what it asks under this context. Title, comparison labels and topN are
// left out, so two questions that differ only in showing 5 or 10 rows have the same signature.
// Without a builder, a successful decode or a report key there is none, and the question can then
// be compared by label alone.
std::optional<QString> RavOzeRelatedWeb::_signature(const RavOzeQuestion &question, const RavOzeCtx &ctx)
{
    if (!question.builder)
        return std::nullopt;
    AskZuvoDecoded decoded;
    // Builders may throw, for one because the date getters of RavOzeCtx reject a referenceYmd that
    // is no full date. One such question must not cost the user the whole list.
    try {
        decoded = question.builder(ctx);
    } catch (const std::exception &) {
        return std::nullopt; // still offered, by its label
    }
    const AskZuvoBuiltinSpec &spec = decoded.builtin;
    if (spec.reportKey.isEmpty())
        return std::nullopt;
    // Stays empty without a payment and receipt block; a block whose fields are all empty still
    // gives "||", so the two differ.
    QString block;
    if (spec.paymentReceipt)
        block = spec.paymentReceipt->type + QLatin1Char('|') + spec.paymentReceipt->view + QLatin1Char('|') +
                spec.paymentReceipt->groupBy;
    // Empty parts are kept, so each part has a fixed place: a question with only a report key
    // gives that key followed by eight separators. The report key must stay first, since
    // relatedFor cuts it out again as section 0. An unset date and an empty one count as the same.
    return QStringList{spec.reportKey,
                       spec.valueBasis,
                       spec.fromDate.value_or(QString()),
                       spec.toDate.value_or(QString()),
                       spec.compareFromDate.value_or(QString()),
                       spec.compareToDate.value_or(QString()),
                       spec.entityKey,
                       block,
                       bindsPart(decoded.binds)}
        .join(QStringLiteral("§"));
}

const QStringList &RavOzeRelatedWeb::curatedFor(const QString &label)
{
    // Static because the method returns a reference, which has to outlive the call when the label
    // has no row.
    static const QStringList none;
    const auto it = curatedTable().find(label);
    return it == curatedTable().end() ? none : it->second;
}

// A consistency check of the table against the catalogue: an empty result means that every row's
// label and every follow-up can be resolved. relatedFor skips unresolved labels silently, so this
// is where a renamed question shows up. A label missing from several rows is listed once.
QStringList RavOzeRelatedWeb::curatedLabelsMissing()
{
    QStringList missing;
    for (const auto &[question, followUps] : curatedTable()) {
        // A named list: a range over `QStringList(…) << x` would walk a list already destroyed.
        QStringList labels(followUps);
        labels << question;
        for (const QString &label : labels)
            if (!canonical(label) && !missing.contains(label))
                missing << label;
    }
    return missing;
}

// Returns copies in the order offered, so the caller may keep them independently of the catalogue.
// The question itself is not among them, and neither is a question with its signature.
std::vector<RavOzeQuestion> RavOzeRelatedWeb::relatedFor(const RavOzeQuestion &question, const RavOzeCtx &ctx)
{
    const Index &index = _ensureIndex();
    RelatedWalk walk(ctx);
    // A question handed in may be a copy, for example one returned by an earlier call. The
    // canonical record is the catalogue's own when label and meaning agree, and otherwise the
    // question as given.
    const RavOzeQuestion &canon = walk.canonicalOf(question);
    const auto capabilityIt = index.capabilityByLabel.find(question.label);
    // Null for a label outside the index, such as one typed by a user; the sibling pass at the end
    // is then skipped.
    const RavOzeCapability *capability =
        capabilityIt == index.capabilityByLabel.end() ? nullptr : capabilityIt->second;

    std::set<QString> seenLabels{canon.label, question.label};
    std::set<QString> seenSignatures;
    // Seeding with the question's own signature keeps out the same question under another label.
    if (const std::optional<QString> &s = walk.signature(canon))
        seenSignatures.insert(*s);
    std::vector<RavOzeQuestion> result;

    // The one gate for all sources, which makes the order of the passes below the order of
    // priority. If a curated follow-up and a later sibling decode to the same signature, the
    // sibling is dropped although its label differs.
    const auto add = [&](const RavOzeQuestion &offered, bool autoSibling) {
        // Swapped for the index entry before the checks, so the offered record carries that
        // entry's own related questions.
        const RavOzeQuestion &candidate = walk.canonicalOf(offered);
        // insert reports whether the label was new, so this both tests and records it.
        if (!seenLabels.insert(candidate.label).second)
            return;
        const std::optional<QString> &signature = walk.signature(candidate);
        // Reports in kNeverSiblings are held back only when they turn up merely by sharing a
        // capability; named as related or curated they are still offered. Those passes run first,
        // so a label noted as seen here has already had its chance.
        if (autoSibling && signature &&
            kNeverSiblings.contains(signature->section(QStringLiteral("§"), 0, 0)))
            return;
        // Candidates without a signature pass this test and are kept apart by label only.
        if (signature && !seenSignatures.insert(*signature).second)
            return;
        result.push_back(candidate);
    };

    for (const RavOzeQuestion &r : canon.related)
        add(r, false);
    // Compares addresses, not contents. A copied question repeats the canonical record's related
    // list, and the repeats fall out in add; a record with follow-ups of its own still gets them
    // offered.
    if (&canon != &question)
        for (const RavOzeQuestion &r : question.related)
            add(r, false);
    for (const QString &label : curatedFor(canon.label))
        if (const RavOzeQuestion *q = canonical(label))
            add(*q, false);
    // Siblings come last, in catalogue order, and fill up the list with whatever the chosen links
    // did not cover. The question itself is among them and is dropped by its label.
    if (capability)
        for (const RavOzeQuestion &q : capability->questions)
            add(q, true);
    return result;
}

} // namespace zuvo
