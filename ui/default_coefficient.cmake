# Puts a K_inf.txt holding 1 at DESTINATION unless one is already there,
# so that a first start does not price everything at zero.
if(NOT EXISTS "${DESTINATION}")
    file(WRITE "${DESTINATION}" "1\r\n")
endif()
