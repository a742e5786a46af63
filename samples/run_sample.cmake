# Runs one sample program and compares what it writes with the expected text.
#
#   cmake -DPROGRAM=<exe> -DEXPECTED=<file> [-DSTDERR_MARKS=<n>] -P run_sample.cmake
#
# STDERR_MARKS, when given, is the number of "*" lines the program must write
# to standard error (and nothing else); otherwise standard error must be empty.

if(NOT PROGRAM OR NOT EXPECTED)
    message(FATAL_ERROR "PROGRAM and EXPECTED must be given")
endif()

execute_process(
    COMMAND "${PROGRAM}"
    OUTPUT_VARIABLE actual_stdout
    ERROR_VARIABLE actual_stderr
    RESULT_VARIABLE exit_code)

if(NOT exit_code STREQUAL "0")
    message(FATAL_ERROR "${PROGRAM} exited with ${exit_code}")
endif()

file(READ "${EXPECTED}" expected_stdout)
if(NOT actual_stdout STREQUAL expected_stdout)
    message(FATAL_ERROR "standard output differs\n--- expected\n${expected_stdout}--- actual\n${actual_stdout}---")
endif()

set(expected_stderr "")
if(STDERR_MARKS)
    foreach(i RANGE 1 ${STDERR_MARKS})
        string(APPEND expected_stderr "*\n")
    endforeach()
endif()
if(NOT actual_stderr STREQUAL expected_stderr)
    message(FATAL_ERROR "standard error differs\n--- expected\n${expected_stderr}--- actual\n${actual_stderr}---")
endif()
