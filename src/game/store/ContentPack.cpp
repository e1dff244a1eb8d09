/*
 * Packs a content folder's scripts, levels and application configuration into generated files, and
 * skips those that are still current. PackContentFolder decides what is stale from file times and
 * from a stamp naming the source folder, then runs the script and level packers and writes their
 * results by rename. Problems travel back as text in the report, and the first error ends the
 * pack. PrepareContentFolder runs this at start-up and points the asset system at the result only
 * when no error was reported.
 */
#include "game/store/ContentPack.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "framework/FileUtility.h"
#include "game/store/LevelStoreWriter.h"
#include "platform/addressables/Addressables.h"
#include "platform/codec/ZipWriter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"

namespace fs = std::filesystem;

namespace QoroGame {

namespace {

// These names are looked up both in the output folder and in the content folder's own gen/, so the
// two places must agree on them.
constexpr const char* kScriptsName = "main.zip";
constexpr const char* kLevelsName = "byteleveldata.bytes";
constexpr const char* kAppConfigName = "appcfg.bytes";
constexpr const char* kAppConfigSource = "data/appcfg.json";
// Names the folder the generated files were made from.
constexpr const char* kSourceStamp = "source";

// Leaves `out` untouched when the file cannot be opened. An empty file is a success with no bytes.
bool ReadBytes(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The newest change below `dir`, folders included: removing or renaming a
// file touches its folder.
fs::file_time_type NewestChange(const fs::path& dir) {
    // The walk starts from the folder's own time, so a folder with nothing in it still has an age.
    // Entries whose time cannot be read are passed over.
    std::error_code ec;
    fs::file_time_type newest = fs::last_write_time(dir, ec);
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code timeError;
        fs::file_time_type t = it->last_write_time(timeError);
        if (!timeError) newest = std::max(newest, t);
    }
    return newest;
}

// A missing `made` file sets the error code and so counts as out of date. Equal times count as
// current: sources changed at 10:05 and a file made at 10:05 need no new pack.
bool UpToDate(const fs::path& made, const fs::path& sources) {
    std::error_code ec;
    fs::file_time_type madeAt = fs::last_write_time(made, ec);
    return !ec && NewestChange(sources) <= madeAt;
}

// Written beside the target, then renamed over it, so that a run stopped
// half-way never leaves a cut file that looks current.
std::string WriteWhole(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::path part = file;
    part += ".part";
    {
        // The inner block closes the stream, so buffered bytes are handed over before the rename
        // below.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return "cannot write " + part.string();
    }
    std::error_code ec;
    fs::rename(part, file, ec);
    if (ec) return "cannot write " + file.string() + ": " + ec.message();
    return {};
}

// The read result is ignored on purpose: with no stamp the text stays empty, which never equals a
// canonical folder path, so the output counts as made from another source.
std::string StampOf(const fs::path& out) {
    std::string text;
    ReadBytes(out / kSourceStamp, text);
    return text;
}

// A line naming a file by its full path, as the author sees it: inside the
// content folder.
std::string InFolder(const fs::path& root, const std::string& line) {
    // Joining with an empty name adds the trailing separator, so root /c does not match
    // /c2/a.json. A line "/c/levels/level3.json: bad" becomes "levels/level3.json: bad"; a line
    // that does not start with the root is returned whole.
    std::string prefix = (root / "").string();
    return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line;
}

}  // namespace

platform::CodecResult<std::vector<uint8_t>> PackScriptFolder(const fs::path& dir) {
    using Result = platform::CodecResult<std::vector<uint8_t>>;
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    // A failed walk also ends the loop, so the error code has to be checked here; otherwise a
    // partial list would be packed as if it were complete.
    if (ec) return Result::Fail("cannot read " + dir.string() + ": " + ec.message());
    if (files.empty()) return Result::Fail(dir.string() + " holds no files");
    // Directory iteration has no fixed order; sorting is what keeps the archive's bytes the same
    // between runs.
    std::sort(files.begin(), files.end());

    platform::ZipWriter zip;
    for (const fs::path& file : files) {
        std::string bytes;
        if (!ReadBytes(file, bytes)) return Result::Fail("cannot read " + file.string());
        zip.Add(fs::relative(file, dir).generic_string(), std::string_view(bytes));
    }
    return zip.Finish();
}

// Stops at the first file that cannot be read or added and leaves `store` empty, so callers must
// look at `error` before using the store.
LevelPack PackLevelFiles(const std::vector<LevelFile>& files, bool encrypt) {
    LevelPack pack;
    LevelStoreWriter writer;
    for (const LevelFile& file : files) {
        std::string name = file.path.string(), text, error;
        std::vector<std::string> warnings;
        if (!ReadBytes(file.path, text)) {
            pack.error = name + ": cannot read the file";
            return pack;
        }
        bool added = writer.Add(file.level, text, error, &warnings);
        // Copied before the result is checked, so the warnings of a rejected level still reach the
        // author.
        for (const std::string& w : warnings) pack.warnings.push_back(name + ": " + w);
        if (!added) {
            pack.error = name + " (level " + std::to_string(file.level) + "): " + error;
            return pack;
        }
    }
    pack.store = writer.Build(encrypt);
    return pack;
}

// Subfolders are not searched and the extension match is case-sensitive. A folder without level
// files gives an empty list, not an error, unlike PackScriptFolder.
platform::CodecResult<std::vector<LevelFile>> LevelFolderFiles(const fs::path& dir) {
    using Result = platform::CodecResult<std::vector<LevelFile>>;
    std::vector<LevelFile> files;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back({0, it->path()});
    if (ec) return Result::Fail("cannot read " + dir.string() + ": " + ec.message());
    // Path order, not level order: level10.json comes before level2.json. It makes the first bad
    // name reported below the same on each run.
    std::sort(files.begin(), files.end(),
              [](const LevelFile& a, const LevelFile& b) { return a.path < b.path; });
    for (LevelFile& f : files) {
        // Entries were collected with level 0 as a placeholder; a number of 0 or less is refused
        // here, so every returned entry has a positive level.
        f.level = LevelStoreWriter::LevelOfFileName(f.path.string());
        if (f.level <= 0)
            return Result::Fail(f.path.string() +
                                ": the name gives no level number; name the file with one group of digits, "
                                "as level12.json for level 12");
    }
    return files;
}

ContentPackReport PackContentFolder(const fs::path& content, const fs::path& out) {
    ContentPackReport report;
    std::error_code ec;
    // The canonical form fails for a folder that does not exist, and gives one spelling per
    // folder, so reaching it by a relative path or a link does not change the stamp.
    fs::path root = fs::canonical(content, ec);
    if (ec) {
        report.error = "no content folder at " + content.string();
        return report;
    }
    // Must be read before the stamp is rewritten below, as the staleness checks and the cleanup
    // both depend on the previous source.
    bool sameSource = StampOf(out) == root.string();

    // A stale file is remade; one of the folder's own gen/ files wins over
    // its sources, so it is only pointed out when older than them.
    auto stale = [&](const char* sources, const char* name) {
        fs::path from = root / sources;
        if (!fs::is_directory(from)) {
            // Packed from sources the folder no longer has. When the pack goes
            // to the folder's own gen/ (unpacked content runs where it lies),
            // what is there was shipped with it and stays.
            std::error_code gone;
            if (!fs::equivalent(out, root / "gen", gone)) fs::remove(out / name, gone);
            return false;
        }
        // When the output is the folder's own gen/, this finds the earlier output itself, so an
        // existing file there is kept and at most warned about.
        if (fs::path own = root / "gen" / name; fs::exists(own)) {
            if (!UpToDate(own, from))
                report.warnings.push_back(
                    "gen/" + std::string(name) + " in the content folder is older than " + sources +
                    "/ and is used as it is; remove it to have " + sources + "/ packed");
            return false;
        }
        return !sameSource || !UpToDate(out / name, from);
    };
    bool scripts = stale("scripts", kScriptsName), levels = stale("levels", kLevelsName);
    // The application configuration is one file, kept in the framework file format.
    auto configStale = [&] {
        fs::path from = root / kAppConfigSource;
        if (!fs::is_regular_file(from) || fs::exists(root / "gen" / kAppConfigName)) return false;
        return !sameSource || !UpToDate(out / kAppConfigName, from);
    };
    bool config = configStale();
    // Nothing to make: the output folder is not created and its stamp stays as it was.
    if (!scripts && !levels && !config) return report;

    fs::create_directories(out, ec);
    if (ec) {
        report.error = "cannot make " + out.string() + ": " + ec.message();
        return report;
    }
    // Another folder's files stop counting as current before any is remade.
    if (!sameSource && !fs::equivalent(out, root / "gen", ec)) {
        fs::remove(out / kScriptsName, ec);
        fs::remove(out / kLevelsName, ec);
        fs::remove(out / kAppConfigName, ec);
    }
    if (!sameSource) {
        // The stamp is written before packing. If a later step fails, the next run sees its own
        // source, and UpToDate still reports the removed files as out of date, so they are made
        // then.
        std::ofstream(out / kSourceStamp, std::ios::trunc) << root.string();
        // For a new source no times are compared: whatever has a source and no file in the
        // folder's own gen/ is made.
        config = fs::is_regular_file(root / kAppConfigSource) && !fs::exists(root / "gen" / kAppConfigName);
        scripts = fs::is_directory(root / "scripts") && !fs::exists(root / "gen" / kScriptsName);
        levels = fs::is_directory(root / "levels") && !fs::exists(root / "gen" / kLevelsName);
    }
    if (scripts) {
        auto archive = PackScriptFolder(root / "scripts");
        if (!archive) {
            report.error = "scripts/: " + archive.error();
            // A failure here or below leaves earlier results in place and listed in `made`; the
            // next run finds those current and resumes with the rest.
            return report;
        }
        if (std::string error = WriteWhole(out / kScriptsName, *archive); !error.empty()) {
            report.error = error;
            return report;
        }
        report.made.push_back("scripts/ -> " + (out / kScriptsName).string());
    }
    if (levels) {
        auto files = LevelFolderFiles(root / "levels");
        if (!files) {
            // Paths below `root` are absolute, so messages are shortened for the author. "cannot
            // read ..." does not begin with the path and stays in full.
            report.error = InFolder(root, files.error());
            return report;
        }
        LevelPack pack = PackLevelFiles(*files, false);
        // Passed on before the error check, so warnings survive a failed pack.
        for (const std::string& w : pack.warnings) report.warnings.push_back(InFolder(root, w));
        if (!pack.error.empty()) {
            report.error = InFolder(root, pack.error);
            return report;
        }
        if (std::string error = WriteWhole(out / kLevelsName, pack.store); !error.empty()) {
            report.error = error;
            return report;
        }
        for (const LevelFile& f : *files)
            report.made.push_back(fs::relative(f.path, root).generic_string() + " -> level " +
                                  std::to_string(f.level));
        report.made.push_back("levels/ -> " + (out / kLevelsName).string());
    }
    if (config) {
        // FileEncrypt is the one step here whose exceptions are caught; they become report text,
        // so the caller has a single place to look for the reason.
        try {
            FileUtility::FileEncrypt((root / kAppConfigSource).string(), (out / kAppConfigName).string(), false);
        } catch (const std::exception& e) {
            report.error = std::string(kAppConfigSource) + ": " + e.what();
            return report;
        }
        report.made.push_back(std::string(kAppConfigSource) + " -> " + (out / kAppConfigName).string());
    }
    return report;
}

void PrepareContentFolder(const std::string& content) {
    const std::string& run = platform::Application::persistentDataPath();
    // In this case nothing is packed and the asset system is not given a generated path.
    if (run.empty()) return;  // no run folder to write into
    fs::path out = fs::path(run) / "gen";
    ContentPackReport report = PackContentFolder(content, out);
    // The log file opens later, with the app; the console has these lines.
    for (const std::string& line : report.made) std::fprintf(stderr, "qoro: packed %s\n", line.c_str());
    for (const std::string& line : report.warnings) platform::Debug::LogWarning("content pack: " + line);
    if (!report.error.empty()) {
        platform::Debug::LogError("content pack: " + report.error);
        platform::Application::Fail("the content folder " + content +
                                    " could not be packed: " + report.error);
        return;
    }
    // Reached also when every file was already current, since the path has to be set on each run.
    platform::Addressables::SetGeneratedPath(out);
}

}  // namespace QoroGame
