# Target helpers shared by every folder of the tree.
#
#   core_library(name SOURCES...)   platform-free code, built in both configurations
#   win_library(name SOURCES...)    Win32 code, Windows configuration only
#   native_test(name SOURCES... [LIBS...])   GoogleTest program run natively under sanitizers
#   wine_test(name SOURCES... [LIBS...])     GoogleTest program run through Wine
#   fuzz_target(name SOURCES... [LIBS...])   libFuzzer program with a short smoke run as a test
#   in_program_folder(targets...)   builds into build/win32/ itself: td32.exe and the libraries
#                                   it loads from its own folder

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

set(PROJECT_WARNINGS -Wall -Wextra -Werror)

if(WIN32)
  # Static runtimes: the programs need nothing but the system's own DLLs.
  add_link_options(-static -static-libgcc -static-libstdc++)
  # Each function and object in a section of its own, so the linker drops what nothing calls.
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections)
  add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0600 NOMINMAX)
else()
  set(SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${SANITIZER_FLAGS} -g)
  # Coverage for the fuzz targets in every library they link, not only in their own sources.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize=fuzzer-no-link)
  endif()
  add_link_options(${SANITIZER_FLAGS})
endif()

# Seconds a short fuzzing run may take inside the test suite.
set(FUZZ_SMOKE_SECONDS 10 CACHE STRING "Length of each fuzz target's smoke run")

function(_project_target_options target)
  target_compile_options(${target} PRIVATE ${PROJECT_WARNINGS})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

function(core_library name)
  add_library(${name} STATIC ${ARGN})
  _project_target_options(${name})
endfunction()

function(win_library name)
  if(WIN32)
    add_library(${name} STATIC ${ARGN})
    _project_target_options(${name})
  endif()
endfunction()

function(_project_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  _project_target_options(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name})
endfunction()

function(native_test name)
  if(NOT WIN32)
    _project_test(${name} ${ARGN})
  endif()
endfunction()

# Wine tests share one X display: a window one of them shows could cover what another samples from
# the screen or catch its pointer input, so they take turns on it.
function(wine_test name)
  if(WIN32)
    _project_test(${name} ${ARGN})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300 RESOURCE_LOCK desktop)
  endif()
endfunction()

function(fuzz_target name)
  if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    _project_target_options(${name})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${T_LIBS})
    add_test(NAME ${name} COMMAND ${name} -max_total_time=${FUZZ_SMOKE_SECONDS} -print_final_stats=1)
    set_tests_properties(${name} PROPERTIES LABELS fuzz)
  endif()
endfunction()

# resource_library(name RC_FILES...): a DLL with resources only and no entry point, loadable by
# LoadLibrary (for example a language library or a program's resource library).
function(resource_library name)
  if(WIN32)
    add_library(${name} MODULE ${ARGN})
    set_target_properties(${name} PROPERTIES PREFIX "" LINKER_LANGUAGE C)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_options(${name} PRIVATE -nostdlib -Wl,-e,0)
  endif()
endfunction()

# add_subfolders(): adds every sub-folder of the current folder that has a CMakeLists.txt, in name
# order (for folders whose sub-folders are self-contained programs or libraries).
function(add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# strip_shipped_binaries(FOLDERS...): every program and library built below the folders, outside
# their tests folders, is linked stripped: the disc is read from a slow drive as a program starts,
# and the static runtimes bring their debug information along (the project's own code is built
# without any in this configuration).
#
# optimise_for_size(FOLDERS...): the code built below the folders, outside their tests folders, is
# compiled for size: it is user-interface and configuration code that waits for the user and for
# the system, and the smaller program is read from the disc sooner.
function(_folder_targets folder types out)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  set(found)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(${types})$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    get_filename_component(name ${child} NAME)
    if(NOT name STREQUAL tests)
      _folder_targets(${child} "${types}" below)
      list(APPEND found ${below})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Appends the value to the property of every target of the given types below the folders.
function(_append_below folders types property value)
  if(NOT WIN32)
    return()
  endif()
  foreach(folder IN LISTS folders)
    _folder_targets(${PROJECT_SOURCE_DIR}/${folder} "${types}" targets)
    foreach(target IN LISTS targets)
      set_property(TARGET ${target} APPEND PROPERTY ${property} ${value})
    endforeach()
  endforeach()
endfunction()

function(strip_shipped_binaries)
  _append_below("${ARGN}" "EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY" LINK_OPTIONS -s)
endfunction()

function(optimise_for_size)
  _append_below("${ARGN}" "EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY" COMPILE_OPTIONS -Os)
endfunction()

# td32.exe finds its libraries beside itself, so they are all built into one folder.
function(in_program_folder)
  if(WIN32)
    foreach(target IN LISTS ARGN)
      set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    endforeach()
  endif()
endfunction()
