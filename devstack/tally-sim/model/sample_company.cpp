/*
 * Derives a company's vouchers from a seed and a slot number instead of storing them. The
 * constructor settles what depends on neighbouring slots (types, numbers, post-dated cheques, the
 * running cash), and voucher() rebuilds one slot on request, then lays the recorded alterations,
 * cancellations and new dates over it. Methods that change vouchers hold m_totalsBuild throughout
 * and take m_mutex or m_redateMutex only in short scopes, since many helpers lock those themselves
 * and neither may be locked twice by one thread. Once totals exist, each change replaces them with
 * an adjusted copy, so a caller's earlier snapshot stays as it was.
 */
#include "sample_company.h"

#include "custom_group_books.h"
#include "sim_dates.h"
#include "sim_rng.h"
#include "tds_books.h"
#include "voucher_builder.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace zuvo::sim {

namespace {

// Shares of each voucher type, per thousand vouchers.
constexpr int kTypeWeights[] = {380, 130, 160, 120, 30, 40, 25, 15, 30, 20, 20, 15, 15};
// The weights are matched to VType by position, so a new type needs its own entry at the same
// place; this catches a missing entry but not a wrong order.
static_assert(std::size(kTypeWeights) == static_cast<size_t>(VType::Count));

VType typeFor(uint64_t seed, uint32_t index)
{
    if (index < static_cast<uint32_t>(VType::Count))
        return static_cast<VType>(index); // every type appears even in the smallest company
    // A draw from 0 to 999 walks down the weights: 450 is not below 380, so 70 is left, which is
    // below 130 and gives type 1. The weights add up to 1000, so the loop always finds a type.
    int pick = static_cast<int>(mix64(seed * 0x9e37 + index) % 1000);
    for (size_t t = 0; t < std::size(kTypeWeights); ++t) {
        if (pick < kTypeWeights[t])
            return static_cast<VType>(t);
        pick -= kTypeWeights[t];
    }
    return VType::Sales;
}

// Cash kept in hand before a payment or a deposit may take from it: a margin over zero that the
// alterations and additions made while the simulator runs never use up.
constexpr Paise kCashFloor = 15000000;   // 1.5 lakh
constexpr Paise kCashCeiling = 60000000; // 6 lakh

} // namespace

