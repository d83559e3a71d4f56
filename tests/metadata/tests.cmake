add_dependencies(metadata_support npm_packages)
target_link_libraries(metadata_tests PRIVATE Qt6::Test)
