#!/usr/bin/env python3
"""Writes the generated seed files under fuzz/corpus/. Seeds copied from the
tests' fixtures are copied here too, so one run rebuilds the whole corpus
(files the fuzzer added by hand, such as findings, are left alone).

Run from the repository root: python3 fuzz/make_corpus.py
Needs openssl and protoc on the PATH.
"""
import hashlib
import hmac
import io
import lzma
import os
import shutil
import struct
import subprocess
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")
FIXTURES = os.path.join(ROOT, "tests", "fixtures")
FILE_HEAD = bytes([0x81, 0x82, 0x83, 0x84])
SAVE_PASSWORD = b"fuzz-password"  # the one the savefile harness reads with


def put(harness, name, data):
    folder = os.path.join(CORPUS, harness)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def fixture(*parts):
    with open(os.path.join(FIXTURES, *parts), "rb") as f:
        return f.read()


def file_key():
    with open(os.path.join(ROOT, "content", "dev", "file_encrypt_key"), "rb") as f:
        return f.read().strip()[:16]


def xor(data, key):
    return bytes(b ^ key[i % len(key)] for i, b in enumerate(data))


def lzf_literals(data):
    # LZF without back references: runs of up to 32 literals, each after a
    # control byte of its length less one.
    out = bytearray()
    for i in range(0, len(data), 32):
        run = data[i:i + 32]
        out.append(len(run) - 1)
        out += run
    return bytes(out)


def lzma_known(data):
    # LZMA-alone with the length in the header and no end marker after it.
    raw = lzma.compress(data, format=lzma.FORMAT_RAW,
                        filters=[{"id": lzma.FILTER_LZMA1, "preset": 1, "dict_size": 1 << 16}])
    props = bytes([0x5D]) + struct.pack("<I", 1 << 16)
    return props + struct.pack("<q", len(data)) + raw


def lzma_unknown(data):
    return lzma.compress(data, format=lzma.FORMAT_ALONE, preset=1)


def zip_of(entries):
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w") as z:
        for name, data, method in entries:
            z.writestr(zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0)), data, compress_type=method)
    return buf.getvalue()


def save_file(content, iv):
    key = hashlib.pbkdf2_hmac("sha1", SAVE_PASSWORD, iv, 100, 16)
    body = subprocess.run(["openssl", "enc", "-aes-128-cbc", "-K", key.hex(), "-iv", iv.hex()],
                          input=content, capture_output=True, check=True).stdout
    return iv + body


def companion(*files):
    key = hashlib.pbkdf2_hmac("sha256", SAVE_PASSWORD, b"qoro save file integrity key", 1000, 32)
    return b"QSM1" + b"".join(hmac.new(key, f, hashlib.sha256).digest() for f in files)


def pb_encode(message, text):
    proto_dir = os.path.join(FIXTURES, "scripting")
    return subprocess.run(["protoc", "--encode=" + message, "-I", proto_dir, "sample.proto"],
                          input=text.encode(), capture_output=True, check=True, cwd=proto_dir).stdout


