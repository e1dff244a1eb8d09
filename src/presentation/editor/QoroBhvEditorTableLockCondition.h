#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/addressables/Sprite.h"
#include "platform/ui/Image.h"

// One unlock condition of a lock in the level editor, shown as icons.
class QoroBhvEditorTableLockCondition : public platform::Behaviour {
  public:
    platform::Ref<platform::Image> Num;
    platform::Ref<platform::Image> SmallColor;
    platform::Ref<platform::Image> Color;
    int Number = 0;  // card pattern code

    // Shows the icons and sprites of `Number`.
    void Show();

    std::unique_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::ReferenceMap& map) override;

  private:
    // Headless sprites are names only; each image gets its own.
    void ChangeSprite(platform::Image* image, std::unique_ptr<platform::Sprite>& slot,
                      const std::string& name);

    std::array<std::unique_ptr<platform::Sprite>, 3> sprites_;  // Num, SmallColor, Color
};
