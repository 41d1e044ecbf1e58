#pragma once
// The cash-flow body: the equation strip and the tables of the view the position block names, each
// table a list of drawn rows whose taps ask the follow-ups of RavOzeCashFlowRules. The tables are
// built once from the block (`tables`), and both the drawn model and a tap read that one list, so a
// row is tappable exactly when its tap asks something.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"
#include "screens/ask/rav_oze_answer_drills.h"

namespace zuvo {

class RavOzeCashFlowBody
{
public:
    enum class Kind
    {
        section,
        stands,
        ledger,
        party,
        statement,
        bridge
    };
    struct Table
    {
        Kind kind = Kind::section;
        QString caption;    // as given; drawn upper-cased
        QString firstTitle; // the first column's title
        const char *labelKey = "Head";
        QString direction; // "in" or "out" for a section table's taps
        Json rows = Json::array();
    };
    // What a tap does: a follow-up question, or a ledger's drill-down; neither for a line without one.
    struct Tap
    {
        std::optional<RavOzeFollowUp> followUp;
        QString ledger;
        bool any() const { return followUp.has_value() || !ledger.isEmpty(); }
    };

    // {view, strip?: {opening, moneyIn, moneyOut, closing, inColor, outColor}, tables: [{caption,
    // headers, weights, rows: [{source, section, cells: [{text, bold, role}], gloss, tappable, band,
    // indent}]}], transfers?: {amount, tail}, openLedger?: {ledger, label}}.
    static std::optional<RavOzeCustomBody> _cashFlowBody(const RavOzeBodyInputs &in);
    static std::vector<Table> tables(const Json &position);
    // The tap on row `row` (an index into the table's own rows) of table `table`.
    static Tap tapOf(const RavOzeBodyInputs &in, int table, int row);

private:
    static QVariantMap tableModel(const RavOzeBodyInputs &in, const Table &t, int index);
};

} // namespace zuvo
