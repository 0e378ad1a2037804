# The reference client the benchmark measures ours against (AMQP 0-9-1, librabbitmq-dev).
target_link_libraries(bench_amqp_roundtrip PRIVATE rabbitmq)
