# Runs one fuzz target under CTest: its committed corpus, then RUNS mutated
# inputs from a fixed seed (at most SECONDS), so every run of the same code
# tries the same inputs; new inputs go to SCRATCH. An input may take 10
# seconds here (1 in scripts/fuzz.sh): CI runs every test at once on few cores.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/corpus" "${SCRATCH}/crashes")
execute_process(
  COMMAND "${FUZZER}" -seed=1 -runs=${RUNS} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=512 -max_len=1048576
          -print_final_stats=1 "-artifact_prefix=${SCRATCH}/crashes/" "${SCRATCH}/corpus" "${CORPUS}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "fuzzing found a failing input (kept in ${SCRATCH}/crashes)")
endif()
