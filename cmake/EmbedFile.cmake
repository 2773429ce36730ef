# embed_file(<target> <input> <symbol>): compiles <input> into <target> as the byte array
# `<symbol>` with its length `<symbol>_size`, rebuilt whenever the input changes.
function(embed_file target input symbol)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
                -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFileScript.cmake
        DEPENDS ${input} ${CMAKE_SOURCE_DIR}/cmake/EmbedFileScript.cmake
        VERBATIM)
    target_sources(${target} PRIVATE ${output})
endfunction()
