# The outside grammar that judges generated SQL, and the sandbox that runs it.
target_sources(querybuilder_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/metadata/support/grammar.cpp)
add_dependencies(querybuilder_tests npm_packages)
target_link_libraries(querybuilder_tests PRIVATE sandbox_support)
target_link_libraries(querybuilder_tests PRIVATE Qt6::PrintSupport)
