# Script mode: writes one file's bytes as a C++ byte array.
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<identifier> -P embed_file.cmake
# The bytes go into a string literal of \xHH escapes, which g++ compiles far
# faster than a list of integers; the literal's closing zero is not counted.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
# 64 bytes per source line.
string(REPEAT "...." 64 line_pattern)
string(REGEX REPLACE "(${line_pattern})" "\\1\"\n    \"" escaped "${escaped}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; do not edit.\n"
  "#include <cstddef>\n"
  "namespace corvane::embedded {\n"
  "extern const unsigned char ${SYMBOL}[];\n"
  "extern const std::size_t ${SYMBOL}_size;\n"
  "alignas(16) const unsigned char ${SYMBOL}[] =\n    \"${escaped}\";\n"
  "const std::size_t ${SYMBOL}_size = ${size};\n"
  "}  // namespace corvane::embedded\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
