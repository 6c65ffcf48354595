# tarvoni_add_test(NAME SOURCES src... LIBS lib... [LABELS label...] [XVFB])
# One test program, registered with CTest. XVFB runs it on its own virtual
# X server (xvfb-run picks a free display), so GUI tests need no desktop.
#
# tarvoni_add_test_run(NAME PROGRAM target FILTER pattern [ENV var=value...] [LABELS label...])
# A further run of an XVFB test program: the tests that FILTER picks, with ENV
# set, in a process and on an X server of their own.
find_package(GTest REQUIRED)

function(_tarvoni_xvfb_test name program)
  find_program(XVFB_RUN xvfb-run REQUIRED)
  add_test(NAME ${name}
           COMMAND ${XVFB_RUN} -a -s "-screen 0 1600x1200x24 -nolisten tcp" $<TARGET_FILE:${program}>)
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "NO_AT_BRIDGE=1")
endfunction()

function(tarvoni_add_test name)
  cmake_parse_arguments(T "XVFB" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(T_XVFB)
    _tarvoni_xvfb_test(${name} ${name})
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}" TIMEOUT 600)
endfunction()

function(tarvoni_add_test_run name)
  cmake_parse_arguments(T "" "PROGRAM;FILTER" "ENV;LABELS" ${ARGN})
  _tarvoni_xvfb_test(${name} ${T_PROGRAM})
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=${T_FILTER}" ${T_ENV})
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}" TIMEOUT 600)
endfunction()