// m_spec is declared before m_masters in the class and so is initialised first; buildMasters reads
// the member, as the parameter has been moved from by then.
SampleCompany::SampleCompany(CompanySpec spec) : m_spec(std::move(spec)), m_masters(buildMasters(m_spec))
{
    // Both the first and the last day of the books count, hence the one added.
    m_days = m_masters.company.booksTo - m_masters.company.booksFrom + 1;
    m_types.resize(m_spec.vouchers);
    m_numbers.resize(m_spec.vouchers);
    std::array<uint32_t, static_cast<size_t>(VType::Count)> next{};
    // No financial year starts at -1, so the first voucher always sets the counters to 1.
    int fy = -1;
    for (uint32_t i = 0; i < m_spec.vouchers; ++i) {
        // Numbers follow the entry day, which never falls as the index grows, so each year's
        // counters are reset just once. A cheque that is post-dated further down keeps the number
        // of the year it was entered in.
        const int start = financialYearStart(entryDay(i));
        if (start != fy) {
            fy = start;
            next.fill(1);
        }
        const VType t = typeFor(m_spec.seed, i);
        m_types[i] = static_cast<uint8_t>(t);
        m_numbers[i] = next[static_cast<size_t>(t)]++;
        // Holds the number after the one just given, from which later additions of the same year
        // and type go on.
        m_nextNumber[{fy, static_cast<int>(t)}] = next[static_cast<size_t>(t)];
    }
    for (size_t i = 0; i < m_masters.items.size(); ++i)
        m_itemByGuid.emplace(m_masters.items[i].guid, static_cast<int>(i));

    // Cheques of the books' last half year, a few dated after their last month (the last one at
    // least, so that even a small company has one).
    const int booksTo = m_masters.company.booksTo;
    // Remembers the latest eligible cheque, in case the draw below picks none.
    std::optional<uint32_t> lastCheque;
    const auto postDate = [&](uint32_t i, uint64_t h) {
        const int day = booksTo + 1 + static_cast<int>((h >> 16) % 75);
        m_postDated[i] = day;
        m_postDatedByDay.emplace(day, i);
    };
    // Starts past the first voucher of each type, so those guaranteed samples keep their ordinary
    // dates.
    for (uint32_t i = static_cast<uint32_t>(VType::Count); i < m_spec.vouchers && m_spec.postDated; ++i) {
        const VType t = static_cast<VType>(m_types[i]);
        if ((t != VType::Payment && t != VType::Receipt) || entryDay(i) <= booksTo - 180)
            continue;
        lastCheque = i;
        // About one in fifteen is chosen by the low part of the hash, while postDate takes the
        // date from higher bits of the same hash: 1 to 75 days after the books end.
        if (const uint64_t h = mix64(m_spec.seed * 0x50444154ULL + i); h % 15 == 0)
            postDate(i, h);
    }
    if (m_postDated.empty() && lastCheque)
        postDate(*lastCheque, mix64(m_spec.seed * 0x50444154ULL + *lastCheque));
    // The cash in hand, walked through the books as they are made: cash leaves by a payment or a
    // deposit only while enough stays; else the payment goes by bank and the contra withdraws. A
    // contra banks the cash above a float. Receipts in cash only add to it.
    m_cashChoice.assign(m_spec.vouchers, 0);
    // The cash ledger's opening is negated here so that cash in hand counts as a positive amount.
    Paise cash = -m_masters.ledgers[m_masters.cash].opening;
    for (uint32_t i = 0; i < m_spec.vouchers; ++i) {
        const VType t = static_cast<VType>(m_types[i]);
        // A post-dated payment keeps the choice 0, so it goes by bank and leaves the cash walk
        // alone.
        if ((t != VType::Payment && t != VType::Contra) || m_postDated.count(i))
            continue;
        const CashPlan plan = drawCashPlan(i);
        if (t == VType::Payment && (plan.partyPayment || !plan.cash))
            continue;
        const bool wants =
            plan.cash || (t == VType::Contra && cash > kCashCeiling); // a large float is banked
        // With 20000000 in hand, a cash payment of 2500000 leaves 17500000, above the floor, and
        // is accepted. A contra deposit of 10000000 would then leave 7500000, so it becomes a
        // withdrawal and cash rises to 27500000. The walk must run in slot order, as each choice
        // depends on those before it.
        if (wants && cash - plan.amount >= kCashFloor) {
            cash -= plan.amount;
            m_cashChoice[i] = 1;
        } else if (t == VType::Contra) {
            cash += plan.amount;
        }
    }
    for (uint32_t i = 0; i < m_spec.vouchers; ++i)
        if (bornCancelled(i))
            m_cancelled.insert(i);
    // Generated vouchers take the ids straight after the masters: with lastMasterId 500 and 1000
    // vouchers they hold 501 to 1500, and the next change gets 1501.
    m_lastAlterId = m_masters.lastMasterId + m_spec.vouchers;
    // The TDS side and the custom groups' vouchers follow every generated voucher, in slots of
    // their own, as vouchers entered later, in date order.
    std::vector<Voucher> later = buildTdsVouchers(m_masters, m_spec);
    for (Voucher &v : buildCustomGroupVouchers(m_masters, m_spec))
        later.push_back(std::move(v));
    // A stable sort keeps vouchers of one day in the order they were built, TDS ones first, so
    // their slots and numbers come out the same on every run.
    std::stable_sort(later.begin(), later.end(),
                     [](const Voucher &a, const Voucher &b) { return a.day < b.day; });
    for (Voucher &v : later) {
        const int fy = financialYearStart(v.day);
        const uint32_t slot = m_spec.vouchers + static_cast<uint32_t>(m_added.size());
        // The day and type must be read before the voucher is moved into m_added below. These
        // vouchers are stored as imported content, so their shape of 0 is never used.
        const uint32_t number = m_nextNumber[{fy, static_cast<int>(v.type)}]++;
        m_added.push_back({0, number, std::make_shared<const Voucher>(std::move(v))});
        m_altered[slot] = {0, ++m_lastAlterId};
    }
}

uint32_t SampleCompany::slotCount() const
{
    std::shared_lock lock(m_mutex);
    return m_spec.vouchers + static_cast<uint32_t>(m_added.size());
}

