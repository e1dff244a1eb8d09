#include "presentation/QoroUIClickHandler.h"

void QoroUIClickHandler::OnPointerClick(platform::PointerEventData& data) {
    // A callback may rebind or unbind itself.
    if (OnClick call = _onClick) call(data);
}
