# The dynamic loader looks up every symbol a library binds in the process's libraries one by one,
# in load order, until one defines it. net-snmp, OpenSSL's libcrypto (which net-snmp loads),
# SQLite and the C++ runtime are built to bind all their symbols at load time (some 8,000
# lookups, most of them into the library itself); in a tool that loads them behind its own
# libraries, each of those lookups first passed a dozen objects, and the lookups were the
# largest single cost of starting the tool. mfp_bind_system_libraries_first(TARGET) names those
# libraries first among an executable's dependencies, so their lookups end after one or two.
# Which definition a symbol binds to does not change: no two of these libraries define the same
# symbol, and the executable itself still comes first.
find_package(PkgConfig REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto SSL)
pkg_check_modules(MFP_ORDER_SQLITE3 REQUIRED sqlite3)
pkg_check_modules(MFP_ORDER_NETSNMP REQUIRED netsnmp)

function(mfp_bind_system_libraries_first target)
  # Link options come before the objects and libraries on the link line, and --no-as-needed
  # keeps the libraries the executable does not call itself.
  target_link_options(${target} PRIVATE
    "LINKER:--push-state,--no-as-needed"
    ${OPENSSL_CRYPTO_LIBRARY} -lstdc++ ${MFP_ORDER_SQLITE3_LINK_LIBRARIES} ${MFP_ORDER_NETSNMP_LINK_LIBRARIES}
    ${OPENSSL_SSL_LIBRARY}
    "LINKER:--pop-state")
endfunction()
