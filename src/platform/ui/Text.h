#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Behaviour.h"

namespace platform {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// A label: its text and the font it is drawn with. Headless fonts have no
// glyphs, so every font shares one fixed metric that depends only on the
// character and the size; widths are therefore stable across hosts.
class Text : public Behaviour {
public:
    const std::string& text() const { return text_; }
    void set_text(std::string t) { text_ = std::move(t); }
    // The font by name; empty for the built-in font.
    const std::string& font() const { return font_; }
    void set_font(std::string name) { font_ = std::move(name); }
    int fontSize() const { return fontSize_; }
    void set_fontSize(int size) { fontSize_ = size; }
    FontStyle fontStyle() const { return fontStyle_; }
    void set_fontStyle(FontStyle s) { fontStyle_ = s; }

    // The horizontal advance of one character in this text's font, in pixels:
    // nothing for control characters, the full size for wide (East Asian)
    // characters, half the size, rounded up, for the rest.
    int GetCharacterAdvance(char32_t ch, int size, FontStyle style) const;
    // The width the text takes on one line at its own size and style.
    float preferredWidth() const;

    // The characters of UTF-8 text; each malformed byte reads as U+FFFD.
    static std::u32string Characters(std::string_view utf8);

    std::unique_ptr<Component> Clone() const override;

private:
    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
};

}  // namespace platform
