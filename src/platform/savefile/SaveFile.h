#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codec/CodecResult.h"
#include "platform/savefile/SaveFileSettings.h"

namespace platform {

// The encrypted save-file package. A file holds a fresh random 16-byte
// initialisation vector, then the content under AES-128-CBC with PKCS#7
// padding; the key is PBKDF2-HMAC-SHA1 of the password with the vector as
// salt and 100 iterations. File names are relative to the settings' folder
// and may not leave it. Failures are answered, never thrown; settings without
// a folder, a password or a positive buffer size throw.
//
// Integrity: beside every file written here lies a companion, the name
// followed by ".mac": "QSM2", then one or two HMAC-SHA256 tags over the
// file's name and exact bytes, keyed by PBKDF2-HMAC-SHA256 of the password
// with a salt of its own (never the cipher key). The first tag is the file's,
// the second the file's previous content when that was sound. A file matching
// neither tag, or with an unreadable companion, is damaged and not
// deciphered; so is a file copied over another name with its companion.
// Companions of earlier builds ("QSM1", tags over the bytes alone) still
// pass; the next write replaces them.
//
// The store keeps a record of its own, ".mac" in the folder, written before
// its first file is checked: it lists the tags of the files an earlier build
// wrote without companions, which keep loading. Once a store has companions
// or its record, a file without a companion that the record does not list is
// damaged. Only a store with neither (all written before companions existed)
// is read unchecked, until its first write here gives it the record.
//
// A write puts the data and the companion under temporary names (the name
// followed by ".savetmp"), flushes both to disk, renames the companion into
// place, then the data. A kill before the first rename leaves the old pair;
// between the renames, the old data with the new companion, which still
// matches through its second tag; after both, the new pair. Temporaries a kill
// leaves behind are removed by RemoveTemporaries. Names ending in ".mac" or
// ".savetmp" are the package's own and refused.
class SaveFile {
  public:
    static CodecStatus Write(const SaveFileSettings& s, std::string_view name,
                             std::span<const uint8_t> content);
    // The deciphered content; a missing, short, damaged or undecipherable file
    // (wrong password, damage) fails with the reason.
    static CodecResult<std::vector<uint8_t>> Read(const SaveFileSettings& s, std::string_view name);
    static bool Exists(const SaveFileSettings& s, std::string_view name);
    // Copies the exact bytes of one file over another, with its integrity: a
    // sound file arrives sound, a damaged one damaged, one without companion
    // without one.
    static CodecStatus Copy(const SaveFileSettings& s, std::string_view from, std::string_view to);
    // Deletes the file, then its companion; a missing file is no failure.
    static CodecStatus Delete(const SaveFileSettings& s, std::string_view name);
    // The path a name resolves to, or the reason it is refused.
    static CodecResult<std::string> PathOf(const SaveFileSettings& s, std::string_view name);
    // Gives a store its record (see above) when it has none yet; writes and
    // copies do so too, this does it before the first read.
    static CodecStatus PrepareStore(const SaveFileSettings& s);
    // Removes the temporaries of writes that never finished anywhere under
    // the folder; answers how many went. Only when no write is under way.
    static int RemoveTemporaries(const SaveFileSettings& s);

    // Tests: where initialisation vectors come from (random bytes by default).
    static void SetIvSourceForTests(std::function<void(std::span<uint8_t, 16>)> source);
    // Tests: after `spared` more writes or copies, the next one stops at this
    // point as if the process were killed there, leaving the disk as it is,
    // and answers a failure; so do all later ones until reset.
    enum class KillPoint { None, BeforeRenames, BetweenRenames };
    static void SetKillPointForTests(KillPoint point, int spared = 0);
    static void ResetForTests() {
        SetIvSourceForTests(nullptr);
        SetKillPointForTests(KillPoint::None);
    }
};

}  // namespace platform
