#pragma once
#include <algorithm>
#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/text/Format.h"

namespace platform {
class Transform;
class RectTransform;
}  // namespace platform

// List and transform extensions. A null list is passed as a null pointer
// where the operation accepts one.
class QoroExtendFun {
public:
    QoroExtendFun() = delete;

    // The transform when it is a rect transform, else null.
    static platform::RectTransform* AsRectTransform(platform::Transform* transform);
    // Both corners of `other` lie in `box`, faces included.
    static bool IsContains(const platform::Bounds& box, const platform::Bounds& other) {
        return box.Contains(other.min()) && box.Contains(other.max());
    }

    template <class T>
    static bool IsListNullOrEmpty(const std::vector<T>* list) {
        return !list || list->empty();
    }
    // The last element; T's default for a null or empty list.
    template <class T>
    static T GetLast(const std::vector<T>* list) {
        return IsListNullOrEmpty(list) ? T{} : list->back();
    }
    template <class T>
    static void RemoveLast(std::vector<T>& list) {
        if (!list.empty()) list.pop_back();
    }
    // Removes and answers the first element; throws std::out_of_range when empty.
    template <class T>
    static T Pop(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Pop of an empty list");
        T first = std::move(list.front());
        list.erase(list.begin());
        return first;
    }
    template <class T>
    static T PopLast(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("PopLast of an empty list");
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }
    // Inserts at a position from 0 to the count, both included, drawn by
    // `random.Next(min, maxExclusive)`.
    template <class T, class Rng>
    static void RandomInsert(std::vector<T>& list, T item, Rng& random) {
        if (list.empty()) {
            list.push_back(std::move(item));
            return;
        }
        int at = random.Next(0, static_cast<int>(list.size()) + 1);
        list.insert(list.begin() + at, std::move(item));
    }
    // Appends, in order, each element of `other` that the list lacks.
    template <class T>
    static void MergeList(std::vector<T>& list, const std::vector<T>& other) {
        for (const T& e : other)
            if (std::find(list.begin(), list.end(), e) == list.end()) list.push_back(e);
    }
    // The elements' texts joined with ",".
    template <class T>
    static std::string ConcatToString(const std::vector<T>& list) {
        std::string out;
        for (size_t i = 0; i < list.size(); ++i) {
            if (i) out += ',';
            out += Text(list[i]);
        }
        return out;
    }

private:
    template <class T>
    static std::string Text(const T& v) {
        if constexpr (requires { { v.ToString() } -> std::convertible_to<std::string>; }) return v.ToString();
        else if constexpr (requires { { v->ToString() } -> std::convertible_to<std::string>; })
            return v ? std::string(v->ToString()) : std::string();
        else return platform::Format("{0}", v);
    }
};
