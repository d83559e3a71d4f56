target_link_libraries(options_tests PRIVATE Qt6::Network)
