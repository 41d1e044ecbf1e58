#pragma once
// The bodies of Tally's replies, written straight into the XML writer: master and voucher
// collections, the company list, the saved statements and the stock summary.

#include "sample_company.h"
#include "tally_request.h"
#include "xml_writer.h"

#include <vector>

namespace zuvo::sim {

struct ReplyContext
{
    const SampleCompany &company;
    const TallyRequest &request;
    XmlWriter &xml;

    // The window of the request, or the company's books where it names none.
    int fromDay() const;
    int toDay() const;
    bool passes(const MasterIds &ids) const; // the request's filters
    // Called before each record: in the Export Data form Tally gives every object a TALLYMESSAGE of
    // its own (unless the company keeps them in one).
    void beginRecord() const;

    mutable int64_t recordsWritten = 0;
};

// <ENVELOPE><HEADER>..<STATUS>1</STATUS>..<DATA><COLLECTION> and its end.
// With a company whose forms include them, the description carries its master counters; with the
// Export Data form, the reply is that form instead, named `report` and naming the company.
void openCollectionReply(XmlWriter &xml, const SampleCompany *company = nullptr,
                         std::string_view report = {});
void closeCollectionReply(XmlWriter &xml, const SampleCompany *company = nullptr);
void writeLineError(XmlWriter &xml, const std::string &message);

void writeGroups(const ReplyContext &ctx);
void writeLedgers(const ReplyContext &ctx);
void writeUnits(const ReplyContext &ctx);
void writeStockGroups(const ReplyContext &ctx);
void writeStockItems(const ReplyContext &ctx);
void writeGodowns(const ReplyContext &ctx);
void writeVoucherTypes(const ReplyContext &ctx);
void writeVouchers(const ReplyContext &ctx);

void writeCompanyCollection(const std::vector<const SampleCompany *> &loaded, const TallyRequest &request,
                            XmlWriter &xml);
void writeCompanyReport(const std::vector<const SampleCompany *> &loaded, const TallyRequest &request,
                        XmlWriter &xml);

void writeTrialBalance(const ReplyContext &ctx);
void writeProfitAndLoss(const ReplyContext &ctx);
void writeBalanceSheet(const ReplyContext &ctx);
void writeStockSummary(const ReplyContext &ctx);

void writeUdfs(XmlWriter &xml, const std::vector<Udf> &udfs);

} // namespace zuvo::sim
