# The Edit Text Fields form on the 15,000-box sample: opening it on a box, and OK until the chart
# is repainted. The program creates its own QApplication on the offscreen platform.
ov_add_bench(ov_dialogs_bench
  SOURCES
    dialogs/box_text_bench.cpp
  LIBS ov_dialogs
)
