#pragma once
// Values as Tally writes them in its replies: "-1180.00", " 12.500 kg", "92.00/kg", JD numbers.

#include "master_data.h"

#include <string>

namespace zuvo::sim {

std::string amountText(Paise amount);                   // "-1180.00"; 0 gives "0.00"
std::string quantityText(Milli qty, const UnitM &unit); // " 10 Nos", "-2.500 kg"
std::string rateText(Paise rate, const UnitM &unit);    // "92.00/kg"
int julianDay(int dayNumber);                           // Tally's JD attribute of a date

} // namespace zuvo::sim
