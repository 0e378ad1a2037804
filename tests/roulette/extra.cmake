# The screen's tests read the roulette's level and outcomes from the local servers'
# roulette.
target_link_libraries(${name} PRIVATE localserver_lib)
