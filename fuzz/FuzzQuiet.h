#pragma once
#include "core/TraceLog.h"

// The readers write a trace line for every chunk; a fuzzer needs none of them.
inline void silenceTraces() { TraceLog::setSink(nullptr); }
