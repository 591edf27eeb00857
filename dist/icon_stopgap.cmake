# STOP-GAP, to delete once the picture generator draws icon_<size>.png at every size of
# TAVERNIX_ICON_SIZES: until then the sizes are scaled from its 256 px icon.png.
find_program(TAVERNIX_CONVERT convert REQUIRED)
set(stopgap_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
set(stopgap_icons)
foreach(size ${TAVERNIX_ICON_SIZES})
  add_custom_command(
    OUTPUT ${stopgap_dir}/icon_${size}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stopgap_dir}
    COMMAND ${TAVERNIX_CONVERT} ${TAVERNIX_ICON_DIR}/icon.png -resize ${size}x${size}
            ${stopgap_dir}/icon_${size}.png
    DEPENDS ${TAVERNIX_ICON_DIR}/icon.png tavernix_pictures
    VERBATIM)
  list(APPEND stopgap_icons ${stopgap_dir}/icon_${size}.png)
endforeach()
add_custom_target(tavernix_icon_stopgap ALL DEPENDS ${stopgap_icons})
set(TAVERNIX_ICON_DIR ${stopgap_dir})
