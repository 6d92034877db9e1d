# Each shared library exports what its version script lists, and nothing of
# the libraries it is built from.
function(qorvwb_export_only target map)
  set(_map ${PROJECT_SOURCE_DIR}/cmake/exports/${map})
  target_link_options(${target} PRIVATE "LINKER:--version-script=${_map}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_map})
endfunction()
