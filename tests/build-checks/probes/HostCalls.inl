// Included by InlineIntoHost.cpp; counts as a file of its layer.
#include "host/ShowPlayer.h"
