#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/codec/CodecResult.h"

namespace QoroGame {

// A folder of scripts as a script archive: every file under `dir` is an
// entry named by its path below it, "/" between folders ("app/main.lua"), in
// name order so that the same folder always packs to the same bytes.
platform::CodecResult<std::vector<uint8_t>> PackScriptFolder(const std::filesystem::path& dir);

// One level file and the number it is stored under.
struct LevelFile {
    int level = 0;
    std::filesystem::path path;
};

// A level store from level files, each checked by CheckLevelText. An error
// and each warning start with the file's path as given.
struct LevelPack {
    std::vector<uint8_t> store;  // empty when `error` is set
    std::string error;
    std::vector<std::string> warnings;
};
LevelPack PackLevelFiles(const std::vector<LevelFile>& files, bool encrypt);

// The level files of a levels folder: every "*.json" directly in it, the
// number from its name (LevelStoreWriter::LevelOfFileName). A name that gives
// no number is an error.
platform::CodecResult<std::vector<LevelFile>> LevelFolderFiles(const std::filesystem::path& dir);

// qoro's pack step over a content folder: "scripts/" becomes `out`/main.zip,
// "levels/" `out`/byteleveldata.bytes and "data/appcfg.json" `out`/appcfg.bytes
// (in the framework file format), the files a catalog names as "gen/main.zip",
// "gen/byteleveldata.bytes" and "gen/appcfg.bytes". Each is remade only when its
// sources are newer, when it is missing or when `out` was packed from another
// folder. A source whose file the content folder carries itself in gen/ is
// left alone: the asset system reads the folder's own file first.
struct ContentPackReport {
    std::string error;  // why a file could not be made; empty when all went well
    std::vector<std::string> warnings;
    std::vector<std::string> made;  // "scripts/ -> .../main.zip" for each file remade
};
ContentPackReport PackContentFolder(const std::filesystem::path& content, const std::filesystem::path& out);

// The start of a run: PackContentFolder into the run folder's "gen/", and the
// asset system told to read "gen/" paths from there. Warnings and errors are
// logged; a failure stops the run with its reason.
void PrepareContentFolder(const std::string& content);

}  // namespace QoroGame
