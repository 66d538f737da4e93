#pragma once
// The base of touchable controls. A widget claims a touch that begins inside its
// content box while it and all its ancestors are visible and it is enabled and
// touch-enabled; it then hears every move, and the release ends the touch: inside
// the box it reports Ended and then a click, outside it reports Canceled.
//
// Pictures of a widget (a button's images, a text's label) are parts it draws
// itself, not children, so a layout's children stay exactly what the file says.

#include <functional>
#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/events/event_listener.h"
#include "engine/scene/node.h"

namespace eng {

class Sprite;
class Touch;

// Where a widget's picture comes from: an image file or a frame of a loaded sheet.
enum class ImageSource { File, SheetFrame };

class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;

    static Widget* create();
    ~Widget() override;

    // Registers (or drops) the widget's swallowing touch listener.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // A disabled widget ignores touches and shows its disabled look.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // A widget that is not bright is drawn dimmed.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    // Held by a touch that is inside the content box now.
    bool isHighlighted() const { return _highlighted; }

    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    // World positions of the current (or last) touch.
    const Vec2& getTouchBeganPosition() const { return _touchBegan; }
    const Vec2& getTouchMovePosition() const { return _touchMoved; }
    const Vec2& getTouchEndPosition() const { return _touchEnded; }

    // Whether a world point lies in the content box.
    virtual bool hitTest(const Vec2& worldPoint) const;

    void onEnter() override;
    void setColor(const Color3B& color) override;

    Widget() = default;

protected:
    // Enabled, bright or highlighted changed.
    virtual void onLookChanged() {}
    // A release inside the box, after Ended and before the click.
    virtual void onReleasedInside() {}
    // The node colour, halved when not bright: what parts are tinted with.
    Color3B getLookColor() const;
    // Draws a part in this node's content space.
    static void drawPart(Node* part, Renderer& renderer, const AffineTransform& nodeToWorld,
                         std::uint8_t opacity);
    // A picture for a part; null (the source has logged) when it cannot be loaded.
    static Sprite* loadPart(const std::string& name, ImageSource source);
    // Loads a part's picture into `part`, then re-places the parts and refreshes the look.
    bool loadPartInto(RefPtr<Sprite>& part, const std::string& name, ImageSource source);
    // Puts the parts where the content box says.
    virtual void placeParts() {}

private:
    bool canClaim(const Vec2& worldPoint) const;
    void setHighlighted(bool highlighted);
    void report(TouchEventType type);
    void touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();

    bool _touchEnabled = false;
    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    RefPtr<TouchListener> _touchListener;
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
    Vec2 _touchBegan;
    Vec2 _touchMoved;
    Vec2 _touchEnded;
};

} // namespace eng
