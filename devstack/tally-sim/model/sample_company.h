#pragma once
// One generated sample company: its masters, its vouchers (built on demand from their index, so a
// company of 200,000 vouchers costs a few megabytes), the alterations, additions and deletions made
// while the simulator runs, and the totals of its books.
//
// Every voucher the company ever held has a slot: the generated ones first (dated in slot order),
// then the added ones in the order they were added. A deleted voucher keeps its slot, so its GUID and
// master id are never given to another voucher, as in Tally.

#include "book_totals.h"
#include "master_data.h"
#include "voucher_data.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zuvo::sim {

class SampleCompany
{
public:
    explicit SampleCompany(CompanySpec spec);

    const CompanySpec &spec() const { return m_spec; }
    const MasterData &masters() const { return m_masters; }
    const std::string &name() const { return m_masters.company.name; }
    const std::string &guid() const { return m_masters.company.guid; }
    // The GUID as the company's own records write it (company list, company report, the Export Data
    // replies' REMOTECMPINFO): the generated one unless writeGuidAs gave another text, as a Tally
    // that writes it in capitals or braces, or a script posing as the company of another GUID.
    // The records' own GUIDs keep the generated one.
    std::string writtenGuid() const;
    void writeGuidAs(std::string text); // empty: the generated GUID again

    uint32_t voucherCount() const; // the vouchers the books hold now
    uint32_t slotCount() const;    // generated and added, deleted ones included
    bool isLive(uint32_t index) const;
    int voucherDay(uint32_t index) const;
    VType voucherType(uint32_t index) const;
    std::string voucherGuid(uint32_t index) const;
    int64_t voucherAlterId(uint32_t index) const;
    std::string voucherNumber(uint32_t index) const;
    Voucher voucher(uint32_t index) const;                // as it stands now
    Voucher voucherAt(uint32_t index, int version) const; // as it was at an alteration (0: as created)

    // Generated vouchers entered in the order of this range (fromDay .. toDay, both included) are
    // the indices [first, second), deleted ones among them too (see isLive); a post-dated one among
    // them carries a later date (see isPostDated), and addedIn() lists it under that date.
    std::pair<uint32_t, uint32_t> indexRange(int fromDay, int toDay) const;
    // The added vouchers dated fromDay .. toDay, in slot order: those not deleted, and those whose
    // deletion left a tombstone; then the post-dated generated vouchers of those dates.
    std::vector<uint32_t> addedIn(int fromDay, int toDay) const;
    // A deleted voucher that the books still export as a tombstone (ISDELETED Yes), with the
    // alteration number its deletion took; none for a live voucher or one gone without trace.
    std::optional<int64_t> tombstoneAlterId(uint32_t index) const;
    std::optional<uint32_t> voucherIndexOfGuid(std::string_view guid) const;
    std::optional<int> itemIndexOfGuid(std::string_view guid) const;

    // Generated vouchers as real books hold them: a cheque entered long ago and dated after the
    // books' last month (a low alteration number, a late date); an optional journal (ISOPTIONAL,
    // posting nothing); a sales invoice cancelled when it was made (its number kept, no postings).
    bool isPostDated(uint32_t index) const;
    bool isOptional(uint32_t index) const;
    bool bornCancelled(uint32_t index) const;
    // The cash side of a generated payment or contra, fixed when the books are made so that cash
    // never runs into credit: a payment of an expense in cash (else by bank), a contra that deposits
    // cash (else withdraws it), and its amount.
    struct CashPlan
    {
        bool partyPayment = false, cash = false;
        Paise amount = 0;
    };
    CashPlan cashPlan(uint32_t index) const;

    int64_t lastAlterId() const;
    // Alters `count` vouchers that post to the books (new amounts, new alteration numbers); the
    // choice follows from the salt. Returns the altered indices in ascending order.
    std::vector<uint32_t> alter(uint32_t count, uint64_t salt);
    // Adds `count` vouchers that post to the books, each shaped like an existing voucher of the same
    // day and type, with a new GUID, master id, number and alteration number. Returns the new slots.
    std::vector<uint32_t> add(uint32_t count, uint64_t salt);
    struct ImportOutcome
    {
        uint32_t slot = 0;
        bool altered = false;
        int64_t masterId = 0;
    };
    // Enters a voucher sent by an import, as Tally does: a voucher whose remote id names a live
    // imported voucher alters it, any other becomes a new slot. Both get a new alteration number.
    ImportOutcome importVoucher(Voucher content, const std::string &remoteId);

