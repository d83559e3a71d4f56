# Nothing else here can write an Access database.
target_link_libraries(importlib_tests PRIVATE exportlib)
