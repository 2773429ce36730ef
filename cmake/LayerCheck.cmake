# tolvane_check_layers(): run once every target is defined; stops the configure step when the
# code breaks the layering of the tree:
#  1. no `_core` library links Qt Widgets or Qt PrintSupport, not even through another library;
#  2. no source of a `_core` library includes a widget header (QtWidgets or QtPrintSupport) or a
#     header that belongs to a `_ui` library;
#  3. includes run one way: app/ -> module folders -> openitems/ -> journal/ and shell/ -> startup/
#     -> platform/ -> resources/ (the string table, which every layer reads). journal/ and shell/
#     stand side by side: neither includes the other. Every module posts through journal/, which
#     includes none of them. The general ledger is a module folder too: the other modules read
#     its settings and statements through its core.

# The rank of each folder: a file includes from its own rank or below.
set(TOLVANE_MODULE_FOLDERS ledger costcenters payables receivables payroll banks utilities)
set(TOLVANE_LAYER_resources_RANK 0)
set(TOLVANE_LAYER_platform_RANK 1)
set(TOLVANE_LAYER_startup_RANK 2)
set(TOLVANE_LAYER_shell_RANK 3)
set(TOLVANE_LAYER_journal_RANK 3)
# What sibling modules share (parties, open items and their payments, aging) sits below them.
set(TOLVANE_LAYER_openitems_RANK 4)
foreach(module ${TOLVANE_MODULE_FOLDERS})
    set(TOLVANE_LAYER_${module}_RANK 5)
endforeach()
set(TOLVANE_LAYER_app_RANK 6)
set(TOLVANE_LAYER_FOLDERS resources platform startup shell journal openitems ${TOLVANE_MODULE_FOLDERS} app)
# Folders of one rank that include nothing of each other (module folders of one rank may).
set(TOLVANE_LAYER_APART journal shell)

# The class headers a widget module offers (QWidget, QPrinter …).
function(_tolvane_module_headers target out)
    get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
    set(names)
    foreach(dir ${dirs})
        get_filename_component(leaf ${dir} NAME)
        if(leaf MATCHES "^Qt(Widgets|PrintSupport)$")
            file(GLOB entries RELATIVE ${dir} ${dir}/Q*)
            list(APPEND names ${entries})
        endif()
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# Every library target the project defines, with the folders above.
function(_tolvane_library_targets out)
    set(all)
    foreach(folder ${TOLVANE_LAYER_FOLDERS})
        if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
            get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR}/${folder} PROPERTY BUILDSYSTEM_TARGETS)
            foreach(target ${targets})
                get_target_property(type ${target} TYPE)
                if(type MATCHES "LIBRARY$")
                    list(APPEND all ${target})
                endif()
            endforeach()
        endif()
    endforeach()
    set(${out} ${all} PARENT_SCOPE)
endfunction()

# The sources of a target as paths from the top of the tree ("ledger/ChartRules.cpp"), without
# the files the build generates.
function(_tolvane_target_sources target out)
    get_target_property(sources ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(paths)
    foreach(source ${sources})
        get_filename_component(full ${source} ABSOLUTE BASE_DIR ${dir})
        # Files the build generates are not scanned.
        string(FIND "${full}" "${CMAKE_BINARY_DIR}/" generated)
        file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${full})
        if(NOT generated EQUAL 0 AND NOT path MATCHES "^\\.\\.")
            list(APPEND paths ${path})
        endif()
    endforeach()
    set(${out} ${paths} PARENT_SCOPE)
endfunction()

# Whether `target` links a widget module, directly or through libraries of the project.
function(_tolvane_links_widgets target out)
    set(seen)
    set(queue ${target})
    set(found "")
    while(queue)
        list(POP_FRONT queue current)
        if(current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        if(current MATCHES "^Qt[0-9]*::(Widgets|PrintSupport)$")
            set(found ${current})
            break()
        endif()
        if(TARGET ${current})
            get_target_property(imported ${current} IMPORTED)
            if(NOT imported)
                get_target_property(links ${current} LINK_LIBRARIES)
                get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
                foreach(link ${links} ${interface})
                    if(link AND NOT link MATCHES "-NOTFOUND$")
                        list(APPEND queue ${link})
                    endif()
                endforeach()
            endif()
        endif()
    endwhile()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Rule 3 on the tree at `root`: the includes that break it, one text each, into `out`. Reads only
# the sources, so that a script can run it on a tree of its own.
function(tolvane_include_faults root out)
    set(faults)
    foreach(folder ${TOLVANE_LAYER_FOLDERS})
        file(GLOB_RECURSE sources RELATIVE ${root} ${root}/${folder}/*.h ${root}/${folder}/*.cpp)
        foreach(source ${sources})
            file(STRINGS ${root}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
            foreach(line ${includes})
                string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*" "\\1" target_folder "${line}")
                string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
                if(NOT DEFINED TOLVANE_LAYER_${target_folder}_RANK)
                    continue()
                endif()
                if(TOLVANE_LAYER_${target_folder}_RANK GREATER TOLVANE_LAYER_${folder}_RANK)
                    list(APPEND faults "${source} includes ${header} from a higher folder")
                elseif(NOT target_folder STREQUAL folder AND target_folder IN_LIST TOLVANE_LAYER_APART
                       AND folder IN_LIST TOLVANE_LAYER_APART)
                    list(APPEND faults "${source} includes ${header} from ${target_folder}/, which stands beside ${folder}/")
                endif()
            endforeach()
        endforeach()
    endforeach()
    set(${out} ${faults} PARENT_SCOPE)
endfunction()

function(tolvane_check_layers)
    set(faults)
    _tolvane_library_targets(libraries)

    set(ui_headers)
    set(core_libraries)
    foreach(library ${libraries})
        if(library MATCHES "_core$")
            list(APPEND core_libraries ${library})
        else()
            _tolvane_target_sources(${library} sources)
            list(FILTER sources INCLUDE REGEX "\\.h$")
            list(APPEND ui_headers ${sources})
        endif()
    endforeach()
    _tolvane_module_headers(Qt6::Widgets widget_headers)
    _tolvane_module_headers(Qt6::PrintSupport print_headers)
    list(APPEND widget_headers ${print_headers})

    # Rules 1 and 2.
    foreach(library ${core_libraries})
        _tolvane_links_widgets(${library} widgets)
        if(widgets)
            list(APPEND faults "${library} links ${widgets}")
        endif()
        _tolvane_target_sources(${library} sources)
        foreach(source ${sources})
            file(STRINGS ${CMAKE_SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
            foreach(line ${includes})
                string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" header "${line}")
                get_filename_component(name ${header} NAME)
                if(header IN_LIST ui_headers OR header MATCHES "^Qt(Widgets|PrintSupport)/"
                   OR name IN_LIST widget_headers)
                    list(APPEND faults "${source} (${library}) includes ${header}")
                endif()
            endforeach()
        endforeach()
    endforeach()

    # Rule 3.
    tolvane_include_faults(${CMAKE_SOURCE_DIR} include_faults)
    list(APPEND faults ${include_faults})

    if(faults)
        list(JOIN faults "\n  " text)
        message(FATAL_ERROR "The code breaks the layering of the tree:\n  ${text}")
    endif()
endfunction()
