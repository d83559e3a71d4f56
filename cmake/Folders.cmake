# One folder of src/ is one library: shared, or static with QUILLON_STATIC.
#
#   quillon_library(<folder>
#       [USES <folder>...]        folders whose headers it includes; theirs come along, and so do the widgets
#       [WIDGETS]                 it needs Qt Widgets
#       [PUBLIC <target>...]      libraries that its headers include
#       [PRIVATE <target>...]     libraries that only its sources include
#       [PACKAGES <module>...]    pkg-config modules that only its sources include
#       [LOADS <module>...])      pkg-config modules whose headers only its sources include, and whose library they
#                                 load at first use (foundation/dynamic_library.h) instead of linking it
#
# Its sources are all files below the folder except main.cpp and those of its modules (quillon_module). The files below
# resources/<folder>/ are embedded as ":/<folder>/...". The library's target has the folder's name.

# _quillon_find_package(module out): sets out to the name of the pkg-config module's target, PkgConfig::<name>.
function(_quillon_find_package module out)
    string(MAKE_C_IDENTIFIER ${module} name)
    if(NOT TARGET PkgConfig::${name})
        pkg_check_modules(${name} REQUIRED IMPORTED_TARGET GLOBAL ${module})
    endif()
    set(${out} ${name} PARENT_SCOPE)
endfunction()

# With QUILLON_STATIC, a module named in QUILLON_ARCHIVED_PACKAGES (cmake/Toolchain.cmake) is linked from its static
# archive into a program, which takes in only the code that it uses, beside its own; a shared library or module (such
# as the stand-in client library) links the module's shared library as before.
function(quillon_link_packages target)
    foreach(module IN LISTS ARGN)
        _quillon_find_package(${module} name)
        get_target_property(type ${target} TYPE)
        if(QUILLON_STATIC AND module IN_LIST QUILLON_ARCHIVED_PACKAGES AND NOT type MATCHES "SHARED|MODULE")
            list(GET ${name}_LIBRARIES 0 library)
            find_library(QUILLON_ARCHIVE_${name} NAMES lib${library}.a HINTS ${${name}_LIBRARY_DIRS} REQUIRED)
            target_include_directories(${target} PRIVATE
                $<TARGET_PROPERTY:PkgConfig::${name},INTERFACE_INCLUDE_DIRECTORIES>)
            target_compile_options(${target} PRIVATE
                $<TARGET_PROPERTY:PkgConfig::${name},INTERFACE_COMPILE_OPTIONS>)
            # What the archive needs in its turn comes after it.
            set(needed ${${name}_STATIC_LIBRARIES})
            list(REMOVE_ITEM needed ${library})
            target_link_libraries(${target} PRIVATE ${QUILLON_ARCHIVE_${name}} ${needed})
        else()
            target_link_libraries(${target} PRIVATE PkgConfig::${name})
        endif()
    endforeach()
endfunction()

# quillon_load_packages(target module...): the target's sources include the headers of these pkg-config modules and
# load the module's own library when they first need it. QUILLON_SONAME_<MODULE> names its file as a link would have
# recorded it: QUILLON_SONAME_LIBGSF_1 is "libgsf-1.so.114".
function(quillon_load_packages target)
    foreach(module IN LISTS ARGN)
        _quillon_find_package(${module} name)
        string(TOUPPER ${name} upper)
        if(NOT QUILLON_SONAME_${upper})
            # The module's own library comes first; those that it needs follow.
            get_target_property(libraries PkgConfig::${name} INTERFACE_LINK_LIBRARIES)
            list(GET libraries 0 library)
            execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE headers COMMAND_ERROR_IS_FATAL ANY)
            if(NOT headers MATCHES "SONAME +([^\n]+)")
                message(FATAL_ERROR "${library} names no shared object")
            endif()
            set(QUILLON_SONAME_${upper} ${CMAKE_MATCH_1} CACHE INTERNAL "The file of the library of ${module}")
        endif()
        target_include_directories(${target} PRIVATE
            $<TARGET_PROPERTY:PkgConfig::${name},INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:PkgConfig::${name},INTERFACE_COMPILE_OPTIONS>)
        target_compile_definitions(${target} PRIVATE QUILLON_SONAME_${upper}="${QUILLON_SONAME_${upper}}")
    endforeach()
endfunction()

