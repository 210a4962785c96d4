# The chart view on the 15,000-box sample: opening until the first paint, scrolling, zooming; and
# Find on 100,000 boxes per keystroke. The program creates its own QApplication on the offscreen
# platform.
ov_add_bench(ov_editor_bench
  SOURCES
    editor/view_bench.cpp
    editor/find_bench.cpp
  LIBS ov_editor
)
