/*
 * Fills in the catalogue's records: the capability constructor moves its arguments into place, and
 * `_b` spreads a set of named options over a decoded question.
 */
#include "rav_oze/rav_oze_question.h"

namespace zuvo {

RavOzeCapability::RavOzeCapability(QString id_, QString title_, QString tagline_, QString description_,
                                   QString measure_, QStringList dimensions_, QStringList reportKeys_,
                                   std::vector<RavOzeQuestion> questions_)
    : id(std::move(id_)), title(std::move(title_)), tagline(std::move(tagline_)),
      description(std::move(description_)), measure(std::move(measure_)), dimensions(std::move(dimensions_)),
      reportKeys(std::move(reportKeys_)), questions(std::move(questions_))
{
}

// The options come by value, so their texts can be moved out without touching the caller's copy; a
// stored builder can therefore pass the same options on each run. Fields not assigned here keep
// the defaults of AskZuvoDecoded and its builtin spec.
AskZuvoDecoded _b(const QString &reportKey, RavOzeBuild o)
{
    AskZuvoDecoded d;
    d.binds = std::move(o.binds);
    AskZuvoBuiltinSpec &s = d.builtin;
    s.reportKey = reportKey;
    s.fromDate = std::move(o.fromDate);
    s.toDate = std::move(o.toDate);
    s.title = std::move(o.title);
    s.topN = o.topN;
    s.valueBasis = std::move(o.valueBasis);
    s.paymentReceipt = std::move(o.paymentReceipt);
    s.compareFromDate = std::move(o.compareFromDate);
    s.compareToDate = std::move(o.compareToDate);
    s.compareLabel1 = std::move(o.compareLabel1);
    s.compareLabel2 = std::move(o.compareLabel2);
    return d;
}

} // namespace zuvo
