// Feeds arbitrary bytes to the layout reader: the tree and the timeline it builds
// from them are laid out for two shapes and played, and must neither crash nor leak.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/layout/layout_loader.h"
#include "engine/layout/timeline.h"
#include "engine/scene/node.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        eng::Log::setQuiet(true);
        return true;
    }();
    (void)quiet;
    const std::string json(reinterpret_cast<const char*>(data), size);
    eng::Node* root = eng::LayoutLoader::loadFromString(json, "fuzz");
    eng::Timeline* timeline = eng::LayoutLoader::loadTimelineFromString(json, "fuzz");
    if (root) {
        root->setContentSize({640, 960});
        eng::LayoutLoader::doLayout(root);
        root->setContentSize({640, 1386});
        eng::LayoutLoader::doLayout(root);
        if (timeline) {
            timeline->startWithTarget(root);
            timeline->gotoFrameAndPlay(0, true);
            timeline->advance(1.0 / 60.0);
            timeline->advance(7.5);
            timeline->gotoFrameAndPlay(timeline->getDuration() / 2, false);
            timeline->advance(100.0);
            timeline->stop();
        }
    }
    eng::AutoreleasePool::instance().drain();
    return 0;
}
