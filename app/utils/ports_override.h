#pragma once
// The services a screen state asks, replaceable by tests: the installed set while a test holds
// one, else the program's own.

#include <optional>
#include <utility>

namespace zuvo {

template <typename Ports> struct PortsOverride
{
    static std::optional<Ports> &installed()
    {
        static std::optional<Ports> ports;
        return ports;
    }
    static void install(std::optional<Ports> ports) { installed() = std::move(ports); }
    static Ports current(Ports (*defaults)()) { return installed() ? *installed() : defaults(); }
};

} // namespace zuvo
