# The program's file is read in whole as it starts (the kernel maps up to
# 64 KiB around each page touched), so the code of the window and what it
# calls is compiled for size and linked without unused or repeated
# functions. The estimate core keeps its speed (split into sections, it runs
# slower); the benchmarks' floors keep the defaults.
find_program(VELONARA_LLD ld.lld)

function(velonara_compact_code target)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections $<$<NOT:$<CONFIG:Debug>>:-Os>)
endfunction()

function(velonara_compact_program target)
    velonara_compact_code(${target})
    target_link_options(${target} PRIVATE -Wl,--gc-sections)
    # lld's identical code folding is for the Linux build: MinGW links with its own linker.
    if(VELONARA_LLD AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
        target_link_options(${target} PRIVATE -fuse-ld=lld -Wl,--icf=all)
    endif()
endfunction()
