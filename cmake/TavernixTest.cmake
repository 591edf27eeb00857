# tavernix_add_test(<name> LABEL <label> [SOURCES <file>...] [LIBRARIES <target>...] [QT]
#                   [TIMEOUT <seconds>])
# One GoogleTest executable; ctest sees each of its cases (as <name>.<Suite>.<Case>), with the
# given label and a time-out (60 s unless TIMEOUT says otherwise). QT: the executable runs on
# a QApplication (the test support's main), headless, with SDL's dummy audio, and reads the
# support's headers precompiled; otherwise it links GoogleTest's own main and nothing of Qt,
# with GoogleTest's header precompiled. More sources may follow with target_sources().
include(GoogleTest)

# Test code is compiled lightly: optimising it and writing its full debug information cost
# more build time than the tests themselves run. Line tables stay for backtraces; a Debug
# build gives the whole picture.
function(tavernix_test_flags target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1 -g1>)
endfunction()

function(tavernix_add_test name)
  cmake_parse_arguments(arg "QT" "LABEL;TIMEOUT" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT arg_LABEL)
    message(FATAL_ERROR "tavernix_add_test(${name}): LABEL is required")
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 60)
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)  # tests declare no Q_OBJECT
  if(arg_QT)
    target_link_libraries(${name} PRIVATE tavernix_test_support)
    if(TARGET tavernix_pictures)
      # Resources are objects of their own: linked straight into each executable.
      target_link_libraries(${name} PRIVATE tavernix_pictures)
    endif()
    target_precompile_headers(${name} PRIVATE ${TAVERNIX_TEST_PCH})
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <vector> <string>)
  endif()
  tavernix_warnings(${name})
  tavernix_test_flags(${name})
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."  # suites of the same name live in several executables
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      LABELS ${arg_LABEL}
      TIMEOUT ${arg_TIMEOUT}
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
