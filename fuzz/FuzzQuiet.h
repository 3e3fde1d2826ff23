#pragma once
#include <cstdio>

// The readers print trace lines for every chunk; a fuzzer needs none of them.
inline void silenceStdout() { std::freopen("/dev/null", "w", stdout); }