// A cancelled voucher still counts; only deletion lowers the figure.
uint32_t SampleCompany::voucherCount() const
{
    std::shared_lock lock(m_mutex);
    return m_spec.vouchers + static_cast<uint32_t>(m_added.size() - m_deleted.size());
}

bool SampleCompany::isLive(uint32_t index) const
{
    std::shared_lock lock(m_mutex);
    return index < m_spec.vouchers + m_added.size() && !m_deleted.count(index);
}

// Returns a copy, because a reference into m_added could dangle after the lock is released and
// another thread's addition makes the vector grow. The index must be that of an added slot.
SampleCompany::Added SampleCompany::addedAt(uint32_t index) const
{
    std::shared_lock lock(m_mutex);
    return m_added.at(index - m_spec.vouchers);
}

int SampleCompany::entryDay(uint32_t index) const
{
    // Spreads the slots evenly over the books: with 365 days and 1000 vouchers, slot 500 falls 182
    // days after the start and slot 999 on the last day, 364 days after it. The product is taken
    // in 64 bits so that it can't overflow, and the result never falls as the index grows, which
    // indexRange() relies on.
    return m_masters.company.booksFrom +
           static_cast<int>(uint64_t(index) * uint64_t(m_days) / std::max<uint32_t>(m_spec.vouchers, 1));
}

int SampleCompany::generatedDay(uint32_t index) const
{
    if (const auto it = m_postDated.find(index); it != m_postDated.end())
        return it->second;
    return entryDay(index);
}

// A new date set by redate() wins over the day of creation. The lock is released before baseDay(),
// which may take m_mutex, so the two locks are never held together here.
int SampleCompany::voucherDay(uint32_t index) const
{
    {
        std::shared_lock lock(m_redateMutex);
        if (const auto it = m_redated.find(index); it != m_redated.end())
            return it->second;
    }
    return baseDay(index);
}

// An added slot without content of its own takes its shape's generated day, a post-dated one
// included, but not a later re-dating of that shape.
int SampleCompany::baseDay(uint32_t index) const
{
    if (index >= m_spec.vouchers) {
        const Added a = addedAt(index);
        return a.imported ? a.imported->day : generatedDay(a.shape);
    }
    return generatedDay(index);
}

bool SampleCompany::isPostDated(uint32_t index) const
{
    return m_postDated.count(index) > 0;
}

// Worked out from the seed on each call, so nothing is stored. About one generated journal in
// eight qualifies, never the first voucher of a type and never an added slot.
bool SampleCompany::isOptional(uint32_t index) const
{
    return index >= static_cast<uint32_t>(VType::Count) && index < m_spec.vouchers &&
           static_cast<VType>(m_types[index]) == VType::Journal &&
           mix64(m_spec.seed * 0x4f505449ULL + index) % 8 == 0;
}

bool SampleCompany::bornCancelled(uint32_t index) const
{
    return index >= static_cast<uint32_t>(VType::Count) && index < m_spec.vouchers &&
           static_cast<VType>(m_types[index]) == VType::Sales &&
           mix64(m_spec.seed * 0x43414e43ULL + index) % 90 == 0;
}

// The plan as drawn, before the cash in hand is considered; the constructor decides whether its
// cash wish can be met. Seed and index fix the random stream, so each call repeats the same
// values, but only while the draws keep their order: swapping two of them would change the amounts
// the cash walk was based on.
SampleCompany::CashPlan SampleCompany::drawCashPlan(uint32_t index) const
{
    SimRng rng(m_spec.seed ^ 0x43415348ULL, index);
    CashPlan plan;
    if (static_cast<VType>(m_types[index]) == VType::Contra) {
        plan.amount = rng.range(10, 150) * 100000;
        plan.cash = rng.percent(60); // a deposit
    } else {
        plan.partyPayment = rng.percent(60);
        plan.amount = rng.range(500, 25000) * 100;
        plan.cash = rng.percent(25);
    }
    return plan;
}

// Puts the constructor's decision in place of the drawn wish; the amount is the one the cash walk
// used. Valid only for generated slots, since m_cashChoice has no entry for added ones.
SampleCompany::CashPlan SampleCompany::cashPlan(uint32_t index) const
{
    CashPlan plan = drawCashPlan(index);
    plan.cash = m_cashChoice[index] != 0;
    return plan;
}

