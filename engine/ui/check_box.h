#pragma once
// A check box: a background (the "background selected" image while a touch holds
// it), with the cross drawn over it while selected. A click toggles the selected
// state first; then the event listener hears Selected or Unselected, then the
// click listener. The content size is the background's size.

#include <functional>
#include <string>

#include "engine/ui/widget.h"

namespace eng {

class CheckBox : public Widget {
public:
    enum class EventType { Selected, Unselected };
    using EventCallback = std::function<void(Ref*, EventType)>;

    // Touch-enabled, without images yet.
    static CheckBox* create();
    // Null when the background cannot be loaded (the image source has logged).
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, ImageSource source = ImageSource::File);
    bool init() override;
    bool init(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
              ImageSource source);

    // Each returns false, leaving the image as it was, when the picture cannot be loaded.
    bool loadTextureBackground(const std::string& name, ImageSource source = ImageSource::File);
    bool loadTextureBackgroundSelected(const std::string& name, ImageSource source = ImageSource::File);
    bool loadTextureFrontCross(const std::string& name, ImageSource source = ImageSource::File);

    // Changing the state in code reports nothing.
    void setSelected(bool selected) { _selected = selected; }
    bool isSelected() const { return _selected; }
    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) override;

    CheckBox() = default;

protected:
    void onLookChanged() override;
    void onReleasedInside() override;

private:
    void placeParts() override;

    RefPtr<Sprite> _background;
    RefPtr<Sprite> _backgroundSelected;
    RefPtr<Sprite> _cross;
    bool _selected = false;
    EventCallback _eventCallback;
};

} // namespace eng
