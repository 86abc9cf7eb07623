# Fails when code of the common library is also in the program or in its
# module of menu windows: two copies of the same state would part ways. The
# state named here must be in the common library alone, and no function or
# object defined there may be defined again in the others.
# cmake -DNM=nm -DCOMMON=... -DOTHERS="program;module" -P common_code_once.cmake
cmake_minimum_required(VERSION 3.21)

function(defined_symbols file demangle result)
    execute_process(COMMAND ${NM} --defined-only ${demangle} ${file}
                    OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" lines "${listing}")
    set(${result} "${lines}" PARENT_SCOPE)
endfunction()

set(state
    "CalcEstimate\\(" # the estimate
    "symbolsOf\\(QLocale const&\\)::cached$" # the locale's number symbols, one set a thread
    "vtable for ProgramStyle$"
    "colorSchemeFollower\\(\\)::follower$")
foreach(file ${COMMON} ${OTHERS})
    defined_symbols(${file} -C lines)
    foreach(piece ${state})
        set(found FALSE)
        foreach(line ${lines})
            if(line MATCHES " [A-Za-z] (.*)$" AND CMAKE_MATCH_1 MATCHES "${piece}")
                set(found TRUE)
            endif()
        endforeach()
        if(file STREQUAL COMMON AND NOT found)
            message(FATAL_ERROR "${piece} is not in ${file}")
        elseif(NOT file STREQUAL COMMON AND found)
            message(FATAL_ERROR "${piece} is in ${file} as well as in ${COMMON}")
        endif()
    endforeach()
endforeach()

# Global functions and objects, by their linker names; the linker's own
# markers (_end and the like) are in every file.
defined_symbols(${COMMON} "" lines)
set(common_symbols)
foreach(line ${lines})
    if(line MATCHES " [TDBR] (_Z.*)$")
        list(APPEND common_symbols ${CMAKE_MATCH_1})
    endif()
endforeach()
foreach(file ${OTHERS})
    defined_symbols(${file} "" lines)
    foreach(line ${lines})
        if(line MATCHES " [TDBR] (_Z.*)$" AND CMAKE_MATCH_1 IN_LIST common_symbols)
            message(FATAL_ERROR "${CMAKE_MATCH_1} is defined in ${file} as well as in ${COMMON}")
        endif()
    endforeach()
endforeach()
