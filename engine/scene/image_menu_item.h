#pragma once
// A menu entry of two pictures: the normal one, and the selected one shown while a
// finger holds it. Its content size is the normal picture's. Anchor (0.5, 0.5).

#include <functional>
#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace eng {

class Sprite;

class ImageMenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    // Image files through the search paths. Null (and a log line) when the normal
    // picture cannot be loaded; a missing selected picture shows the normal one.
    static ImageMenuItem* create(const std::string& normalImage, const std::string& selectedImage,
                                 Callback callback);
    using Node::init;
    bool init(const std::string& normalImage, const std::string& selectedImage, Callback callback);

    void setCallback(Callback callback) { _callback = std::move(callback); }
    // A disabled item ignores touches.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }

    // Called by the menu: held, let go, and released inside (calls back with this item).
    virtual void selected();
    virtual void unselected();
    virtual void activate();

    Sprite* getNormalImage() const { return _normal; }
    Sprite* getSelectedImage() const { return _selectedImage; }

    ImageMenuItem() = default;

private:
    Callback _callback;
    Sprite* _normal = nullptr;        // child
    Sprite* _selectedImage = nullptr; // child, or null
    bool _enabled = true;
    bool _selected = false;
};

} // namespace eng
