#pragma once
// The composer's context for a report of the fixtures' closed year, 01-Apr-2024 to 31-Mar-2025, run
// on its last day.

#include "rav_oze/composer/compose_answer.h"

namespace zuvo::test {

inline ComposeContext closedYearContext()
{
    const QString end = QStringLiteral("20250331");
    return {QStringLiteral("20240401"), end, end, end, QString(), QString()};
}

} // namespace zuvo::test
