ov_add_bench(ov_persist_bench
  SOURCES persist/chart_file_bench.cpp persist/text_bench.cpp persist/staff_list_bench.cpp
    ${PROJECT_SOURCE_DIR}/examples/generator/staff_list_sample.cpp
  LIBS ov_persist
)
