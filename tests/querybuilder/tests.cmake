target_link_libraries(querybuilder_tests PRIVATE Qt6::PrintSupport)
