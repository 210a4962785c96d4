ov_add_bench(ov_positioning_bench
  SOURCES
    positioning/sizing_bench.cpp
  LIBS ov_positioning
)
