/*
 * Helpers for transforms, meshes, delays, web parameters and colours, which keep no state of their
 * own. Bounds are built in layers: GetRect widens a running minimum and maximum over a hierarchy,
 * CalculateWorldBounds seeds and closes that range, and CalculateRelativeBounds carries the box
 * into another transform's space. Colour conversions share one byte scale, but the place of alpha
 * differs between the packed integer and the text form.
 */
#include "framework/Utils.h"

#include <algorithm>
#include <stdexcept>

#include "framework/Global.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Mesh.h"
#include "platform/engine/Time.h"
#include "platform/text/Format.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Keeps empty pieces: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece. The
// pieces are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one step past the end so that the last piece, which no separator follows, is closed
    // too.
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == sep) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

// About 1/255: maps a byte from 0 to 255 onto a channel from 0 to 1.
constexpr float kByteToUnit = 0.003921569f;

// A channel as a byte; out-of-range channels are held at the ends.
uint32_t ChannelByte(float c) { return static_cast<uint32_t>(std::clamp(c * 255.0f, 0.0f, 255.0f)); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the two digits at `at` as a channel: "7F" is 7 * 16 + 15 = 127, so about 0.498. Text that
// ends early or holds another character throws std::invalid_argument.
float HexByte(std::string_view hex, size_t at) {
    if (at + 2 > hex.size()) throw std::invalid_argument("colour text too short: " + std::string(hex));
    int hi = HexDigit(hex[at]), lo = HexDigit(hex[at + 1]);
    if (hi < 0 || lo < 0) throw std::invalid_argument("bad hexadecimal digit in colour: " + std::string(hex));
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

// Drops every occurrence of `mark`, in one pass.
std::string ReplaceAll(std::string_view text, std::string_view mark) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        // Near the end substr yields a shorter piece, which cannot match. `mark` must not be
        // empty, or it would match without advancing `at`.
        if (text.substr(at, mark.size()) == mark) {
            at += mark.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

}  // namespace

void Utils::SetScale(platform::Transform* transform, float x, float y, float z) {
    // Dividing by the parent's world scale makes x, y and z the intended world scale: 2 under a
    // parent scaled by 4 becomes a local 0.5. The parent's scale must not be zero on any axis.
    platform::Vector3 ps = transform->parent() ? transform->parent()->lossyScale() : platform::Vector3::one();
    transform->set_localScale({x / ps.x, y / ps.y, z / ps.z});
}

void Utils::SetParentIndentical(platform::Transform* transform, platform::Transform* parent) {
    // Attached first, because the local values set below are relative to the new parent.
    transform->SetParent(parent, false);
    transform->set_localPosition({});
    transform->set_localRotation({});
    transform->set_localScale(platform::Vector3::one());
}

// Only widens `min` and `max`, so the caller must seed them. `selfIn` false leaves out the
// starting rect alone, since the recursion passes true. A child that is no rect transform is
// skipped with everything below it.
void Utils::GetRect(platform::RectTransform* rect, bool selfIn, platform::Vector2& min, platform::Vector2& max) {
    if (!rect) return;
    if (selfIn) {
        auto corners = rect->GetWorldCorners();  // bottom-left first, top-right third
        min = {std::min(min.x, corners[0].x), std::min(min.y, corners[0].y)};
        max = {std::max(max.x, corners[2].x), std::max(max.y, corners[2].y)};
    }
    for (int i = 0; i < rect->childCount(); ++i)
        if (auto* child = dynamic_cast<platform::RectTransform*>(rect->GetChild(i))) GetRect(child, true, min, max);
}

platform::Bounds Utils::CalculateWorldBounds(platform::RectTransform* rect) {
    constexpr float kFar = 3.4028235e38f;
    // An inverted range, so that the first rect found replaces both ends. Corners (0, 0) and (100,
    // 50) alone then give centre (50, 25) and size (100, 50).
    platform::Vector2 min{kFar, kFar}, max{-kFar, -kFar};
    GetRect(rect, false, min, max);
    // Nothing below: an empty box rather than one of infinite negative size,
    // which would turn every later transform of it into NaN.
    if (min.x > max.x) return {};
    return {platform::Vector3((min + max) / 2), platform::Vector3(max - min)};
}

platform::Bounds Utils::CalculateRelativeBounds(platform::RectTransform* rect) {
    return CalculateRelativeBounds(rect ? rect->parent() : nullptr, rect);
}

platform::Bounds Utils::CalculateRelativeBounds(platform::Transform* relativeTo, platform::RectTransform* rect) {
    platform::Bounds world = CalculateWorldBounds(rect);
    platform::Vector3 c = world.center(), e = world.extents();
    platform::Debug::Log(platform::Format("Center: ({0}, {1}, {2}), Extents: ({3}, {4}, {5})", c.x, c.y, c.z, e.x,
                                          e.y, e.z));
    // Without a reference transform the box stays in world space.
    if (!relativeTo) return world;
    // With `relativeTo` at x = 10 and scale 2, unrotated, a world centre of 30 becomes (30 - 10) /
    // 2 = 10. A width of 40 becomes 15 - (-5) = 20, the subtraction cancelling the position.
    platform::Vector3 center = relativeTo->InverseTransformPoint(c);
    // A direction: the inverse transform without the translation.
    platform::Vector3 size =
        relativeTo->InverseTransformPoint(world.size()) - relativeTo->InverseTransformPoint(platform::Vector3());
    center.z = 0;
    size.z = 0;
    return {center, size};
}

int Utils::GetTextLength(std::string_view text, const platform::Text* component) {
    if (!component) return 0;
    int length = 0;
    for (char32_t ch : platform::Text::Characters(text))
        length += component->GetCharacterAdvance(ch, component->fontSize(), component->fontStyle());
    return length;
}

// Depth first: a deep match under an early child wins over a shallower one under a later child.
platform::Transform* Utils::FindRecursive(platform::Transform* transform, std::string_view name) {
    if (!transform) return nullptr;
    if (platform::Transform* found = transform->Find(name)) return found;
    for (int i = 0; i < transform->childCount(); ++i)
        if (platform::Transform* found = FindRecursive(transform->GetChild(i), name)) return found;
    return nullptr;
}

std::vector<platform::GameObject*> Utils::GetCurSceneRootObjs() {
    return platform::Engine::Current()->activeScene()->GetRootGameObjects();
}

// A transform counts once, however many prefixes its name matches. An empty piece in `prefixes`
// matches every name.
int Utils::CalcBoneCount(const platform::GameObject* go, std::string_view prefixes) {
    if (!go) return 0;
    std::vector<std::string_view> starts = Split(prefixes, ',');
    int count = 0;
    for (platform::Transform* t : go->GetComponentsInChildren<platform::Transform>(false)) {
        const std::string& name = t->gameObject()->name();
        if (std::any_of(starts.begin(), starts.end(), [&](std::string_view p) { return name.starts_with(p); }))
            ++count;
    }
    return count;
}

int Utils::CalcTriCount(const platform::GameObject* go) {
    if (!go) return 0;
    int count = 0;
    // Adds per component, so a mesh shared by two of them counts twice.
    auto add = [&count](const std::shared_ptr<platform::Mesh>& mesh) {
        if (mesh) count += mesh->triangleCount();
    };
    for (auto* f : go->GetComponentsInChildren<platform::MeshFilter>(false)) add(f->sharedMesh());
    for (auto* r : go->GetComponentsInChildren<platform::SkinnedMeshRenderer>(false)) add(r->sharedMesh());
    return count;
}

int Utils::GetRandomIdx(int curIdx, int count) {
    if (count <= 0) return -1;
    if (count == 1) return 0;
    if (curIdx < 0) return Global::RandomRange(0, count);
    // Draws from one value fewer and shifts past the current index, so it is not repeated and no
    // second draw is needed. With count 5 and curIdx 2, a draw of 1 stays 1 and a draw of 2
    // becomes 3.
    int r = Global::RandomRange(0, count - 1);
    return r >= curIdx ? r + 1 : r;
}

platform::Routine Utils::DelayAction(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    if (ignoreTimeScale) {
        // Real time is polled once per frame, so the callback runs at the first frame end at or
        // after the delay; a delay of zero or less does not wait at all.
        float start = platform::Time::realtimeSinceStartup();
        while (platform::Time::realtimeSinceStartup() - start < delay) co_await platform::EndOfFrame{};
    } else {
        co_await platform::WaitForSeconds{delay};
    }
    if (callback) callback();
}

// Zero or negative `delayFrames` runs the callback without waiting for a frame.
platform::Routine Utils::DelayAction(std::function<void()> callback, int delayFrames) {
    for (int i = 0; i < delayFrames; ++i) co_await platform::EndOfFrame{};
    if (callback) callback();
}

// "a b+c" becomes "a%20b%2Bc".
std::string Utils::EscapedUrl(std::string_view text) {
    std::string out;
    for (char c : platform::WWWForm::EscapeURL(text)) {
        if (c == '+') out += "%20";  // a "+" of the text is "%2B" by now: this is a space
        else out += c;
    }
    return out;
}

// Takes names and values in turn: "a", "1", "b", "2" gives "a=1&b=2". They are joined as they
// stand, without escaping. An empty or odd list gives nullopt.
std::optional<std::string> Utils::GetHttpHead(const std::vector<std::string>& args) {
    if (args.size() < 2 || args.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < args.size(); i += 2) {
        if (i) out += '&';
        out += args[i] + "=" + args[i + 1];
    }
    return out;
}

std::optional<platform::WWWForm> Utils::GetWWWPostData(const std::vector<std::string>& args) {
    if (args.size() < 2 || args.size() % 2 != 0) return std::nullopt;
    platform::WWWForm form;
    for (size_t i = 0; i < args.size(); i += 2) form.AddField(args[i], args[i + 1]);
    return form;
}

// Red is in the highest byte and alpha in the lowest: 0xFF000080 is full red with alpha 128, about
// 0.502.
platform::Color Utils::Parse_RGBA_Color(uint32_t rgba) {
    return {static_cast<float>(rgba >> 24) * kByteToUnit, static_cast<float>((rgba >> 16) & 0xFF) * kByteToUnit,
            static_cast<float>((rgba >> 8) & 0xFF) * kByteToUnit, static_cast<float>(rgba & 0xFF) * kByteToUnit};
}

// The top byte is ignored and alpha is always 1.
platform::Color Utils::Parse_RGB_Color(uint32_t rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) * kByteToUnit, static_cast<float>((rgb >> 8) & 0xFF) * kByteToUnit,
            static_cast<float>(rgb & 0xFF) * kByteToUnit, 1.0f};
}

