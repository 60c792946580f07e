# The device configuration retrieval next to the bare gets it is made of, and mfpctl config.
mfp_add_bench(NAME devcfg_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/devcfg_bench.cpp
              ${CMAKE_SOURCE_DIR}/tests/address/printer_setup.cpp
              LIBS mfpdevcfg mfptestsupport)
target_include_directories(devcfg_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/address)
target_compile_definitions(devcfg_bench PRIVATE MFP_BENCH_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(devcfg_bench devsim mfpctl tolsen demo_device_profile)
