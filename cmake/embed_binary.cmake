# cmake -DINPUT=<file> -DSYMBOL=<name> -DOUTPUT=<source> -P embed_binary.cmake
# Writes a C++ source that puts the file, as it stands, into the read-only data under the hidden symbol SYMBOL, aligned
# to 16 bytes and followed by a zero byte. The source names the file's checksum, so that a compiler cache that does not
# see the assembler read the file still tells one content from another.
file(SHA256 ${INPUT} checksum)
string(CONCAT source
    "// ${checksum}\n"
    "asm(\".section .rodata.${SYMBOL}, \\\"a\\\"\\n\"\n"
    "    \".balign 16\\n\"\n"
    "    \".globl ${SYMBOL}\\n\"\n"
    "    \".hidden ${SYMBOL}\\n\"\n"
    "    \"${SYMBOL}:\\n\"\n"
    "    \".incbin \\\"${INPUT}\\\"\\n\"\n"
    "    \".byte 0\\n\"\n"
    "    \".previous\\n\");\n")
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${source}")
