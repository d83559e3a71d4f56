add_dependencies(app_tests quillon register_sample)

# The tests that drive the real program on a desktop of their own, with a window manager, run alone: on a machine
# busy with other tests the desktop and the program answer late, and a key typed then may be lost.
set(serial_tests "FloatingLayout.*:Program.*:Install.*")

# The installing test installs this build, so everything that it installs is built first. Static libraries are in the
# program and are not installed.
set(libraries)
foreach(library IN LISTS QUILLON_FOLDERS)
    if(TARGET ${library})
        list(APPEND libraries ${library})
    endif()
endforeach()
add_dependencies(app_tests quillon_icons ${libraries})
if(QUILLON_STATIC)
    set(libraries)
endif()
string(JOIN "," libraries ${libraries})
# The modules that the program loads at their first use are installed in both builds.
get_property(modules GLOBAL PROPERTY QUILLON_MODULES)
string(JOIN "," modules ${modules})
set_property(SOURCE ${here}/install_test.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    QUILLON_CMAKE_COMMAND="${CMAKE_COMMAND}" QUILLON_INSTALL_LIBDIR="${QUILLON_INSTALL_LIBDIR}"
    QUILLON_LIBRARIES="${libraries}" QUILLON_MODULES="${modules}")
set_property(SOURCE ${here}/configure_test.cpp APPEND PROPERTY COMPILE_DEFINITIONS QUILLON_CMAKE_COMMAND="${CMAKE_COMMAND}")
