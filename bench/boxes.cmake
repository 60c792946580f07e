# GetBoxInfo over a thousand boxes next to the snmpwalk process walking the same two columns,
# and the box-name conversion per code page.
mfp_add_bench(NAME boxes_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/boxes_bench.cpp
              ${CMAKE_SOURCE_DIR}/tests/address/printer_setup.cpp
              LIBS mfpsnmpquery mfpwin mfptestsupport mfpaddress)
target_include_directories(boxes_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/address)
target_compile_definitions(boxes_bench PRIVATE MFP_BENCH_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(boxes_bench devsim mirvale)
