ov_add_bench(ov_model_bench
  SOURCES model/tree_bench.cpp model/numbering_bench.cpp
  LIBS ov_model
)
