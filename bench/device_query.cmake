# The query query's own cost next to the SNMP round trip it wraps.
mfp_add_bench(NAME device_query_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/device_query_bench.cpp
              ${CMAKE_SOURCE_DIR}/tests/address/printer_setup.cpp
              LIBS mfpsnmpquery mfptestsupport)
# The printers and ports of the resolver tests.
target_include_directories(device_query_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/address)
target_compile_definitions(device_query_bench PRIVATE MFP_BENCH_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(device_query_bench devsim)
