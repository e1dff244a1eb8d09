#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"

namespace platform {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// A label: its text and the font it is drawn with. Headless fonts have no
// glyphs, so every font shares one fixed metric that depends only on the
// character and the size; widths are therefore stable across hosts. The mesh
// has one quad per character that advances, on one line from the top left.
class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return text_; }
    void set_text(std::string t);
    // The font by name; empty for the built-in font.
    const std::string& font() const { return font_; }
    void set_font(std::string name);
    int fontSize() const { return fontSize_; }
    void set_fontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void set_fontStyle(FontStyle s);
    float lineSpacing() const { return lineSpacing_; }
    void set_lineSpacing(float s);

    // The horizontal advance of one character in this text's font, in pixels:
    // nothing for control characters, the full size for wide (East Asian)
    // characters, half the size, rounded up, for the rest.
    int GetCharacterAdvance(char32_t ch, int size, FontStyle style) const;
    // The width the text takes on one line at its own size and style.
    float preferredWidth() const override;
    // A line per line break, each the font size times the line spacing.
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }

    // The characters of UTF-8 text; each malformed byte reads as U+FFFD.
    static std::u32string Characters(std::string_view utf8);

    std::unique_ptr<Component> Clone() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    void CopyText(const Text& o);

private:
    void Changed();

    std::string text_;
    std::string font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1;
};

}  // namespace platform
