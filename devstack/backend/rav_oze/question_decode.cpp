/*
 * Turns a question request into the decoded form the report engine runs: report key, dates, binds
 * and entities. A static table maps question ids to a report key with default binds, and
 * decodedQuestion lets the request's own values win over it. A list bind arrives as one text, "[a,
 * b]", and since a ledger's name may itself hold ", ", restoreList joins the pieces again with the
 * help of a LedgerNameIndex. listPastBound makes the same count of pieces on the raw JSON text,
 * without parsing it, and names a bind only when its list surely holds too many names.
 */
#include "rav_oze/question_decode.h"

#include "models/ask/ask_zuvo_keys.h"
#include "rav_oze/catalog/rav_oze_aws_question_id.h"
#include "rav_oze/catalog/rav_oze_catalog.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "utils/json.h"

#include <algorithm>
#include <map>

namespace backend {

namespace {

// The ageing questions by their position in the list: side, detail, rule, days (-1: none) and lens.
struct AgeingKnobs
{
    // A null pointer or -1 days leaves that bind out of the question, while 0 days is a real
    // value, as in the credit_period row.
    const char *side, *detail, *rule;
    int days;
    const char *lens;
};

// A row's place is its id: the first is ageing_1 and the last, which has no side, is ageing_24. A
// row put in between would change which question the ids after it ask.
const AgeingKnobs kAgeingQuestions[] = {
    {"receivables", "party", nullptr, -1, nullptr},
    {"payables", "party", nullptr, -1, nullptr},
    {"receivables", "bill", nullptr, -1, "age_heatmap"},
    {"receivables", "party", nullptr, -1, nullptr},
    {"receivables", "party", "over", 90, nullptr},
    {"receivables", "bill", "due_soon", 7, nullptr},
    {"payables", "party", nullptr, -1, nullptr},
    {"payables", "party", "over", 90, nullptr},
    {"payables", "bill", "due_soon", 7, nullptr},
    {"payables", "party", "over", 45, nullptr},
    {"receivables", "bill", "all", 7, "forecast"},
    {"receivables", "bill", "recent_over", 7, "newly_overdue"},
    {"receivables", "party", "over", 365, "doubtful"},
    {"receivables", "party", "over", 0, "credit_period"},
    {"receivables", "party", nullptr, -1, "within_clean"},
    {"receivables", "party", nullptr, -1, "above_x"},
    {"receivables", "party", nullptr, -1, "pareto"},
    {"receivables", "bill", "all", -1, "spotlight"},
    {"receivables", "advances", nullptr, -1, nullptr},
    {"receivables", "on_account", nullptr, -1, nullptr},
    {"payables", "bill", "all", -1, "pay_queue"},
    {"payables", "advances", nullptr, -1, nullptr},
    {"payables", "on_account", nullptr, -1, nullptr},
    {nullptr, "position", nullptr, -1, nullptr},
};

void addAgeingQuestions(std::map<std::string, FixedQuestion> &t)
{
    namespace k = zuvo::ask_keys;
    int number = 0;
    for (const AgeingKnobs &q : kAgeingQuestions) {
        Json binds = Json::object();
        if (q.side)
            binds[k::kAgeingSide] = q.side;
        binds[k::kAgeingDetail] = q.detail;
        if (q.rule)
            binds[k::kAgeingRule] = q.rule;
        if (q.days >= 0)
            binds[k::kAgeingDays] = q.days;
        if (q.lens)
            binds[k::kC4xAnalysis] = q.lens;
        // This lens also needs an amount, which the rows have no column for.
        if (q.lens && std::string(q.lens) == "above_x")
            binds[k::kAgeingMinAmount] = 500000;
        // The fifth row, for example, becomes ageing_5 with side receivables, detail party, rule
        // over and days 90, and with no lens bind.
        t["ageing_" + std::to_string(++number)] = {"party_ageing_outstanding", binds};
    }
}

// Every top-level catalogue question whose report key the engine's dispatch table knows, under its
// server id; the request carries its binds, dates, top N and basis. Ids already in the table keep
// their own entries.
void addCatalogQuestions(std::map<std::string, FixedQuestion> &t)
{
    // The builders take a context with dates, but just the report key is read from what they
    // build, so these fixed dates end up in no table entry.
    const zuvo::RavOzeCtx ctx{QString(), QString(), QStringLiteral("20240401"), QStringLiteral("20250331"),
                              QString()};
    for (const zuvo::RavOzeCapability &cap : zuvo::kRavOzeCatalog())
        for (size_t i = 0; i < cap.questions.size(); ++i) {
            const zuvo::OptionalText id = zuvo::ravOzeAwsQuestionId(cap.id, int(i), cap.questions[i]);
            if (!id)
                continue;
            const QString key = cap.questions[i].builder(ctx).builtin.reportKey;
            if (zuvo::AskZuvoBuiltinReports::routeFor(key))
                t.emplace(id->toStdString(), FixedQuestion{key.toStdString()});
        }
}

const std::map<std::string, FixedQuestion> &fixedQuestions()
{
    // Built once, on the first call, while other threads that arrive meanwhile wait for it. It is
    // const from then on, so the pointers fixedQuestion gives out stay valid as long as the
    // program runs.
    static const std::map<std::string, FixedQuestion> table = [] {
        std::map<std::string, FixedQuestion> t;
        const Json qty = {{zuvo::ask_keys::kItemRank, "qty"}};
        t["sales_1"] = {"customer_wise_sales"};
        t["sales_2"] = {"customer_wise_sales"};
        t["sales_3"] = {"customer_wise_sales", Json::object(), "taxable"};
        t["sales_4"] = {"item_wise_sales"};
        t["sales_15"] = {"item_wise_sales", qty};
        t["sales_14"] = {"inactive_parties", {{zuvo::ask_keys::kInactiveSide, "customers"}}};
        const char *sales[] = {"state_wise_sales", "city_wise_sales",       "area_wise_sales",
                               "gstin_wise_sales", "voucher_wise_sales",    "ledger_wise_sales",
                               "sales_trend",      "compare_periods_sales", "sales_value"};
        // The array's order is the order of the ids: i = 0 gives sales_5 and i = 8 gives sales_13,
        // between the entries set by hand above.
        for (int i = 0; i < 9; ++i)
            t["sales_" + std::to_string(i + 5)] = {sales[i]};
        t["purchases_1"] = {"vendor_wise_purchase"};
        t["purchases_2"] = {"vendor_wise_purchase"};
        t["purchases_3"] = {"item_wise_purchase"};
        t["purchases_13"] = {"item_wise_purchase", qty};
        t["purchases_12"] = {"inactive_parties", {{zuvo::ask_keys::kInactiveSide, "suppliers"}}};
        const char *purchases[] = {"state_wise_purchase",      "city_wise_purchase",   "area_wise_purchase",
                                   "gstin_wise_purchase",      "ledger_wise_purchase", "purchase_trend",
                                   "compare_periods_purchase", "purchase_value"};
        // In the same way these are purchases_4 to purchases_11, so a name moved within the array
        // changes the report behind an id.
        for (int i = 0; i < 8; ++i)
            t["purchases_" + std::to_string(i + 4)] = {purchases[i]};
        addAgeingQuestions(t);
        // Has to come last: it adds just the ids not yet present, so the entries above, with their
        // binds and value basis, win over a bare report key.
        addCatalogQuestions(t);
        return t;
    }();
    return table;
}

bool isListText(const Json &v)
{
    if (!v.is_string())
        return false;
    const std::string &s = v.get_ref<const std::string &>();
    // The size test comes first because front() and back() need a character to read, and
    // restoreList relies on it too when it takes 2 from the size to drop the brackets.
    return s.size() >= 2 && s.front() == '[' && s.back() == ']';
}

std::optional<QString> opt(const std::optional<std::string> &s)
{
    // Absent stays absent: a missing comparison date is not turned into an empty one.
    return s ? std::optional<QString>(zuvo::json::qstr(*s)) : std::nullopt;
}

} // namespace

std::string nameKey(const std::string &name)
{
    // Names are looked up in this form, so blanks at the ends and the case of letters make no
    // difference. The keys of a LedgerNameIndex must have the same form, or restoreList will not
    // find them.
    return QString::fromStdString(name).trimmed().toLower().toStdString();
}

const FixedQuestion *fixedQuestion(const std::string &questionId)
{
    // Null for an id the table does not know; otherwise the pointer belongs to the static table
    // and the caller must not delete it.
    const auto it = fixedQuestions().find(questionId);
    return it == fixedQuestions().end() ? nullptr : &it->second;
}

void QuestionDeadline::check() const
{
    if (std::chrono::steady_clock::now() >= m_at)
        passed();
}

void QuestionDeadline::passed()
{
    throw QuestionError(503, "busy", "The question took too long. Try again shortly.");
}

LedgerNameIndex::LedgerNameIndex(const std::set<std::string> &keys) : m_keys(keys.begin(), keys.end())
{
    // Measures the two limits that bound restoreList's search: the longest key in bytes, and the
    // most pieces a key splits into at ", ", held to kMostPieces. The key "a, b, c" counts as 3
    // pieces.
    for (const std::string &key : keys) {
        m_longest = std::max(m_longest, key.size());
        size_t pieces = 1;
        for (size_t at = key.find(", "); at != std::string::npos; at = key.find(", ", at + 2))
            ++pieces;
        m_mostPieces = std::max(m_mostPieces, std::min(pieces, kMostPieces));
    }
}

std::optional<Json> restoreList(const std::string &text, const LedgerNameIndex &ledgerNames,
                                const QuestionDeadline &deadline, size_t most)
{
    Json out = Json::array();
    const std::string inner = text.substr(1, text.size() - 2);
    if (inner.empty())
        return out;
    // A name joins at most mostPieces pieces: past that many pieces a list names too many.
    size_t count = 1;
    for (size_t at = inner.find(", "); at != std::string::npos; at = inner.find(", ", at + 2))
        ++count;
    // The largest size_t stands for no bound. With mostPieces 3 and most 1000, 3003 pieces make at
    // least 1001 names and are refused before the pieces are copied; 3002 pass here, since the
    // division gives 1000, and are judged name by name below.
    if (most != std::numeric_limits<size_t>::max() && count / ledgerNames.mostPieces() > most)
        return std::nullopt;
    std::vector<std::string> pieces;
    pieces.reserve(count);
    for (size_t at = 0;;) {
        const size_t comma = inner.find(", ", at);
        // Splits at ", " alone: a comma without a blank stays inside its piece, and an empty piece
        // is kept, so "a, , b" gives three. Joining pieces with ", " therefore gives back the very
        // text that was sent.
        pieces.push_back(inner.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos)
            break;
        at = comma + 2;
    }
    for (size_t i = 0; i < pieces.size();) {
        if (i % 256 == 0)
            deadline.check();
        // The longest run of pieces from here that names a ledger; else the piece alone. The pieces
        // between a run's ends are never trimmed, and lower-casing shrinks a character to no less
        // than a third of its bytes: once they outgrow three times the longest name, no longer run
        // can match.
        size_t take = 1, between = 0;
        std::string joined = pieces[i];
        const size_t last = std::min(pieces.size(), i + ledgerNames.mostPieces());
        for (size_t j = i + 1; j < last && between <= 3 * ledgerNames.longest(); ++j) {
            joined += ", " + pieces[j];
            // A match does not end the search, because a longer run may name a ledger too. With
            // "rao, shah" as the one ledger name holding ", ", mostPieces is 2, and the list
            // "[Rao, Shah, Mehta]" joins "Rao, Shah", finds it and sets take to 2; Mehta then
            // stands alone, so the result has two names.
            if (ledgerNames.has(nameKey(joined)))
                take = j - i + 1;
            between += pieces[j].size() + 2;
        }
        // Joined anew because `joined` may have grown past the run that matched. The name keeps
        // its case and blanks as sent; the lowered form serves the lookup alone.
        std::string name = pieces[i];
        for (size_t j = i + 1; j < i + take; ++j)
            name += ", " + pieces[j];
        // Tested before the push, so a list of exactly `most` names passes and one more name
        // refuses the whole list.
        if (out.size() == most)
            return std::nullopt;
        out.push_back(name);
        i += take;
    }
    return out;
}

QuestionError listPastItsBound(const std::string &bind, const LedgerNameIndex &ledgerNames)
{
    QuestionError past =
        badRequest("Bind " + bind + " lists more names than a list may name: at most " +
                   std::to_string(ledgerNames.mostListNames()) + ", the company's ledgers or " +
                   std::to_string(LedgerNameIndex::kListNames) + " when it has fewer.");
    past.flood = true;
    return past;
}

namespace {

size_t pastBlanks(std::string_view t, size_t at)
{
    // The four characters JSON allows as blanks between its tokens.
    while (at < t.size() && (t[at] == ' ' || t[at] == '\t' || t[at] == '\n' || t[at] == '\r'))
        ++at;
    return at;
}

// Past the closing quote of the string opened at `at`, npos when it never closes; `escaped` when
// it holds an escape.
size_t pastString(std::string_view t, size_t at, bool &escaped)
{
    escaped = false;
    for (size_t i = at + 1;;) {
        const size_t q = t.find_first_of("\"\\", i);
        if (q == std::string_view::npos)
            return q;
        if (t[q] == '"')
            return q + 1;
        escaped = true;
        // Steps over the backslash and the character after it, so an escaped quote does not close
        // the string. A step past the end of the text makes the next search return npos.
        i = q + 2;
    }
}

} // namespace

// Null does not mean that the lists are within the bound, just that this walk cannot tell: it
// gives up wherever a parse could refuse the text or read it differently. It handles one flat
// object, whose values are strings, numbers, true, false or null.
std::optional<std::string> listPastBound(std::string_view t, const LedgerNameIndex &ledgerNames)
{
    constexpr size_t npos = std::string_view::npos;
    size_t at = pastBlanks(t, 0);
    if (at == t.size() || t[at] != '{')
        return std::nullopt;
    const size_t most = ledgerNames.mostListNames();
    std::set<std::string_view> keys;
    std::optional<std::string> past;
    for (at = pastBlanks(t, at + 1); at < t.size() && t[at] != '}';) {
        bool escaped = false;
        const size_t keyEnd = t[at] == '"' ? pastString(t, at, escaped) : npos;
        if (keyEnd == npos || escaped)
            return std::nullopt;
        // keyEnd is one past the closing quote: for "ab" opened at 0 it is 4, so the key is the 2
        // characters from 1.
        const std::string_view key = t.substr(at + 1, keyEnd - at - 2);
        if (!keys.insert(key).second)
            return std::nullopt; // the parse keeps one of the two
        at = pastBlanks(t, keyEnd);
        if (at == t.size() || t[at] != ':')
            return std::nullopt;
        at = pastBlanks(t, at + 1);
        if (at == t.size() || t[at] == '{' || t[at] == '[')
            return std::nullopt; // refused as a bind of the wrong kind
        if (t[at] == '"') {
            const size_t end = pastString(t, at, escaped);
            if (end == npos)
                return std::nullopt;
            const std::string_view text = t.substr(at + 1, end - at - 2);
            // The first bind past the bound is the one reported. After it the walk goes on just to
            // see that the rest of the object has the expected shape.
            if (!past) {
                // Counted as restoreList counts, no further than the bound. An escape never holds
                // ", " nor the brackets, so its text names no fewer pieces than counted here.
                size_t count = 0;
                if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
                    const std::string_view inner = text.substr(1, text.size() - 2);
                    count = 1;
                    for (size_t c = inner.find(", "); c != npos && count / ledgerNames.mostPieces() <= most;
                         c = inner.find(", ", c + 2))
                        ++count;
                }
                // With mostPieces 3 and most 1000, 3003 pieces are surely too many names. 1500
                // pieces may be 500 names or 1500, so the walk gives up, and with 1000 or fewer it
                // moves on to the next bind.
                if (count / ledgerNames.mostPieces() > most)
                    past = std::string(key);
                else if (escaped || count > most)
                    return std::nullopt; // the parse or its pieces' joining may still refuse it
            }
            at = end;
        } else {
            at = t.find_first_of(",}", at); // a number, true, false or null
            if (at == npos)
                return std::nullopt;
        }
        at = pastBlanks(t, at);
        if (at < t.size() && t[at] == ',')
            at = pastBlanks(t, at + 1);
        else if (at == t.size() || t[at] != '}')
            return std::nullopt;
    }
    // A bind found on the way counts only when the walk has reached the closing brace; a text that
    // ends early gives null.
    return at < t.size() ? past : std::nullopt;
}

