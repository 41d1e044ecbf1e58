#pragma once
// Stock figures that cannot be read: a movement row whose column has another type than expected, or
// a voucher date the valuation cannot place in a financial year.

#include <stdexcept>
#include <string>

namespace zuvo {

class StockDataException : public std::runtime_error
{
public:
    explicit StockDataException(const std::string &message) : std::runtime_error(message) {}
};

} // namespace zuvo
