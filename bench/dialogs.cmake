# The layout editor: a sample redraw after a change, and OK on the layout most boxes of the
# 15,000-box sample use, until the chart view has repainted.
ov_add_bench(ov_dialogs_bench
  SOURCES
    dialogs/layout_bench.cpp
  LIBS ov_dialogs
)
