# A folder is a target: a new source file needs no line in any list.

function(tolvane_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# tolvane_library(<folder> [MOC] [USES <folder>...] [PUBLIC <target>...] [PRIVATE <target>...])
#
# Makes the static library tolvane_<folder>. The libraries of one tier may use each other.
function(tolvane_library folder)
    cmake_parse_arguments(ARG "MOC" "" "USES;PUBLIC;PRIVATE" ${ARGN})
    tolvane_sources(sources ${folder})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources MATCHES "\\.cpp")
        return()
    endif()

    set(target tolvane_${folder})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    list(TRANSFORM ARG_USES REPLACE ".+" "$<TARGET_NAME_IF_EXISTS:tolvane_\\0>")
    target_link_libraries(${target} PUBLIC ${ARG_USES} ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    set_target_properties(${target} PROPERTIES AUTOMOC ${ARG_MOC} LINK_INTERFACE_MULTIPLICITY 5
                                               OPTIMIZE_DEPENDENCIES ON)

    # This build is seldom in the compiler's cache, and most of its time would go into headers.
    if(TOLVANE_FUZZ)
        target_precompile_headers(${target} PRIVATE <algorithm> <functional> <map> <memory>
                                  <optional> <set> <string> <vector>
                                  "$<$<BOOL:${ARG_MOC}>:<QDialog$<ANGLE-R>>")
    endif()
endfunction()

# tolvane_test(<folder> [<target>...])
#
# Makes the program <folder>_test. Each of its tests runs in a process of its own and carries the
# folder's name as its label.
function(tolvane_test folder)
    tolvane_sources(sources ${folder})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources MATCHES "\\.cpp")
        return()
    endif()

    add_executable(${folder}_test ${sources})
    target_link_libraries(${folder}_test PRIVATE $<TARGET_NAME_IF_EXISTS:tolvane_${folder}>
                                                 tolvane_support ${ARGN})
    # The leak checker of this compiler misreads the thread-local storage that the C library of
    # Debian 12 gives to libraries loaded late, and crashes at exit; without it as a root, it only
    # reports more, and GLib's thread data, held there, is suppressed.
    set(leaks "LSAN_OPTIONS=use_tls=0:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
    gtest_discover_tests(${folder}_test DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         NO_PRETTY_VALUES PROPERTIES LABELS ${folder} ENVIRONMENT ${leaks})
endfunction()
