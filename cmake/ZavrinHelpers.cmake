# add_zavrin_test(name SOURCES a.cpp ... LIBS lib ... [ENV VAR=value ...])
# One QtTest executable registered with CTest. Tests never touch the user's real settings:
# the standard paths point into the build tree.
function(add_zavrin_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  add_test(NAME ${name} COMMAND ${name})
  set(test_env
    "QT_QPA_PLATFORM=offscreen"
    "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/data"
    "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/config"
    "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-home/cache"
    ${ARG_ENV})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${test_env}" TIMEOUT 300)
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# add_zavrin_benchmark(name SOURCES a.cpp ... LIBS lib ...)
function(add_zavrin_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
endfunction()
