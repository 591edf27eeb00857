# tavernix_add_test(<name> LABEL <label> [SOURCES <file>...] [LIBRARIES <target>...]
#                   [QT | OWN_MAIN] [MOC] [ONE_PROCESS <seconds>] [TIMEOUT <seconds>]
#                   [ENVIRONMENT <VAR=value>...])
# One GoogleTest executable; ctest sees each of its cases (as <name>.<Suite>.<Case>), with the
# given label, a time-out (60 s unless TIMEOUT says otherwise) and a headless environment
# (Qt offscreen, SDL's dummy audio; ENVIRONMENT adds to it or overrides it).
#   QT        the executable runs on a QApplication (the test support's main and fixtures);
#   OWN_MAIN  its sources bring their own main();
#   otherwise it links GoogleTest's own main and nothing of Qt.
#   MOC       run moc on it (for a test that declares a Q_OBJECT).
#   ONE_PROCESS  its cases share a set-up that takes about <seconds>: ctest runs them in one
#             process, as the test <name>, and starts it among the first.
# More sources may follow with target_sources().
include(GoogleTest)

# Test code is compiled lightly: optimising it and writing its full debug information cost
# more build time than the tests themselves run. Line tables stay for backtraces; a Debug
# build gives the whole picture.
function(tavernix_test_flags target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1 -g1>)
endfunction()

function(tavernix_add_test name)
  cmake_parse_arguments(arg "QT;OWN_MAIN;MOC" "LABEL;TIMEOUT;ONE_PROCESS"
                        "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
  if(NOT arg_LABEL)
    message(FATAL_ERROR "tavernix_add_test(${name}): LABEL is required")
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 60)
  endif()
  add_executable(${name} ${arg_SOURCES})
  # All its sources in one unit: they read the same Qt and GoogleTest headers, which then
  # happens once.
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE 0)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  if(NOT arg_MOC)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
  if(arg_QT)
    target_link_libraries(${name} PRIVATE tavernix_test_support)
    # Resources are objects of their own: linked straight into each executable.
    target_link_libraries(${name} PRIVATE tavernix_pictures)
  else()
    if(arg_OWN_MAIN)
      target_link_libraries(${name} PRIVATE GTest::gtest)
    else()
      target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
  endif()
  tavernix_warnings(${name})
  tavernix_test_flags(${name})
  set(environment QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ${arg_ENVIRONMENT})
  if(arg_ONE_PROCESS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS ${arg_LABEL} TIMEOUT ${arg_TIMEOUT}
                         COST ${arg_ONE_PROCESS} ENVIRONMENT "${environment}")
    return()
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."  # suites of the same name live in several executables
    TEST_LIST ${name}_cases
    DISCOVERY_TIMEOUT 60
    PROPERTIES
      LABELS ${arg_LABEL}
      TIMEOUT ${arg_TIMEOUT})
  # The environment is a list, which the discovery's PROPERTIES would split: it is set by a
  # file of our own that ctest reads after the discovered cases.
  set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(GENERATE OUTPUT ${environment_file} CONTENT
    "if(${name}_cases)\n  set_tests_properties(\${${name}_cases} PROPERTIES ENVIRONMENT \"${environment}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
endfunction()
