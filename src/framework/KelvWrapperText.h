#pragma once
#include <string>
#include <string_view>
#include <vector>

// Text helpers shared by the configuration value wrappers: splitting a cell and
// reading its numbers. Malformed numbers throw std::invalid_argument.
namespace KelvWrapperText {

std::vector<std::string_view> Split(std::string_view text, char separator);
int ParseInt(std::string_view text);
float ParseFloat(std::string_view text);

}  // namespace KelvWrapperText
