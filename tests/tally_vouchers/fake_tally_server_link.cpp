// The transport tests' in-test Tally server, shared rather than copied.
#include "services/tally/fake_tally_server.cpp"
