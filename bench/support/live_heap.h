#pragma once
// The heap a benchmark program holds, counted by replacing the global allocation functions: a
// program that links live_heap.cpp counts every operator new and delete (by usable size).

// Bytes allocated and not yet freed.
long long LiveHeapBytes();
// The most bytes held at once since the last ResetPeakHeap (or the start).
long long PeakHeapBytes();
// Starts a new peak from what is held now.
void ResetPeakHeap();
