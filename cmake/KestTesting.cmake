include(GoogleTest)

# kest_add_test(NAME <name> SOURCES <files...> LIBS <targets...> [WIDGETS] [LABELS <labels...>]
#               [TIMEOUT <seconds, 300 by default>])
# One GoogleTest executable per call, its cases registered with ctest one by one.
# WIDGETS gives the executable a QApplication on the offscreen platform; LABELS are ctest labels.
function(kest_add_test)
  cmake_parse_arguments(T "WIDGETS" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  kest_warnings(${T_NAME})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_WIDGETS)
    target_link_libraries(${T_NAME} PRIVATE kest_test_support_widgets)
  else()
    target_link_libraries(${T_NAME} PRIVATE kest_test_support)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gmock)
  set(labels)
  if(T_LABELS)
    set(labels LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    # One variable per property: a list would be split into separate properties by the
    # discovery, dropping the ones after it.
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
               TIMEOUT ${T_TIMEOUT} ${labels})
endfunction()

# kest_add_benchmark(NAME <name> SOURCES <files...> LIBS <targets...>): built, never run by ctest.
function(kest_add_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT KEST_BUILD_BENCHMARKS)
    return()
  endif()
  find_package(benchmark REQUIRED)
  add_executable(${B_NAME} ${B_SOURCES})
  kest_warnings(${B_NAME})
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark_main)
endfunction()

# kest_add_core_test(NAME <name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>]
#                    [TIMEOUT <seconds, 300 by default>])
# A test of the core: GoogleTest's own main and no Qt, so that it builds in every preset. Native
# builds register its cases one by one; the web build runs the whole program under Node.
function(kest_add_core_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  kest_warnings(${T_NAME})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest_main)
  set(labels)
  if(T_LABELS)
    set(labels LABELS "${T_LABELS}")
  endif()
  if(EMSCRIPTEN)
    # Node's own fetch() makes emscripten's loader take the browser's asynchronous path, which
    # fails on a file path: compile the module synchronously instead. The runtime ends with main,
    # so that the output is flushed and main's status is the process's. Memory grows: a reading
    # holds several 640 x 480 pictures, more than the default 16 MB.
    target_link_options(${T_NAME} PRIVATE -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0
                        -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
    # add_test puts CMAKE_CROSSCOMPILING_EMULATOR (node) before the target's .js file.
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES TIMEOUT ${T_TIMEOUT} ${labels})
  else()
    gtest_discover_tests(${T_NAME}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT_MODIFICATION
                   "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
                 TIMEOUT ${T_TIMEOUT} ${labels})
  endif()
endfunction()
