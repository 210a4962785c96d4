#pragma once

// Symbols of libkstable.so are hidden unless marked: the public API for hosts, and the procedural
// engine (record storage, row operations) that the library's own tests and benchmarks call.
#if defined(KSTABLE_BUILDING)
#define KSTABLE_EXPORT __attribute__((visibility("default")))
#else
#define KSTABLE_EXPORT
#endif
