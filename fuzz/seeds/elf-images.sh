#!/usr/bin/env bash
# Writes the ElfImage seeds: small shared libraries built here for this machine, and copies of one
# with a header field bent at a time, each past a different check (another machine, class or byte
# order, not a shared library, headers or segments outside the bytes, cut short). Needs c++; run it
# from anywhere: it replaces the files it writes and leaves the others.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=fuzz/corpus/ElfImage
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cat >"$scratch/small.cpp" <<'EOF'
extern "C" int bingo_seed() { return 7; }
EOF
cat >"$scratch/larger.cpp" <<'EOF'
static const char kName[] = "Game.GameEntry";
static int counter;
extern "C" const char* bingo_name() { return kName; }
extern "C" int bingo_next() { return ++counter; }
extern "C" {
int bingo_table[64] = {1, 2, 3};
}
EOF
build() {  # build SOURCE OUTPUT FLAGS...
  local source="$1" output="$2"
  shift 2
  c++ -fPIC -Os -nostdlib -Wl,--build-id=none "$@" "$source" -o "$output"
}
build "$scratch/small.cpp" "$out/small.so" -shared -s -Wl,-z,noseparate-code
build "$scratch/small.cpp" "$out/small-separate-code.so" -shared -s
build "$scratch/larger.cpp" "$out/larger.so" -shared -Wl,-z,noseparate-code
build "$scratch/larger.cpp" "$out/relocatable.o" -c

# A copy of the small library with bytes written at offsets: bent NAME OFFSET BYTES [OFFSET BYTES...]
# (the bytes as printf's escapes). The fields: e_ident[EI_CLASS] 4, [EI_DATA] 5, e_type 16, e_machine 18, e_phoff 32,
# e_shoff 40, e_phentsize 54, e_phnum 56, e_shentsize 58, e_shnum 60; the first program header at
# 64, with p_offset at 72 and p_filesz at 96.
bent() {
  local file="$out/$1.so"
  shift
  cp "$out/small.so" "$file"
  while [ $# -gt 0 ]; do
    # shellcheck disable=SC2059
    printf "$2" | dd of="$file" bs=1 seek="$1" conv=notrunc status=none
    shift 2
  done
}
bent class-32 4 '\x01'
bent big-endian 5 '\x02'
bent executable 16 '\x02\x00'
bent other-machine 18 '\xb7\x00'
bent headers-past-end 32 '\x00\x00\x00\x00\x01\x00\x00\x00'
bent sections-past-end 40 '\xff\xff\xff\xff\xff\xff\xff\x7f'
bent header-size 54 '\x30\x00'
bent no-program-headers 56 '\x00\x00'
bent many-program-headers 56 '\xff\xff'
bent section-header-size 58 '\x00\x00'
bent many-sections 60 '\xff\xff'
bent no-sections 40 '\x00\x00\x00\x00\x00\x00\x00\x00' 60 '\x00\x00'
bent segment-past-end 72 '\x00\x00\x00\x00\x00\x00\x01\x00'
bent segment-overflows 96 '\xff\xff\xff\xff\xff\xff\xff\xff'
size=$(stat -c %s "$out/small.so")
head -c $((size - 64)) "$out/small.so" >"$out/cut-short.so"
head -c 3000 "$out/small.so" >"$out/cut-in-segment.so"
head -c 64 "$out/small.so" >"$out/header-only.so"
head -c 4 "$out/small.so" >"$out/magic-only.so"
chmod 644 "$out"/*
printf '#!/bin/sh\necho not a library\n' >"$out/script.so"
