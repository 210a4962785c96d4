ov_add_bench(ov_platform_bench
  SOURCES platform/qt_surface_bench.cpp platform/picture_bench.cpp
  LIBS ov_platform
)
