#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "assets/X_VER.h"

// One step of the version file: from a version to another, by a patch zip of
// `size` bytes or by a full application package at `url`.
class VER_PAIR {
  public:
    X_VER verFrom;
    X_VER verTo;
    int64_t size = 0;
    bool isBundle = false;
    int forceUpdate = 0;
    std::string url;
    // The SHA-256 of the step's zip or package in 64 lower-case hex digits;
    // empty when the line gives none.
    std::string sha256;

    // "a.b.c-a.b.c size|url=address [force] [sha256=<64 hex>]" (the digest
    // may stand anywhere after the second part); false for a line that
    // breaks these rules, has an invalid version, a malformed digest or a
    // package address that is not http(s); an empty address is kept (the
    // package is fetched by hand).
    bool FromStr(std::string_view line);
    // "{from}-{to}.zip"; empty when either version is invalid.
    std::string GenZipFileName() const;
    bool IsInvalidated() const { return verFrom.IsInvalid() || verTo.IsInvalid(); }
    void Invalidated() { verTo.Invalid(); }
};
