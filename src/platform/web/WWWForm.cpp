/*
 * Collects form fields and renders them as an HTTP body with the matching Content-Type. Text
 * fields alone give a URL-encoded body; the first binary field switches the whole form to
 * multipart for good. Each added field is checked against the multipart boundary, which is
 * replaced if the field contains it. Body and headers are rendered on demand from the same state,
 * so both must be taken after the last field is added.
 */
#include "platform/web/WWWForm.h"

#include <algorithm>
#include <random>

namespace platform {

namespace {

std::string RandomBoundary() {
    static constexpr char kChars[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    thread_local std::mt19937 rng{std::random_device{}()};
    // The array has 63 bytes with its terminating NUL and the bounds are inclusive, so the last
    // index is 61, the letter Z.
    std::uniform_int_distribution<size_t> pick(0, sizeof(kChars) - 2);
    std::string b(40, ' ');
    for (char& c : b) c = kChars[pick(rng)];
    return b;
}

bool Holds(const std::vector<uint8_t>& bytes, std::string_view text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// Names inside a part header are quoted: keep quotes and line breaks from
// ending the quote or the header.
std::string QuotedHeaderValue(std::string_view v) {
    std::string out = "\"";
    for (char c : v) {
        if (c == '"') out += "%22";
        else if (c == '\r') out += "%0D";
        else if (c == '\n') out += "%0A";
        else out += c;
    }
    return out + '"';
}

void Append(std::vector<uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

}  // namespace

WWWForm::WWWForm() : boundary_(RandomBoundary()) {}

void WWWForm::AddField(std::string name, std::string_view value) {
    Field f;
    f.name = std::move(name);
    f.value.assign(value.begin(), value.end());
    // Checked before the push, while f is not yet in fields_. Text fields are checked too, as a
    // later file would make them multipart parts.
    RenewBoundaryIfUsed(f);
    fields_.push_back(std::move(f));
}

// The string converts to a string_view, which selects the other overload rather than this one.
void WWWForm::AddField(std::string name, int value) { AddField(std::move(name), std::to_string(value)); }

void WWWForm::AddBinaryData(std::string fieldName, std::vector<uint8_t> contents, std::string fileName,
                            std::string mimeType) {
    Field f;
    // Must come before the next line, which moves fieldName away.
    f.fileName = fileName.empty() ? fieldName : std::move(fileName);
    f.name = std::move(fieldName);
    f.value = std::move(contents);
    f.binary = true;
    f.mimeType = mimeType.empty() ? "application/octet-stream" : std::move(mimeType);
    // A type with a line break would start a part header of its own.
    std::erase_if(f.mimeType, [](char c) { return c == '\r' || c == '\n'; });
    RenewBoundaryIfUsed(f);
    fields_.push_back(std::move(f));
    multipart_ = true;
}

void WWWForm::RenewBoundaryIfUsed(const Field& f) {
    auto used = [this](const Field& g) {
        return Holds(g.value, boundary_) || g.name.find(boundary_) != std::string::npos ||
               g.fileName.find(boundary_) != std::string::npos || g.mimeType.find(boundary_) != std::string::npos;
    };
    // Fields already stored are known not to contain the current boundary, so only the new one is
    // tested. A new boundary has no such history and is tested against all of them.
    if (!used(f)) return;
    do boundary_ = RandomBoundary();
    while (used(f) || std::any_of(fields_.begin(), fields_.end(), used));
}

std::vector<uint8_t> WWWForm::data() const {
    std::vector<uint8_t> out;
    if (!multipart_) {
        for (const Field& f : fields_) {
            // Every field writes at least "=", so an empty buffer means the first field: a=1 and
            // b=2 give "a=1&b=2".
            if (!out.empty()) out.push_back('&');
            Append(out, EscapeURL(f.name));
            out.push_back('=');
            Append(out, EscapeURL({reinterpret_cast<const char*>(f.value.data()), f.value.size()}));
        }
        return out;
    }
    for (const Field& f : fields_) {
        // Each part is a delimiter line, its headers, a blank line, the raw value and a line
        // break. The value is not escaped, which is why the boundary must not occur in it.
        Append(out, "--" + boundary_ + "\r\nContent-Disposition: form-data; name=" + QuotedHeaderValue(f.name));
        if (f.binary) {
            Append(out, "; filename=" + QuotedHeaderValue(f.fileName) + "\r\nContent-Type: " + f.mimeType);
        }
        Append(out, "\r\n\r\n");
        out.insert(out.end(), f.value.begin(), f.value.end());
        Append(out, "\r\n");
    }
    // The two dashes after the boundary mark the end of the body; a form without fields cannot get
    // here.
    Append(out, "--" + boundary_ + "--\r\n");
    return out;
}

std::map<std::string, std::string> WWWForm::headers() const {
    if (multipart_) return {{"Content-Type", "multipart/form-data; boundary=" + boundary_}};
    return {{"Content-Type", "application/x-www-form-urlencoded"}};
}

std::string WWWForm::EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Unsigned, so that a byte above 127 shifts to an index from 0 to 15 and not to a negative
        // one.
        auto c = static_cast<unsigned char>(ch);
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '*';
        if (plain) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // High half first: byte 0xC3 gives 12 and 3, so "%C3". A two-byte UTF-8 character
            // becomes two such groups.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace platform
