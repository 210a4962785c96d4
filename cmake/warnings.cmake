# ov_warnings: the warning set every target of the project compiles with.
add_library(ov_warnings INTERFACE)
target_compile_options(ov_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(ORVANELLE_WERROR)
  target_compile_options(ov_warnings INTERFACE -Werror)
endif()

if(ORVANELLE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
