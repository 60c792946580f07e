# libFuzzer targets over the decoders that take outside bytes. g++ has no libFuzzer, so each
# target is built with clang++ (with the address and undefined-behaviour sanitizers) when it is
# installed and links libFuzzer; a short run of each from its seed corpus is a test of the
# normal build, labelled fuzz. Longer runs: build/bin/<name> -max_total_time=600 <corpus>.
find_program(MFP_CLANGXX clang++)
if(MFP_CLANGXX AND NOT DEFINED CACHE{MFP_HAVE_LIBFUZZER})
  set(probe ${CMAKE_BINARY_DIR}/libfuzzer_probe)
  file(WRITE ${probe}.cpp "extern \"C\" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }\n")
  execute_process(COMMAND ${MFP_CLANGXX} -fsanitize=fuzzer ${probe}.cpp -o ${probe} RESULT_VARIABLE probe_result
                  OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(MFP_HAVE_LIBFUZZER ON CACHE INTERNAL "clang++ links libFuzzer")
  else()
    set(MFP_HAVE_LIBFUZZER OFF CACHE INTERNAL "clang++ links libFuzzer")
  endif()
endif()

set(MFP_FUZZ_SECONDS 20 CACHE STRING "How long each fuzz test runs, in seconds")

# mfp_add_fuzzer(NAME <name> SOURCES <files...> [LIBS <targets or linker arguments...>] CORPUS <dir>)
# Builds build/bin/<name> from the sources (one of them defines LLVMFuzzerTestOneInput) and adds
# the test <name>: a run of MFP_FUZZ_SECONDS seconds over the seeds in CORPUS. What the run finds
# goes into build/fuzz/<name>, never into the seeds; an input that fails is kept beside it as
# build/fuzz/<name>-crash-<hash> (or -leak-, -timeout-, -oom-). Skipped in a sanitizer build (the fuzzers
# carry their own sanitizers) and without a clang++ that links libFuzzer.
function(mfp_add_fuzzer)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(NOT MFP_CLANGXX OR NOT MFP_HAVE_LIBFUZZER OR MFP_SANITIZE)
    return()
  endif()
  set(fuzzer ${CMAKE_BINARY_DIR}/bin/${F_NAME})
  set(link_items)
  set(link_targets)
  foreach(item IN LISTS F_LIBS)
    if(TARGET ${item})
      list(APPEND link_items $<TARGET_FILE:${item}> -Wl,-rpath,$<TARGET_FILE_DIR:${item}>)
      list(APPEND link_targets ${item})
    else()
      list(APPEND link_items ${item})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${fuzzer}
    COMMAND ${MFP_CLANGXX} -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${CMAKE_SOURCE_DIR} -I${CMAKE_SOURCE_DIR}/include -I${CMAKE_SOURCE_DIR}/platform
            -I${CMAKE_BINARY_DIR}/generated ${F_SOURCES} ${link_items} -o ${fuzzer}
    DEPENDS ${F_SOURCES} ${link_targets}
    COMMAND_EXPAND_LISTS
    COMMENT "Building the fuzzer ${F_NAME} with clang++")
  add_custom_target(${F_NAME} ALL DEPENDS ${fuzzer})
  set(found ${CMAKE_BINARY_DIR}/fuzz/${F_NAME})
  file(MAKE_DIRECTORY ${found})
  add_test(NAME ${F_NAME}
           COMMAND ${fuzzer} -max_total_time=${MFP_FUZZ_SECONDS} -rss_limit_mb=1024 -timeout=5 -print_final_stats=1
                   -artifact_prefix=${found}- ${found} ${F_CORPUS})
  set_tests_properties(${F_NAME} PROPERTIES LABELS fuzz TIMEOUT 300)
endfunction()
