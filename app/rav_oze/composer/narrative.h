#pragma once
// The ageing narrative: a composer fills a fact sheet, a fixed table of rules (one axis each)
// decides which plain-language lines and caveats the answer carries.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zuvo {

enum class NAxis
{
    dueStatus,
    concentration,
    spotlight,
    residue,
    caveat
};

struct NarrativeBill
{
    QString billNo;
    double amount = 0;
    bool operator==(const NarrativeBill &) const = default;
};

struct PartyRollup
{
    QString name;
    double amount = 0;
    qint64 oldestDays = 0;
    bool operator==(const PartyRollup &) const = default;
};

// Where the amounts stand against their due dates.
struct NarrativeDueBuckets
{
    double overdue = 0;
    qint64 overdueBills = 0;
    double notDue = 0;
    double dueSoon = 0;
    qint64 dueSoonBills = 0;
    double over90 = 0;
    qint64 over90Bills = 0;
    double aged61to90 = 0;
    double past60 = 0;
    double under30 = 0;
};

// The oldest, newest and largest bills, and the party of a single bill.
struct NarrativeBillExtremes
{
    qint64 oldestDays = 0;
    QString oldestBillNo;
    double oldestBillAmount = 0;
    qint64 newestBillDays = 1073741824; // no bill
    double largestBillAmount = 0;
    QString largestBillNo;
    QString billParty;
};

// What the books leave unclear: unmatched amounts, bills without terms or repeated, MSME dues.
struct NarrativeDataGaps
{
    double unmatched = 0;
    qint64 unmatchedParties = 0;
    qint64 noTermsBills = 0;
    qint64 repeatBills = 0;
    double msmeAmount = 0;
    qint64 termsLedgers = 0;
};

struct NarrativeFactSheet
{
    bool singleParty = false;
    QString party;
    bool receivables = true;
    double total = 0;
    qint64 bills = 0;
    qint64 parties = 0;
    NarrativeDueBuckets due;
    NarrativeBillExtremes bill;
    std::vector<NarrativeBill> topOverdue;
    NarrativeDataGaps gaps;
    bool partyList = false;
    bool dueSoonList = false;
    qint64 thresholdDays = 0;
    bool stillBuyingNoted = false;
    bool ageProfile = false;
    std::vector<PartyRollup> partyRollups;
    bool doubtfulList = false;
    bool creditPeriodList = false;
    bool spotlight = false;
    bool accountAlive = false;
    QString spotlightParty;
    qint64 spotlightNewestDays = 0;
    bool withinList = false;
    double withinDueSoon = 0;
    bool pareto = false;
    qint64 paretoParties = 0;
    QString paretoShare;
    bool onAccount = false;
    bool position = false;
    qint64 extendDays = 0;
    qint64 receiveDays = 0;
    double over90Receivable = 0;
    double payQueue = 0;

    // The first two bills of topOverdue: their numbers ("A and B") and their summed amount.
    std::pair<QString, double> topOverdueTwo() const;
};

struct NarrativeSubject
{
    double amount = 0;
    QString party;
};

struct NarrativeDetector
{
    QString id;
    NAxis axis;
    int priority = 0;
    std::function<bool(const NarrativeFactSheet &)> fact;
    std::function<QString(const NarrativeFactSheet &)> render;
    std::function<NarrativeSubject(const NarrativeFactSheet &)> subject; // empty: no subject
};

struct NarrativeResult
{
    QStringList lines;
    QStringList caveats;
    bool generic = true;
    bool operator==(const NarrativeResult &) const = default;
};

const std::vector<NarrativeDetector> &narrativeRules();

NarrativeResult composeNarrative(const NarrativeFactSheet &sheet);
std::optional<QString> renderC4eNarrative(const QString &id, const NarrativeFactSheet &sheet);

const NarrativeDetector *_firstFiring(NAxis axis, const NarrativeFactSheet &sheet);
const NarrativeDetector *_topSpotlight(const NarrativeFactSheet &sheet, bool nothingLate);
bool _samePointing(const NarrativeDetector &concentration, const NarrativeDetector &spotlight,
                   const NarrativeFactSheet &sheet);
bool _subjectAllowed(const NarrativeDetector &rule, const NarrativeFactSheet &sheet);
QStringList _caveats(const NarrativeFactSheet &sheet);

bool isMaterial(double amount, const NarrativeFactSheet &sheet);
QString _pctOf(double part, double whole);
std::optional<PartyRollup> _topBy(const std::vector<PartyRollup> &rollups,
                                  const std::function<double(const PartyRollup &)> &key);
std::optional<PartyRollup> _oldestMaterialParty(const NarrativeFactSheet &sheet);
std::vector<PartyRollup> _tinyResidue(const NarrativeFactSheet &sheet);

} // namespace zuvo
