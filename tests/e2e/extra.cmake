# The walk starts the real local servers' program, and publishes hostile table messages
# with the wire constants of the stand-in dealer.
add_dependencies(${name} localserver)
target_link_libraries(${name} PRIVATE localserver_lib)
target_compile_definitions(${name} PRIVATE LOCALSERVER_BIN="$<TARGET_FILE:localserver>")
# The walk reads the prices and packs the local servers start with.
target_compile_definitions(${name} PRIVATE LOCALSERVER_WORLD_FILE="${CMAKE_SOURCE_DIR}/localserver/world.json")
