include(GNUInstallDirs)

# The program looks here unless the user's settings name another folder.
set(TOLVANE_DATA_DIR /opt/tolvane CACHE PATH "The data directory that gets the resource archive")

install(TARGETS tolvane)
install(FILES resources/tolvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/tolvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${PROJECT_BINARY_DIR}/resources/base/ DESTINATION ${TOLVANE_DATA_DIR})

# A user who may not write there could not create the book list. One that exists stays as it is.
install(CODE "set(folder \"${TOLVANE_DATA_DIR}\")")
install(CODE [[
    cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
    file(TOUCH "$ENV{DESTDIR}${folder}/data/all_ld.ml")
]])
