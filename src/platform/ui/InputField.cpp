/*
 * Holds a text that is edited at its end and keeps the label and placeholder in step with it. Text
 * arrives whole through SetText, or through Type one character at a time while focused; both pass
 * each character to Validate with what was accepted so far, then store UTF-8, refresh the label
 * and tell the change listeners. A left press begins an edit, and deselecting or disabling the
 * field ends it with one end-edit event.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/ui/EnumValue.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

constexpr std::u32string_view kEmailSpecials = U"!#$%&'*+-/=?^_`{|}~";

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsUpper(char32_t c) { return c >= U'A' && c <= U'Z'; }
bool IsLower(char32_t c) { return c >= U'a' && c <= U'z'; }
bool IsAsciiLetter(char32_t c) { return IsUpper(c) || IsLower(c); }
// Letters beyond ASCII have no case here; they are taken as they come.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }

std::string Utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // The shift binds before the |, so U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3
            // A9.
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

template <class T>
void Remap(Ref<T>& ref, const ReferenceMap& map) {
    if (!ref) return;
    // An object that is not in the map keeps its reference; one mapped to an unrelated type
    // becomes null through the dynamic_cast.
    if (auto it = map.find(ref.get()); it != map.end()) ref = dynamic_cast<T*>(it->second);
}

}  // namespace

void InputField::set_characterLimit(int n) {
    n = std::max(0, n);
    if (n == characterLimit_) return;
    characterLimit_ = n;
    // The present text goes through the filter again, so a lower limit cuts it at once and the
    // listeners hear of it.
    SetText(text_, true);
}

void InputField::set_contentType(ContentType t) {
    EnumValue(t, ContentType::Custom, "InputField.contentType");
    if (t == contentType_) return;
    contentType_ = t;
    // Only the masking is brought up to date here; the present text meets the new rules when it
    // next goes through SetText.
    UpdateLabel();
}

void InputField::set_textComponent(Text* t) {
    textComponent_ = t;
    UpdateLabel();
}

void InputField::set_placeholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

char32_t InputField::Validate(const std::u32string& text, char32_t ch) const {
    size_t pos = text.size();
    char32_t prev = pos > 0 ? text[pos - 1] : 0;
    switch (contentType_) {
        case ContentType::IntegerNumber:
        case ContentType::Pin:
        case ContentType::DecimalNumber:
            if (IsDigit(ch)) return ch;
            if (ch == U'-' && pos == 0) return ch;
            if ((ch == U'.' || ch == U',') && contentType_ == ContentType::DecimalNumber &&
                text.find_first_of(U".,") == std::u32string::npos)
                return ch;
            return 0;
        case ContentType::Alphanumeric:
            return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
        case ContentType::Name:
            if (IsLetter(ch)) {
                // A word starts in upper case and goes on in lower case.
                if (IsLower(ch) && (pos == 0 || prev == U' ')) return ch - U'a' + U'A';
                // A capital after an apostrophe is kept, so "O'NEIL" comes out as "O'Neil".
                if (IsUpper(ch) && pos > 0 && prev != U' ' && prev != U'\'') return ch - U'A' + U'a';
                return ch;
            }
            // One apostrophe at most; no space at the start; neither twice in a row.
            if (ch == U'\'' && text.find(U'\'') == std::u32string::npos && prev != U' ' && prev != U'\'') return ch;
            if (ch == U' ' && pos != 0 && prev != U' ' && prev != U'\'') return ch;
            return 0;
        case ContentType::EmailAddress:
            if (IsAsciiLetter(ch) || IsDigit(ch)) return ch;
            if (ch == U'@' && text.find(U'@') == std::u32string::npos) return ch;
            if (kEmailSpecials.find(ch) != std::u32string_view::npos) return ch;
            if (ch == U'.' && prev != U'.') return ch;
            return 0;
        default:
            return ch;
    }
}

void InputField::SetText(std::string_view t, bool notify) {
    std::u32string in = Text::Characters(t);
    // Validate returns 0 to refuse a character, so a NUL in the input could never count as
    // accepted.
    std::erase(in, U'\0');
    if (lineType_ == LineType::SingleLine) std::erase_if(in, [](char32_t c) { return c == U'\n' || c == U'\t'; });
    std::u32string out;
    for (char32_t ch : in) {
        if (characterLimit_ > 0 && static_cast<int>(out.size()) >= characterLimit_) break;
        // Checked against what was accepted, not against the input: in an integer field the minus
        // of "1-2" comes at position 1 and is refused, which gives "12". Refused characters do not
        // use up the limit.
        if (char32_t c = Validate(out, ch)) out += c;
    }
    std::string next = Utf8(out);
    if (next == text_) {
        // Filtering can turn different input into the same text; that is no change, so no event is
        // sent.
        UpdateLabel();
        return;
    }
    text_ = std::move(next);
    UpdateLabel();
    // Comes last, so that listeners find the text and the label already up to date.
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::Type(std::string_view utf8) {
    if (!focused_ || readOnly_ || !IsInteractable()) return;
    std::u32string current = Text::Characters(text_);
    for (char32_t ch : Text::Characters(utf8)) {
        if (ch == 0 || (lineType_ == LineType::SingleLine && (ch == U'\n' || ch == U'\t'))) continue;
        if (characterLimit_ > 0 && static_cast<int>(current.size()) >= characterLimit_) break;
        char32_t c = Validate(current, ch);
        if (!c) continue;
        current += c;
        text_ = Utf8(current);
        UpdateLabel();
        // Listeners hear of each accepted character, not once per call.
        onValueChanged_.Invoke(text_);
        if (!focused_) break;  // a listener ended the edit
    }
}

void InputField::UpdateLabel() {
    if (Graphic* p = placeholder_.get()) p->set_enabled(text_.empty());
    Text* label = textComponent_.get();
    if (!label) return;
    // The mask counts characters, not bytes: a letter stored in two bytes shows one star.
    if (contentType_ == ContentType::Password || contentType_ == ContentType::Pin)
        label->set_text(std::string(Text::Characters(text_).size(), '*'));
    else
        label->set_text(text_);
}

void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable() || focused_) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls this again returns at once, and the loop
    // in Type can see that the edit is over.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& data) {
    if (data.button != InputButton::Left || !IsActive() || !IsInteractable()) return;
    Selectable::OnPointerDown(data);
    ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData& data) {
    // Does nothing when the press before it has already focused the field.
    if (data.button == InputButton::Left) ActivateInputField();
}

void InputField::OnDeselect(PointerEventData& data) {
    DeactivateInputField();
    Selectable::OnDeselect(data);
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

std::unique_ptr<Component> InputField::Clone() const {
    auto f = std::make_unique<InputField>();
    f->CopySelectable(*this);
    // Copied directly, with no filtering and no events. focused_ is left out, so a clone is not
    // being edited even if this field is.
    f->text_ = text_;
    f->characterLimit_ = characterLimit_;
    f->contentType_ = contentType_;
    f->lineType_ = lineType_;
    f->readOnly_ = readOnly_;
    // The clone shares this label and placeholder until RemapReferences replaces those it finds in
    // the map.
    f->textComponent_ = textComponent_;
    f->placeholder_ = placeholder_;
    f->onValueChanged_ = onValueChanged_.PersistentCopy();
    f->onEndEdit_ = onEndEdit_.PersistentCopy();
    return f;
}

void InputField::RemapReferences(const ReferenceMap& map) {
    Selectable::RemapReferences(map);
    Remap(textComponent_, map);
    Remap(placeholder_, map);
}

}  // namespace platform
