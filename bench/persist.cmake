ov_add_bench(ov_persist_bench
  SOURCES persist/chart_file_bench.cpp persist/text_bench.cpp
  LIBS ov_persist
)
