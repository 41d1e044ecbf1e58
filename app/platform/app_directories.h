#pragma once
// The platform's application folders, from the host's directories plug-in when it is registered
// (the real program), else from Qt's standard locations (tests and tools).

#include <QCoroTask>
#include <QString>

namespace zuvo {

class AppDirectories
{
public:
    // The application-support folder, created when missing.
    static QCoro::Task<QString> applicationSupport();
};

} // namespace zuvo
