# Common flags for every target of ours, and a helper that declares one library per area.
# Library include folders are added as SYSTEM, so warnings-as-errors applies to our code only.

add_library(snake_flags INTERFACE)
target_compile_options(snake_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wno-unused-parameter
                                             -ffp-contract=off)
if(SNAKE_WERROR)
  target_compile_options(snake_flags INTERFACE -Werror)
endif()
if(SNAKE_SANITIZE)
  target_compile_options(snake_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
  target_link_options(snake_flags INTERFACE -fsanitize=address,undefined)
endif()
if(SNAKE_FUZZ)
  target_compile_options(snake_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
  target_link_options(snake_flags INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(snake_flags INTERFACE ${PROJECT_SOURCE_DIR}/src)

# snake_library(NAME SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# DEPS are our own libraries (public); PRIVATE_DEPS are outside libraries, kept out of dependents.
function(snake_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC snake_flags ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# snake_test(NAME SOURCES ... DEPS ...): a GoogleTest program registered with ctest.
function(snake_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE snake_flags ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE SNAKE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()

# snake_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program (not run by ctest).
function(snake_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE snake_flags ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/bench)
  target_compile_definitions(${name} PRIVATE SNAKE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()
