# The screen's tests run the document class on the lobby's test stage, and read the
# roulette's level and outcomes from the local servers' roulette.
target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/lobby/LobbyStage.cpp)
target_link_libraries(${name} PRIVATE localserver_lib)
