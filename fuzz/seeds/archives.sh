#!/usr/bin/env bash
# Writes archive and stream seeds with the system's tar, gzip, bzip2 and perl: bundles (TarBundle:
# plain tar), packed log folders (LogArchive: tar inside gzip), compressed files (Decompress: a first
# byte 0 for gzip or 1 for bzip2, then the file) and zlib streams (ZlibStream), in the shapes the
# shell writes and in the shapes a damaged or hostile file takes (links, devices, paths that leave
# the folder, more entries or bytes than the extraction limits allow). Run it from anywhere: it
# replaces the files it writes and leaves the others.
# shellcheck disable=SC2016  # the zlib streams' expressions are perl's, in single quotes on purpose
set -euo pipefail
cd "$(dirname "$0")/../.."
corpus="$PWD/fuzz/corpus"
mkdir -p "$corpus/TarBundle" "$corpus/LogArchive" "$corpus/Decompress" "$corpus/ZlibStream"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
tar=(tar --owner=0 --group=0 --numeric-owner --mtime=2026-01-02T03:04:05Z --sort=name)

# Asset trees like the packages' bundles, and a log folder like the shell's.
mkdir -p assets/novice/login/prefab assets/data log/2026-01-02 log/2026-01-03 many
printf '{"name": "root", "children": []}\n' >assets/novice/login/prefab/window_policy.json
printf 'hello\n' >assets/a.txt
: >assets/data/empty.bytes
head -c 3000 /dev/zero | tr '\0' 'x' >assets/data/block.bytes
printf '26-01-02 03:04:05.006 [Log] start\n26-01-02 03:59:59.999 [Error] lobby failed\n' >log/2026-01-02/2026-01-02-03.log
printf '26-01-03 00:00:00.000 [Warning] quit\n' >log/2026-01-03/2026-01-03-00.log
for i in $(seq 1 1100); do : >"many/$i.log"; done
ln -s ../a.txt assets/data/link.txt
ln assets/a.txt assets/data/hard.txt
mkfifo assets/data/pipe
long="assets/$(printf 'd%.0s' $(seq 1 120))"
mkdir -p "$long" && printf 'deep\n' >"$long/file.txt"

b="$corpus/TarBundle"
"${tar[@]}" -cf "$b/bundle-ustar.tar" --format=ustar -C assets a.txt novice
"${tar[@]}" -cf "$b/bundle-gnu.tar" --format=gnu -C assets .
"${tar[@]}" -cf "$b/bundle-pax.tar" --format=pax --pax-option=exthdr.name=%d/PaxHeaders/%f,delete=atime,delete=ctime -C assets a.txt data/block.bytes
"${tar[@]}" -cf "$b/bundle-links.tar" -C assets a.txt data/link.txt data/hard.txt
"${tar[@]}" -cf "$b/bundle-fifo.tar" -C assets a.txt data/pipe
"${tar[@]}" -cf "$b/bundle-long-name.tar" --format=gnu -C . "$long/file.txt"
"${tar[@]}" -cf "$b/bundle-escape.tar" --transform='s|^a.txt|../a.txt|' -C assets a.txt
"${tar[@]}" -cf "$b/bundle-absolute.tar" --absolute-names --transform='s|^|/tmp/|' -C assets a.txt
"${tar[@]}" -cf "$b/bundle-twice.tar" -C assets a.txt a.txt
"${tar[@]}" -cf "$b/bundle-empty-file.tar" -C assets data/empty.bytes
head -c 1024 "$b/bundle-ustar.tar" >"$b/bundle-cut-short.tar"
head -c 10240 /dev/zero >"$b/only-end-blocks.tar"

l="$corpus/LogArchive"
"${tar[@]}" -czf "$l/two-days.tar.gz" -C log .
"${tar[@]}" -czf "$l/one-hour.tar.gz" -C log/2026-01-02 2026-01-02-03.log
"${tar[@]}" -cf - -C log . | bzip2 -9 >"$l/bzip2-inside.tar.gz"
"${tar[@]}" -czf "$l/too-many-entries.tar.gz" -C . many
head -c $((5 << 20)) /dev/zero >big.log
"${tar[@]}" -czf "$l/too-many-bytes.tar.gz" big.log
"${tar[@]}" -czf "$l/links.tar.gz" -C assets a.txt data/link.txt data/hard.txt
"${tar[@]}" -czf "$l/escape.tar.gz" --transform='s|^|../../|' -C log .
"${tar[@]}" -czf "$l/fifo.tar.gz" -C assets data/pipe
gzip -9 -n -c "$b/bundle-ustar.tar" | head -c 200 >"$l/cut-short.tar.gz"
gzip -n -c log/2026-01-02/2026-01-02-03.log >"$l/not-a-tar.tar.gz"

# Compressed files, the format named by the first byte.
d="$corpus/Decompress"
packed() {  # packed NAME FORMAT-BYTE COMMAND... (reads the file on standard input)
  local name="$1" format="$2"
  shift 2
  # shellcheck disable=SC2059  # the format is the byte
  { printf "$format"; "$@"; } >"$d/$name"
}
packed log-gzip.bin '\x00' gzip -9 -n -c log/2026-01-02/2026-01-02-03.log
packed log-bzip2.bin '\x01' bzip2 -9 -c log/2026-01-02/2026-01-02-03.log
packed empty-gzip.bin '\x00' gzip -c /dev/null
packed empty-bzip2.bin '\x01' bzip2 -c /dev/null
packed bzip2-two-streams.bin '\x01' sh -c 'bzip2 -c assets/a.txt; bzip2 -c assets/a.txt'
packed gzip-fast.bin '\x00' gzip -1 -n -c assets/data/block.bytes
packed bzip2-small-blocks.bin '\x01' bzip2 -1 -c assets/data/block.bytes
packed bzip2-over-limit.bin '\x01' bzip2 -9 -c big.log
packed gzip-cut-short.bin '\x00' sh -c 'gzip -n -c log/2026-01-03/2026-01-03-00.log | head -c 20'
packed bzip2-cut-short.bin '\x01' sh -c 'bzip2 -c log/2026-01-03/2026-01-03-00.log | head -c 30'
packed gzip-as-bzip2.bin '\x01' gzip -n -c assets/a.txt
packed bzip2-as-gzip.bin '\x00' bzip2 -c assets/a.txt

# Zlib streams as the game module hands them over.
z="$corpus/ZlibStream"
zlib() {  # zlib NAME PERL-EXPRESSION (of $data, the file on standard input)
  perl -MCompress::Zlib -e 'local $/; my $data = <STDIN>; binmode STDOUT; print do { '"$2"' }' >"$z/$1"
}
zlib log.z 'compress($data, 9)' <log/2026-01-02/2026-01-02-03.log
zlib stored.z 'compress($data, 0)' <assets/a.txt
zlib block-fast.z 'compress($data, 1)' <assets/data/block.bytes
zlib over-limit.z 'compress($data, 9)' <big.log
zlib two-streams.z 'compress($data) . compress($data)' <assets/a.txt
zlib cut-short.z 'substr(compress($data), 0, 12)' <log/2026-01-02/2026-01-02-03.log
zlib bad-checksum.z 'my $c = compress($data); substr($c, -1, 1, chr(ord(substr($c, -1)) ^ 1)); $c' <assets/a.txt
zlib gzip-wrapped.z 'Compress::Zlib::memGzip($data)' <assets/a.txt
zlib with-dictionary.z 'my ($d) = deflateInit(-Dictionary => "lobby"); my ($o) = $d->deflate($data); my ($f) = $d->flush(); $o . $f' <log/2026-01-02/2026-01-02-03.log
