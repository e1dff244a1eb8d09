#pragma once
#include <string>

namespace platform {

// The engine's download cache: the folder that downloaded catalogs and
// bundles are kept in, and whether it can be used yet. Without a folder
// nothing is cached and remote bundles cannot be downloaded. Main thread.
class Caching {
  public:
    static bool ready() { return state().ready; }
    static void set_ready(bool ready) { state().ready = ready; }
    static const std::string& cachePath() { return state().path; }
    static void set_cachePath(std::string path) { state().path = std::move(path); }
    static void ResetForTests() { state() = State{}; }

  private:
    struct State {
        bool ready = true;
        std::string path;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace platform
