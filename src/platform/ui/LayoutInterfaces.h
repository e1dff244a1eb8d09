#pragma once

namespace platform {

// The sizes an element asks of the layout around it; a negative value asks
// nothing. The layout passes compute the inputs bottom up before reading them.
class ILayoutElement {
public:
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    // Among the elements of one object, the highest priority that asks wins.
    virtual int layoutPriority() const = 0;

protected:
    ~ILayoutElement() = default;
};

// Sets rectangles in the layout passes, top down.
class ILayoutController {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

protected:
    ~ILayoutController() = default;
};

// A controller that places its children.
class ILayoutGroup : public ILayoutController {
protected:
    ~ILayoutGroup() = default;
};

// A controller that sizes its own rectangle; it runs before the groups of its object.
class ILayoutSelfController : public ILayoutController {
protected:
    ~ILayoutSelfController() = default;
};

// An element that layout groups leave out when it says so.
class ILayoutIgnorer {
public:
    virtual bool ignoreLayout() const = 0;

protected:
    ~ILayoutIgnorer() = default;
};

}  // namespace platform
