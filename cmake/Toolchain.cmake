# Language, warnings, sanitizers, output folders and the compiler cache.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(QUILLON_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/quillon)
if(NOT QUILLON_STATIC)
    set(CMAKE_INSTALL_RPATH "$ORIGIN;$ORIGIN/../${QUILLON_INSTALL_LIBDIR}")
endif()

# A changed library does not relink its users, and moc does not wait for the libraries below.
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)

# Everything that changes the meaning of a header; the shared precompiled headers are built with the same list.
set(QUILLON_CODE_FLAGS -fPIC -fno-semantic-interposition)
if(QUILLON_SANITIZE)
    set(sanitizers -fsanitize=address,undefined)
    list(APPEND QUILLON_CODE_FLAGS ${sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(${sanitizers})
    # The leak checker of this compiler's runtime takes the 16 bytes before a thread's block of thread-local variables
    # for a header of the C library when the block starts 16 bytes into a page. For a library loaded at run time the C
    # library takes that block from malloc, whose own header is there, so the checker reads a wild range as the
    # thread's memory and crashes at the exit. libjpeg, which Qt's JPEG plugin loads, has such variables, set in the
    # main thread as soon as a picture is read or written. Loaded with each program instead, it keeps them in the
    # block that a thread gets at its start, which the checker reads right.
    find_library(QUILLON_JPEG NAMES libjpeg.so.62 jpeg)
    if(QUILLON_JPEG)
        set(jpeg LINKER:--push-state,--no-as-needed,${QUILLON_JPEG},--pop-state)
        add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${jpeg}>)
    endif()
else()
    add_link_options(LINKER:--no-undefined)
endif()
if(QUILLON_COVERAGE)
    list(APPEND QUILLON_CODE_FLAGS -fprofile-instr-generate -fcoverage-mapping)
    add_link_options(-fprofile-instr-generate)
endif()
# A library binds the calls of its own functions, virtual ones too, when it is built, so that starting the program
# does not look up each of them among all the libraries.
add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:LINKER:-Bsymbolic-functions>)

# With QUILLON_STATIC the libraries of src/ and of the tests' and benchmarks' support are static, and each program
# takes them in (see quillon_link_whole): it then starts without loading and binding some thirty libraries of its own,
# and keeps fewer of their pages. Each function and variable has a section of its own, which the link drops when
# nothing uses it. The static initialisers of all files run at the start; kept together, they touch a few pages of
# code instead of one in each library's file.
if(QUILLON_STATIC)
    set(QUILLON_LIBRARY_TYPE STATIC)
    add_compile_options(-ffunction-sections -fdata-sections)
    add_link_options(
        $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:LINKER:--gc-sections,-z,keep-text-section-prefix>)
    # Libraries linked from their archives (see quillon_link_packages): pugixml, which only some tools use to read
    # XML, and SQLite, of which the settings store uses a part. Their shared files would be mapped and bound at every
    # start, with the pages around what the loader reads. A library loaded later that links SQLite's shared file, as
    # the stand-in client library does, has a copy of its own, which opens other files than the settings store.
    set(QUILLON_ARCHIVED_PACKAGES pugixml sqlite3)
else()
    set(QUILLON_LIBRARY_TYPE SHARED)
endif()
# quillon_link_for_start(target): with QUILLON_STATIC, lld links the program, to spare its start two kinds of
# pages. It packs the relative relocations, which the loader would otherwise read at every start as a table of some
# 60,000 entries of 24 bytes. And it puts the functions that the start runs side by side, in the order of
# cmake/start_order.txt: scattered over the whole code, the few pages of each that the start needs, and the pages that
# the system maps with them, kept some 7 MB of code resident; side by side they keep 1 MB. A name in the list that no
# longer exists is skipped, and a function that is new to the start lies where it would lie anyway;
# `build/release/bin/bench_start --record-order cmake/start_order.txt` makes the list anew. The names of types lie in
# sections of their own, and the icons and the tables of exception handlers lie apart from the data that the start
# reads (cmake/cold_data.ld, which is added to the linker's usual layout).
function(quillon_link_for_start target)
    if(NOT QUILLON_STATIC)
        return()
    endif()
    find_program(QUILLON_LLD NAMES ld.lld-16 REQUIRED)
    set(order ${PROJECT_SOURCE_DIR}/cmake/start_order.txt)
    set(cold_data ${PROJECT_SOURCE_DIR}/cmake/cold_data.ld)
    target_link_options(${target} PRIVATE --ld-path=${QUILLON_LLD} LINKER:-z,pack-relative-relocs
        LINKER:--symbol-ordering-file=${order} LINKER:--no-warn-symbol-ordering LINKER:-T,${cold_data})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${order} ${cold_data})
endfunction()

if(QUILLON_FUZZ)
    list(APPEND QUILLON_CODE_FLAGS -fsanitize=fuzzer-no-link)
endif()

add_compile_options(${QUILLON_CODE_FLAGS} -Wall -Wextra -Wno-missing-field-initializers)
add_compile_options(-fdebug-prefix-map=${PROJECT_SOURCE_DIR}/=)
if(QUILLON_WERROR)
    add_compile_options(-Werror)
endif()

# With paths made relative to the checkout, every checkout of the same sources shares one cache.
find_program(CCACHE ccache)
if(CCACHE AND QUILLON_SHARED_PCH)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_PCH_EXTSUM=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
