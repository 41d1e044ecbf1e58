/*
 * Hands out one process-wide set of ports, built on first use.
 */
#include "services/sync/sync_ports.h"

namespace zuvo {

SyncPorts &SyncPorts::instance()
{
    static SyncPorts ports;
    return ports;
}

} // namespace zuvo
