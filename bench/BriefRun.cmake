# Runs one benchmark program briefly and fails when it ran no case or when any
# case reported an error (a case's SkipWithError). The test suite runs every
# benchmark program this way, with CRISPORA_BENCH_BRIEF set:
#   cmake -DPROGRAM=bench_x -DOUT=bench_x.json [-DXVFB_RUN=xvfb-run -DSERVER=N] -P BriefRun.cmake
# With XVFB_RUN the program runs under a virtual display of 1920 x 1080 (the
# largest window a benchmark opens), looked for from server number SERVER up.
foreach(v PROGRAM OUT)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "BriefRun.cmake needs -D${v}=...")
  endif()
endforeach()

set(command "${PROGRAM}" --benchmark_min_time=0 "--benchmark_out=${OUT}" --benchmark_out_format=json)
if(XVFB_RUN)
  set(command "${XVFB_RUN}" -a -n "${SERVER}" -s "-screen 0 1920x1080x24" ${command})
endif()
file(REMOVE "${OUT}")
execute_process(COMMAND ${command} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${status}")
endif()
if(NOT EXISTS "${OUT}")
  message(FATAL_ERROR "${PROGRAM} wrote no results to ${OUT}")
endif()

file(READ "${OUT}" results)
string(JSON count ERROR_VARIABLE bad LENGTH "${results}" benchmarks)
if(bad OR count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ran no benchmark case ${bad}")
endif()
math(EXPR last "${count} - 1")
set(errors "")
foreach(i RANGE ${last})
  string(JSON failed ERROR_VARIABLE none GET "${results}" benchmarks ${i} error_occurred)
  if(failed)
    string(JSON name GET "${results}" benchmarks ${i} name)
    string(JSON why GET "${results}" benchmarks ${i} error_message)
    string(APPEND errors "\n  ${name}: ${why}")
  endif()
endforeach()
if(errors)
  message(FATAL_ERROR "${PROGRAM} reported errors:${errors}")
endif()
message(STATUS "${count} benchmark cases ran")