VType SampleCompany::voucherType(uint32_t index) const
{
    if (index >= m_spec.vouchers) {
        const Added a = addedAt(index);
        // A shape is always a generated slot, so this goes one level deep at most.
        return a.imported ? a.imported->type : voucherType(a.shape);
    }
    return static_cast<VType>(m_types[index]);
}

std::string SampleCompany::writtenGuid() const
{
    std::shared_lock lock(m_mutex);
    return m_writtenGuid.empty() ? guid() : m_writtenGuid;
}

void SampleCompany::writeGuidAs(std::string text)
{
    std::unique_lock lock(m_mutex);
    m_writtenGuid = std::move(text);
}

// The GUID ends in the voucher's master id, which depends on the slot alone and so survives
// alterations. voucherIndexOfGuid() is the inverse, and the two must change together.
std::string SampleCompany::voucherGuid(uint32_t index) const
{
    return objectGuid(m_masters.company.guid, m_masters.lastMasterId + 1 + index);
}

std::string SampleCompany::voucherNumber(uint32_t index) const
{
    // A number that came with the imported content is used whole, without the type's prefix or
    // suffix.
    if (index >= m_spec.vouchers)
        if (const Added a = addedAt(index); a.imported && !a.imported->number.empty())
            return a.imported->number;
    const VType t = voucherType(index);
    std::string prefix, suffix;
    for (const VoucherTypeM &vt : m_masters.voucherTypes) {
        if (vt.name == voucherTypeName(t)) {
            prefix = vt.prefix;
            // The suffix "/FY" is a placeholder for the label of the voucher's financial year. It
            // follows the present date, so re-dating into another year changes the label while the
            // running number stays.
            suffix = vt.suffix == "/FY" ? "/" + fyLabel(voucherDay(index)) : vt.suffix;
            if (vt.suffix == "/FY" && m_spec.forms.numberingSeries) {
                // Numbered by a series whose prefix changes each financial year.
                prefix += fyLabel(voucherDay(index)) + "/";
                suffix.clear();
            }
        }
    }
    const uint32_t number = index < m_spec.vouchers ? m_numbers[index] : addedAt(index).number;
    return prefix + std::to_string(number) + suffix;
}

int SampleCompany::versionOf(uint32_t index) const
{
    std::shared_lock lock(m_mutex);
    const auto it = m_altered.find(index);
    return it == m_altered.end() ? 0 : it->second.version;
}

// A voucher without an entry in m_altered still has the id of its creation, which equals its
// master id.
int64_t SampleCompany::voucherAlterId(uint32_t index) const
{
    std::shared_lock lock(m_mutex);
    const auto it = m_altered.find(index);
    return it == m_altered.end() ? m_masters.lastMasterId + 1 + index : it->second.alterId;
}

Voucher SampleCompany::addedVoucher(uint32_t index, int version) const
{
    // The shape's structure with amounts of its own; the identity and the bills it opens are new.
    const Added a = addedAt(index);
    if (a.imported) {
        Voucher v = *a.imported;
        v.index = index;
        v.version = version;
        v.guid = voucherGuid(index);
        v.number = voucherNumber(index);
        v.masterId = m_masters.lastMasterId + 1 + index;
        v.alterId = voucherAlterId(index);
        v.day = voucherDay(index);
        return v;
    }
    // Building the shape one version ahead gives a fresh addition (version 0) the amounts of the
    // shape's version 1, so it doesn't repeat the shape as first generated.
    Voucher v = buildVoucher(*this, a.shape, version + 1);
    v.day = voucherDay(index); // the shape's own date may have moved since
    const std::string shapeNumber = v.number;
    const std::string shapeInvoice = "INV-" + std::to_string(1000 + a.shape);
    v.index = index;
    v.version = version;
    v.guid = voucherGuid(index);
    v.number = voucherNumber(index);
    v.masterId = m_masters.lastMasterId + 1 + index;
    v.alterId = voucherAlterId(index);
    // References and newly opened bills must not share a name with the shape's: for shape 7 and
    // slot 1200, INV-1007 becomes INV-2200. Bill references of other types keep their names, so
    // they go on pointing at the same bills.
    if (v.reference == shapeInvoice)
        v.reference = "INV-" + std::to_string(1000 + index);
    for (LedgerLine &l : v.ledgers)
        for (BillRef &b : l.bills)
            if (b.type == "New Ref")
                b.name = b.name == shapeInvoice ? "INV-" + std::to_string(1000 + index) : v.number;
    return v;
}

