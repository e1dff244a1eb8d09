#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The fields of an HTTP form and the body and headers that send them: URL-encoded
// while the form holds only text fields, multipart once it holds a file.
class WWWForm {
public:
    struct Field {
        std::string name;
        std::vector<uint8_t> value;
        bool binary = false;
        std::string fileName;  // binary fields only
        std::string mimeType;  // binary fields only
    };

    WWWForm();

    void AddField(std::string name, std::string_view value);
    void AddField(std::string name, int value);
    // A file part; without a file name the field's name is announced, without a
    // type "application/octet-stream".
    void AddBinaryData(std::string fieldName, std::vector<uint8_t> contents, std::string fileName = {},
                       std::string mimeType = {});

    const std::vector<Field>& fields() const { return fields_; }
    bool multipart() const { return multipart_; }
    // The request body for the fields as they stand.
    std::vector<uint8_t> data() const;
    // "Content-Type" for the body, with the multipart boundary when there is one.
    std::map<std::string, std::string> headers() const;

    // Form-style URL escaping of UTF-8 text: letters, digits and "-_.*" stay,
    // a space becomes "+", every other byte "%XX".
    static std::string EscapeURL(std::string_view text);

private:
    std::string boundary_;
    std::vector<Field> fields_;
    bool multipart_ = false;
    // Picks a boundary that occurs in no field, so that no part can end early.
    void RenewBoundaryIfUsed(const Field& f);
};

}  // namespace platform
