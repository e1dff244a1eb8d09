/*
 * Lays out and draws a string with a fixed metric. Both the preferred width and the mesh decode
 * the UTF-8 text with Characters and add up GetCharacterAdvance, so they agree on how wide the
 * text is. Setters that change something mark both the mesh and the layout for rebuilding.
 */
#include "platform/ui/Text.h"

#include <algorithm>

namespace platform {

namespace {

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

void Text::set_text(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    Changed();
}

void Text::set_font(std::string name) {
    if (name == font_) return;
    font_ = std::move(name);
    Changed();
}

void Text::set_fontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

void Text::set_fontStyle(FontStyle s) {
    if (s == fontStyle_) return;
    fontStyle_ = s;
    Changed();
}

void Text::set_lineSpacing(float s) {
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    Changed();
}

void Text::Changed() {
    SetVerticesDirty();
    SetLayoutDirty();
}

// Size 14 gives 14 for a wide character and 7 for another; size 15 gives 15 and 8. The style has
// no effect on the result.
int Text::GetCharacterAdvance(char32_t ch, int size, FontStyle /*style*/) const {
    if (size <= 0 || ch < 0x20 || (ch >= 0x7F && ch < 0xA0)) return 0;
    return IsWide(ch) ? size : (size + 1) / 2;
}

// A line break advances by 0, so "ab\ncd" at size 14 measures 28, as if on one line.
float Text::preferredWidth() const {
    int width = 0;
    for (char32_t ch : Characters(text_)) width += GetCharacterAdvance(ch, fontSize_, fontStyle_);
    return static_cast<float>(width);
}

float Text::preferredHeight() const {
    if (text_.empty() || fontSize_ <= 0) return 0;
    // Counting bytes is enough, as UTF-8 never uses this byte inside a longer character. "a\nb" at
    // size 14 and spacing 1.5 gives 42.
    auto lines = 1 + std::count(text_.begin(), text_.end(), '\n');
    return static_cast<float>(lines) * fontSize_ * lineSpacing_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    Rect r = GetPixelAdjustedRect();
    Color c = color();
    float x = r.xMin(), top = r.yMax(), bottom = top - static_cast<float>(fontSize_);
    for (char32_t ch : Characters(text_)) {
        int advance = GetCharacterAdvance(ch, fontSize_, fontStyle_);
        if (advance <= 0) continue;
        float next = x + static_cast<float>(advance);
        // Taken before the four vertices are added, so that the triangles index this quad and not
        // the first one.
        int start = vh.currentVertCount();
        vh.AddVert({x, bottom}, c, {0, 0});
        vh.AddVert({x, top}, c, {0, 1});
        vh.AddVert({next, top}, c, {1, 1});
        vh.AddVert({next, bottom}, c, {1, 0});
        vh.AddTriangle(start, start + 1, start + 2);
        vh.AddTriangle(start + 2, start + 3, start);
        x = next;
    }
}

std::u32string Text::Characters(std::string_view s) {
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};  // below these a form is overlong
    static constexpr unsigned kLeadBits[] = {0x7F, 0x1F, 0x0F, 0x07};
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // Also fails when the text ends before the form does, which keeps the reads below in
        // range.
        bool ok = extra >= 0 && i + extra < s.size();
        char32_t c = ok ? b & kLeadBits[extra] : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(s[i + k]);
            ok = (cont & 0xC0) == 0x80;
            // For the bytes C3 A9, the lead gives 3, and 3 << 6 | 0x29 is 0xE9.
            c = c << 6 | (cont & 0x3F);
        }
        if (ok && (c < kLeast[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)) ok = false;
        out += ok ? c : U'\uFFFD';
        // After a bad form only one byte is skipped, so decoding can pick up again at the next: C0
        // 80 gives two U+FFFD.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

void Text::CopyText(const Text& o) {
    CopyGraphic(o);
    text_ = o.text_;
    font_ = o.font_;
    fontSize_ = o.fontSize_;
    fontStyle_ = o.fontStyle_;
    lineSpacing_ = o.lineSpacing_;
}

std::unique_ptr<Component> Text::Clone() const {
    auto copy = std::make_unique<Text>();
    copy->CopyText(*this);
    return copy;
}

}  // namespace platform
