#pragma once
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "platform/codec/CodecResult.h"

namespace platform {

// Flushes a written file's bytes to the disk, so a rename over an older file
// never lands before them; the reason when it fails.
CodecStatus SyncFile(const std::string& path);
// Makes the renames done in a folder durable (best effort).
void SyncFolder(const std::filesystem::path& folder);

// Writes a whole file through a temporary file in the same folder that is
// flushed to the disk, then renamed over the target (and the rename made
// durable), so a write that fails part-way, or a power cut, leaves the old
// file as it was and no partial file behind. `write` fills the stream; it reports a
// failure by returning false or throwing (the exception's text is the error).
CodecStatus WriteFileReplacing(const std::string& path, const std::function<bool(std::ostream&)>& write);

// Removes, below `folder`, the temporary files WriteFileReplacing left when its
// process was killed part-way ("NAME.tmp<pid>_<n>" of a process that is gone);
// answers how many went. Those of a live process are left alone.
size_t RemoveStaleTemporaries(const std::string& folder);

}  // namespace platform
