#pragma once
// What the answer table's tests share: a recording drill-down layer, the run context of 14
// December 2024, and bill rows.

#include "rav_oze/renderer/rav_oze_table_model.h"
#include "widgets/universal_drilldown/universal_drilldown.h"
#include "widgets/universal_drilldown/universal_drilldown_dialog_state.h"

#include <QPointer>
#include <vector>

namespace zuvo::test {

// Stands on screen as the drill-down layer: records each dialog's opening request and closes it.
class RecordingDrillLayer : public QObject
{
public:
    RecordingDrillLayer()
    {
        UniversalDrilldown::instance()->registerLayer(this);
        connect(UniversalDrilldown::instance(), &UniversalDrilldown::dialogRequested, this,
                [this](UniversalDrilldownDialogState *dialog) {
                    opened.push_back(dialog->current());
                    dialog->close();
                });
    }
    ~RecordingDrillLayer() override { UniversalDrilldown::instance()->unregisterLayer(this); }

    std::vector<UniversalDrilldownEntry> opened;
};

inline RavOzeCtx decemberCtx()
{
    return RavOzeCtx{QStringLiteral("co-1"), QStringLiteral("Navrang Traders"), QStringLiteral("20240401"),
                     QStringLiteral("20241214"), QStringLiteral("20241213")};
}

inline Json ageingBill(const char *party, const char *bill, double age, double outstanding)
{
    return Json{{"Party", party},
                {"Bill No.", bill},
                {"voucher_guid", std::string("v-") + bill},
                {"Bill Date", "20240801"},
                {"Due Date", "20240831"},
                {"Age Days", age},
                {"Outstanding", outstanding},
                {"View", "Payment-adjusted FIFO"}};
}

} // namespace zuvo::test
