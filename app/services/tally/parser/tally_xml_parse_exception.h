#pragma once
// A Tally reply that is not well-formed XML, for the parsers that must not give a partial list.

#include <stdexcept>
#include <string>

namespace zuvo {

class TallyXmlParseException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace zuvo
