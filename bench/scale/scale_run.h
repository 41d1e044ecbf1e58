#pragma once
// One company size of the scale bench, run in a process of its own so that its peak memory is its
// own: a simulator company built and synced over the backend and user-pool stand-ins, then every
// figure of the bench measured on it (see main.cpp).

#include "scale_goals.h"

#include <QString>

namespace zuvo::bench {

struct ScaleOptions
{
    QString dsn;
    QString binDir;
    int vouchers = 100000;
    int months = 36;
    QString booksFrom = QStringLiteral("20220401");
    int changes = 1000;
    bool keep = false;     // leave the company in the database
    bool syncOnly = false; // the sync's figures alone
};

SizeRun runOneSize(const ScaleOptions &options);
// The books copy's first fill of a company already synced into the database (by the
// bench_report_engine in options.binDir) and a plain copy of the same tables.
SizeRun booksCopyOf(const ScaleOptions &options, const QString &companyGuid);
// The stock valuation of every item of a company already synced (kept by an earlier --keep run),
// screen and service, against one SQL pass over the same lines.
SizeRun stockOf(const ScaleOptions &options, const QString &companyGuid);

} // namespace zuvo::bench
