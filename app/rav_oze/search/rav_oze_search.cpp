/*
 * Searches the catalogue's capabilities and their questions for typed text and returns two ranked
 * lists. The catalogue is flattened once into normalised entries; ravOzeSearch() normalises the
 * query in the same way, splits it into terms with plural variants and keeps an entry only if
 * every term is found somewhere in it. The field where a term is found sets its points, and a
 * bonus follows when the whole query matches. The matching helpers assume text from
 * ravOzeNormalize(): lower case with single spaces, so a space marks a word boundary.
 */
#include "rav_oze/search/rav_oze_search.h"

#include "rav_oze/catalog/rav_oze_catalog.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace zuvo {

namespace {

// One searchable row, either for a capability or for one of its questions. The text fields are
// already normalised and are ranked by _score() as primary, synonyms, context, secondary.
struct _Entry
{
    // Points into the catalogue, as question does, so the catalogue's elements must stay where
    // they are while the static index lives.
    const RavOzeCapability *capability;
    // Null in the row of the capability itself, whose index is then -1.
    const RavOzeQuestion *question;
    int index;
    QString primary;
    QString secondary;
    // Group name and dimensions; a question's row also has its capability's title, so a query can
    // mix words of both.
    QString context;
    QString synonyms;
};

// Extra search words by capability id, shared by the capability's row and all its question rows.
// Word order matters as well: a whole query found here as a run, such as "who owes me" under C4,
// earns a further bonus.
const QHash<QString, QString> &kSynonyms()
{
    static const QHash<QString, QString> synonyms = {
        {"C1",
         "revenue turnover sold selling billed billing invoices invoiced sale register top customers best "
         "selling who buys biggest buyer b2b b2c export outward supply bikri"},
        {"C1P",
         "buying bought procurement supplier vendor supply purchase register inward biggest supplier who i "
         "buy from kharidi"},
        {"C1O",
         "sales order so pending sales orders open orders order book undelivered not delivered yet to "
         "deliver to dispatch backlog unexecuted orders in hand order pending delivery due committed to "
         "customers order register"},
        {"C1PO",
         "purchase order po pending purchase orders open po order book not received yet to receive "
         "material awaited goods in transit supplier has not sent commitment capital commitment ordered "
         "not received purchase order register"},
        {"C1S",
         "top suppliers biggest supplier supplier spend vendor spend total spend who do we buy from spend by "
         "supplier expense vendor service provider contractor fixed asset supplier capex vendor overall "
         "procurement spend third party spend creditor spend paid to suppliers kharidi kharch"},
        {"C8",
         "credit note cn sales return returned goods sent back rejection rejected net sales gross vs net"},
        {"C5",
         "inventory closing stock opening stock stock in hand godown warehouse store batch expiry shelf life "
         "hsn uom unit of measure valuation fifo lifo average cost dead stock slow moving maal"},
        {"C9",
         "receipts payments collections collected paid bank book cash book deposits withdrawals money in "
         "money out contra bank balance petty cash who paid me whom did i pay"},
        {"C10",
         "profit and loss pl p l income statement gross profit gp net profit profitability earnings "
         "expenses expense income indirect direct overheads cost of sales operating profit ebitda bottom "
         "line kharch"},
        {"C12",
         "payroll wages staff cost employee employees manpower hr salary payable bonus incentive gratuity "
         "provident fund pf esi ctc labour contractor headcount pagar"},
        {"C13",
         "withholding tax deducted at source 194q 194c 194j 194i 26as challan deductee deductor tds return "
         "lower deduction certificate tcs section"},
        {"C4",
         "receivable receivables payable payables debtors creditors sundry debtors sundry creditors ageing "
         "aging overdue past due who owes me whom do i owe outstanding pending bills bills receivable bills "
         "payable collection due dso credit period recovery udhar baki lena dena"},
        {"C11",
         "balance sheet bs assets liabilities capital equity net worth financial position loans borrowings "
         "investments fixed assets current assets current liabilities reserves surplus share capital "
         "sources and uses"},
        {"C14",
         "day book daily register what happened today transactions on a day voucher list entries passed "
         "evening check"},
        {"C14B",
         "forensic audit trail tamper altered modified edited deleted vouchers backdated back dated edit "
         "log who changed it change history rule 11g mca compliance"},
        {"C15",
         "ledger account party account ledger statement account statement running balance one party one "
         "ledger show me party khata"},
        {"C17",
         "margin gross profit gp spread markup mark up selling rate buying rate purchase rate sale rate "
         "price rate list price difference profitability per item realisation bhav"},
        {"C18",
         "today daily live heartbeat pace records best day biggest bill average bill ticket size discount "
         "freebie giveaway zero value"},
        {"C20",
         "goods and services tax cgst sgst igst cess gstr gst payable gst liability input credit input tax "
         "credit itc output tax tax invoice gst return rate wise tax"},
        {"C16",
         "customers clients buyers new customers lost customers churn repeat customer one time customer "
         "credit limit days to pay customer risk fading slowing dormant inactive"},
        {"C21",
         "cashflow cash flow funds flow as3 as 3 money movement opening cash closing cash why profit is not "
         "cash liquidity burn where did the money go working capital"},
    };
    return synonyms;
}

// Since every remaining term must be found, a filler word left in the query could rule out an
// otherwise good entry.
const QSet<QString> &kSearchStopWords()
{
    static const QSet<QString> words = {
        "a",    "an",  "and", "are", "as",   "at",   "be",   "by",    "do",   "does", "for",  "from", "get",
        "give", "how", "i",   "in",  "is",   "it",   "list", "me",    "much", "my",   "of",   "on",   "or",
        "show", "the", "to",  "was", "were", "what", "when", "which", "who",  "whom", "with", "you",  "your",
    };
    return words;
}

// A capability's row comes before its questions, in catalogue order. That order decides which of
// two equal labels is kept and how full ties are listed.
std::vector<_Entry> _buildIndex()
{
    std::vector<_Entry> index;
    for (const RavOzeCapability &cap : kRavOzeCatalog()) {
        // An id without a group is indexed under "More", which makes that word searchable too.
        const QString context = ravOzeNormalize(kRavOzeGroups().value(cap.id, QStringLiteral("More")) +
                                                QLatin1Char(' ') + cap.dimensions.join(QLatin1Char(' ')));
        const QString synonyms = ravOzeNormalize(kSynonyms().value(cap.id));
        const QString title = ravOzeNormalize(cap.title);
        index.push_back({&cap, nullptr, -1, title,
                         ravOzeNormalize(cap.tagline + QLatin1Char(' ') + cap.description + QLatin1Char(' ') +
                                         cap.measure),
                         context, synonyms});
        for (size_t j = 0; j < cap.questions.size(); ++j) {
            const RavOzeQuestion &q = cap.questions[j];
            index.push_back({&cap, &q, int(j), ravOzeNormalize(q.label),
                             ravOzeNormalize(q.note.value_or(QString())),
                             ravOzeNormalize(title + QLatin1Char(' ') + context), synonyms});
        }
    }
    return index;
}

const std::vector<_Entry> &searchIndex()
{
    static const std::vector<_Entry> index = _buildIndex();
    return index;
}

// Returns 0 as soon as one term is missing. Each term counts once, in the best field that has it,
// and only the largest whole-query bonus applies. For the query "sales", a primary text "sales"
// gets 60 + 1000, while "sales trend" gets 60 + 400.
int _score(const _Entry &e, const std::vector<_Term> &terms, const QString &query)
{
    int sum = 0;
    for (const _Term &t : terms) {
        if (t.inside(e.primary))
            sum += t.wholeIn(e.primary) ? 60 : 45;
        else if (t.inside(e.synonyms))
            sum += t.wholeIn(e.synonyms) ? 28 : 22;
        else if (t.inside(e.context))
            sum += 16;
        else if (t.inside(e.secondary))
            sum += 12;
        else
            return 0; // every term must be found
    }
    // Compares the full normalised query, stop words included, unlike the terms above. "who owes
    // me" leaves the single term "owes"; an entry that has it only in the C4 synonyms gets 28 +
    // 150 = 178.
    if (e.primary == query)
        sum += 1000;
    else if (e.primary.startsWith(query))
        sum += 400;
    else if (_matches(e.primary, query))
        sum += 200;
    else if (_matches(e.synonyms, query))
        sum += 150;
    return sum;
}

// Among equal scores the shorter label or title comes first, as the query covers more of it; the
// stable sort leaves remaining ties in catalogue order.
void sortHits(std::vector<RavOzeHit> &hits)
{
    const auto text = [](const RavOzeHit &h) { return h.question ? h.question->label : h.capability->title; };
    std::stable_sort(hits.begin(), hits.end(), [&](const RavOzeHit &a, const RavOzeHit &b) {
        return a.score != b.score ? a.score > b.score : text(a).size() < text(b).size();
    });
}

} // namespace

