# Compiles the fixture help books: copies their sources to WORK and runs
# chmcmd there on each project (book.hhp gives Spravochnik.chm, no_default.hhp
# the same book without a default topic, NoDefault.chm, and bare.hhp a book
# without contents and index, Bare.chm). Spravochnik.chm also holds a
# page naming files in OUTSIDE and pages beyond the window's limits, made here.
file(MAKE_DIRECTORY "${WORK}")
file(GLOB sources "${SOURCE}/*.htm" "${SOURCE}/*.hhc" "${SOURCE}/*.hhk" "${SOURCE}/*.hhp" "${SOURCE}/*.css" "${SOURCE}/*.png")
file(COPY ${sources} DESTINATION "${WORK}")
configure_file("${SOURCE}/outside.htm.in" "${WORK}/outside.htm" @ONLY)
string(REPEAT "<table><tr><td>" 3000 tables)
file(WRITE "${WORK}/deep_tables.htm" "<html><body>${tables}Deep tables</body></html>")
string(REPEAT "<b>" 100000 elements)
file(WRITE "${WORK}/deep_elements.htm" "<html><body>${elements}Deep elements</body></html>")
string(REPEAT "<p>Строка большой страницы справочника.</p>\n" 16000 lines)
file(WRITE "${WORK}/large.htm" "<html><head><meta charset=\"utf-8\"></head><body>${lines}</body></html>")
string(REPEAT "/* a style sheet larger than the window takes */\n" 6000 padding)
file(WRITE "${WORK}/heavy.css" "h1 { color: #00c000 }\n${padding}")
include("${CMAKE_CURRENT_LIST_DIR}/../../../cmake/compile_chm.cmake")
velonara_compile_chm(book Spravochnik.chm)
velonara_compile_chm(no_default NoDefault.chm)
velonara_compile_chm(bare Bare.chm)
