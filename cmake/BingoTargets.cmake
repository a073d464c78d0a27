# Shared build settings and the helpers that every folder uses.

add_library(bingo_warnings INTERFACE)
target_compile_options(bingo_warnings INTERFACE -Wall -Wextra -Wpedantic)
if(BINGO_WERROR)
  target_compile_options(bingo_warnings INTERFACE -Werror)
endif()
# Members marked as guarded by a lock (platform/engine/ThreadSafety.h) are checked by clang.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  target_compile_options(bingo_warnings INTERFACE -Wthread-safety)
endif()

if(BINGO_FUZZ)
  # Coverage for the fuzzer in every library; only the fuzz targets link libFuzzer's main. Without
  # the "function" check: clang 14 cannot emit it beside the coverage tables in coroutines.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(BINGO_TSAN)
  # GCC warns that Asio's fences are not modelled; Asio's handler hand-over also goes through locks.
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer $<$<CXX_COMPILER_ID:GNU>:-Wno-tsan>)
  add_link_options(-fsanitize=thread)
endif()

if(BINGO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Adds every source file below DIR (recursively) to TARGET. Folders own their files, so new files
# need no edit of a shared list.
function(bingo_add_sources target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  target_sources(${target} PRIVATE ${sources})
endfunction()

# One GoogleTest executable per test folder: bingo_test_suite(NAME LIBS...).
function(bingo_test_suite name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a suite folder with no tests yet
  endif()
  add_executable(${name} ${sources})
  # The main puts back the statics of every layer the suite links after each test.
  if("bingo" IN_LIST ARGN OR "bingo_app" IN_LIST ARGN)
    set(main bingo_test_main_subsystems)
  elseif("bingo_core" IN_LIST ARGN)
    set(main bingo_test_main_core)
  else()
    set(main bingo_test_main_platform)
  endif()
  target_link_libraries(${name} PRIVATE ${ARGN} ${main} bingo_test_support GTest::gtest GTest::gmock bingo_warnings)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# One Google Benchmark executable per file under bench/.
function(bingo_benchmark source)
  get_filename_component(name ${source} NAME_WE)
  add_executable(bench_${name} ${source})
  target_link_libraries(bench_${name} PRIVATE ${ARGN} benchmark::benchmark benchmark::benchmark_main bingo_warnings)
endfunction()
