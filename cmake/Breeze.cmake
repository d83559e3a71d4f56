# Embeds the small icons of the Breeze theme in a target, so that the program looks the same on every desktop.
#
# The icons are one resource file in binary form, in the target's read-only data as rcc wrote it, which the target
# registers before it reads the first of them (controls/icons.cpp). A look-up of any resource searches every registered
# one from its root, so that the icons registered at the start would keep the pages of their index resident. The list
# of their names is a small resource of its own, registered at the start.

function(quillon_embed_breeze target)
    find_path(BREEZE_DIR index.theme PATHS ${CMAKE_SYSTEM_PREFIX_PATH} PATH_SUFFIXES share/icons/breeze NO_DEFAULT_PATH
        REQUIRED)
    set(script ${PROJECT_SOURCE_DIR}/cmake/breeze_resources.sh)
    set(icons ${CMAKE_CURRENT_BINARY_DIR}/breeze.rcc)
    set(embed ${PROJECT_SOURCE_DIR}/cmake/embed_binary.cmake)
    add_custom_command(
        OUTPUT breeze_names.cpp breeze_icons.cpp
        BYPRODUCTS breeze.qrc breeze_names.qrc breeze.names ${icons}
        COMMAND sh ${script} ${BREEZE_DIR} breeze.qrc
        COMMAND Qt6::rcc --binary --no-zstd --threshold 20 --output ${icons} breeze.qrc
        COMMAND Qt6::rcc --name breeze_names --output breeze_names.cpp breeze_names.qrc
        COMMAND ${CMAKE_COMMAND} -DINPUT=${icons} -DSYMBOL=quillon_breeze_icons -DOUTPUT=breeze_icons.cpp -P ${embed}
        DEPENDS ${script} ${embed} ${BREEZE_DIR}/index.theme
        COMMENT "Embedding the Breeze icons"
        VERBATIM)
    set(sources ${CMAKE_CURRENT_BINARY_DIR}/breeze_names.cpp ${CMAKE_CURRENT_BINARY_DIR}/breeze_icons.cpp)
    set_source_files_properties(${sources} PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE ${sources})
endfunction()
