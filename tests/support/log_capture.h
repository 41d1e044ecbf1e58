#pragma once
// Collects the console lines written while it lives.

#include "utils/log.h"

#include <QStringList>

namespace zuvo::test {

class LogCapture
{
public:
    LogCapture()
    {
        log::setSink([this](const QString &line) { lines << line; });
    }
    ~LogCapture() { log::setSink(nullptr); }
    QStringList lines;
};

} // namespace zuvo::test
