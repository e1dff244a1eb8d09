#pragma once
#include <concepts>
#include <cstdint>
#include <fstream>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/web/WWWForm.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

// Helpers used across the program. Main thread only, except ZipFile.
class Utils {
public:
    Utils() = delete;

    // --- transforms

    // Sets the local scale so that the world scale becomes (x, y, z).
    static void SetScale(platform::Transform* transform, float x, float y, float z);
    // Reparents and resets position, rotation and scale to the parent's.
    static void SetParentIndentical(platform::Transform* transform, platform::Transform* parent);
    // The child by name or path, else the first match of a depth-first search.
    static platform::Transform* FindRecursive(platform::Transform* transform, std::string_view name);
    // Appends every T of the object and of its descendants, depth first,
    // inactive ones included.
    template <class T>
    static void GetComponent(const platform::GameObject* go, std::vector<T*>& list) {
        if (!go) return;
        for (T* c : go->GetComponents<T>()) list.push_back(c);
        for (auto& child : go->children())
            if (!child->IsDestroyed()) GetComponent(child.get(), list);
    }
    static std::vector<platform::GameObject*> GetCurSceneRootObjs();
    // Widens min and max by the world corners of the rectangle (when selfIn)
    // and of every rectangle below it.
    static void GetRect(platform::RectTransform* rect, bool selfIn, platform::Vector2& min, platform::Vector2& max);
    // The flat world box around the rectangles below `rect` (not its own); an
    // empty box at the origin when there are none.
    static platform::Bounds CalculateWorldBounds(platform::RectTransform* rect);
    // That world box in the space of the rectangle's parent.
    static platform::Bounds CalculateRelativeBounds(platform::RectTransform* rect);
    // That world box in the space of `relativeTo`; the world box itself for none.
    static platform::Bounds CalculateRelativeBounds(platform::Transform* relativeTo, platform::RectTransform* rect);
    // The pixels the text takes on one line in the component's font, size and style.
    static int GetTextLength(std::string_view text, const platform::Text* component);
    // The transforms of the object and its active descendants whose name
    // starts with one of the ","-separated prefixes.
    static int CalcBoneCount(const platform::GameObject* go, std::string_view prefixes);
    // The triangles of the shared meshes drawn by the object and its active
    // descendants (mesh filters and skinned renderers).
    static int CalcTriCount(const platform::GameObject* go);

    // --- random and timing

    // A random index below count, never curIdx when curIdx is one; -1 for no count.
    static int GetRandomIdx(int curIdx, int count);
    // Calls back after `delay` seconds of game time, or of real time checked
    // at each end of frame when ignoreTimeScale is set.
    static platform::Routine DelayAction(float delay, std::function<void()> callback, bool ignoreTimeScale);
    // Calls back after `delayFrames` end-of-frame waits.
    static platform::Routine DelayAction(std::function<void()> callback, int delayFrames);

    // --- files

    // Appends the text and a line end; nothing for an empty path. Throws when
    // the file cannot be written.
    static void FileWrite(std::string_view filePath, std::string_view text);
    // A writer that appends to the file, creating it when missing.
    static std::ofstream GetStreamWriter(const std::string& filePath);

    // Writes the record's compact JSON form (`ToJson()`) to the name under the
    // writable root, replacing the file; false (logged) on failure.
    template <class T>
        requires requires(const T& r) {
            { r.ToJson() } -> std::convertible_to<std::string>;
        }
    static bool SaveToJsonFile(const T& record, std::string_view fileName) {
        return SaveJsonText(fileName, [&record] { return std::string(record.ToJson()); });
    }
    // Overwrites the record's fields (`OverwriteFromJson(text)`) from the
    // name's file, the writable root first and, when checkInside, the packaged
    // root; nothing when there is no such file; failures are logged.
    template <class T>
        requires requires(T& r, const std::string& text) { r.OverwriteFromJson(text); }
    static void SetByJsonFile(T& record, std::string_view fileName, bool checkInside) {
        ReadJsonText(fileName, checkInside, [&record](const std::string& text) { record.OverwriteFromJson(text); });
    }
    // A finished in-memory zip archive holding the file's bytes as one entry,
    // positioned at its start; null (logged) on any failure. Any thread.
    static std::unique_ptr<std::istream> ZipFile(std::string_view entryName, const std::string& filePath);

    // --- URLs, forms, colours, numbers, store

    // Form-style escaping (UTF-8 bytes), with "%20" for a space.
    static std::string EscapedUrl(std::string_view text);
    // "name=value" pairs joined with "&"; none for fewer than two texts or an odd count.
    static std::optional<std::string> GetHttpHead(const std::vector<std::string>& args);
    // A form with one field per (name, value) pair; none on the same counts as above.
    static std::optional<platform::WWWForm> GetWWWPostData(const std::vector<std::string>& args);
    static platform::Color Parse_RGBA_Color(uint32_t rgba);
    static platform::Color Parse_RGB_Color(uint32_t rgb);
    static uint32_t Color_2_RGBA_Val(platform::Color color);
    // "RRGGBB", upper case.
    static std::string ColorToHex(platform::Color color);
    // "RRGGBB" or "AARRGGBB", with any "#" and "0x" dropped; throws on bad digits.
    static platform::Color HexToColor(std::string_view hex);
    static std::string ChangeNumToMoneyFormat(int64_t num);
    // Opens the store page of the application; nothing for an empty id.
    static void OpenAppStore(std::string_view appId);

private:
    static bool SaveJsonText(std::string_view fileName, const std::function<std::string()>& json);
    static void ReadJsonText(std::string_view fileName, bool checkInside,
                             const std::function<void(const std::string&)>& apply);
};
