ov_add_bench(ov_table_bench SOURCES table/table_bench.cpp table/paint_bench.cpp LIBS kstable)
