#include "framework/AsynTask.h"

void AsynTask::OnTaskDone() {
    if (m_signalled) return;
    m_signalled = true;
    if (m_callbackHandler) m_callbackHandler(*this);
}
