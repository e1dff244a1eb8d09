/*
 * Shows a condition code as card icons. Show maps the range Number falls in to sprite names, and
 * ChangeSprite gives each image a sprite held by this component.
 */
#include "presentation/editor/QoroBhvEditorTableLockCondition.h"

#include "platform/engine/GameObject.h"
#include "platform/text/Format.h"
#include "ui/RemapRef.h"

using platform::Format;

namespace {

void SetShown(platform::Image* image, bool shown) {
    if (image) image->gameObject()->SetActive(shown);
}

}  // namespace

void QoroBhvEditorTableLockCondition::ChangeSprite(platform::Image* image,
                                                   std::unique_ptr<platform::Sprite>& slot,
                                                   const std::string& name) {
    if (!image) return;
    // The slot owns the sprite and the image gets a raw pointer, so the slot must keep it alive
    // while it is shown. An unchanged name reuses the sprite.
    if (!slot || slot->name() != name) slot = std::make_unique<platform::Sprite>(name);
    image->set_sprite(slot.get());
}

void QoroBhvEditorTableLockCondition::Show() {
    SetShown(Num.get(), false);
    SetShown(Color.get(), false);
    auto number = [&](const char* tint, int rank) {
        SetShown(Num.get(), true);
        ChangeSprite(Num.get(), sprites_[0], Format("card_number_{0}{1}", tint, rank));
    };
    auto color = [&](const std::string& sprite) {
        SetShown(Color.get(), true);
        ChangeSprite(Color.get(), sprites_[2], sprite);
    };
    // Codes 0 to 51 are suit * 13 + rank: 30 gives suit 2 and rank 4, so card_number_b4 with
    // play_lock_h3.
    if (Number <= 51) {
        int suit = Number / 13;
        number(suit % 2 == 0 ? "b" : "r", Number % 13);
        SetShown(SmallColor.get(), true);
        ChangeSprite(SmallColor.get(), sprites_[1], Format("play_lock_h{0}", suit + 1));
    } else if (Number <= 90) {
        // Three runs of 13 give a rank without a suit: 52 to 64 use w, 65 to 77 r, 78 to 90 b.
        // Code 70 becomes card_number_r5.
        int base = Number <= 64 ? 52 : Number <= 77 ? 65 : 78;
        number(base == 52 ? "w" : base == 65 ? "r" : "b", Number - base);
        SetShown(SmallColor.get(), false);
    } else if (Number <= 94) {
        // Codes 91 to 94 map to play_lock_h1 to play_lock_h4.
        color(Format("play_lock_h{0}", Number - 91 + 1));
    } else {
        // Parity decides: 95 gives play_lock_f1, 96 gives play_lock_f2.
        color(Format("play_lock_f{0}", Number % 2 != 0 ? 1 : 2));
    }
}

std::unique_ptr<platform::Component> QoroBhvEditorTableLockCondition::Clone() const {
    auto c = std::make_unique<QoroBhvEditorTableLockCondition>();
    c->Num = Num;
    c->SmallColor = SmallColor;
    c->Color = Color;
    c->Number = Number;
    // sprites_ is not copied, as its pointers have a single owner; the copy creates its own on
    // Show.
    return c;
}

void QoroBhvEditorTableLockCondition::RemapReferences(const platform::ReferenceMap& map) {
    RemapRef(Num, map);
    RemapRef(SmallColor, map);
    RemapRef(Color, map);
}
