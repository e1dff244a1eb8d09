#pragma once
#include <utility>

#include "platform/engine/Behaviour.h"

// An entry of a SimpleListView: knows its position and carries its data.
template <class TData>
class SimpleListViewItem : public platform::Behaviour {
public:
    // Position in its list; -1 once removed.
    int Index = -1;

    const TData& Data() const { return _data; }
    void set_Data(TData data) { _data = std::move(data); }

protected:
    TData _data{};
};
