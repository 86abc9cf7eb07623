# Compiles the reference book that make_large_book wrote into WORK into
# LargeBook.chm there.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/compile_chm.cmake")
velonara_compile_chm(large LargeBook.chm)
