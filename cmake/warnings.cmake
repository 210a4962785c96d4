# ov_warnings: the warning set every target of the project compiles with.
add_library(ov_warnings INTERFACE)
target_compile_options(ov_warnings INTERFACE -Wall -Wextra -Wpedantic)
# GCC 12 reports -Wrestrict for plain std::string concatenation once it inlines at -O2/-O3 (a known
# false positive of that release); it would make every optimised -Werror build fail.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(ov_warnings INTERFACE -Wno-restrict)
endif()
if(ORVANELLE_WERROR)
  target_compile_options(ov_warnings INTERFACE -Werror)
endif()

if(ORVANELLE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
