# Makes the manual pages at build time:
#   cmake -DTOOL=path/to/quillet-tool -DHELP2MAN=path -DTEMPLATE=data/quillet.1.in
#         -DVERSION=x.y -DOUT=dir -P ManPages.cmake
# quillet-tool.1 comes from the tool's own --help and --version through help2man, with the
# help of every command added as a section; quillet.1 from the editor's page text.

file(MAKE_DIRECTORY ${OUT})

set(QUILLET_VERSION ${VERSION})
configure_file(${TEMPLATE} ${OUT}/quillet.1 @ONLY)

if(NOT HELP2MAN)
    return()
endif()

execute_process(COMMAND ${TOOL} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOL} --help failed")
endif()

# The commands are the first words of the indented lines below "Commands:".
string(REGEX MATCH "Commands:\n([^\n]+\n)+" listing "${help}")
string(REGEX MATCHALL "\n  [a-z]+ " words "${listing}")
set(include "[COMMANDS]\n")
foreach(word ${words})
    string(STRIP "${word}" command)
    execute_process(COMMAND ${TOOL} ${command} --help OUTPUT_VARIABLE text
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${TOOL} ${command} --help failed")
    endif()
    # Shown as it stands: backslashes escaped, hyphens as the minus of options, no line taken
    # as a request.
    string(REPLACE "\\" "\\e" text "${text}")
    string(REPLACE "-" "\\-" text "${text}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
    string(APPEND include ".SS \"quillet-tool ${command}\"\n.nf\n${text}.fi\n")
endforeach()
file(WRITE ${OUT}/quillet-tool.h2m "${include}")

execute_process(
    COMMAND ${HELP2MAN} --no-info --section=1
            "--name=convert seven-segment pattern files to and from lookup tables"
            --include=${OUT}/quillet-tool.h2m --output=${OUT}/quillet-tool.1 ${TOOL}
    RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "help2man failed for ${TOOL}")
endif()
