#pragma once
#include <map>
#include <string>

namespace PackTool {

// Display labels of the channel setting keys, for the packing tool.
class DataType {
  public:
    // The key's label, or the key itself when it has none.
    static std::string GetDataTypeName(const std::string& key);
    // Fills the label table anew.
    static void InitTypeName();
    static void ResetForTests() { typeNameDic.clear(); }

  private:
    static inline std::map<std::string, std::string> typeNameDic;
};

}  // namespace PackTool
