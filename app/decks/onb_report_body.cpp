/*
 * Builds the page's swipe object when QML has finished setting the initial properties, with this
 * object as its parent. An empty company GUID leaves it null.
 */
#include "decks/onb_report_body.h"

#include "decks/onb_remote_db.h"
#include "decks/onb_swipe_outstanding.h"
#include "decks/onb_swipe_sales.h"

namespace zuvo {

void OnbReportBody::componentComplete()
{
    if (m_swipe || m_companyGuid.isEmpty())
        return;
    const auto db = OnbRemoteDb::forCompany(m_companyGuid);
    if (m_page == QLatin1String("sales")) {
        m_swipe = new OnbSalesSwipe(std::make_shared<const OnbSalesRepository>(db), m_companyGuid, this);
    } else {
        // A side other than "payable" counts as receivable, just as a page other than "sales" is
        // outstanding.
        const OnbOsSide side =
            m_side == QLatin1String("payable") ? OnbOsSide::payable : OnbOsSide::receivable;
        m_swipe = new OnbOutstandingSwipe(std::make_shared<const OnbOutstandingRepository>(db, side),
                                          m_companyGuid, this);
    }
    emit swipeChanged();
}

} // namespace zuvo
