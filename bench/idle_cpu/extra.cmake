# The end-to-end walk's helpers start the local servers and drive the client; the real
# program is started for the login page.
target_sources(bench_idle_cpu PRIVATE ${CMAKE_SOURCE_DIR}/tests/e2e/LocalStack.cpp ${CMAKE_SOURCE_DIR}/tests/e2e/ClientUnderTest.cpp)
add_dependencies(bench_idle_cpu localserver pelorax)
target_compile_definitions(bench_idle_cpu PRIVATE LOCALSERVER_BIN="$<TARGET_FILE:localserver>" PELORAX_BIN="$<TARGET_FILE:pelorax>")