Voucher SampleCompany::voucherAt(uint32_t index, int version) const
{
    Voucher v;
    if (index >= m_spec.vouchers) {
        v = addedVoucher(index, version);
    } else {
        v = buildVoucher(*this, index, version);
        // Only version 0 has an id that can be derived. For a later version this is the slot's
        // current alteration number, not the one it had at that version.
        v.alterId = version == 0 ? m_masters.lastMasterId + 1 + index : voucherAlterId(index);
    }
    // An altered voucher's narration says so, as a user's edit in Tally often does.
    if (version > 0 && !v.narration.empty() && !(index >= m_spec.vouchers && addedAt(index).imported))
        v.narration += " (revised " + std::to_string(version) + ")";
    return v;
}

// Each helper called here takes its own lock, so m_mutex is held only around the lookup of the
// cancellation.
Voucher SampleCompany::voucher(uint32_t index) const
{
    Voucher v = voucherAt(index, versionOf(index));
    bool cancelled = false;
    {
        std::shared_lock lock(m_mutex);
        cancelled = m_cancelled.count(index) > 0;
    }
    // A cancellation or a restoration moves the alteration number alone.
    v.alterId = voucherAlterId(index);
    v.optional = isOptional(index);
    // A cancelled voucher keeps its identity, number and date but loses its lines. The stored data
    // is untouched, so a restoration brings back the same amounts.
    if (cancelled) {
        v.cancelled = true;
        v.ledgers.clear();
        v.inventory.clear();
        v.ewayBills.clear();
    }
    return v;
}

// Expects m_totalsBuild to be held and `before` to match `changed` position by position, built
// before the change was recorded. Without totals there is nothing to adjust, and `before` may be
// empty; the next call of totals() counts everything afresh.
void SampleCompany::retotal(const std::vector<Voucher> &before, const std::vector<uint32_t> &changed)
{
    if (!m_totals)
        return;
    auto totals = std::make_shared<BookTotals>(*m_totals);
    for (size_t i = 0; i < changed.size(); ++i) {
        totals->add(before[i], m_masters, -1);
        totals->add(voucher(changed[i]), m_masters, 1);
    }
    m_totals = totals;
}

// All checks come before the first write, which is what makes a refusal leave nothing changed. In
// the random mode, vouchers already in the wanted state are passed over, so fewer than `count` may
// change.
bool SampleCompany::setCancelled(const std::vector<std::string> &guids, uint32_t count, uint64_t salt,
                                 bool cancelled, std::vector<uint32_t> &changed)
{
    std::lock_guard build(m_totalsBuild);
    std::set<uint32_t> slots;
    if (guids.empty()) {
        for (uint32_t index : pick(count, salt, cancelled ? 0x43414e : 0x524553, true)) {
            std::shared_lock lock(m_mutex);
            if (m_cancelled.count(index) != (cancelled ? 0u : 1u))
                continue;
            slots.insert(index);
        }
    }
    // The lock is taken only after voucherIndexOfGuid() and isLive(), which lock m_mutex
    // themselves.
    for (const std::string &guid : guids) {
        const auto index = voucherIndexOfGuid(guid);
        if (!index || !isLive(*index))
            return false;
        std::shared_lock lock(m_mutex);
        if (m_cancelled.count(*index) != (cancelled ? 0u : 1u))
            return false;
        slots.insert(*index);
    }
    changed.assign(slots.begin(), slots.end());
    std::vector<Voucher> before;
    if (m_totals)
        for (uint32_t index : changed)
            before.push_back(voucher(index));
    {
        std::unique_lock lock(m_mutex);
        for (uint32_t index : changed) {
            if (cancelled)
                m_cancelled.insert(index);
            else
                m_cancelled.erase(index);
            // Only the id moves. The version decides the amounts, so raising it here would give
            // the voucher new ones; a slot not altered before gets an entry with version 0.
            m_altered[index].alterId = ++m_lastAlterId;
        }
    }
    retotal(before, changed);
    return true;
}

