#pragma once
#include <string>

namespace QoroGame {

// Each request type is also the id of the pipeline that serves it.
enum class RequestType : int {
    StartGame = 1,
    ShowTable = 5,
    ShowBottom = 10,
    DealOver = 15,
    ClickCard = 20,
    SupplyCard = 25,
    Undo = 30,
    BuyBottomCards = 35,
    BuySuper = 40,
    ActiveWindmill = 45,
};

enum class QoroResResultCode : int { Success = 0, Error = 1, NotEnoughTopCards = 100 };

// The enumeration name, or the number for a value outside it.
std::string RequestTypeName(int type);
std::string ResultCodeName(int code);

}  // namespace QoroGame
