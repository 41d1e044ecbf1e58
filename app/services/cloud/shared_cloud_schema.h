#pragma once
// The shared user_data schema: workspaces, their members, the companies with their sync state and
// the grants that let a workspace see a company. Run on every new connection; every statement is
// conditional, so a complete schema is left as it is and an older one is brought up to date.

#include <QStringList>

namespace zuvo {

class SharedCloudSchema
{
public:
    static QStringList statements(); // the sixteen statements, in order
    // The columns of a company's row that describe the company itself: its GUID, name, dates, texts
    // and flags, without the workspace and user it belongs to or its sync state.
    static QStringList companyOwnColumns();
};

} // namespace zuvo
