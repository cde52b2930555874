# Writes OUTPUT, a C++ source holding the bytes of every file listed in MANIFEST (paths relative
# to ROOT, one a line) and the table EmbeddedFiles() that content.cpp registers.
# Run as: cmake -DROOT=<dir> -DMANIFEST=<file> -DOUTPUT=<file.cpp> -P embed_resources.cmake

cmake_minimum_required(VERSION 3.25)

file(STRINGS "${MANIFEST}" files)
string(REPEAT "0x..," 16 row)  # bytes per line of the generated arrays

set(arrays "")
set(entries "")
set(keys "")
set(index 0)
foreach(file IN LISTS files)
  cmake_path(REMOVE_EXTENSION file LAST_ONLY OUTPUT_VARIABLE key)
  if(key IN_LIST keys)
    message(FATAL_ERROR "Two content files have the resource path ${key}; rename one of them.")
  endif()
  list(APPEND keys "${key}")

  file(READ "${ROOT}/${file}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(${row})" "\\1\n    " bytes "${bytes}")
  # A trailing zero keeps an empty file's array legal; it is not part of the size.
  string(APPEND arrays "// ${file}\nconstexpr unsigned char kFile${index}[] = {\n    ${bytes}0x00};\n\n")

  string(REPLACE "\\" "\\\\" literal "${key}")
  string(REPLACE "\"" "\\\"" literal "${literal}")
  string(APPEND entries "    {\"${literal}\", kFile${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()

if(index EQUAL 0)
  set(table "std::span<const EmbeddedFile> EmbeddedFiles() { return {}; }\n")
else()
  string(CONCAT table "constexpr EmbeddedFile kFiles[] = {\n${entries}};\n\n}  // namespace\n\n"
         "std::span<const EmbeddedFile> EmbeddedFiles() { return kFiles; }\n")
  string(PREPEND arrays "namespace {\n\n")
endif()

string(CONCAT text "// Generated from content/resources by content/embed_resources.cmake; do not edit.\n"
         "#include \"content/embedded_internal.h\"\n\nnamespace murkle::content {\n\n"
         "${arrays}${table}\n}  // namespace murkle::content\n")

file(WRITE "${OUTPUT}" "${text}")
