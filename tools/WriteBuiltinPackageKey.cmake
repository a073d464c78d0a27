# cmake -DKEY_FILE=<public key, hexadecimal> -DOUTPUT=<source file> -P WriteBuiltinPackageKey.cmake
file(READ ${KEY_FILE} key)
string(STRIP "${key}" key)
if(NOT key MATCHES "^[0-9a-f]+$")
  message(FATAL_ERROR "${KEY_FILE} does not hold a hexadecimal key")
endif()
file(WRITE ${OUTPUT}.tmp
  "// Written at build time from the build's manifest key; never edit, never commit.\n"
  "#include \"assets/BuiltinPackageKey.h\"\n\n"
  "namespace bingo {\n\n"
  "std::string_view BuiltinPackageKey::Hex() { return \"${key}\"; }\n\n"
  "}  // namespace bingo\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
