#!/usr/bin/env bash
# Writes the packet seeds from text-format packets (protoc encodes them): the lobby's answers and
# the packets the clients send, as the corpora of ProtobufPacket (packets), LobbyAnswer (answers to
# that target's one request: sequence number 1, token "0.00:00:00_1") and TcpFrame (the packets
# framed, in streams read in pieces of several sizes). Run it from anywhere; it replaces the files it
# writes and leaves the others.
set -euo pipefail
cd "$(dirname "$0")/../.."

schema=(net/msg/vantor.proto net/netutils/cmds.proto net/netutils/common.proto net/netutils/packet.proto)
corpus=fuzz/corpus
mkdir -p "$corpus/ProtobufPacket" "$corpus/LobbyAnswer" "$corpus/TcpFrame"

# The bytes of a message, as a text-format string: message TYPE TEXT
message() {
  printf '%s' "$2" | protoc -I. --encode="$1" "${schema[@]}" | od -An -v -tx1 | tr -d ' \n' | sed 's/\(..\)/\\x\1/g'
}
# A packet's bytes into a file: packet FILE TEXT
packet() {
  printf '%s' "$2" | protoc -I. --encode=netutils.RawPacket "${schema[@]}" >"$1"
}
# A carried message: carried URI RAW [TOKEN]
carried() {
  printf 'rawAny { uri: "%s" raw: "%s" passThrough: "%s" } ' "$1" "$2" "${3:-0.00:00:00_1}"
}

resp=$(message msg.VantorResp 'VantorId: "doc-7"')
closed=$(message msg.VantorResp 'VantorId: "doc-7" Maintenance: true ForceUpdate: true HotfixURL: "https://cdn.bingo-shell.invalid/hotfix"')
req=$(message msg.VantorReq 'PlayerID: "1234567" AppVersion: "1.4.0" Language: "en" Channel: "kp-online" VantorId: "doc-7"')
maintenance=$(message netutils.ErrorResponse 'code: 15 message: "maintenance"')
force=$(message netutils.ErrorResponse 'code: 14 message: "force update"')
logic=$(message netutils.ErrorResponse 'code: 17 message: "invalid parameter" LogicException: true')
odd=$(message netutils.ErrorResponse 'code: 999 message: "" data: "\x00\x01\xff"')
ping=$(message netutils.Ping 'timestamp: 1767225600000')
pingAck=$(message netutils.PingAck 'timestamp: -1')
cmdPing=$(message netutils.CmdPing 'timestamp: 9223372036854775807')
checkup=$(message netutils.CmdCheckup 'code: 3 message: "slow" CustomMeasurements: "\x08\x96\x01"')
head='Version: 1 SequenceID: 1 metadata: "AppVersion" metadata: "1.4.0" metadata: "Channel" metadata: "kp-online" '

# Answers, as the lobby gives them and as a broken or hostile one might.
answers=(
  "answer:$head$(carried msg.VantorResp "$resp")"
  "answer-closed:$head$(carried msg.VantorResp "$closed")"
  "answer-maintenance-metadata:Version: 1 SequenceID: 1 metadata: \"maintenance\" metadata: \"true\" metadata: \"forceupdate\" metadata: \"true\" $(carried msg.VantorResp "$resp")"
  "error-maintenance:$head$(carried netutils.ErrorResponse "$maintenance")"
  "error-force-update:$head$(carried netutils.ErrorResponse "$force")"
  "error-logic:$head$(carried netutils.ErrorResponse "$logic")"
  "error-unknown-code:$head$(carried netutils.ErrorResponse "$odd")"
  "error-undecodable:$head$(carried netutils.ErrorResponse '\x0a\xff')"
  "error-then-answer:$head$(carried netutils.ErrorResponse "$maintenance")$(carried msg.VantorResp "$resp")"
  "answer-and-ack:$head$(carried msg.VantorResp "$resp")$(carried netutils.NormalAck '')"
  "answer-twice:$head$(carried msg.VantorResp "$resp")$(carried msg.VantorResp "$closed")"
  "batch:Version: 1 SequenceID: 1 $(carried msg.VantorResp "$resp" 0.00:00:00_1)$(carried msg.VantorResp "$resp" 0.00:00:00_2)$(carried netutils.PingAck "$pingAck" 0.00:00:00_3)"
  "other-sequence:Version: 1 SequenceID: 7 $(carried msg.VantorResp "$resp")"
  "other-token:$head$(carried msg.VantorResp "$resp" 0.00:00:01_9)"
  "no-token:Version: 1 SequenceID: 1 rawAny { uri: \"msg.VantorResp\" raw: \"$resp\" }"
  "unknown-name:$head$(carried msg.Unknown "$resp")"
  "empty-name:$head$(carried '' "$resp")"
  "request-as-answer:$head$(carried msg.VantorReq "$req")"
  "undecodable-message:$head$(carried msg.VantorResp '\x0a\x80\x80\x80\x80\x10')"
  "unknown-fields:$head$(carried msg.VantorResp "$resp"'\x28\x01\x32\x03abc\x7d\x00\x00\x80\x3f')"
  "pings:$head$(carried netutils.Ping "$ping")$(carried netutils.PingAck "$pingAck")$(carried netutils.CmdPing "$cmdPing")$(carried netutils.CmdCheckup "$checkup")"
  "packet-in-packet:$head$(carried netutils.RawPacket "$(message netutils.RawPacket "$head$(carried msg.VantorResp "$resp")")")"
  "reserved:Version: 1 SequenceID: 1 ReservedInt1: -1 ReservedInt2: 2147483647 ReservedStr1: \"x\" ReservedBytes1: \"\x00\" $(carried msg.VantorResp "$resp")"
  "no-messages:${head}"
  "odd-metadata:Version: 1 SequenceID: 1 metadata: \"AppVersion\" $(carried msg.VantorResp "$resp")"
)
for entry in "${answers[@]}"; do
  name="${entry%%:*}"
  packet "$corpus/LobbyAnswer/$name.bin" "${entry#*:}"
  cp "$corpus/LobbyAnswer/$name.bin" "$corpus/ProtobufPacket/"
