#pragma once
// The simulator's companies and the answer to one Tally request: which companies exist, which of
// them are loaded, and the reply that Tally would give to a request text.

#include "sample_company.h"
#include "voucher_import.h"
#include "xml_writer.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zuvo::sim {

class SimBooks
{
public:
    void add(std::shared_ptr<SampleCompany> company, bool loaded = true);

    std::vector<std::shared_ptr<SampleCompany>> all() const;
    std::vector<std::shared_ptr<SampleCompany>> loaded() const;
    std::shared_ptr<SampleCompany> find(std::string_view name) const; // any company, loaded or not
    // Loads exactly the named companies; false (and no change) when a name is unknown.
    bool setLoaded(const std::vector<std::string> &names, std::string &unknown);

    // Writes Tally's reply to the request; returns the request's label (its ID, else its TYPE).
    // `answeredBy`: the company whose books answer a request for one company's books, whichever it
    // names (as when another company is active in Tally); none for the one it names.
    std::string answer(std::string_view requestBody, ReplySink &sink, bool controlCharNoise = false,
                       const std::string &answeredBy = {}) const;

    // What the imports accepted; the form of the importer's own replies.
    VoucherImport &imports() const { return m_import; }

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<SampleCompany>> m_companies;
    std::vector<bool> m_loaded;
    mutable VoucherImport m_import;
};

} // namespace zuvo::sim
