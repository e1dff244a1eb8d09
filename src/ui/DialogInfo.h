#pragma once
#include <string>
#include <utility>

// One speech bubble's text and how long it stays.
struct DialogInfo {
    float Duration = 0;
    std::string Text;

    DialogInfo(std::string text, float duration) : Duration(duration), Text(std::move(text)) {}
};