// The group name is also indexed as context, so typing "tax" finds the capabilities listed under
// Tax.
const QHash<QString, QString> &kRavOzeGroups()
{
    static const QHash<QString, QString> groups = {
        {"C1", "Selling"},    {"C8", "Selling"},    {"C17", "Selling"},  {"C18", "Selling"},
        {"C1O", "Selling"},   {"C1P", "Buying"},    {"C1PO", "Buying"},  {"C1S", "Buying"},
        {"C16", "Customers"}, {"C4", "Money owed"}, {"C9", "Cash"},      {"C21", "Cash"},
        {"C10", "Accounts"},  {"C12", "Accounts"},  {"C11", "Accounts"}, {"C15", "Accounts"},
        {"C20", "Tax"},       {"C13", "Tax"},       {"C5", "Stock"},     {"C14", "Activity"},
        {"C14B", "Activity"},
    };
    return groups;
}

// Has each group name of kRavOzeGroups() once; a group added there needs a place here to keep the
// two in step.
const QStringList &kRavOzeGroupOrder()
{
    static const QStringList order = {"Selling",  "Buying", "Customers", "Money owed", "Cash",
                                      "Accounts", "Tax",    "Stock",     "Activity"};
    return order;
}

// Applying it twice changes nothing, so already normalised text may be passed again. "&" is
// spelled out before other symbols turn into gaps, which makes "P&L" and "p and l" the same query.
QString ravOzeNormalize(const QString &text)
{
    QString lower = text.toLower();
    lower.replace(QLatin1Char('&'), QLatin1String(" and "));
    QString out;
    out.reserve(lower.size());
    bool gap = false;
    for (const QChar c : lower) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            if (gap && !out.isEmpty())
                out += QLatin1Char(' ');
            out += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return out;
}

