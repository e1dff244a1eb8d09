/*
 * Turns request types and result codes into text for log lines, with a switch over the names and
 * the plain number as fallback.
 */
#include "game/response/RequestType.h"

namespace QoroGame {

std::string RequestTypeName(int type) {
    // The cast is defined for any int because the enumeration's underlying type is int: 20 gives
    // "ClickCard", while 21 matches no case and ends up as "21".
    switch (static_cast<RequestType>(type)) {
        case RequestType::StartGame:
            return "StartGame";
        case RequestType::ShowTable:
            return "ShowTable";
        case RequestType::ShowBottom:
            return "ShowBottom";
        case RequestType::DealOver:
            return "DealOver";
        case RequestType::ClickCard:
            return "ClickCard";
        case RequestType::SupplyCard:
            return "SupplyCard";
        case RequestType::Undo:
            return "Undo";
        case RequestType::BuyBottomCards:
            return "BuyBottomCards";
        case RequestType::BuySuper:
            return "BuySuper";
        case RequestType::ActiveWindmill:
            return "ActiveWindmill";
    }
    return std::to_string(type);
}

std::string ResultCodeName(int code) {
    switch (static_cast<QoroResResultCode>(code)) {
        case QoroResResultCode::Success:
            return "Success";
        case QoroResResultCode::Error:
            return "Error";
        case QoroResResultCode::NotEnoughTopCards:
            return "NotEnoughTopCards";
    }
    // Reached for a code without a name, so 2 gives "2".
    return std::to_string(code);
}

}  // namespace QoroGame
