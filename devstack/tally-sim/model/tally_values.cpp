#include "tally_values.h"

#include "sim_dates.h"

#include <cstdio>
#include <cstdlib>

namespace zuvo::sim {

std::string amountText(Paise amount)
{
    const long long a = std::llabs(amount);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", amount < 0 ? "-" : "", a / 100, a % 100);
    return buf;
}

std::string quantityText(Milli qty, const UnitM &unit)
{
    const long long q = std::llabs(qty);
    char buf[48];
    const char *sign = qty < 0 ? "-" : " ";
    if (unit.decimals == 0)
        std::snprintf(buf, sizeof buf, "%s%lld %s", sign, q / 1000, unit.name.c_str());
    else
        std::snprintf(buf, sizeof buf, "%s%lld.%03lld %s", sign, q / 1000, q % 1000, unit.name.c_str());
    return buf;
}

std::string rateText(Paise rate, const UnitM &unit)
{
    return amountText(rate) + "/" + unit.name;
}

int julianDay(int day)
{
    return day - dayNumber(1899, 12, 31) + 1;
}

} // namespace zuvo::sim
