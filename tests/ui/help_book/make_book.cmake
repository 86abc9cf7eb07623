# Compiles the fixture help book: copies its sources to WORK and runs chmcmd
# there. chmcmd exits 0 even after an error, so its output is checked too.
file(MAKE_DIRECTORY "${WORK}")
file(GLOB sources "${SOURCE}/*.htm" "${SOURCE}/*.hhc" "${SOURCE}/*.hhp" "${SOURCE}/*.css" "${SOURCE}/*.png")
file(COPY ${sources} DESTINATION "${WORK}")
execute_process(COMMAND "${CHMCMD}" --no-html-scan book.hhp
    WORKING_DIRECTORY "${WORK}"
    OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR output MATCHES "Error" OR errors MATCHES "Error" OR NOT EXISTS "${WORK}/Spravochnik.chm")
    message(FATAL_ERROR "chmcmd could not compile the help book:\n${output}\n${errors}")
endif()
