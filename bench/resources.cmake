# Resource look-ups as a dialog-heavy library makes them: strings, templates, bitmaps. The bitmap
# decoder is internal to the platform, so the program links its static form.
mfp_add_bench(NAME resources_bench SOURCES ${CMAKE_SOURCE_DIR}/bench/resources_bench.cpp LIBS mfpwin_internal)
set_target_properties(resources_bench PROPERTIES ENABLE_EXPORTS ON)
mfp_add_resources(resources_bench ${CMAKE_SOURCE_DIR}/tests/platform/resources/fixtures/fixture.rc)
target_include_directories(resources_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/platform/resources)
