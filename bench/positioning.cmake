ov_add_bench(ov_positioning_bench
  SOURCES
    positioning/sizing_bench.cpp
  LIBS ov_positioning
)

# Whole placements on both measuring surfaces (real metrics need the platform's QtSurface).
ov_add_bench(ov_placement_bench
  SOURCES
    positioning/placement_bench.cpp
    support/live_heap.cpp
  LIBS ov_positioning ov_platform
)

# The document's recalculation of the 60,000-box chart after one edit, reusing kept sizes and the
# kept placement.
ov_add_bench(ov_recalculate_bench
  SOURCES
    positioning/recalculate_bench.cpp
    support/live_heap.cpp
  LIBS ov_positioning
)
