#pragma once
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace platform {

// Position, rotation and scale of a game object; the hierarchy itself is kept
// by the game objects, and reached from here as on the engine's transforms.
class Transform : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(Vector3 p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void set_localRotation(Quaternion q) { localRotation_ = q; }
    Vector3 localScale() const { return localScale_; }
    void set_localScale(Vector3 s) { localScale_ = s; }

    Vector3 position() const;
    void set_position(Vector3 p);
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 lossyScale() const;

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name, or a path of names separated by "/".
    Transform* Find(std::string_view path) const;

    // Called after the parent changed; rect transforms recompute here.
    virtual void OnParentChanged() {}
    // Copies position, rotation and scale; kinds of transform extend both.
    std::unique_ptr<Component> Clone() const override;

protected:
    void CopyTransformFrom(const Transform& other);

private:
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace platform
