// Checked as a file of parts: the host reached through an inline file of
// its own.
#include "HostCalls.inl"
