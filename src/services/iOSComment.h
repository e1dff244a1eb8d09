#pragma once
#include <string>

// The store-review and store-page calls; this platform has none, so they do nothing.
class iOSComment {
  public:
    static void CallInAppScore(const std::string& /*appId*/) {}
    static void GotoComment(const std::string& /*appId*/) {}
    static void GotoUpdate(const std::string& /*appId*/) {}
};
