// Checked as a file of engine/math: angle brackets into the host, a layer
// above it.
#include <host/Host.h>