function(_quillon_embed_resources folder)
    set(base ${PROJECT_SOURCE_DIR}/resources/${folder})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${base}/*)
    if(files)
        qt_add_resources(${folder} ${folder}_resources PREFIX /${folder} BASE ${base} FILES ${files})
    endif()
endfunction()

function(_quillon_check_includes folder allowed sources)
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/includes.checked)
    string(JOIN "|" allowed ${folder} ${allowed})
    string(JOIN "|" all ${QUILLON_FOLDERS})
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/check_includes.sh ${CMAKE_CURRENT_SOURCE_DIR} ${allowed} ${all} ${stamp}
        DEPENDS ${sources}
        COMMENT "Checking the includes of ${folder}"
        VERBATIM)
    target_sources(${folder} PRIVATE ${stamp})
endfunction()

function(quillon_library folder)
    cmake_parse_arguments(arg "WIDGETS" "" "USES;PUBLIC;PRIVATE;PACKAGES;LOADS" ${ARGN})

    set(below)
    foreach(used IN LISTS arg_USES)
        if(NOT TARGET ${used})
            message(FATAL_ERROR "${folder} may not use ${used}: it does not stand before it in QUILLON_FOLDERS")
        endif()
        get_target_property(indirect ${used} QUILLON_BELOW)
        list(APPEND below ${used} ${indirect})
        get_target_property(widgets ${used} QUILLON_WIDGETS)
        if(widgets)
            set(arg_WIDGETS TRUE)
        endif()
    endforeach()
    list(REMOVE_DUPLICATES below)

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/modules/")
    add_library(${folder} ${QUILLON_LIBRARY_TYPE} ${sources})
    set_target_properties(${folder} PROPERTIES
        OUTPUT_NAME quillon_${folder} AUTOMOC ON QUILLON_BELOW "${below}" QUILLON_WIDGETS ${arg_WIDGETS})
    target_include_directories(${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${folder} PUBLIC Qt6::Core ${arg_USES} ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    quillon_link_packages(${folder} ${arg_PACKAGES})
    quillon_load_packages(${folder} ${arg_LOADS})
    if(arg_WIDGETS)
        target_link_libraries(${folder} PUBLIC Qt6::Widgets)
        quillon_precompile(${folder} WIDGETS)
    else()
        quillon_precompile(${folder})
    endif()

    _quillon_embed_resources(${folder})
    _quillon_check_includes(${folder} "${below}" "${sources}")
    if(NOT QUILLON_STATIC)
        install(TARGETS ${folder} LIBRARY DESTINATION ${QUILLON_INSTALL_LIBDIR})
    endif()
endfunction()

# quillon_module(<folder> <name> <target>...): the sources below src/<folder>/modules/<name>/ make the module that
# ProgramModule("<name>") loads at its first use (platform/program_module.h). It links only the given libraries, and
# the folder's code reaches it through a header of plain data and interfaces in the module's folder, so that the
# program starts without loading those libraries and no code of the project is in two places.
function(quillon_module folder name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS modules/${name}/*.cpp modules/${name}/*.h)
    set(target quillon_${name})
    add_library(${target} MODULE ${sources})
    set_target_properties(${target} PROPERTIES PREFIX "" AUTOMOC ON)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PRIVATE ${ARGN})
    add_dependencies(${folder} ${target})
    install(TARGETS ${target} LIBRARY DESTINATION ${QUILLON_INSTALL_LIBDIR})
    set_property(GLOBAL APPEND PROPERTY QUILLON_MODULES ${target})
endfunction()

# quillon_enrol_targets(): enters the targets of the present directory for quillon_link_whole. Only a directory whose
# sources are added more than once needs it, since the others are found by their source folder.
function(quillon_enrol_targets)
    get_directory_property(targets BUILDSYSTEM_TARGETS)
    set_property(GLOBAL APPEND PROPERTY QUILLON_ENROLLED_TARGETS ${targets})
endfunction()

function(_quillon_targets_below directory out)
    get_directory_property(targets DIRECTORY ${directory} BUILDSYSTEM_TARGETS)
    get_directory_property(subdirectories DIRECTORY ${directory} SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        _quillon_targets_below(${subdirectory} below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# quillon_link_whole(): with QUILLON_STATIC, every program takes in all of each static library of the project that it
# links, so that nothing that a library enters through a static initialiser is dropped (the metadata layer enters its
# collection kinds so); the link still drops the sections that nothing uses. Called once, after all targets are made.
function(quillon_link_whole)
    if(NOT QUILLON_STATIC)
        return()
    endif()
    _quillon_targets_below(${PROJECT_SOURCE_DIR} targets)
    get_property(enrolled GLOBAL PROPERTY QUILLON_ENROLLED_TARGETS)
    list(APPEND targets ${enrolled})
    list(REMOVE_DUPLICATES targets)
    set(libraries)
    set(programs)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "STATIC_LIBRARY")
            list(APPEND libraries ${target})
        elseif(type STREQUAL "EXECUTABLE")
            list(APPEND programs ${target})
        endif()
    endforeach()
    string(JOIN "," whole WHOLE_ARCHIVE ${libraries})
    foreach(program IN LISTS programs)
        set_property(TARGET ${program} APPEND PROPERTY LINK_LIBRARY_OVERRIDE ${whole})
    endforeach()
endfunction()