// Binary search for the first slot entered on or after a day, possible because entryDay() never
// falls. With 1000 vouchers over 365 days, the first day alone gives [0, 3): slot 2 is still on
// day 0, slot 3 on day 1. A reversed range gives an empty one.
std::pair<uint32_t, uint32_t> SampleCompany::indexRange(int fromDay, int toDay) const
{
    const auto first = [&](int day) {
        uint32_t lo = 0, hi = m_spec.vouchers;
        while (lo < hi) {
            const uint32_t mid = lo + (hi - lo) / 2;
            if (entryDay(mid) < day)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    if (toDay < fromDay)
        return {0, 0};
    return {first(fromDay), first(toDay + 1)};
}

std::vector<uint32_t> SampleCompany::addedIn(int fromDay, int toDay) const
{
    std::vector<uint32_t> out;
    std::shared_lock lock(m_mutex);
    for (size_t k = 0; k < m_added.size(); ++k) {
        const uint32_t index = m_spec.vouchers + static_cast<uint32_t>(k);
        // Reads m_added directly because addedAt() would lock m_mutex again; generatedDay() takes
        // no lock. The day is that of creation, as re-dated vouchers are listed by redatedIn().
        const int day = m_added[k].imported ? m_added[k].imported->day : generatedDay(m_added[k].shape);
        if (day >= fromDay && day <= toDay && (!m_deleted.count(index) || m_tombstones.count(index)))
            out.push_back(index);
    }
    for (auto it = m_postDatedByDay.lower_bound(fromDay); it != m_postDatedByDay.end() && it->first <= toDay;
         ++it)
        out.push_back(it->second);
    return out;
}

std::optional<int64_t> SampleCompany::tombstoneAlterId(uint32_t index) const
{
    std::shared_lock lock(m_mutex);
    const auto it = m_tombstones.find(index);
    if (it == m_tombstones.end())
        return std::nullopt;
    return it->second;
}

// Accepts the company's GUID, a dash and eight lowercase hex digits, and returns nothing for other
// text. With lastMasterId 500, the ending 000001f5 is 501 and so slot 0; a lower id belongs to no
// voucher. Deleted slots are found too, so callers that need a live voucher also ask isLive().
std::optional<uint32_t> SampleCompany::voucherIndexOfGuid(std::string_view guid) const
{
    const std::string &company = m_masters.company.guid;
    if (guid.size() != company.size() + 9 || guid.substr(0, company.size()) != company ||
        guid[company.size()] != '-')
        return std::nullopt;
    int64_t id = 0;
    for (char ch : guid.substr(company.size() + 1)) {
        const int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
        if (d < 0)
            return std::nullopt;
        id = id * 16 + d;
    }
    const int64_t index = id - m_masters.lastMasterId - 1;
    if (index < 0 || index >= int64_t(slotCount()))
        return std::nullopt;
    return static_cast<uint32_t>(index);
}

std::optional<int> SampleCompany::itemIndexOfGuid(std::string_view guid) const
{
    const auto it = m_itemByGuid.find(std::string(guid));
    if (it == m_itemByGuid.end())
        return std::nullopt;
    return it->second;
}

int64_t SampleCompany::lastAlterId() const
{
    std::shared_lock lock(m_mutex);
    return m_lastAlterId;
}

// The same salt, stream and state of the books give the same choice. The limit on tries ends the
// search when too few vouchers qualify, so the result can be shorter than `count`. Takes m_mutex
// through its helpers and must be called without it.
std::vector<uint32_t> SampleCompany::pick(uint32_t count, uint64_t salt, uint64_t stream,
                                          bool postingOnly) const
{
    std::vector<uint32_t> chosen;
    std::set<uint32_t> seen;
    SimRng rng(m_spec.seed ^ mix64(salt), stream);
    const uint32_t n = slotCount();
    for (uint32_t tries = 0; chosen.size() < count && n > 0 && tries < count * 50 + 100; ++tries) {
        const uint32_t index = rng.below(n);
        if ((!postingOnly || postsToLedgers(voucherType(index))) && isLive(index) &&
            seen.insert(index).second)
            chosen.push_back(index);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

std::vector<uint32_t> SampleCompany::alter(uint32_t count, uint64_t salt)
{
    std::lock_guard build(m_totalsBuild); // one change at a time, and none while totals are built
    const std::vector<uint32_t> chosen = pick(count, salt, 0x414c54, true);

    // The old forms are needed only if totals exist, and must be built before the version goes up,
    // as afterwards voucher() returns the new amounts.
    std::vector<Voucher> before;
    for (uint32_t index : chosen)
        if (m_totals)
            before.push_back(voucher(index));
    {
        std::unique_lock lock(m_mutex);
        for (uint32_t index : chosen) {
            Alteration &a = m_altered[index];
            a.version += 1;
            a.alterId = ++m_lastAlterId;
        }
    }
    retotal(before, chosen);
    return chosen;
}

std::vector<uint32_t> SampleCompany::add(uint32_t count, uint64_t salt)
{
    std::lock_guard build(m_totalsBuild);
    std::vector<uint32_t> shapes;
    SimRng rng(m_spec.seed ^ mix64(salt), 0x414444);
    const uint32_t n = m_spec.vouchers;
    // Only the type is checked, so one shape may serve several additions, and a deleted voucher
    // may still lend its structure.
    for (uint32_t tries = 0; shapes.size() < count && n > 0 && tries < count * 50 + 100; ++tries) {
        const uint32_t index = rng.below(n);
        if (postsToLedgers(voucherType(index)))
            shapes.push_back(index);
    }
    std::vector<uint32_t> slots;
    {
        std::unique_lock lock(m_mutex);
        for (uint32_t shape : shapes) {
            // baseDay() is usable under the exclusive lock only because a shape is a generated
            // slot; for an added one it would lock m_mutex again.
            const int fy = financialYearStart(baseDay(shape));
            const uint32_t slot = m_spec.vouchers + static_cast<uint32_t>(m_added.size());
            m_added.push_back({shape, m_nextNumber[{fy, m_types[shape]}]++});
            m_altered[slot] = {0, ++m_lastAlterId};
            slots.push_back(slot);
        }
    }
    if (m_totals) {
        auto totals = std::make_shared<BookTotals>(*m_totals);
        for (uint32_t slot : slots)
            totals->add(voucher(slot), m_masters, 1);
        m_totals = totals;
    }
    return slots;
}

// An altered import keeps its slot, GUID and master id and only gets new content. An empty remote
// id matches nothing, so it always makes a new slot, and the id of a deleted voucher is pointed at
// the new slot.
SampleCompany::ImportOutcome SampleCompany::importVoucher(Voucher content, const std::string &remoteId)
{
    std::lock_guard build(m_totalsBuild);
    std::optional<uint32_t> known;
    {
        std::shared_lock lock(m_mutex);
        const auto it = m_importedByRemoteId.find(remoteId);
        if (!remoteId.empty() && it != m_importedByRemoteId.end() && !m_deleted.count(it->second))
            known = it->second;
    }
    auto shared = std::make_shared<const Voucher>(std::move(content));
    ImportOutcome outcome;
    std::optional<Voucher> before;
    // Must come before the content is swapped below, or the totals would lose the new amounts
    // instead of the old.
    if (known && m_totals)
        before = voucher(*known);
    {
        std::unique_lock lock(m_mutex);
        if (known) {
            outcome.slot = *known;
            outcome.altered = true;
            // Replaces the pointer rather than the voucher behind it, so a copy of the entry taken
            // earlier by addedAt() still has its full content.
            m_added[*known - m_spec.vouchers].imported = shared;
            Alteration &a = m_altered[*known];
            a.version += 1;
            a.alterId = ++m_lastAlterId;
        } else {
            const int fy = financialYearStart(shared->day);
            outcome.slot = m_spec.vouchers + static_cast<uint32_t>(m_added.size());
            // A number is used up from the series even when the content brings its own.
            m_added.push_back({0, m_nextNumber[{fy, static_cast<int>(shared->type)}]++, shared});
            m_altered[outcome.slot] = {0, ++m_lastAlterId};
            if (!remoteId.empty())
                m_importedByRemoteId[remoteId] = outcome.slot;
        }
    }
    outcome.masterId = m_masters.lastMasterId + 1 + outcome.slot;
    if (m_totals) {
        auto totals = std::make_shared<BookTotals>(*m_totals);
        if (before)
            totals->add(*before, m_masters, -1);
        totals->add(voucher(outcome.slot), m_masters, 1);
        m_totals = totals;
    }
    return outcome;
}

// Each slot must be live and listed once, since a repeated one would be subtracted twice from the
// totals. An alteration number is spent even without a tombstone, so lastAlterId() shows that
// something changed.
void SampleCompany::removeSlots(const std::vector<uint32_t> &slots, bool tombstones)
{
    std::vector<Voucher> gone;
    if (m_totals)
        for (uint32_t slot : slots)
            gone.push_back(voucher(slot));
    {
        std::unique_lock lock(m_mutex);
        for (uint32_t slot : slots) {
            m_deleted.insert(slot);
            ++m_lastAlterId;
            if (tombstones)
                m_tombstones[slot] = m_lastAlterId;
        }
    }
    if (m_totals) {
        auto totals = std::make_shared<BookTotals>(*m_totals);
        for (const Voucher &v : gone)
            totals->add(v, m_masters, -1);
        m_totals = totals;
    }
}

std::vector<uint32_t> SampleCompany::remove(uint32_t count, uint64_t salt, bool tombstones)
{
    std::lock_guard build(m_totalsBuild);
    const std::vector<uint32_t> chosen = pick(count, salt, 0x44454c, false);
    removeSlots(chosen, tombstones);
    return chosen;
}

bool SampleCompany::removeGuids(const std::vector<std::string> &guids, std::vector<uint32_t> &removed,
                                bool tombstones)
{
    std::lock_guard build(m_totalsBuild);
    // The set drops repeated GUIDs and gives removeSlots() the distinct, ascending slots it needs.
    std::set<uint32_t> slots;
    for (const std::string &guid : guids) {
        const auto index = voucherIndexOfGuid(guid);
        if (!index || !isLive(*index))
            return false;
        slots.insert(*index);
    }
    removed.assign(slots.begin(), slots.end());
    removeSlots(removed, tombstones);
    return true;
}

bool SampleCompany::redate(const std::vector<std::string> &guids, int days, std::vector<uint32_t> &changed)
{
    std::lock_guard build(m_totalsBuild);
    std::set<uint32_t> slots;
    for (const std::string &guid : guids) {
        const auto index = voucherIndexOfGuid(guid);
        if (!index || !isLive(*index))
            return false;
        slots.insert(*index);
    }
    changed.assign(slots.begin(), slots.end());
    std::vector<Voucher> before;
    if (m_totals)
        for (uint32_t index : changed)
            before.push_back(voucher(index));
    // The new days are worked out before the exclusive lock, as voucherDay() locks m_redateMutex
    // itself. They build on the present date, so moves add up: day 100 moved by 5 and then by -2
    // ends at 103.
    std::vector<int> moved;
    for (uint32_t index : changed)
        moved.push_back(voucherDay(index) + days);
    {
        std::unique_lock lock(m_redateMutex);
        for (size_t i = 0; i < changed.size(); ++i)
            m_redated[changed[i]] = moved[i];
    }
    {
        std::unique_lock lock(m_mutex);
        for (uint32_t index : changed)
            m_altered[index].alterId = ++m_lastAlterId;
    }
    retotal(before, changed);
    return true;
}

bool SampleCompany::isRedated(uint32_t index) const
{
    std::shared_lock lock(m_redateMutex);
    return m_redated.count(index) > 0;
}

std::vector<uint32_t> SampleCompany::redatedIn(int fromDay, int toDay) const
{
    std::vector<uint32_t> out;
    {
        std::shared_lock lock(m_redateMutex);
        for (const auto &[index, day] : m_redated)
            if (day >= fromDay && day <= toDay)
                out.push_back(index);
    }
    // m_redated has no order of its own, so slot order has to be made here.
    std::sort(out.begin(), out.end());
    return out;
}

// Holding m_totalsBuild lets only one thread do the full pass and keeps changes out meanwhile. The
// mutex isn't recursive, so methods that already hold it read m_totals directly instead of calling
// this.
std::shared_ptr<const BookTotals> SampleCompany::totals() const
{
    std::lock_guard build(m_totalsBuild);
    if (!m_totals) {
        auto totals = std::make_shared<BookTotals>(m_masters);
        const uint32_t slots = slotCount();
        for (uint32_t i = 0; i < slots; ++i)
            if (isLive(i))
                totals->add(voucher(i), m_masters, 1);
        m_totals = totals;
    }
    return m_totals;
}

} // namespace zuvo::sim
