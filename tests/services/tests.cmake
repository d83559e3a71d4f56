find_package(Qt6 6.4 REQUIRED COMPONENTS Charts)
target_link_libraries(services_tests PRIVATE Qt6::Charts)