uint32_t Utils::Color_2_RGBA_Val(platform::Color c) {
    // Channels are clamped before the cast, as a negative float has no defined unsigned value, and
    // fractions are cut off: (1, 0.5, 0, 1) gives 0xFF7F00FF.
    return ChannelByte(c.r) << 24 | ChannelByte(c.g) << 16 | ChannelByte(c.b) << 8 | ChannelByte(c.a);
}

// Alpha is left out: (1, 0.5, 0) gives "FF7F00", which HexToColor reads back as opaque.
std::string Utils::ColorToHex(platform::Color c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (float ch : {c.r, c.g, c.b}) {
        uint32_t b = ChannelByte(ch);
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

platform::Color Utils::HexToColor(std::string_view text) {
    std::string hex = ReplaceAll(ReplaceAll(text, "0x"), "#");
    size_t at = 0;
    float a = 1.0f;
    // Eight digits put alpha first, unlike Color_2_RGBA_Val: "#80FF0000" is red with alpha 128 /
    // 255. Any other length is read from the start as opaque; digits after the sixth are ignored
    // and fewer than six throw.
    if (hex.size() == 8) {
        a = HexByte(hex, 0);
        at = 2;
    }
    return {HexByte(hex, at), HexByte(hex, at + 2), HexByte(hex, at + 4), a};
}

std::string Utils::ChangeNumToMoneyFormat(int64_t num) { return platform::Format("{0:N0}", num); }

void Utils::OpenAppStore(std::string_view appId) {
    if (appId.empty()) return;
    // The market scheme is Android's, opened by a store app instead of as a web page.
    std::string url = "market://details?id=" + std::string(appId);
    platform::Debug::Log("open store:" + url);
    platform::Application::OpenURL(url);
}
