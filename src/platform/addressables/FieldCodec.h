/*
 * Converts single template field values between JSON and C++ types, with one specialization of
 * FieldCodec for each type. The primary template has no body, so using the codec of a type without
 * a specialization fails to compile. Each Read checks the JSON type before it takes the value and
 * reports a mismatch through fieldcodec::Bad. The vector, color and rectangle codecs read through
 * Numbers and write through Array, which formats each element with Number as the float codec does.
 * No state is kept between calls.
 */
#pragma once
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "platform/engine/Math.h"

namespace platform {

// How a template field's value is written in JSON: read (throwing
// std::invalid_argument with what it must be), written back in one canonical
// form, named for the reference, and two distinct samples for the registry test.
template <class V>
struct FieldCodec;

namespace fieldcodec {

// Bad("a number") throws the text "must be a number". Because this does not return, code after a
// failed check can use the value without testing it again.
[[noreturn]] inline void Bad(const char* what) { throw std::invalid_argument(std::string("must be ") + what); }

// Nine significant digits are enough for a float to come back as the same float after printing and
// reading. 0.375f prints as 0.375, while 0.1f prints as 0.100000001.
inline std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// An array of `min` to `max` numbers into `out`; the rest stay 0.
inline void Numbers(const rapidjson::Value& v, unsigned min, unsigned max, float* out, const char* what) {
    // The size is checked before anything is copied, because `out` has no length of its own: `max`
    // must not exceed the caller's array.
    if (!v.IsArray() || v.Size() < min || v.Size() > max) Bad(what);
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
        if (!v[i].IsNumber()) Bad(what);
        // Elements the JSON leaves out are not touched, so whatever the caller put in `out`
        // beforehand serves as their default.
        out[i] = v[i].GetFloat();
    }
}

inline std::string Array(std::initializer_list<float> values) {
    std::string s = "[";
    for (float f : values) {
        // The opening bracket alone has size 1, so a longer string means an element is already
        // there and needs a separator. {0.25, 0.75} grows from "[" to "[0.25" and ends as "[0.25,
        // 0.75]".
        if (s.size() > 1) s += ", ";
        s += Number(f);
    }
    return s + "]";
}

std::string Quote(const std::string& s);

}  // namespace fieldcodec

template <>
struct FieldCodec<bool> {
    static bool Read(const rapidjson::Value& v) {
        if (!v.IsBool()) fieldcodec::Bad("true or false");
        return v.GetBool();
    }
    static std::string Write(bool b) { return b ? "true" : "false"; }
    static const char* Type() { return "true or false"; }
    static bool Sample(int i) { return i == 0; }
};

template <>
struct FieldCodec<int> {
    static int Read(const rapidjson::Value& v) {
        // IsInt holds just for whole-number literals that fit a 32-bit int: both 3.0 and
        // 2147483648 are refused rather than converted.
        if (!v.IsInt()) fieldcodec::Bad("an integer");
        return v.GetInt();
    }
    static std::string Write(int i) { return std::to_string(i); }
    static const char* Type() { return "integer"; }
    static int Sample(int i) { return 3 + i; }
};

template <>
struct FieldCodec<float> {
    static float Read(const rapidjson::Value& v) {
        // Integer literals count as numbers too, so a field written as 2 reads as 2.0f.
        if (!v.IsNumber()) fieldcodec::Bad("a number");
        return v.GetFloat();
    }
    static std::string Write(float f) { return fieldcodec::Number(f); }
    static const char* Type() { return "number"; }
    static float Sample(int i) { return i == 0 ? 0.375f : 2.5f; }
};

template <>
struct FieldCodec<std::string> {
    static std::string Read(const rapidjson::Value& v) {
        if (!v.IsString()) fieldcodec::Bad("a string");
        // The length is passed along so that a zero character inside the string does not cut it
        // short.
        return {v.GetString(), v.GetStringLength()};
    }
    static std::string Write(const std::string& s) { return fieldcodec::Quote(s); }
    static const char* Type() { return "string"; }
    static std::string Sample(int i) { return i == 0 ? "sample" : "other"; }
};

