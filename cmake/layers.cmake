# The dependency rule made checkable: a layer links only what lies below it. ov_link() refuses,
# at configure time, any link that this table does not allow, so an upward arrow cannot creep in.
#
#   app/orvanelle  app/ovchart
#   shell/                    (Qt Widgets)
#   dialogs/                  (Qt Widgets: every form, the string table, message boxes)
#   editor/   table/          (editor: the chart view and edit commands; table: libkstable.so,
#        |                     Qt Widgets only, no chart code, linked by dialogs/ and shell/)
#   platform/                 (Qt Gui/PrintSupport/Svg/Network)
#   render/
#   positioning/
#   persist/
#   model/   surface/         (no Qt; surface/ links model/ for its geometry)
set(OV_ALLOWED_ov_model "")
set(OV_ALLOWED_ov_surface ov_model)
set(OV_ALLOWED_ov_persist ov_model)
set(OV_ALLOWED_ov_positioning ov_model ov_surface)
set(OV_ALLOWED_ov_render ov_positioning ov_persist ov_model ov_surface)
set(OV_ALLOWED_ov_platform ov_render ov_positioning ov_persist ov_model ov_surface
    Qt6::Core Qt6::Gui Qt6::PrintSupport Qt6::Svg Qt6::Network PNG::PNG)
set(OV_ALLOWED_kstable Qt6::Core Qt6::Gui Qt6::Widgets)
set(OV_ALLOWED_ov_editor ov_platform ov_render ov_positioning ov_persist ov_model ov_surface
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
set(OV_ALLOWED_ov_dialogs ${OV_ALLOWED_ov_editor} ov_editor kstable)
# X11: the shell alone reads the lock keys' state from the X keyboard extension.
set(OV_ALLOWED_ov_shell ${OV_ALLOWED_ov_editor} ov_editor ov_dialogs kstable Qt6::Help X11::X11)
set(OV_ALLOWED_orvanelle ${OV_ALLOWED_ov_shell} ov_shell)
set(OV_ALLOWED_ovchart ov_platform ov_render ov_positioning ov_persist ov_model ov_surface
    Qt6::Core Qt6::Gui Qt6::PrintSupport Qt6::Svg)

# ov_link(<target> <PUBLIC|PRIVATE> deps...): target_link_libraries after the layer check.
function(ov_link target)
  if(NOT DEFINED OV_ALLOWED_${target})
    message(FATAL_ERROR "ov_link: ${target} is not a layer of cmake/layers.cmake")
  endif()
  foreach(dep IN LISTS ARGN)
    if(dep MATCHES "^(PUBLIC|PRIVATE|INTERFACE|ov_warnings)$")
      continue()
    endif()
    if(NOT dep IN_LIST OV_ALLOWED_${target})
      message(FATAL_ERROR "ov_link: ${target} may not link ${dep} (the arrow would point up)")
    endif()
  endforeach()
  target_link_libraries(${target} ${ARGN})
endfunction()
