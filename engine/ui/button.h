#pragma once
// A push button: a normal image, a pressed one shown while a touch holds it with
// the finger inside, and a disabled one shown while it is disabled. The pressed
// and disabled images default to the normal one. Captions are ordinary children.
// The content size is the normal image's size.

#include <string>

#include "engine/ui/widget.h"

namespace eng {

class Button : public Widget {
public:
    // Touch-enabled, without images yet.
    static Button* create();
    // Null when the normal image cannot be loaded (the image source has logged).
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", ImageSource source = ImageSource::File);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              ImageSource source);

    // Each returns false, leaving the image as it was, when the picture cannot be loaded.
    bool loadTextureNormal(const std::string& name, ImageSource source = ImageSource::File);
    bool loadTexturePressed(const std::string& name, ImageSource source = ImageSource::File);
    bool loadTextureDisabled(const std::string& name, ImageSource source = ImageSource::File);

    // The part drawn now (null before any image is loaded).
    Sprite* getShownImage() const;

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) override;

    Button() = default;

protected:
    void onLookChanged() override;

private:
    void placeParts() override;

    RefPtr<Sprite> _normal;
    RefPtr<Sprite> _pressed;
    RefPtr<Sprite> _disabled;
};

} // namespace eng
