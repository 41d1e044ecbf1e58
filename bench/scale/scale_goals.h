#pragma once
// The figures of one company size, as a size's run prints them on one line ("SCALE {json}") and the
// whole bench reads them back; and the table over all sizes: each figure's time and peak memory per
// size, its growth exponent k (time ∝ vouchers^k) between sizes, and each goal with "met" or "not met".

#include "utils/json.h"

#include <map>
#include <string>
#include <vector>

namespace zuvo::bench {

struct Measure
{
    double seconds = -1; // -1: not measured
    double peakMb = -1;  // of the process named; -1: not measured
    std::string process; // "connector", "backend", "engine" or "" (a reference)
    std::string failure; // empty when the step ran
};

struct SizeRun
{
    int vouchers = 0;
    long long movementLines = 0;
    std::vector<std::pair<std::string, Measure>> figures; // in the order measured
    std::map<std::string, double> values;                 // ratios and counts

    const Measure *find(const std::string &name) const;
    void add(const std::string &name, Measure m) { figures.emplace_back(name, std::move(m)); }

    Json toJson() const;
    static SizeRun fromJson(const Json &j);
};

// Prints the figures of every size and the goals; the runs in any order.
void printScaleTable(std::vector<SizeRun> runs);

// time ∝ vouchers^k between two sizes; nan when either is not measured.
double growth(double t1, int n1, double t2, int n2);

} // namespace zuvo::bench
