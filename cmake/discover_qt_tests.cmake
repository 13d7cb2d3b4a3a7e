# Reads the test functions of a Qt Test executable (its -functions: one "name()" a line) and
# writes a CTest file that registers each as <target>.<function>, run on its own and offscreen.
# trovane_add_qt_tests runs it after every link of the executable:
#   cmake -DTEST_TARGET=<target> -DTEST_EXECUTABLE=<file> -DCTEST_FILE=<file> -P <this script>
cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS TEST_TARGET TEST_EXECUTABLE CTEST_FILE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

# The test binaries make a QApplication before they look at their arguments.
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${TEST_EXECUTABLE}" -functions
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
    TIMEOUT 60)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} -functions failed (${result}):\n${output}${errors}")
endif()

string(REPLACE "\r" "" output "${output}")
string(REPLACE "\n" ";" lines "${output}")
set(functions "")
set(content "")
foreach(line IN LISTS lines)
    if(line STREQUAL "")
        continue()
    endif()
    # Anything else on the output means the listing is not what this script reads: a test could
    # go missing without a word, so the build stops instead.
    if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)\\(\\)$")
        message(FATAL_ERROR "${TEST_EXECUTABLE} -functions printed a line that names no "
            "test function: ${line}")
    endif()
    set(function "${CMAKE_MATCH_1}")
    # One executable may hold several test classes; a name in two of them would run only once.
    if(function IN_LIST functions)
        message(FATAL_ERROR "${TEST_EXECUTABLE}: test function ${function} is listed twice")
    endif()
    list(APPEND functions "${function}")
    set(test "${TEST_TARGET}.${function}")
    string(APPEND content
        "add_test([==[${test}]==] [==[${TEST_EXECUTABLE}]==] [==[${function}]==])\n"
        "set_tests_properties([==[${test}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)\n")
endforeach()
if(functions STREQUAL "")
    message(FATAL_ERROR "${TEST_EXECUTABLE} -functions listed no test function")
endif()

file(WRITE "${CTEST_FILE}" "${content}")