def main():
    for name in ("level1.json", "level2.json", "roundtrip.json"):
        put("level_json", name, fixture("game", name))
    put("level_json", "empty_object.json", "{}")
    # "#repeat" inputs are expanded by the harness (FuzzSupport.h): nesting far past -max_len.
    put("level_json", "nested_200000_deep.json", "#repeat 200000:[\n")
    put("level_json", "nested_objects_unclosed.json", '#repeat 104000:{"a":\n1')

    # Level store: header, then (level, length, LZF JSON) records.
    levels = [(1, fixture("game", "level1.json")), (2, b'{"cardArr":[]}'), (4, b"{}")]
    payload = b"".join(struct.pack("<ii", n, len(lzf_literals(j))) + lzf_literals(j) for n, j in levels)
    put("level_store", "plain.bin", b"\x00" + FILE_HEAD + payload)
    put("level_store", "enciphered.bin", b"\x01" + FILE_HEAD + xor(payload, file_key()))
    put("level_store", "one_record.bin", b"\x00" + FILE_HEAD + payload[:8 + len(lzf_literals(levels[0][1]))])

    deflate, stored = zipfile.ZIP_DEFLATED, zipfile.ZIP_STORED
    scripts = zip_of([("app/main.lua", "return { start = function() end }\n", deflate),
                      ("app/util.lua", "local M = {} return M\n", stored),
                      ("Proto/game.pb", b"\x0a\x03abc", stored)])
    put("lua_zip", "scripts.zip", scripts)
    put("lua_zip", "single.zip", zip_of([("main.lua", "print('hi')\n", deflate)]))
    put("zip_extract", "scripts.zip", scripts)
    put("zip_extract", "folders.zip", zip_of([("a/", b"", stored), ("a/b/c.txt", "c" * 200, deflate),
                                              ("top.txt", "top", stored)]))
    put("zip_extract", "empty.zip", zip_of([]))
    put("zip_index", "scripts.zip", scripts)  # the package reader takes the same archives
    put("zip_index", "folders.zip", zip_of([("a/", b"", stored), ("a/b/c.txt", "c" * 200, deflate),
                                            ("top.txt", "top", stored)]))
    put("zip_index", "empty.zip", zip_of([]))

    text = b"the quick brown fox jumps over the lazy dog " * 20
    put("lzma", "known.lzma", lzma_known(text))
    put("lzma", "unknown.lzma", lzma_unknown(text))
    put("lzma", "empty.lzma", lzma_known(b""))
    put("lzma", "zeros.lzma", lzma_unknown(bytes(5000)))

    put("lzf", "literals.lzf", lzf_literals(text[:100]))
    # "abc" then a back reference of 9 bytes to offset 3: "abcabcabcabc".
    put("lzf", "backref.lzf", bytes([2]) + b"abc" + bytes([(7 << 5) | 0, 0, 2]))

    key = file_key()
    put("file_cipher", "plain.bin", b"\x00" + FILE_HEAD + xor(b'{"a":1}', key))
    put("file_cipher", "packed.bin", b"\x01" + FILE_HEAD + xor(lzma_known(text), key))
    put("file_cipher", "packed_unknown.bin", b"\x01" + FILE_HEAD + xor(lzma_unknown(text), key))

    # The first byte: bit 0 says a companion comes first, the rest its length / 2.
    sealed = save_file(b'{"coins":12,"level":3}', bytes(range(16)))
    older = save_file(b'{"coins":1}', bytes(range(16, 32)))
    put("savefile", "no_companion.bin", b"\x00" + sealed)
    one = companion(sealed)
    put("savefile", "companion.bin", bytes([len(one) // 2 * 2 + 1]) + one + sealed)
    two = companion(older, sealed)
    put("savefile", "second_tag.bin", bytes([len(two) // 2 * 2 + 1]) + two + sealed)

    for name in ("panel.json", "plain.json", "unknown.json", "badfield.json"):
        put("template", name, fixture("assets", "prefab", name))
    put("template", "ui.json", """{"name": "root", "components": [{"type": "RectTransform",
      "fields": {"sizeDelta": [400, 300]}}, {"type": "Image"}], "children": [{"name": "label",
      "components": [{"type": "RectTransform"}, {"type": "Text", "fields": {"text": "hi"}}]}]}""")

    put("settings", "settings.json", fixture("assets", "settings.json"))
    put("settings", "remote.json", '{"catalogLocations": [{"id": "MainCatalog", "internalId": "catalog.json"},'
        ' {"id": "MainCatalogHash", "internalId": "catalog.hash"}], "remoteLoadPath": "http://127.0.0.1:1/c"}')
    put("catalog", "catalog.json", fixture("assets", "catalog.json"))
    put("catalog", "ui_catalog.json", fixture("ui", "catalog.json"))
    put("settings", "nested_200000_deep.json", "#repeat 200000:[\n")
    put("catalog", "nested_200000_deep.json", "#repeat 200000:[\n")

    # The first byte: the piece size the stream is cut into.
    frames = b"".join(struct.pack(">i", len(p)) + p for p in (b"hello", b"", b"x" * 300))
    put("frame_cutter", "frames.bin", b"\x03" + frames)
    put("frame_cutter", "partial.bin", b"\x00" + frames[:-10])

    put("lua_pb", "hand.bin", pb_encode("sample.Hand",
        'id: -5 big: 1099511627776 name: "n" cards { rank: 12 suit: HEART } scores: [3, 1, 2] '
        'counts { key: "x" value: 1 } top { rank: 7 } label: "L" trump: SPADE'))
    put("lua_pb", "card.bin", pb_encode("common.Card", "rank: 1 suit: SPADE"))

    put("lua_rapidjson", "object.json", '{"a":1,"b":2.5,"c":[1,2,3],"d":{},"e":[],"f":null,"g":"q\\"uote"}')
    put("lua_rapidjson", "nested.json", '[[],[{}],{"x":[null,true,false]},"\\u00e9",-0.0,1e300,18446744073709551615]')
    put("lua_rapidjson", "keys.json", '{"1":"a","2":"b","10":{"1":[1]}}')


if __name__ == "__main__":
    main()
