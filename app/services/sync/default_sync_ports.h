#pragma once
// Connects the sync engine to the services of the running program: the membership as the backend
// reports it, the backend's word on sharing a company, the sync log, the cloud sync state and the
// saved-report sync. The sample-company check is left to whoever owns sample mode.

namespace zuvo {

struct SyncPorts;

void installDefaultSyncPorts(SyncPorts &ports);
// The full sync's copy built aside and swapped in on success (part of the defaults).
void installFreshCopyPorts(SyncPorts &ports);
void installDefaultSyncPorts();

} // namespace zuvo
