# mfpctl inventory over a fleet of 1,000 simulated devices, next to xargs running snmpget per
# device; with 100 silent devices; and its memory for 10,000 printers.
mfp_add_bench(NAME inventory_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/inventory_bench.cpp
              ${CMAKE_SOURCE_DIR}/tests/address/printer_setup.cpp
              LIBS mfpaddress mfptestsupport mfpwin)
target_include_directories(inventory_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/address)
target_compile_definitions(inventory_bench PRIVATE MFP_BENCH_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(inventory_bench devsim mfpctl mirvale tolsen demo_device_profile)
