# Writes the bytes of the file INPUT into the C++ source OUTPUT as the body of
# the function trakmer::FUNCTION(), which returns them as a std::string_view:
#   cmake -DINPUT=pl.mo -DOUTPUT=polish_catalogue.cpp -DFUNCTION=polishCatalogueBytes
#         -DHEADER=messages/polish_catalogue.h -P embed_bytes.cmake
# A script of CMake, so that it runs on the build machine in a cross build too.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
# Some 40 bytes a line.
string(REGEX REPLACE "(('[^']*',){40})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT}.new
     "// Made by messages/embed_bytes.cmake from ${INPUT}: do not edit.\n"
     "#include \"${HEADER}\"\n\n"
     "namespace trakmer {\n\n"
     "namespace {\n\n"
     "constexpr char kBytes[${size} + 1] = {\n    ${bytes}'\\0'};\n\n"
     "}  // namespace\n\n"
     "std::string_view ${FUNCTION}() { return {kBytes, ${size}}; }\n\n"
     "}  // namespace trakmer\n")
# Only a change rebuilds what includes it.
configure_file(${OUTPUT}.new ${OUTPUT} COPYONLY)
file(REMOVE ${OUTPUT}.new)
