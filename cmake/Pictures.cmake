# tolvane_picture(<list> <picture> <svg> <option>...)
#
# Draws <picture> in the current build folder from <svg> in the current source folder, and appends
# its path to <list>. Without an <svg> it is a plain surface. `rasterize --help` lists the options.
function(tolvane_picture list picture svg)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${picture})
    if(svg)
        set(svg ${CMAKE_CURRENT_SOURCE_DIR}/${svg})
    endif()
    cmake_path(GET output PARENT_PATH folder)
    file(MAKE_DIRECTORY ${folder})

    add_custom_command(OUTPUT ${output} COMMAND rasterize ${ARGN} ${output} ${svg}
                       DEPENDS rasterize ${svg} COMMENT "Drawing ${picture}" VERBATIM)
    set(${list} ${${list}} ${output} PARENT_SCOPE)
endfunction()
