add_dependencies(oracle_tests npm_packages)

# node can load an instrumented sandbox only after the sanitizers' shared runtime.
if(QUILLON_SANITIZE)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        set(runtime libclang_rt.asan-${CMAKE_SYSTEM_PROCESSOR}.so)
    else()
        set(runtime libasan.so)
    endif()
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
        OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
    set_source_files_properties(${here}/support/outside_driver.cpp PROPERTIES
        COMPILE_DEFINITIONS QUILLON_SANITIZER_RUNTIME="${runtime}")
endif()
