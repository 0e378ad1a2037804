target_link_libraries(${name} PRIVATE localserver_lib)
