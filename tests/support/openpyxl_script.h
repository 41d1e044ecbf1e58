#pragma once
// A workbook's bytes read by a Python script with openpyxl: the script gets the workbook's path as
// its first argument (then `args`) and prints JSON, which comes back parsed.

#include "utils/json.h"

#include <QByteArray>
#include <QStringList>

namespace zuvo::test {

Json runOpenpyxl(const QByteArray &bytes, const char *script, const QStringList &args = {});

} // namespace zuvo::test
