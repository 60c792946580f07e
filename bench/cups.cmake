# A sync of 500 CUPS queues from a private cupsd: into an empty root, again with nothing to do,
# and the whole "mfpctl cups sync" process with nothing to do.
mfp_add_bench(NAME cups_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/cups_bench.cpp LIBS mfpcups mfptestsupport)
target_compile_definitions(cups_bench PRIVATE MFPCTL_PATH="$<TARGET_FILE:mfpctl>")
add_dependencies(cups_bench mfpctl mfpctlcups)
