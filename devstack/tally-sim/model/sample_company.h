#pragma once
// One generated sample company: its masters, its vouchers (built on demand from their index, so a
// company of 200,000 vouchers costs a few megabytes), alterations made while the simulator runs, and
// the totals of its books.

#include "book_totals.h"
#include "master_data.h"
#include "voucher_data.h"

#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string_view>
#include <unordered_map>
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

    uint32_t voucherCount() const { return m_spec.vouchers; }
    int voucherDay(uint32_t index) const;
    VType voucherType(uint32_t index) const { return static_cast<VType>(m_types[index]); }
    std::string voucherGuid(uint32_t index) const;
    int64_t voucherAlterId(uint32_t index) const;
    std::string voucherNumber(uint32_t index) const;
    Voucher voucher(uint32_t index) const;                // as it stands now
    Voucher voucherAt(uint32_t index, int version) const; // as it was at an alteration (0: as created)

    // Vouchers dated fromDay .. toDay (both included) are the indices [first, second).
    std::pair<uint32_t, uint32_t> indexRange(int fromDay, int toDay) const;
    std::optional<uint32_t> voucherIndexOfGuid(std::string_view guid) const;
    std::optional<int> itemIndexOfGuid(std::string_view guid) const;

    int64_t lastAlterId() const;
    // Alters `count` vouchers that post to the books (new amounts, new alteration numbers); the
    // choice follows from the salt. Returns the altered indices in ascending order.
    std::vector<uint32_t> alter(uint32_t count, uint64_t salt);

    // Built on first use (one pass over every voucher) and kept up to date by alter().
    std::shared_ptr<const BookTotals> totals() const;

private:
    int versionOf(uint32_t index) const;

    CompanySpec m_spec;
    MasterData m_masters;
    int m_days = 1;
    std::vector<uint8_t> m_types;
    std::vector<uint32_t> m_numbers;
    std::unordered_map<std::string, int> m_itemByGuid;

    struct Alteration
    {
        int version = 0;
        int64_t alterId = 0;
    };
    mutable std::shared_mutex m_mutex;
    std::unordered_map<uint32_t, Alteration> m_altered;
    int64_t m_lastAlterId = 0;
    mutable std::shared_ptr<const BookTotals> m_totals;
    mutable std::mutex m_totalsBuild;
};

} // namespace zuvo::sim
