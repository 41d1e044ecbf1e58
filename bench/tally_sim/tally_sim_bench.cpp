// How fast tally-sim's books answer at the size of a large business: building the company, the
// first pass over its books, streaming every voucher, one month's GUIDs, a 150-GUID batch and the
// statements. Prints its figures and the peak memory.
//
//   bench_tally_sim [--vouchers N] [--seed S]

#include "sample_company.h"
#include "sim_books.h"
#include "sim_dates.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/resource.h>

using namespace zuvo::sim;

namespace {

// Takes a reply block by block and keeps only two totals, so the length of a reply adds nothing to
// the peak memory printed at the end.
class CountingSink : public ReplySink
{
public:
    bool write(std::string_view block) override
    {
        bytes += block.size();
        // The space after VOUCHER keeps longer tags such as <VOUCHERNUMBER> and <VOUCHERTYPENAME>
        // out of the count.
        for (size_t at = block.find("<VOUCHER "); at != std::string_view::npos;
             at = block.find("<VOUCHER ", at + 1))
            ++vouchers;
        return true;
    }
    uint64_t bytes = 0, vouchers = 0;
};

// The steady clock never steps back, so a change of the system time during a run cannot distort a
// figure.
double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Pastes its arguments into the envelope as they are, without XML escaping, so callers pass text
// that is already valid there. The id doubles as the name of the collection.
std::string request(const std::string &id, const std::string &type, const std::string &statics,
                    const std::string &fetch, const std::string &filter = {})
{
    std::string r = "<ENVELOPE><HEADER><VERSION>1</VERSION><TALLYREQUEST>Export</TALLYREQUEST><TYPE>" + type +
                    "</TYPE><ID>" + id + "</ID></HEADER><BODY><DESC><STATICVARIABLES>" + statics +
                    "</STATICVARIABLES>";
    // An empty fetch leaves out the whole TDL part, and with it any filter; the two statement
    // requests are built this way.
    if (!fetch.empty()) {
        r += "<TDL><TDLMESSAGE><COLLECTION NAME=\"" + id + "\"><TYPE>Voucher</TYPE>";
        if (!filter.empty())
            r += "<FILTER>F</FILTER>";
        r += "<FETCH>" + fetch + "</FETCH></COLLECTION>";
        // Defines the formula F that the FILTER element above refers to. Both are written under
        // the same condition, so neither appears without the other.
        if (!filter.empty())
            r += "<SYSTEM TYPE=\"Formulae\" NAME=\"F\">" + filter + "</SYSTEM>";
        r += "</TDLMESSAGE></TDL>";
    }
    return r + "</DESC></BODY></ENVELOPE>";
}

// The sink's search for voucher tags runs inside the timed span, so it is part of each figure. MB
// here means a million bytes.
void timed(const SimBooks &books, const char *what, const std::string &text)
{
    CountingSink sink;
    const auto start = std::chrono::steady_clock::now();
    books.answer(text, sink);
    const double s = seconds(start);
    std::printf("%-28s %10.3f s %10.1f MB %10.1f MB/s %10llu vouchers %12.0f vouchers/s\n", what, s,
                sink.bytes / 1e6, sink.bytes / 1e6 / s, static_cast<unsigned long long>(sink.vouchers),
                sink.vouchers / s);
}

} // namespace

int main(int argc, char **argv)
{
    CompanySpec spec;
    spec.name = "Bench Traders";
    spec.vouchers = 200000;
    spec.booksFrom = dayNumber(2024, 4, 1);
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help")) {
            std::puts("Usage: bench_tally_sim [--vouchers N] [--seed S]");
            return 0;
        }
        if (!std::strcmp(argv[i], "--vouchers") && i + 1 < argc)
            spec.vouchers = static_cast<uint32_t>(std::stoul(argv[++i]));
        else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc)
            spec.seed = std::stoull(argv[++i]);
    }
    auto start = std::chrono::steady_clock::now();
    auto company = std::make_shared<SampleCompany>(spec);
    std::printf("company of %u vouchers built in %.3f s\n", spec.vouchers, seconds(start));
    // Timed by itself, ahead of the requests, so that the first walk over the books is not charged
    // to the "every voucher" figure.
    start = std::chrono::steady_clock::now();
    company->totals();
    std::printf("first pass over the books    %.3f s\n", seconds(start));
    SimBooks books;
    books.add(company);

    // request() puts one pair of FETCH tags around this text, so the tags closed and reopened
    // inside it yield five FETCH elements.
    const std::string fetch =
        "GUID, DATE, VOUCHERTYPENAME, VOUCHERNUMBER, PARTYLEDGERNAME, MASTERID, ALTERID</FETCH>"
        "<FETCH>ALLLEDGERENTRIES</FETCH><FETCH>ALLLEDGERENTRIES.BILLALLOCATIONS</FETCH>"
        "<FETCH>ALLINVENTORYENTRIES</FETCH><FETCH>ALLINVENTORYENTRIES.BATCHALLOCATIONS";
    const std::string current = "<SVCURRENTCOMPANY>Bench Traders</SVCURRENTCOMPANY>";
    const std::string month = current + "<SVFROMDATE>20250101</SVFROMDATE><SVTODATE>20250131</SVTODATE>";
    timed(books, "every voucher", request("AllVouchers", "Collection", current, fetch));
    timed(books, "one month's GUIDs", request("VoucherGUIDs", "Collection", month, "GUID"));
    std::string guids;
    const auto [first, last] = company->indexRange(dayNumber(2025, 1, 1), dayNumber(2025, 1, 31));
    // Takes the month's first 150 vouchers, or fewer if it has fewer, with last as one past the
    // end. Two of them give: $GUID = "a" OR $GUID = "b".
    for (uint32_t i = first; i < first + 150 && i < last; ++i)
        guids += (guids.empty() ? "" : " OR ") + ("$GUID = \"" + company->voucherGuid(i) + "\"");
    timed(books, "a batch of 150 GUIDs", request("VoucherBatch", "Collection", month, fetch, guids));
    timed(books, "trial balance", request("Trial Balance", "Data", month, ""));
    timed(books, "stock summary", request("Stock Summary", "Data", month, ""));

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes. It is the high-water mark of the whole process, the
    // company included, not of the last request.
    std::printf("peak memory                  %.1f MB\n", usage.ru_maxrss / 1024.0);
}
