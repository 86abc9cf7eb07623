# Version information and the icon of a Windows program: what Explorer shows
# beside its name and in its properties. Elsewhere nothing is added.
if(WIN32)
    enable_language(RC) # at file scope, as CMake asks
endif()

set(VELONARA_WINDOWS_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows)

# TARGET's .exe carries the program's version, its name «Велонара»,
# DESCRIPTION (what this one of its programs does) and the program's icon.
function(velonara_windows_resources TARGET DESCRIPTION)
    if(NOT WIN32)
        return()
    endif()
    foreach(part MAJOR MINOR PATCH TWEAK)
        if(PROJECT_VERSION_${part} STREQUAL "")
            set(VELONARA_VERSION_${part} 0)
        else()
            set(VELONARA_VERSION_${part} ${PROJECT_VERSION_${part}})
        endif()
    endforeach()
    set(VELONARA_FILE_DESCRIPTION ${DESCRIPTION})
    set(VELONARA_INTERNAL_NAME ${TARGET})
    set(VELONARA_ORIGINAL_FILENAME ${TARGET}.exe)
    cmake_path(ABSOLUTE_PATH VELONARA_WINDOWS_PACKAGING_DIR NORMALIZE OUTPUT_VARIABLE packaging)
    set(VELONARA_ICON ${packaging}/velonara.ico)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${TARGET}_version.rc)
    configure_file(${packaging}/version.rc.in ${rc} @ONLY)
    target_sources(${TARGET} PRIVATE ${rc})
    set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${VELONARA_ICON})
endfunction()
