# Runs the layer check on small trees and compares the verdicts.
#   cmake -DWORK=<scratch folder> -P cmake/TestCheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT WORK)
  message(FATAL_ERROR "TestCheckLayers: pass -DWORK=<scratch folder>")
endif()
set(checker "${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake")
set(failures 0)

# check_case(<name> PASS|FAIL <text the output must contain, or "">
#            TABLE <table lines...> FILES <path> <content> [<path> <content>...])
# Contents are written as given; "@" stands for a newline.
function(check_case name verdict expected)
  cmake_parse_arguments(PARSE_ARGV 3 C "" "" "TABLE;FILES")
  set(root "${WORK}/${name}")
  file(REMOVE_RECURSE "${root}")
  string(JOIN "\n" table ${C_TABLE})
  file(WRITE "${root}/layers.txt" "${table}\n")
  set(files ${C_FILES})
  while(files)
    list(POP_FRONT files path content)
    string(REPLACE "@" "\n" content "${content}")
    file(WRITE "${root}/${path}" "${content}\n")
  endwhile()
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DROOT=${root}" "-DTABLE=${root}/layers.txt" -P "${checker}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(out "${out}${err}")
  set(ok TRUE)
  if(verdict STREQUAL "PASS" AND NOT rc EQUAL 0)
    set(ok FALSE)
  elseif(verdict STREQUAL "FAIL" AND rc EQUAL 0)
    set(ok FALSE)
  endif()
  if(ok AND NOT expected STREQUAL "")
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1)
      set(ok FALSE)
    endif()
  endif()
  if(ok)
    message(STATUS "ok   ${name}")
  else()
    message(NOTICE "FAIL ${name}: expected ${verdict} with \"${expected}\", got exit ${rc}:\n${out}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  endif()
endfunction()

set(two "low:" "high: low")
check_case(downward PASS ""
  TABLE ${two}
  FILES low/B.h "#pragma once" high/A.cpp "#include \"low/B.h\"@#include <vector>")
check_case(upward FAIL "low/B.cpp:3: #include \"high/A.h\": low -> high is not an edge of layers.txt"
  TABLE ${two}
  FILES high/A.h "#pragma once" low/B.cpp "// one@@#include \"high/A.h\"")
check_case(angle_brackets FAIL "low/B.cpp:1: #include <high/A.h>"
  TABLE ${two}
  FILES high/A.h "#pragma once" low/B.cpp "#include <high/A.h>")
check_case(relative_path FAIL "low/B.cpp:1: #include \"../high/A.h\": low -> high"
  TABLE ${two}
  FILES high/A.h "#pragma once" low/B.cpp "#include \"../high/A.h\"")
check_case(beside_the_file PASS ""
  TABLE ${two}
  FILES low/C.h "#pragma once" low/B.cpp "#include \"C.h\"")
# A subfolder with its own line is a layer of its own, in both directions.
check_case(subfolder_below FAIL "low/B.cpp:1: #include \"low/sub/S.h\": low -> low/sub"
  TABLE "low:" "low/sub: low"
  FILES low/sub/S.h "#pragma once" low/B.cpp "#include \"low/sub/S.h\"")
check_case(subfolder_above PASS ""
  TABLE "low:" "low/sub: low"
  FILES low/B.h "#pragma once" low/sub/S.cpp "#include \"low/B.h\"")
check_case(siblings FAIL "one/A.cpp:1: #include \"two/B.h\": one -> two"
  TABLE "low:" "one: low" "two: low"
  FILES two/B.h "#pragma once" one/A.cpp "#include \"two/B.h\"")
check_case(anything PASS ""
  TABLE ${two} "app: *"
  FILES high/A.h "#pragma once" app/M.cpp "#include \"high/A.h\"")
check_case(exception PASS ""
  TABLE ${two} "except low/B.cpp high/A.h"
  FILES high/A.h "#pragma once" low/B.cpp "#include \"high/A.h\"")
check_case(stale_exception FAIL "\"except low/B.cpp high/A.h\" matches no include any more"
  TABLE ${two} "except low/B.cpp high/A.h"
  FILES low/B.cpp "#include <vector>")
check_case(unknown_folder FAIL "high lists middle, which is not a folder of the table"
  TABLE "low:" "high: low middle"
  FILES low/B.cpp "#include <vector>")
check_case(bad_table_line FAIL "layers.txt:2: expected \"folder: folders\""
  TABLE "low:" "high low"
  FILES low/B.cpp "#include <vector>")

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} layer-check case(s) failed")
endif()
