#pragma once
// Tally's answer to a voucher import ("Import Data" of the report "Vouchers"), accounting and
// invoice views alike: every voucher is checked against the company's masters and its lines must
// balance to the paisa. An accepted voucher enters the company's books; one whose remote id the
// company already holds alters that voucher instead. The reply counts what was created or altered
// and names the first error in a LINEERROR.

#include "sample_company.h"
#include "xml_writer.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace zuvo::sim {

// The counters of one import reply, in either form Tally writes: the flat RESPONSE of its XML
// server, or the ENVELOPE with an IMPORTRESULT of newer releases.
struct ImportCounters
{
    bool imported = false;                                                    // IMPORTED in place of CREATED
    std::string created = "0", altered = "0", errors = "0", exceptions = "0"; // as written, usually numbers
    std::optional<std::string> lastVchId, lastMid, lineError;                 // absent: no element
    bool envelope = false;
};

void writeImportReply(XmlWriter &xml, const ImportCounters &counters);

// One accepted voucher, with its lines as the request wrote them.
struct ImportedVoucher
{
    struct Ledger
    {
        std::string ledger, amount;
        bool party = false;
        std::vector<std::pair<std::string, std::string>> bills; // name, amount
    };
    struct Stock
    {
        std::string item, godown, quantity, rate, amount, ledger;
    };
    std::string company, remoteId, guid, action; // action: "created" or "altered"
    int64_t tallyId = 0, alterId = 0;
    std::string voucherType, date, number, party;
    std::vector<Ledger> ledgers;
    std::vector<Stock> stock;
};

class VoucherImport
{
public:
    void answer(std::string_view body, const std::vector<std::shared_ptr<SampleCompany>> &loaded,
                XmlWriter &xml);

    // Accepted vouchers of the company (all when empty), in order of acceptance; an altered voucher
    // keeps its place and shows the latest content.
    std::vector<ImportedVoucher> accepted(std::string_view company) const;
    void forget();
    void setEnvelopeForm(bool envelope) { m_envelope = envelope; }

private:
    void record(ImportedVoucher voucher);

    std::atomic<bool> m_envelope{false};
    mutable std::mutex m_mutex;
    std::vector<ImportedVoucher> m_accepted;
};

} // namespace zuvo::sim