// Falls back to all pieces when only stop words were typed, so "who is it" still searches for
// something. "P&L" loses its "and" and leaves "p" and "l", which the C10 synonyms contain as
// separate words.
QStringList ravOzeQueryTerms(const QString &query)
{
    const QStringList pieces = ravOzeNormalize(query).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList words;
    for (const QString &p : pieces)
        if (!kSearchStopWords().contains(p))
            words << p;
    return words.isEmpty() ? pieces : words;
}

// Collects possible singulars instead of choosing one, as the ending alone does not settle it:
// "taxes" gives "tax" and "taxe", "purchases" gives "purchas" and "purchase". A wrong form merely
// finds nothing extra in most texts. The typed word stays first, and "loss" gets no variant.
_Term _Term::of(const QString &word)
{
    static const QRegularExpression kEsPlural(QStringLiteral("(s|x|z|ch|sh)es$"));
    _Term term{{word}};
    const auto add = [&term](const QString &form) {
        // Applies to derived forms only; a typed single letter is still kept as a term.
        if (form.size() >= 2 && !term.forms.contains(form))
            term.forms << form;
    };
    const qsizetype n = word.size();
    if (n >= 5 && word.endsWith(QLatin1String("ies")))
        add(word.left(n - 3) + QLatin1Char('y'));
    else if (n > 4 && kEsPlural.match(word).hasMatch())
        add(word.left(n - 2));
    if (n > 3 && word.endsWith(QLatin1Char('s')) && !word.endsWith(QLatin1String("ss")))
        add(word.left(n - 1));
    return term;
}

// True when one of the forms starts a word in the text, so "out" is inside "outstanding".
bool _Term::inside(const QString &text) const
{
    return std::any_of(forms.begin(), forms.end(), [&](const QString &f) { return _matches(text, f); });
}

// Stricter than inside(): a form has to fill a complete word, which _score() rewards with more
// points.
bool _Term::wholeIn(const QString &text) const
{
    return std::any_of(forms.begin(), forms.end(), [&](const QString &f) { return _wholeWord(text, f); });
}

// Covers the whole text, its start, its end and its middle in turn. The spaces around the form
// keep "rate" from matching in "rates" or "corporate".
bool _wholeWord(const QString &text, const QString &form)
{
    if (text == form)
        return true;
    const QString spaced = QLatin1Char(' ') + form;
    return text.startsWith(form + QLatin1Char(' ')) || text.endsWith(spaced) ||
           text.contains(spaced + QLatin1Char(' '));
}

// Finds the form at the start of a word, never in the middle of one, which lets results appear
// while a word is still being typed. The form may span several words: "top cust" matches "top
// customers".
bool _matches(const QString &text, const QString &form)
{
    if (text.isEmpty() || form.isEmpty())
        return false;
    if (form.size() <= 2)
        return _wholeWord(text, form); // "pl" must not match "plan"
    return text.startsWith(form) || text.contains(QString(QLatin1Char(' ') + form));
}

// Returns nothing for a query under two characters after normalising, so punctuation alone or a
// single letter gives no results. The hits point into the catalogue instead of copying from it.
RavOzeSearchResults ravOzeSearch(const QString &query)
{
    const QString normal = ravOzeNormalize(query);
    if (normal.size() < 2)
        return {};
    std::vector<_Term> terms;
    for (const QString &w : ravOzeQueryTerms(normal))
        terms.push_back(_Term::of(w));
    if (terms.empty())
        return {};
    RavOzeSearchResults results;
    QSet<QString> labels;
    for (const _Entry &e : searchIndex()) {
        const int score = _score(e, terms, normal);
        if (score <= 0)
            continue;
        // Capabilities and questions go to separate lists, so their scores never compete with each
        // other.
        if (!e.question) {
            // Capability titles are not checked for repeats; only question labels are, in their
            // normalised form, so labels differing just in case or punctuation count as one.
            results.capabilities.push_back({e.capability, nullptr, -1, score});
        } else if (!labels.contains(e.primary)) { // the first scoring entry of a label wins
            labels.insert(e.primary);
            results.questions.push_back({e.capability, e.question, e.index, score});
        }
    }
    sortHits(results.capabilities);
    sortHits(results.questions);
    return results;
}

} // namespace zuvo
