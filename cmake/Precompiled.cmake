# Precompiled headers. There is one for each combination of "with widgets" and "with GoogleTest".
#
# ccache only hits across checkouts when the precompiled header has the same path and content in all of them, so with
# QUILLON_SHARED_PCH it is built once, at configure time, in the user's cache folder. Other builds use CMake's own.

set(QUILLON_PCH_SOURCE ${CMAKE_CURRENT_LIST_DIR}/precompiled.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUILLON_PCH_SOURCE})

function(_quillon_build_shared_pch defines out)
    string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
    separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${type}}")
    list(APPEND flags -std=c++20 ${QUILLON_CODE_FLAGS})
    if(NOT type STREQUAL "DEBUG")
        list(APPEND flags -DQT_NO_DEBUG)
    endif()
    foreach(define IN LISTS defines)
        list(APPEND flags -D${define})
    endforeach()
    foreach(module Core Gui Widgets)
        get_target_property(folders Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
        list(FILTER folders EXCLUDE REGEX "\\$<")
        list(TRANSFORM folders PREPEND -isystem)
        list(APPEND flags ${folders})
    endforeach()

    # An update of any package may change a system header, and clang then refuses the old file.
    file(TIMESTAMP /usr/include/stdio.h libc)
    file(TIMESTAMP /usr/include/linux/version.h kernel)
    file(TIMESTAMP ${Qt6_DIR}/Qt6Config.cmake qt)
    file(SHA1 ${QUILLON_PCH_SOURCE} content)
    string(SHA1 key "${CMAKE_CXX_COMPILER_VERSION} ${Qt6_VERSION} ${qt} ${libc} ${kernel} ${flags} ${content}")

    set(cache "$ENV{XDG_CACHE_HOME}")
    if(NOT cache)
        set(cache "$ENV{HOME}/.cache")
    endif()
    set(folder ${cache}/quillon-build/pch/${key})
    set(pch ${folder}/precompiled.h.pch)
    file(LOCK ${folder} DIRECTORY GUARD FUNCTION)
    if(NOT EXISTS ${pch}.sum)
        message(STATUS "Precompiling headers (${defines})")
        file(COPY_FILE ${QUILLON_PCH_SOURCE} ${folder}/precompiled.h)
        execute_process(
            COMMAND ${CMAKE_CXX_COMPILER} ${flags} -fpch-instantiate-templates -Xclang -fno-pch-timestamp
                    -x c++-header ${folder}/precompiled.h -o ${pch}
            COMMAND_ERROR_IS_FATAL ANY)
        file(WRITE ${pch}.sum ${key})
    endif()
    set(${out} ${pch} PARENT_SCOPE)
endfunction()

# quillon_precompile(<target> [WIDGETS] [GTEST])
function(quillon_precompile target)
    set(defines QUILLON_PCH_CORE ${ARGN})
    list(TRANSFORM defines REPLACE "^(WIDGETS|GTEST)$" "QUILLON_PCH_\\1")
    target_compile_definitions(${target} PRIVATE ${defines})
    if(QUILLON_SHARED_PCH)
        _quillon_build_shared_pch("${defines}" pch)
        target_compile_options(${target} PRIVATE "SHELL:-Xclang -include-pch -Xclang ${pch}"
                                                 "SHELL:-Xclang -fno-pch-timestamp")
    else()
        target_precompile_headers(${target} PRIVATE ${QUILLON_PCH_SOURCE})
    endif()
endfunction()
