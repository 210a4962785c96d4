# The layout editor (a sample redraw after a change, and OK on the layout most boxes of the
# 15,000-box sample use, until the chart view has repainted) and the Edit Text Fields form on the
# same sample (opening it on a box, and OK until the chart is repainted).
ov_add_bench(ov_dialogs_bench
  SOURCES
    dialogs/layout_bench.cpp
    dialogs/box_text_bench.cpp
    support/qt_bench_main.cpp
  LIBS ov_dialogs
)
