# SPDX-License-Identifier: Apache-2.0
# pelmora_add_test(NAME name SOURCES ... LIBS ... [LABELS ...] [UNIT])
# UNIT marks a test that also runs in the sanitizer build, which builds the libraries and unit tests only.
function(pelmora_add_test)
  cmake_parse_arguments(T "UNIT" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  if(PELMORA_LIBS_ONLY AND NOT T_UNIT)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test pelmora_test_support ${T_LIBS})
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(labels ${T_LABELS})
  if(T_UNIT)
    list(APPEND labels unit)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
      LABELS "${labels}"
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_QUICK_BACKEND=software"
      TIMEOUT 300)
endfunction()
