# The preview prints through Qt's printing, which the tests drive with a printer of their own.
target_link_libraries(reports_tests PRIVATE Qt6::PrintSupport)