template <>
struct FieldCodec<Vector2> {
    static Vector2 Read(const rapidjson::Value& v) {
        float c[2] = {0, 0};
        fieldcodec::Numbers(v, 2, 2, c, "an array of 2 numbers");
        return {c[0], c[1]};
    }
    static std::string Write(Vector2 v) { return fieldcodec::Array({v.x, v.y}); }
    static const char* Type() { return "[x, y]"; }
    static Vector2 Sample(int i) { return i == 0 ? Vector2{0.25f, 0.75f} : Vector2{3, 5}; }
};

template <>
struct FieldCodec<Vector3> {
    static Vector3 Read(const rapidjson::Value& v) {
        float c[3] = {0, 0, 0};
        // With two elements c[2] keeps its 0, so [3, 5] reads as (3, 5, 0) and is written back in
        // full as "[3, 5, 0]".
        fieldcodec::Numbers(v, 2, 3, c, "an array of 2 or 3 numbers");
        return {c[0], c[1], c[2]};
    }
    static std::string Write(Vector3 v) { return fieldcodec::Array({v.x, v.y, v.z}); }
    static const char* Type() { return "[x, y, z] (z may be left out)"; }
    static Vector3 Sample(int i) { return i == 0 ? Vector3{0.25f, 0.75f, 1.5f} : Vector3{3, 5, 7}; }
};

template <>
struct FieldCodec<Vector4> {
    static Vector4 Read(const rapidjson::Value& v) {
        float c[4] = {0, 0, 0, 0};
        fieldcodec::Numbers(v, 4, 4, c, "an array of 4 numbers");
        return {c[0], c[1], c[2], c[3]};
    }
    static std::string Write(Vector4 v) { return fieldcodec::Array({v.x, v.y, v.z, v.w}); }
    static const char* Type() { return "[x, y, z, w]"; }
    static Vector4 Sample(int i) { return i == 0 ? Vector4{0.25f, 0.5f, 0.75f, 1} : Vector4{2, 3, 4, 5}; }
};

template <>
struct FieldCodec<Color> {
    static Color Read(const rapidjson::Value& v) {
        // Alpha starts at 1, so a color given as three numbers is opaque: [0.5, 0.25, 0.125] is
        // written back as "[0.5, 0.25, 0.125, 1]".
        float c[4] = {0, 0, 0, 1};
        fieldcodec::Numbers(v, 3, 4, c, "an array of 3 or 4 numbers");
        return {c[0], c[1], c[2], c[3]};
    }
    static std::string Write(Color c) { return fieldcodec::Array({c.r, c.g, c.b, c.a}); }
    static const char* Type() { return "[r, g, b, a] from 0 to 1 (a may be left out)"; }
    static Color Sample(int i) { return i == 0 ? Color{0.25f, 0.5f, 0.75f, 0.5f} : Color{0.5f, 0.25f, 0.125f, 1}; }
};

template <>
struct FieldCodec<Rect> {
    static Rect Read(const rapidjson::Value& v) {
        float c[4] = {0, 0, 0, 0};
        fieldcodec::Numbers(v, 4, 4, c, "an array of 4 numbers");
        return {c[0], c[1], c[2], c[3]};
    }
    static std::string Write(Rect r) { return fieldcodec::Array({r.x, r.y, r.width, r.height}); }
    static const char* Type() { return "[x, y, width, height]"; }
    static Rect Sample(int i) { return i == 0 ? Rect{0.25f, 0.5f, 0.5f, 0.25f} : Rect{1, 2, 3, 4}; }
};

// A list of strings (sprite keys, names).
template <>
struct FieldCodec<std::vector<std::string>> {
    static std::vector<std::string> Read(const rapidjson::Value& v) {
        if (!v.IsArray()) fieldcodec::Bad("an array of strings");
        std::vector<std::string> out;
        for (const auto& s : v.GetArray()) {
            // One element of another type refuses the whole list, instead of being dropped; an
            // empty array is accepted and gives an empty list.
            if (!s.IsString()) fieldcodec::Bad("an array of strings");
            out.emplace_back(s.GetString(), s.GetStringLength());
        }
        return out;
    }
    static std::string Write(const std::vector<std::string>& list) {
        std::string s = "[";
        for (const auto& e : list) {
            if (s.size() > 1) s += ", ";
            s += fieldcodec::Quote(e);
        }
        return s + "]";
    }
    static const char* Type() { return "array of strings"; }
    static std::vector<std::string> Sample(int i) {
        return i == 0 ? std::vector<std::string>{"a", "b"} : std::vector<std::string>{"c"};
    }
};

}  // namespace platform
