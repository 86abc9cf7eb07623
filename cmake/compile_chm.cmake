# velonara_compile_chm(PROJECT BOOK): runs chmcmd on PROJECT.hhp in WORK and
# stops unless it made BOOK. chmcmd exits 0 even after an error, so its
# output is checked too.
function(velonara_compile_chm project book)
    execute_process(COMMAND "${CHMCMD}" --no-html-scan ${project}.hhp
        WORKING_DIRECTORY "${WORK}"
        OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR output MATCHES "Error" OR errors MATCHES "Error" OR NOT EXISTS "${WORK}/${book}")
        message(FATAL_ERROR "chmcmd could not compile ${project}.hhp into ${book}:\n${output}\n${errors}")
    endif()
endfunction()
