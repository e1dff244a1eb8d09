#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/ui/EnumValue.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Graphic;
class Text;

// An editable line of text. The content type decides which characters are
// taken (and how a name is capitalised); the character limit, when above 0,
// caps how many are taken. A press focuses the field; losing the selection
// ends the edit.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    using TextEvent = UiEvent<const std::string&>;

    const std::string& text() const { return text_; }
    // Filtered as typed text is; the listeners hear of a change.
    void set_text(std::string_view t) { SetText(t, true); }
    void SetTextWithoutNotify(std::string_view t) { SetText(t, false); }
    int characterLimit() const { return characterLimit_; }
    void set_characterLimit(int n);
    ContentType contentType() const { return contentType_; }
    void set_contentType(ContentType t);
    LineType lineType() const { return lineType_; }
    void set_lineType(LineType t) { lineType_ = EnumValue(t, LineType::MultiLineNewline, "InputField.lineType"); }
    bool readOnly() const { return readOnly_; }
    void set_readOnly(bool on) { readOnly_ = on; }

    // Shows the text (masked for passwords and pins).
    Text* textComponent() const { return textComponent_.get(); }
    void set_textComponent(Text* t);
    // Shown while the text is empty.
    Graphic* placeholder() const { return placeholder_.get(); }
    void set_placeholder(Graphic* g);

    TextEvent& onValueChanged() { return onValueChanged_; }
    TextEvent& onEndEdit() { return onEndEdit_; }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit: the end-edit listeners hear the text.
    void DeactivateInputField();
    // Characters typed while focused: each is filtered, then appended.
    void Type(std::string_view utf8);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDeselect(PointerEventData& data) override;
    void OnDisable() override;
    void OnEnable() override { UpdateLabel(); }
    std::unique_ptr<Component> Clone() const override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    // The character to append at the end of `text`, or 0 to refuse it.
    char32_t Validate(const std::u32string& text, char32_t ch) const;
    void SetText(std::string_view t, bool notify);
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    LineType lineType_ = LineType::SingleLine;
    bool readOnly_ = false;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    TextEvent onValueChanged_, onEndEdit_;
};

}  // namespace platform
