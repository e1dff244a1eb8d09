#pragma once
#include <memory>
#include <vector>

#include "game/pipeline/IPipline.h"

namespace QoroGame {

class BattleRoom;

// Owns its links and chains them on first use; after that it is closed.
class BasePipline : public IPipline {
public:
    BasePipline(int id, BattleRoom& room) : _context(&room), _id(id) {}

    int Id() const override { return _id; }
    void AddMiddleware(MiddlewareAction left, MiddlewareAction right) override;
    void InsertMiddleware(int index, MiddlewareAction left, MiddlewareAction right) override;
    void AddSystem(std::unique_ptr<ISystem> system) override;
    void InsertSystem(int index, std::unique_ptr<ISystem> system) override;
    void Invoke() override;
    bool Process(Request& request) override;
    void Unprocess(Request& undoRequest) override;

    // The links in chain order.
    const std::vector<std::unique_ptr<ISystem>>& Systems() const { return _systemList; }

protected:
    BattleRoom& Room() const { return *_context; }

private:
    void CheckOpen() const;

    bool _hadInvoke = false;
    BattleRoom* _context;
    std::vector<std::unique_ptr<ISystem>> _systemList;
    int _id;
};

}  // namespace QoroGame
