#pragma once
// Tally's answer to a voucher import ("Import Data" of the report "Vouchers"): every voucher is
// checked against the company's masters and its lines must balance; the reply counts what was
// created or names the first error in a LINEERROR. Imported vouchers are acknowledged only: the
// generated books stay as they are.

#include "sample_company.h"
#include "xml_writer.h"

#include <atomic>
#include <string_view>
#include <vector>

namespace zuvo::sim {

class VoucherImport
{
public:
    void answer(std::string_view body, const std::vector<std::shared_ptr<SampleCompany>> &loaded,
                XmlWriter &xml);

private:
    std::atomic<int64_t> m_lastId{0};
};

} // namespace zuvo::sim
