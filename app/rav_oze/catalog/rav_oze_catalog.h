#pragma once
// The question catalogue: 21 capabilities with their questions, read from the data file
// catalog.json in App's resources on first use and never changed afterwards. The loader checks
// every entry, so a bad file fails the first read with the path of the entry at fault.

#include "rav_oze/rav_oze_question.h"

#include <functional>
#include <stdexcept>

namespace zuvo {

class RavOzeCatalogError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

using RavOzeBuilder = std::function<AskZuvoDecoded(const RavOzeCtx &)>;
using RavOzeDateGetter = std::function<QString(const RavOzeCtx &)>;

inline const QString kRavOzeCatalogPath = QStringLiteral(":/Zuvo/rav_oze/catalog/catalog.json");

// The catalogue in its order. Throws RavOzeCatalogError when the data file is unreadable or bad.
const std::vector<RavOzeCapability> &kRavOzeCatalog();

// Reads catalogue text of the data file's shape; throws RavOzeCatalogError naming the entry.
std::vector<RavOzeCapability> ravOzeParseCatalog(const QByteArray &text);

// One related entry by capability id, 0-based question position and 0-based related position;
// null when there is none. Labels repeat with other meanings, so a label alone cannot name one.
const RavOzeQuestion *ravOzeRelatedEntry(const QString &capabilityId, int question, int related);

// A collections or vendor-payments ranking over the period the two getters give.
RavOzeQuestion _prPartyQ(RavOzeDateGetter from, const QString &label, const QString &partyGroup,
                         const QString &titlePrefix, RavOzeDateGetter to, const QString &type,
                         OptionalText note = std::nullopt, std::vector<RavOzeQuestion> related = {});

// A numbered stock question: "P. text" with P its place in the list (the number when no place is
// given), its section as the note; by default the stock total. The server knows it as "stock_"
// and its number, which skips 9 and 17.
RavOzeQuestion _stockUiQuestion(int number, const QString &section, const QString &text,
                                RavOzeBuilder builder = {}, int place = 0);

// The rules a request may name beside the context's getters.
QString ravOzeLastQuarterEndYmd(const RavOzeCtx &ctx); // latest completed quarter end of the FY
QString ravOzeLastFullMonthYm(const RavOzeCtx &ctx);   // "202512" in January 2026

} // namespace zuvo
