# qoro_add_library(<name> [DEPS <targets...>]): static library qoro_<name> from
# every source under the calling folder; the include root is src/.
function(qoro_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)  # a library still being started
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(qoro_${name} STATIC ${srcs})
  target_include_directories(qoro_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(qoro_${name} PUBLIC ${ARG_DEPS})
  qoro_warnings(qoro_${name})
endfunction()

# qoro_add_tests(<name> [DEPS <targets...>]): one GoogleTest program test_<name>
# from every source under the calling folder. Each test has two minutes, so a
# hang fails the run long before CI's own limit; the slowest tests take well
# under a minute in the sanitizer build.
function(qoro_add_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
    QORO_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QORO_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  qoro_warnings(test_${name})
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