zuvo::AskZuvoDecoded decodedQuestion(const QuestionRequest &r, const LedgerNames &ledgerNames,
                                     const QuestionDeadline &deadline)
{
    zuvo::AskZuvoDecoded d;
    zuvo::AskZuvoBuiltinSpec &s = d.builtin;
    // A decoded request brings its own report key and binds, so the table is left out for it,
    // apart from the side of the quiet-party questions further down.
    const FixedQuestion *fixed = r.decoded ? nullptr : fixedQuestion(r.questionId);
    if (!r.decoded && !fixed)
        throw notPorted("The question " + r.questionId);
    // The id fills only what the request lacks: a request naming its report is answered for it.
    s.reportKey = zuvo::json::qstr(r.reportKey.empty() && fixed ? fixed->reportKey : r.reportKey);
    s.fromDate = zuvo::json::qstr(r.fromDate);
    s.toDate = zuvo::json::qstr(r.toDate);
    s.topN = r.topN;
    // The table's basis, such as taxable for sales_3, applies when the request leaves its own
    // empty.
    s.valueBasis = zuvo::json::qstr(!r.valueBasis.empty() || !fixed ? r.valueBasis : fixed->valueBasis);
    s.compareFromDate = opt(r.compareFromDate);
    s.compareToDate = opt(r.compareToDate);
    s.compareLabel1 = zuvo::json::qstr(r.compareLabel1);
    s.compareLabel2 = zuvo::json::qstr(r.compareLabel2);
    if (r.paymentReceipt) {
        zuvo::AskZuvoPaymentReceiptSpec pr;
        const Json &p = *r.paymentReceipt;
        pr.type = zuvo::json::qstr(p.value("type", ""));
        pr.view = zuvo::json::qstr(p.value("view", ""));
        pr.groupBy = zuvo::json::qstr(p.value("groupBy", ""));
        pr.lineRole = zuvo::json::qstr(p.value("lineRole", ""));
        pr.cashBankKind = zuvo::json::qstr(p.value("cashBankKind", ""));
        pr.counterpartyGroup = zuvo::json::qstr(p.value("counterpartyGroup", ""));
        s.paymentReceipt = pr;
    }

    // Filled at the first list bind and used again for the next ones, so the ledger names are
    // fetched at most once, and a question without a list does not fetch them.
    std::optional<LedgerNameIndex> names;
    Json binds = Json::object();
    for (auto it = r.binds.begin(); it != r.binds.end(); ++it) {
        if (isListText(it.value())) {
            if (!names)
                names.emplace(ledgerNames());
            std::optional<Json> list =
                restoreList(it.value().get<std::string>(), *names, deadline, names->mostListNames());
            if (!list)
                throw listPastItsBound(it.key(), *names);
            binds[it.key()] = std::move(*list);
        } else {
            binds[it.key()] = it.value();
        }
    }
    // Runs after the request's binds are in, so that a bind the request has is kept: sales_15
    // ranks by qty unless the request sets its own rank. These values are copied as they are,
    // without the list handling above.
    if (fixed)
        for (auto it = fixed->binds.begin(); it != fixed->binds.end(); ++it)
            if (!binds.contains(it.key()))
                binds[it.key()] = it.value();
    // The request carries no entity key: a bound party or item is what the question is about.
    if (!zuvo::ask_keys::bindText(binds, zuvo::ask_keys::kParty).isEmpty())
        s.entityKey = QString::fromLatin1(zuvo::ask_keys::kParty);
    else if (!zuvo::ask_keys::bindText(binds, zuvo::ask_keys::kItem).isEmpty())
        s.entityKey = QString::fromLatin1(zuvo::ask_keys::kItem);
    // The quiet-party questions of a decoded run list the side its id implies unless they name one.
    if (r.decoded && s.reportKey == QLatin1String("inactive_parties") &&
        !binds.contains(zuvo::ask_keys::kInactiveSide))
        if (const FixedQuestion *own = fixedQuestion(r.questionId);
            own && own->reportKey == "inactive_parties")
            binds[zuvo::ask_keys::kInactiveSide] = own->binds.at(zuvo::ask_keys::kInactiveSide);
    // Copied once the table's defaults and the implied side are in; a bind added to `binds` below
    // this point would not reach the engine.
    d.binds = binds;
    // One "ledger" entity per "party_N" bind, in number order (party_2 before party_10).
    std::map<long long, std::string> numbered;
    const std::string prefix = zuvo::ask_keys::kPartyPrefix;
    for (auto it = binds.begin(); it != binds.end(); ++it) {
        const std::string &key = it.key();
        const std::string digits = key.rfind(prefix, 0) == 0 ? key.substr(prefix.size()) : std::string();
        // Nine digits at most keep stoll within range, and a key with no digits or with other
        // characters after the prefix makes no entity, though it stays among the binds.
        if (!digits.empty() && digits.size() <= 9 &&
            std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            numbered.emplace(std::stoll(digits), key);
    }
    // The map's numeric keys give the order. Keys that share a number, such as party_2 and
    // party_02, make one entity, because emplace keeps the first.
    for (const auto &[number, key] : numbered)
        d.entities.push_back({QStringLiteral("ledger"), zuvo::json::qstr(key)});
    return d;
}

} // namespace backend
