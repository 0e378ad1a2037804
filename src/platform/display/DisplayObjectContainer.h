#pragma once
#include "platform/display/DisplayObject.h"

#include <memory>
#include <vector>

namespace platform {

class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    // Adding a child that has a parent moves it. Returns the child.
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    bool contains(const DisplayObject* object) const;

    int numChildren() const { return static_cast<int>(m_children.size()); }
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(std::string_view name) const;
    template<typename T>
    std::shared_ptr<T> getChildByName(std::string_view name) const
    {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // The first object of this name anywhere below, depth first.
    DisplayObjectPtr findDescendant(std::string_view name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    const std::vector<DisplayObjectPtr>& children() const { return m_children; }

    bool mouseChildren() const { return m_mouseChildren; }
    void setMouseChildren(bool v) { m_mouseChildren = v; }

    Rectangle contentBounds() const override;
    bool hitTestLocal(Point local) const override;

    // The topmost object under a point of this container's space that takes pointer
    // input: visible, mouse-enabled, inside its masks. A container with mouseChildren
    // off answers for its whole subtree.
    DisplayObject* hitTarget(Point local);
    bool isInteractive() const override { return true; }
    DisplayObjectContainer* asContainer() override { return this; }

protected:
    // Whether a point falls on the container's own drawing (not its children's).
    virtual bool hitTestOwn(Point) const { return false; }

private:
    void propagateToChildren(Stage* stage) override;
    void attach(const DisplayObjectPtr& child, int index);

    std::vector<DisplayObjectPtr> m_children;
    bool m_mouseChildren { true };
};

}
