# Generates and compiles a reference book of PAGES pages (LargeBook.chm in
# WORK): each page a table of prices and a few paragraphs, a contents file of
# one folder per hundred pages, and an index of a keyword per page.
file(MAKE_DIRECTORY "${WORK}")
set(paragraph "<p>Стоимость проектирования определяется по площади объекта и параметрам системы. ")
string(APPEND paragraph "Емкость линии и число извещателей учитываются в таблице. Ёлочная гирлянда не входит.</p>\n")
string(REPEAT "${paragraph}" 12 paragraphs)
set(rows "")
foreach(band RANGE 1 14)
    math(EXPR price "600 + ${band} * 113")
    string(APPEND rows "<tr><td>до ${band}000</td><td>0,${price}</td><td>0,${band}${band}</td></tr>\n")
endforeach()
set(files "")
set(contents "<html><body>\n<ul>\n")
set(index "<html><body>\n<ul>\n")
math(EXPR last "${PAGES} - 1")
foreach(page RANGE 0 ${last})
    math(EXPR folder "${page} % 100")
    if(folder EQUAL 0)
        if(page GREATER 0)
            string(APPEND contents "</ul>\n")
        endif()
        string(APPEND contents "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Раздел ${page}\"></object>\n<ul>\n")
    endif()
    file(WRITE "${WORK}/p${page}.htm"
        "<html><head><meta charset=\"utf-8\"><title>Страница ${page}</title></head><body>\n"
        "<h1>Страница ${page}: цены раздела</h1>\n${paragraphs}"
        "<table border=\"1\"><tr><th>Площадь, м²</th><th>Цена</th><th>Коэффициент</th></tr>\n${rows}</table>\n"
        "<p>Ключ страницы: метка${page}.</p></body></html>\n")
    string(APPEND files "p${page}.htm\n")
    string(APPEND contents "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"Страница ${page}\"><param name=\"Local\" value=\"p${page}.htm\"></object>\n")
    string(APPEND index "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"метка${page}\"><param name=\"Local\" value=\"p${page}.htm\"></object>\n")
endforeach()
string(APPEND contents "</ul>\n</ul>\n</body></html>\n")
string(APPEND index "</ul>\n</body></html>\n")
file(WRITE "${WORK}/toc.hhc" "${contents}")
file(WRITE "${WORK}/index.hhk" "${index}")
file(WRITE "${WORK}/large.hhp"
    "[OPTIONS]\nCompatibility=1.1 or later\nCompiled file=LargeBook.chm\nContents file=toc.hhc\n"
    "Index file=index.hhk\nDefault topic=p0.htm\nDisplay compile progress=No\nLanguage=0x419 Russian\n"
    "Title=Large book\n\n[FILES]\n${files}")
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/compile_chm.cmake")
velonara_compile_chm(large LargeBook.chm)
