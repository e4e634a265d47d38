# Small helpers shared by the folders' CMakeLists.

# orvendo_library(NAME DIRS <folder>... [LIBS ...])
# A static library of every .cpp/.h in one folder (not recursing): a folder is one concern.
function(orvendo_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
    set(sources)
    foreach(dir ${ARG_DIRS})
        file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
        list(APPEND sources ${found})
    endforeach()
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.(cpp|qrc)$")
    if(compiled)
        add_library(${name} STATIC ${sources})
        set(scope PUBLIC)
    else()
        # A folder whose content comes later: keep the target so dependants still link.
        add_library(${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}
                               ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(${name} ${scope} ${ARG_LIBS})
endfunction()

# orvendo_test(NAME SOURCES ... LIBS ...)
# A QtTest executable registered with CTest, run on the offscreen platform.
function(orvendo_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    # Web pages go to a recorded "user's browser" unless a test asks for the embedded view
    # (ORVENDO_WEB=embedded; as root, Qt WebEngine also needs QTWEBENGINE_DISABLE_SANDBOX=1).
    set(environment QT_QPA_PLATFORM=offscreen ORVENDO_BINARY_DIR=${CMAKE_BINARY_DIR}
        ORVENDO_WEB=external)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
endfunction()

# Adds every child folder of DIR that has a CMakeLists.txt.
function(orvendo_add_children dir)
    file(GLOB children CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
    foreach(child ${children})
        get_filename_component(childDir ${child} DIRECTORY)
        add_subdirectory(${childDir})
    endforeach()
endfunction()
