# ZELK_SANITIZE builds everything with sanitizers:
#   ON      AddressSanitizer and UndefinedBehaviorSanitizer
#   thread  ThreadSanitizer
set(ZELK_SANITIZE OFF CACHE STRING "Sanitizers for every target: OFF, ON (address and undefined) or thread")
set_property(CACHE ZELK_SANITIZE PROPERTY STRINGS OFF ON thread)

if(ZELK_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(ZELK_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
