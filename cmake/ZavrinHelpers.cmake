# Under the sanitizers every test runs with leak detection and stops at its first report; these
# options live with the tests, so that a plain `ctest` in the sanitizer build, or one test run by
# hand from there, checks the same way scripts/test does. Children (the CLI, crash children)
# inherit them.
#   Tests that show a window: Qt Quick's own allocations are told apart by their whole stack (see
#   the suppressions), which costs the slower unwinder.
#   ZAVRIN_TESTS_LEFT_WAITING: tests that end while coroutines (of the screens, of a torch
#   switch-off) still wait on the test's fake clock, which never fires again: the suspended frames
#   would be reported as leaks. Until those tests let their clocks run out, they run without leak
#   detection (still under both sanitizers).
set(ZAVRIN_TESTS_LEFT_WAITING tst_translator_screen_state tst_code_table_screen_state tst_morse_flash_player)
function(zavrin_sanitizer_environment name out)
  set(env "")
  if(ZAVRIN_SANITIZE)
    set(asan "detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0")
    if(name MATCHES "(_view|_screen|self_test)$")
      string(APPEND asan ":fast_unwind_on_malloc=0")
    endif()
    if(name IN_LIST ZAVRIN_TESTS_LEFT_WAITING)
      string(REPLACE "detect_leaks=1" "detect_leaks=0" asan "${asan}")
    endif()
    set(env
      "ASAN_OPTIONS=${asan}"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan-suppressions.txt:print_suppressions=0"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  set(${out} ${env} PARENT_SCOPE)
endfunction()

# add_zavrin_test(name SOURCES a.cpp ... LIBS lib ... [ENV VAR=value ...])
# One QtTest executable registered with CTest. Tests never touch the user's real settings:
# the standard paths point into the build tree.
function(add_zavrin_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES ZAVRIN_TEST TRUE)
  if(ZAVRIN_SANITIZE)
    # The code under test is built optimised in its libraries; the test's own unit, a third of
    # the sanitizer build's compile time, is not, and checks the same with or without.
    target_compile_options(${name} PRIVATE -O0)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set(test_env
    "QT_QPA_PLATFORM=offscreen"
    "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-home/data"
    "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-home/config"
    "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-home/cache"
    ${ARG_ENV})
  zavrin_sanitizer_environment(${name} sanitizer_env)
  list(APPEND test_env ${sanitizer_env})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${test_env}" TIMEOUT 300)
  # The window tests and the fault tests take longest: started first, they do not leave one core
  # waiting at the end of a parallel run (CTest keeps its own figures after the first run).
  if(name MATCHES "(_view|_screen|_faults)$")
    set_tests_properties(${name} PROPERTIES COST 100)
  endif()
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

# zavrin_add_qml_module(name URI uri [SOURCES ...] [QML_FILES ...] [SINGLETONS ...]
#                       [RESOURCES ...] [LIBS ...] [IMPORTS ...])
# A static library with its QML module; the module lands in qml/<uri as a path> of the build
# tree, where the host's engine and the view tests find it. SINGLETONS are QML files that are
# singletons, listed once there instead of in QML_FILES.
function(zavrin_add_qml_module name)
  cmake_parse_arguments(ARG "" "URI" "SOURCES;QML_FILES;SINGLETONS;RESOURCES;LIBS;IMPORTS" ${ARGN})
  add_library(${name} STATIC)
  string(REPLACE "." "/" uri_path "${ARG_URI}")
  if(ARG_SINGLETONS)
    set_source_files_properties(${ARG_SINGLETONS} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
  endif()
  set(module_args URI ${ARG_URI} VERSION 1.0 OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${uri_path})
  if(ARG_IMPORTS)
    list(APPEND module_args IMPORTS ${ARG_IMPORTS})
  endif()
  if(ARG_QML_FILES OR ARG_SINGLETONS)
    list(APPEND module_args QML_FILES ${ARG_SINGLETONS} ${ARG_QML_FILES})
  endif()
  if(ARG_SOURCES)
    list(APPEND module_args SOURCES ${ARG_SOURCES})
  endif()
  if(ARG_RESOURCES)
    list(APPEND module_args RESOURCES ${ARG_RESOURCES})
  endif()
  qt_add_qml_module(${name} ${module_args})
  target_include_directories(${name}
    PUBLIC ${PROJECT_SOURCE_DIR}/app
    # The generated type registrations include the QML types' headers by file name.
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
  )
  target_link_libraries(${name} PUBLIC ${ARG_LIBS} Qt6::Gui Qt6::Qml Qt6::Quick Qt6::QuickControls2)
  # The module's code, QML and resources are linked into App; the engine finds the module by its
  # qmldir, which sends it to them.
  qt_query_qml_module(${name} TARGET_PATH target_path QMLDIR qmldir)
  install(FILES ${qmldir} DESTINATION ${ZAVRIN_QML_INSTALL_DIR}/${target_path})
endfunction()

# zavrin_add_feature(name URI uri ...): a destination or screen of the app, with the
# arguments of zavrin_add_qml_module. App links every feature and its QML plugin; the plugin
# is imported by one line in app/shell/static_qml_modules.cpp.
function(zavrin_add_feature name)
  zavrin_add_qml_module(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY ZAVRIN_FEATURES ${name} ${name}plugin)
endfunction()
