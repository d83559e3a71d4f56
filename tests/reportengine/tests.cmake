# The engine paints and measures text, which takes a GUI application though no widget.
target_compile_definitions(reportengine_tests PRIVATE QUILLON_TEST_GUI)
