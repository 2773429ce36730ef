# The include rule of the layer check (cmake/LayerCheck.cmake) on small trees of its own: each case
# writes its sources, one include each, and names the faults the check must find. Run as
#   cmake -DSOURCE=<top of the tree> -DWORK=<a folder of its own> -P LayerCheckTest.cmake

cmake_minimum_required(VERSION 3.25)

include(${SOURCE}/cmake/LayerCheck.cmake)

set(failures)
# A case: its name, then "path=included header" pairs, then FAULTS and the faults expected.
function(layer_case name)
    cmake_parse_arguments(PARSE_ARGV 1 case "" "" "FILES;FAULTS")
    set(root ${WORK}/${name})
    file(REMOVE_RECURSE ${root})
    foreach(pair ${case_FILES})
        string(REPLACE "=" ";" parts "${pair}")
        list(GET parts 0 path)
        list(GET parts 1 header)
        file(WRITE ${root}/${path} "#include \"${header}\"\n")
    endforeach()
    tolvane_include_faults(${root} found)
    if(NOT "${found}" STREQUAL "${case_FAULTS}")
        set(failures ${failures} "${name}: found [${found}], expected [${case_FAULTS}]" PARENT_SCOPE)
    endif()
endfunction()

layer_case(JournalIncludesNoShell
    FILES journal/Writer.cpp=shell/Frame.h
    FAULTS "journal/Writer.cpp includes shell/Frame.h from shell/, which stands beside journal/")
layer_case(ShellIncludesNoJournal
    FILES shell/Frame.cpp=journal/Writer.h
    FAULTS "shell/Frame.cpp includes journal/Writer.h from journal/, which stands beside shell/")
layer_case(OpenItemsIncludeNoModule
    FILES openitems/Parties.cpp=ledger/Chart.h
    FAULTS "openitems/Parties.cpp includes ledger/Chart.h from a higher folder")
layer_case(IncludesDownwardAndAmongModulesPass
    FILES journal/Writer.cpp=startup/Globals.h shell/Frame.cpp=platform/Database.h
          openitems/Parties.cpp=journal/Writer.h ledger/Posting.cpp=shell/Frame.h
          payables/Invoices.cpp=ledger/Chart.h app/Main.cpp=payables/Invoices.h
    FAULTS "")

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "The layer check misjudges:\n  ${text}")
endif()