    // Deletes `count` vouchers chosen by the salt; each deletion moves the company's alteration
    // number on. Returns the deleted slots in ascending order. With tombstones, each deleted voucher
    // stays in the voucher exports as some Tally releases write it: ISDELETED Yes, no postings.
    std::vector<uint32_t> remove(uint32_t count, uint64_t salt, bool tombstones = false);
    // Deletes the vouchers of these GUIDs; false (and nothing deleted) when one names no live voucher.
    bool removeGuids(const std::vector<std::string> &guids, std::vector<uint32_t> &removed,
                     bool tombstones = false);

    // Cancels (or, with cancelled false, restores) the vouchers of these GUIDs, each with a new
    // alteration number, as Tally does; false (and nothing changed) when one names no live voucher
    // or one already stands so. With no GUIDs, `count` posting vouchers chosen by the salt.
    bool setCancelled(const std::vector<std::string> &guids, uint32_t count, uint64_t salt, bool cancelled,
                      std::vector<uint32_t> &changed);

    // Moves the vouchers of these GUIDs by `days` days, each with a new alteration number, as an
    // edit of its date in Tally does; false (and nothing changed) when one names no live voucher.
    bool redate(const std::vector<std::string> &guids, int days, std::vector<uint32_t> &changed);
    bool isRedated(uint32_t index) const;
    // The re-dated vouchers now dated fromDay .. toDay, in slot order (a window's scan by slot
    // leaves every re-dated voucher out and takes these instead).
    std::vector<uint32_t> redatedIn(int fromDay, int toDay) const;

    // Built on first use (one pass over every voucher) and kept up to date by alter().
    std::shared_ptr<const BookTotals> totals() const;

private:
    int versionOf(uint32_t index) const;
    int baseDay(uint32_t index) const;  // the day the slot was created with
    int entryDay(uint32_t index) const; // the day of a generated slot's place in entry order
    int generatedDay(uint32_t index) const;
    CashPlan drawCashPlan(uint32_t index) const;
    // `count` distinct live vouchers chosen by the salt (only those that post to the books when
    // postingOnly), in ascending order.
    std::vector<uint32_t> pick(uint32_t count, uint64_t salt, uint64_t stream, bool postingOnly) const;
    struct Added
    {
        uint32_t shape = 0; // the generated voucher whose structure it takes
        uint32_t number = 0;
        std::shared_ptr<const Voucher> imported; // an imported voucher's own content, in place of a shape
    };
    Added addedAt(uint32_t index) const;
    Voucher addedVoucher(uint32_t index, int version) const;
    void removeSlots(const std::vector<uint32_t> &slots, bool tombstones); // with m_totalsBuild held
    // The totals with each changed voucher's `before` taken out and its present form put in.
    void retotal(const std::vector<Voucher> &before, const std::vector<uint32_t> &changed);

    CompanySpec m_spec;
    MasterData m_masters;
    int m_days = 1;
    std::vector<uint8_t> m_types;
    std::vector<uint32_t> m_numbers;
    std::vector<uint8_t> m_cashChoice;   // per generated slot: CashPlan::cash
    std::map<uint32_t, int> m_postDated; // generated slot -> its date
    std::multimap<int, uint32_t> m_postDatedByDay;
    std::unordered_map<std::string, int> m_itemByGuid;

    struct Alteration
    {
        int version = 0;
        int64_t alterId = 0;
    };
    mutable std::shared_mutex m_mutex;
    std::unordered_map<uint32_t, Alteration> m_altered; // added vouchers have an entry from the start
    std::vector<Added> m_added;
    std::unordered_set<uint32_t> m_deleted;
    std::unordered_map<uint32_t, int64_t> m_tombstones; // deleted slot to its deletion's alteration id
    std::unordered_set<uint32_t> m_cancelled;
    std::unordered_map<std::string, uint32_t> m_importedByRemoteId;
    std::map<std::pair<int, int>, uint32_t> m_nextNumber; // (financial year start, type) -> next number
    int64_t m_lastAlterId = 0;
    std::string m_writtenGuid; // under m_mutex
    mutable std::shared_ptr<const BookTotals> m_totals;
    // Re-dated slots to their day now; a lock of its own, as days are read under m_mutex.
    mutable std::shared_mutex m_redateMutex;
    std::unordered_map<uint32_t, int> m_redated;
    mutable std::mutex m_totalsBuild;
};

} // namespace zuvo::sim
