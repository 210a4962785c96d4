ov_add_bench(ov_render_bench
  SOURCES render/chart_render_bench.cpp
  LIBS ov_platform ov_render
)
