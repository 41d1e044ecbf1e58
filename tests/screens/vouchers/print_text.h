#pragma once
// Readable failures of QString comparisons, once for the program's files (they share a unit).

#include <QString>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