done
: >"$corpus/LobbyAnswer/empty.bin"
printf 'HTTP/1.1 502 Bad Gateway\r\n\r\n<html>bad gateway</html>' >"$corpus/LobbyAnswer/html.bin"

# Packets of both directions for the envelope reader.
cp "$corpus/LobbyAnswer/empty.bin" "$corpus/LobbyAnswer/html.bin" "$corpus/ProtobufPacket/"
packet "$corpus/ProtobufPacket/request.bin" "$head$(carried msg.VantorReq "$req")"
packet "$corpus/ProtobufPacket/request-batch.bin" \
  "Version: 1 SequenceID: 2147483647 $(carried msg.VantorReq "$req" 0.00:00:00_1)$(carried netutils.Ping "$ping" 0.00:00:00_2)"
packet "$corpus/ProtobufPacket/tcp-ping.bin" "Version: 1 SequenceID: 3 $(carried netutils.CmdPing "$cmdPing")"

# Frames: a four-byte little-endian length, then the body. The first byte of a TcpFrame input is
# the read size less one (modulo 64).
# shellcheck disable=SC2059  # the formats are the bytes, made of hexadecimal digits only
frame() {  # frame BODYFILE -> the frame on stdout
  local size
  size=$(stat -c %s "$1")
  printf "\\x$(printf %02x $((size & 255)))\\x$(printf %02x $((size >> 8 & 255)))\\x$(printf %02x $((size >> 16 & 255)))\\x$(printf %02x $((size >> 24 & 255)))"
  cat "$1"
}
# shellcheck disable=SC2059
stream() {  # stream FILE PIECE BODYFILE...
  local file="$1" piece="$2"
  shift 2
  { printf "\\x$(printf %02x $((piece - 1)))"; for body in "$@"; do frame "$body"; done; } >"$file"
}
p="$corpus/ProtobufPacket"
f="$corpus/TcpFrame"
stream "$f/answer-whole.bin" 64 "$p/answer.bin"
stream "$f/answer-bytewise.bin" 1 "$p/answer.bin"
stream "$f/answer-in-threes.bin" 3 "$p/answer.bin"
stream "$f/request.bin" 16 "$p/request.bin"
stream "$f/tcp-ping.bin" 7 "$p/tcp-ping.bin"
stream "$f/error-and-answer.bin" 5 "$p/error-maintenance.bin" "$p/answer.bin"
stream "$f/three-frames.bin" 13 "$p/pings.bin" "$p/batch.bin" "$p/answer-closed.bin"
stream "$f/undecodable-body.bin" 8 "$p/html.bin"
stream "$f/empty-body-then-answer.bin" 2 "$p/empty.bin" "$p/answer.bin"
stream "$f/packet-in-packet.bin" 32 "$p/packet-in-packet.bin"
{ printf '\x3f'; frame "$p/answer.bin" | head -c 9; } >"$f/cut-short.bin"
{ printf '\x0f'; printf '\xff\xff\xff\x7f'; cat "$p/answer.bin"; } >"$f/above-limit.bin"
{ printf '\x0f'; frame "$p/request.bin"; printf '\x00\x00'; } >"$f/trailing-half-head.bin"
