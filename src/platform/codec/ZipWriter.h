#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/codec/CodecResult.h"

namespace platform {

// Builds a zip archive in memory from named entries, deflated, with a fixed
// modification time so that the same entries always give the same bytes.
class ZipWriter {
  public:
    void Add(std::string_view name, std::span<const uint8_t> data);
    void Add(std::string_view name, std::string_view text);
    // A folder entry ("name/").
    void AddDirectory(std::string_view name);

    // The finished archive; fails for an empty or repeated entry name.
    CodecResult<std::vector<uint8_t>> Finish() const;
    size_t Count() const { return entries_.size(); }

  private:
    struct Entry {
        std::string name;
        std::vector<uint8_t> data;
        bool directory = false;
    };
    std::vector<Entry> entries_;
};

}  // namespace platform
