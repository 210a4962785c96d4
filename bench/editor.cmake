# The chart view on the 15,000-box sample: opening until the first paint, scrolling, zooming, the
# click's hit test, bands, Select All and Clear Selections, collapsing a large sub-tree; and Find on
# 100,000 boxes per keystroke. The program creates its own QApplication on the offscreen platform.
ov_add_bench(ov_editor_bench
  SOURCES
    editor/view_bench.cpp
    editor/mouse_bench.cpp
    editor/find_bench.cpp
    support/qt_bench_main.cpp
  LIBS ov_editor
)
# Copy and Paste of 1,000 boxes of the 15,000-box sample on the offscreen clipboard.
ov_add_bench(ov_editor_clipboard_bench
  SOURCES
    editor/clipboard_bench.cpp
    support/qt_bench_main.cpp
  LIBS ov_editor
)
