# Embeds the small icons of the Breeze theme in a target, so that the program looks the same on every desktop.

function(quillon_embed_breeze target)
    find_path(BREEZE_DIR index.theme PATHS ${CMAKE_SYSTEM_PREFIX_PATH} PATH_SUFFIXES share/icons/breeze NO_DEFAULT_PATH
        REQUIRED)
    set(script ${PROJECT_SOURCE_DIR}/cmake/breeze_resources.sh)
    add_custom_command(
        OUTPUT breeze.cpp
        BYPRODUCTS breeze.qrc breeze.names
        COMMAND sh ${script} ${BREEZE_DIR} breeze.qrc
        COMMAND Qt6::rcc --name breeze --no-zstd --threshold 20 --output breeze.cpp breeze.qrc
        DEPENDS ${script} ${BREEZE_DIR}/index.theme
        COMMENT "Embedding the Breeze icons"
        VERBATIM)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/breeze.cpp)
    set_source_files_properties(${source} PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE ${source})
endfunction()
