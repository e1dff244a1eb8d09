#pragma once
#include <memory>
#include <optional>
#include <string>

namespace QoroGame {

class QoroResponse;

// The scripts' game interface. The Lua host binds its implementation; the
// room hands it every successful response, and the scoring reads its constants.
class IGameApi {
public:
    virtual ~IGameApi() = default;
    virtual void HandleResponse(const std::shared_ptr<QoroResponse>& response) = 0;
    // Empty when the scripts answer nil: the constant keeps its default.
    virtual std::optional<int> GetConstInt(int id) = 0;
    virtual std::optional<float> GetConstFloat(int id) = 0;
    virtual std::string GetConstString(int id) = 0;

    // The bound interface, or null; not owned.
    static IGameApi* Bound() { return bound_; }
    static void Bind(IGameApi* api) { bound_ = api; }

private:
    static inline IGameApi* bound_ = nullptr;
};

}  // namespace QoroGame
